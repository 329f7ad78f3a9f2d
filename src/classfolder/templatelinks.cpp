/*
 * Keeps the templates of a source class beside a list of ticks, one per template in the same
 * order, and derives the pane's texts and the list to copy from the two. Read must come first and
 * fills both lists together; the other methods rely on their equal length. A row counts all
 * templates, while a link entry counts only the ticked ones, so TickedRows translates between
 * them.
 */
#include "classfolder/templatelinks.h"
#include "classfolder/newstudents.h"
#include "platform/strings.h"

namespace newstudents {

void TemplateLinks::Read(const ClassList& source)
{
    templates = TemplatesOf(source);
    // Reading another class drops earlier ticks and relinks.
    ticked = QList<bool>(templates.size(), false);
}

void TemplateLinks::SetTicked(int row, bool on)
{
    // A row outside the list is ignored.
    if (row >= 0 && row < ticked.size())
        ticked[row] = on;
}

QList<int> TemplateLinks::TickedRows() const
{
    QList<int> rows;
    for (int r = 0; r < ticked.size(); ++r)
        if (ticked[r])
            rows << r;
    return rows;
}

QStringList TemplateLinks::LinkEntries() const
{
    QStringList entries;
    for (int r : TickedRows())
        entries << templates[r].Surname + QStringLiteral(" linked to: ") + templates[r].CBase;
    return entries;
}

QString TemplateLinks::CopyCaption() const
{
    const QList<int> rows = TickedRows();
    if (rows.isEmpty())
        return QStringLiteral("Proceed");
    if (rows.size() == 1)
        return QStringLiteral("Copy ") + templates[rows.first()].Surname;
    return QStringLiteral("Copy ") + QString::number(rows.size()) + QStringLiteral(" Templates");
}

void TemplateLinks::Relink(int entry, const QString& commentBase)
{
    const QList<int> rows = TickedRows();
    // With rows 1 and 4 ticked, entry 1 changes the template in row 4. Only this object's copy of
    // the template changes, and ToCopy hands the new link on.
    if (entry >= 0 && entry < rows.size())
        templates[rows[entry]].CBase = commentBase;
}

QString TemplateLinks::WarningCommentBase(int entry) const
{
    const QList<int> rows = TickedRows();
    // This test must come first, since rows.first() below is evaluated even when entry is valid
    // and needs a non-empty list. An entry past the end also falls back to the first ticked
    // template.
    if (rows.isEmpty())
        return QString();
    return templates[rows.value(entry, rows.first())].CBase;
}

QList<CListStudent> TemplateLinks::ToCopy() const
{
    QList<CListStudent> out;
    for (int r : TickedRows())
        out << templates[r];
    return out;
}

QString RelinkWarning(const QString& commentBase, const QString& district)
{
    QString text = QStringLiteral("Warning. If you link this template to a Comment Base that is NOT almost identical to the\n") +
                   commentBase + QStringLiteral(" Comment Base, there will be many problems.\n") +
                   QStringLiteral("If you get a series of error messages when opening the template file\n") +
                   QStringLiteral("and/or the titles of the topics do not match the content, you would be advised to "
                                  "delete the class folder.");
    if (platform::SameText(district, QStringLiteral("fenmark")))
        text += QStringLiteral("\nBy clicking OK you agree to live with these problems and not to call for help "
                               "with them.");
    return text;
}

} // namespace newstudents
