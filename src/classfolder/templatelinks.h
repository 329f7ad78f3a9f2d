#pragma once
// The templates of another class offered for copying: which are ticked, the comment base
// each is to be linked to, and the texts the copy pane shows for them.
#include "classfolder/clist.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace newstudents {

class TemplateLinks {
public:
    // The templates of a source class list, in list order, none ticked.
    void Read(const ClassList& source);
    const QList<CListStudent>& Templates() const { return templates; }

    void SetTicked(int row, bool ticked);
    QList<int> TickedRows() const;
    // One entry per ticked template, top first: name, " linked to: " and its comment base.
    QStringList LinkEntries() const;
    // "Copy " and the name for one ticked template, "Copy n Templates" for more, "Proceed" for none.
    QString CopyCaption() const;
    // Links the template of link entry entry (the entry-th ticked row) to commentBase.
    void Relink(int entry, const QString& commentBase);
    // The comment base the relink warning names: that of link entry entry, or of the first
    // ticked template when no entry is chosen (entry < 0).
    QString WarningCommentBase(int entry) const;
    // The ticked templates with their links, top first.
    QList<CListStudent> ToCopy() const;

private:
    QList<CListStudent> templates;
    QList<bool> ticked;
};

// The warning shown before a template may be linked to another comment base; district
// "fenmark" (any case) adds a fifth line.
QString RelinkWarning(const QString& commentBase, const QString& district);

} // namespace newstudents
