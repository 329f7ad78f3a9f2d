// The chooser's opening, storing, cancelling and reloading; previous terms; the view,
// texts, grades and spelling buttons.
#include "platform/colours.h"
#include "platform/folderitem.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include "studentreport/frmsr3.h"
#include "psr/frmprcard.h"
#include "text/frmsr12_edtext.h"
#include "grades/frmgrades.h"
#include "text/frmmagicspellerinterfacewnd.h"
#include "text/magicspeller.h"
#include <QScopeGuard>
#include <QLineEdit>

using namespace platform;
using namespace studentreport;

namespace {

const QString kIntermediateRR = QStringLiteral("Intermediate Resource Room");
const QString kPrimaryRR = QStringLiteral("Primary Resource Room");

// Decides both whether Event_Open enables the grades button and which window cmdGrades_Action
// opens, so the two stay in agreement.
bool IntermediateReport()
{
    return SameText(qormod::CustomDefault, QStringLiteral("Intermediate")) ||
           (SameText(qormod::CustomDefault, QStringLiteral("CustomFenmarkEnrolling")) &&
            SameText(qormod::CustomAltSubHeading, kIntermediateRR));
}

bool FenmarkPrimaryReport()
{
    // The district is required for both routes: a "Primary" report in another district does not
    // count.
    return SameText(qormod::District, QStringLiteral("fenmark")) &&
           (SameText(qormod::CustomDefault, QStringLiteral("Primary")) ||
            (SameText(qormod::CustomDefault, QStringLiteral("CustomFenmarkEnrolling")) &&
             SameText(qormod::CustomAltSubHeading, kPrimaryRR)));
}

QStringList Filled(QStringList texts)
{
    // With Tem set the placeholders stay in the texts as they are; otherwise they are filled for
    // the current student.
    if (!qormod::Tem)
        for (QString& t : texts)
            t = qormod::FillNameAndPronouns(t);
    return texts;
}

} // namespace

// Needs sq2, which Event_Open sets from the topic's file number. A count below 1 gives an empty
// list without touching the disk, and the list may hold fewer than count texts.
QStringList frmSR3::ReadTopic(int count) const
{
    if (count < 1)
        return {};
    // Checked before the name becomes part of a path. The exception ends in the error handling of
    // Event_Open or cmdReload_Action.
    if (!IsSafeFileName(qormod::CommentBase))
        throw NilObjectException(QStringLiteral("Bad comment base name"));
    const FolderItem file = FolderItem(qormod::CommentsPath).Child(qormod::CommentBase).Child(sq2 + QStringLiteral(".txt"));
    return ReadTopicTexts(ReadFileBytes(file), count);
}

void frmSR3::Event_Open()
{
    try {
        qormod::SPWhich = 1;
        if (!qormod::Excalibur)
            cmdSpell->hide();
        // anons brings the title in but is a shared work string that GetTermComments and the view
        // overwrite, so the title is copied at once.
        topictitle = qormod::anons;
        setWindowTitle(QStringLiteral("Edit Student Report: ") + topictitle);
        lblTopic->setText(QStringLiteral("Edit: ") + topictitle);
        lblName->setText(QStringLiteral("Student: ") + qormod::Student);
        lblClass->setText(QStringLiteral("Comment Base: ") + qormod::CommentBase);
        IntroBtnText = SameText(qormod::District, QStringLiteral("pemra")) ? QStringLiteral("Overv&iew Comments")
                                                                           : QStringLiteral("&Introductory Comments");
        SetCaptions();

        // Two different indexes: SQ picks the topic in the comment base, with its file number and
        // count, while SQQ picks the slot in the student's report.
        const int slot = qormod::SQQ;
        sq2 = QString::number(qormod::StopicFile(qormod::SQ));
        const int count = qormod::StopicCount(qormod::SQ);
        QStringList texts = ReadTopic(count);
        // A short file is reported but does not stop the opening: with 40 expected and 37 read,
        // the chooser goes on with the 37.
        if (texts.size() < count)
            MsgBox(QStringLiteral("Topic File Error: This topic should contain ") + QString::number(count) +
                   QStringLiteral(" comments, but the topic file contains only ") + QString::number(texts.size()) +
                   QStringLiteral(" comments.\rIMPORTANT: Your disk may be damaged.\r\r"
                                  "Click on OK to view the comments that are currently in this file.\r\r"
                                  "Re-saving the topic (in the Comment Base Editor) may correct the problem, but "
                                  "the missing comments will be lost."));
        texts = Filled(texts);

        QVector<int> numbers;
        QStringList stored;
        // Copies the student's choice out of the slot. Entry k of numbers and entry k of stored
        // belong to the same comment and must stay in step.
        for (int k = 1; k <= qormod::Scomments(slot); ++k) {
            numbers << qormod::ScomNum(slot)(k);
            stored << qormod::SComtxt(slot)(k);
        }
        // Counted before Load, so the message below names what the file gave, not a total that may
        // include higher ticked numbers.
        const int held = static_cast<int>(texts.size());
        model.district = {qormod::District, qormod::CustomDefault, qormod::CustomAltSubHeading, qormod::CustomTerm,
                          qormod::WhichStudent <= qormod::StudentGrade.ubound() && qormod::WhichStudent >= 0
                              ? qormod::StudentGrade(qormod::WhichStudent)
                              : QString(),
                          topictitle, QString(), qormod::CustomFrench};
        if (model.Load(texts, numbers, stored) > 0)
            MsgBox(QStringLiteral("Topic File Problem: This topic contains ") + QString::number(held) +
                   QStringLiteral(" comments, but this student's checked comments go higher.\r\r"
                                  "Note: This problem may be the result of deletion of comments from the Comment "
                                  "Base after these student comments were checked.\r\r"
                                  "Click on OK to view the checked comments.  Note that there may be many blank, "
                                  "unchecked comments."));
        // Rows are built from the model, so this has to follow Load.
        AddRows();
        lblcomments->setText(model.OpeningCountLabel());
        fraSpell->setTitle(QStringLiteral("Comment Edit Window:  Enter=next line   Shift-Enter=previous line   "
                                          "F5=Check Comment"));

        // Earlier terms only: term 2 reads term 1, term 3 reads terms 1 and 2, and any other value
        // reads none.
        if (SameText(qormod::CustomTerm, QStringLiteral("2"))) {
            GetTermComments(QStringLiteral("1"));
        } else if (SameText(qormod::CustomTerm, QStringLiteral("3"))) {
            GetTermComments(QStringLiteral("1"));
            GetTermComments(QStringLiteral("2"));
        }

        if (IntermediateReport()) {
            cmdGrades->setEnabled(true);
        } else if (FenmarkPrimaryReport()) {
            cmdGrades->setEnabled(true);
            cmdGrades->setText(QStringLiteral("&Performance"));
            // A text that does not begin with TERM1, an empty one included, is replaced whole by
            // the pattern; one that does is kept. TERM3 works alike below.
            if (!SameText(Left(qormod::PSRComment3, 5), QStringLiteral("TERM1")))
                qormod::PSRComment3 = QStringLiteral("TERM1 xxxxxxxxx TERM2 xxxxxxxxx");
            if (!SameText(Left(qormod::PSRComment4, 5), QStringLiteral("TERM3")))
                qormod::PSRComment4 = QStringLiteral("TERM3 xxxxxxxxx FINAL xxxxx");
        }

        {
            const QSignalBlocker block(cboGoto);
            // Starts at 2 and keeps the order, because ShowNumber expects number n at index n - 1.
            for (int n = 2; n <= model.Total(); ++n)
                cboGoto->addItem(QString::number(n));
        }
        cboGoto->lineEdit()->selectAll();
        // An empty topic has no first row, and MoveTo uses the row without a null test.
        if (model.Total() > 0)
            MoveTo(1);
        // The teacher ticks comments first.
        lstComments->setFocus();
        DescribeKeys(this, QStringLiteral("F5 checks or unchecks the comment. Enter and Shift+Enter go to the next "
                                          "and the previous comment in the edit window. Tab and F4 go between the "
                                          "list and the edit window. Ctrl+Tab and Ctrl+Shift+Tab show the other "
                                          "terms."));
        // Same look as in txtSpell_LostFocus, since the list has the focus when the window opens.
        txtSpell->setStyleSheet(QStringLiteral("QTextEdit { background: palette(window); color: palette(window-text); }"));
    } catch (const std::exception& e) {
        // A cut choice must never be stored over the student's stored comments.
        openFailed = true;
        // cmdComments_Action switches buttons on again, so openFailed is what CMDok_Action and
        // that method go by, not the state of the button.
        CMDok->setEnabled(false);
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

// Rebuilds the whole list from the model after opening or reloading. Signals are blocked and
// toggleGuard is set, so that filling the cells does not pass for the teacher's clicks or edits.
void frmSR3::AddRows()
{
    const QSignalBlocker block(lstComments);
    toggleGuard = true;
    lstComments->clear();
    qormod::TotalComments = model.Total();
    // Both shared arrays get their size before the loop, because ShowRow writes T(n) and CK(n). CK
    // has an upper bound of at least 75: 20 comments give 75, 90 give 90.
    qormod::T.redim(model.Total());
    qormod::CK.redim(std::max(model.Total(), 75));
    for (int n = 1; n <= model.Total(); ++n) {
        auto* item = new QTreeWidgetItem(lstComments);
        item->setText(1, Format(n, QStringLiteral("0000")));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        ShowRow(n);
    }
    toggleGuard = false;
}

// Copies one comment from the model to its list row and to the shared T and CK, so call it after
// each change of tick or wording. n counts from 1 and its row must exist.
void frmSR3::ShowRow(int n)
{
    QTreeWidgetItem* item = lstComments->topLevelItem(n - 1);
    // The old value is put back at the end. Within AddRows the guard is already set and has to
    // stay set for the rows that follow.
    const bool guard = toggleGuard;
    toggleGuard = true;
    const bool ticked = model.Ticked(n);
    // A new row has no check state yet, so filling the list announces nothing; a later change from
    // ticked to unticked, or back, does.
    const bool flipped = item->data(0, Qt::CheckStateRole).isValid() && (item->checkState(0) == Qt::Checked) != ticked;
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    // A screen reader on Linux speaks no tick of a cell: the name says it.
    item->setData(0, Qt::AccessibleTextRole, QStringLiteral("Comment ") + QString::number(n)
                                                 + (ticked ? QStringLiteral(", ticked") : QStringLiteral(", not ticked")));
    if (flipped)
        platform::TellTickChanged(lstComments, lstComments->model()->index(n - 1, 0));
    item->setText(2, model.Shown(n));
    // Blue marks an appended comment on the list's own ground, light or dark.
    const QColor ground = lstComments->palette().color(QPalette::Base);
    const QColor colour = model.Appended(n) ? platform::Legible(QColor(0, 0, 200), ground)
                                            : lstComments->palette().color(QPalette::Text);
    for (int c = 1; c <= 2; ++c) {
        QFont f = item->font(c);
        f.setBold(ticked);
        item->setFont(c, f);
        item->setForeground(c, colour);
    }
    toggleGuard = guard;
    // The shared copy takes the model's Text, while the list cell shows its Shown form.
    qormod::T(n) = model.Text(n);
    qormod::CK(n) = ticked;
}

void frmSR3::SetCaptions()
{
    // An asterisk marks a button whose text is not empty in this slot. IntroBtnText must be set
    // before the first call.
    cmdComments(0)->setText(qormod::Sopen(qormod::SQQ).isEmpty() ? IntroBtnText : QStringLiteral("* ") + IntroBtnText);
    cmdComments(1)->setText(qormod::Sclose(qormod::SQQ).isEmpty() ? QStringLiteral("Closi&ng Comments")
                                                                   : QStringLiteral("* Closi&ng Comments"));
}

// Shows an earlier term's comments on this topic, if there are any. A missing file is an ordinary
// case and leaves the tab as it is, without a message.
void frmSR3::GetTermComments(const QString& term)
{
    const WaitCursor wait;
    const FolderItem file =
        FolderItem(qormod::ClassPath).Child(qormod::QorClass).Child(QStringLiteral("Term") + term + QStringLiteral(".txt"));
    // The name is tested first, so the disk is not asked about a file under an unsuitable class
    // name.
    if (!IsSafeFileName(qormod::QorClass) || !file.Exists())
        return;
    QString text;
    try {
        const QString id = qormod::StudentID(qormod::WhichStudent);
        text = TermComments(ReadFileBytes(file), id, topictitle, [](const QString& line) {
            // parse_it takes its text from anons and leaves the result there, so this call
            // replaces whatever anons held.
            qormod::anons = line;
            qormod::parse_it();
            return qormod::anons;
        });
    } catch (const std::exception&) {
        // Caught here and not in Event_Open, whose handler would set openFailed and bar the
        // teacher from storing over a file that is only for reference.
        MsgBox(QStringLiteral("There is a problem reading the previous term comments file for term ") + term +
               QStringLiteral(".\r\rPrevious term comments for term ") + term + QStringLiteral("will not be available."));
        return;
    }
    if (text.isEmpty())
        return;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The first tab takes the latest earlier term. In term 2 that is term 1; in term 3, term 2
    // goes to the first tab and term 1 to the second.
    if (SameText(qormod::CustomTerm, QStringLiteral("2")) || term == QStringLiteral("2"))
        tab1text->setPlainText(text);
    else
        tab2text->setPlainText(text);
}

void frmSR3::CMDok_Action()
{
    if (openFailed)
        return;
    model.Store(qormod::SQQ);
    CloseChooser();
}

void frmSR3::cmdCancel_Action()
{
    // The question is asked only if something changed, and a refusal leaves window and grade
    // drawer open.
    if (Changed() && !qormod::ConfirmExitWithoutSaving(this))
        return;
    CloseGradeDrawer();
    done(QDialog::Rejected);
}

void frmSR3::cmdReload_Action()
{
    try {
        // The file is read before the model is touched, so a read error leaves the present choice
        // and list as they were.
        model.Reload(Filled(ReadTopic(model.Total())));
        AddRows();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdReload"), e);
    }
}

void frmSR3::cmdSpell_Action()
{
    {
        WaitCursor wait;
        // More than a lock on the button: the edit box's handlers read this state and store
        // nothing while it is disabled. It must therefore come before the notice is put into the
        // box below.
        cmdSpell->setEnabled(false);
        lblSpell->show();
        txtSpell->show();
        fraSpell->show();
        fraSpell->setTitle(QStringLiteral("Spell Check:"));
        for (QWidget* label : {static_cast<QWidget*>(lblName), static_cast<QWidget*>(lblClass),
                               static_cast<QWidget*>(lblTopic)})
            label->hide();
        txtSpell->setPlainText(QStringLiteral("Checking Spelling ..."));
        lblSpell->clear();
    }
    {
        // The queues are left empty whatever happens inside the run.
        const auto emptyQueues = qScopeGuard([] {
            MagicSpeller::MagicSpeller_stringsToCheck.redim(-1);
            MagicSpeller::MagicSpeller_checkedStrings.redim(-1);
        });
        for (int i = 1; i <= model.Total(); ++i)
            if (model.Ticked(i))
                MagicSpeller::MagicSpeller_stringsToCheck.append(model.Text(i));
        MagicSpeller::MagicSpeller_checkSpelling();
        // Results match the ticked comments by order alone; a run cut short changes only the first.
        const auto& checked = MagicSpeller::MagicSpeller_checkedStrings;
        int k = 0;
        // k moves on only at a ticked comment. With 2, 5 and 9 ticked, results 0, 1 and 2 go to
        // them in turn; if a single result came back, comment 2 alone changes.
        for (int i = 1; i <= model.Total() && k <= checked.ubound(); ++i) {
            if (!model.Ticked(i))
                continue;
            QString text = checked(k++);
            // Takes off one leading tilde; a second one would stay as part of the text.
            if (text.startsWith(QLatin1Char('~')))
                text.remove(0, 1);
            model.SetShown(i, text);
            ShowRow(i);
        }
    }
    qormod::anons.clear();
    // From here on the edit box counts as holding a comment again, and it is refilled with the
    // current row's wording, which may have just been corrected.
    cmdSpell->setEnabled(true);
    fraSpell->setTitle(QStringLiteral("Comment Edit Window: ") + topictitle);
    const int row = qormod::SPWhich - 1;
    if (row >= 0 && row < lstComments->topLevelItemCount()) {
        txtSpell->setPlainText(lstComments->topLevelItem(row)->text(2));
        lstComments->setFocus();
        lstComments->setCurrentItem(lstComments->topLevelItem(row));
    }
    ShowNumber(qormod::SPWhich);
    for (QWidget* label : {static_cast<QWidget*>(lblName), static_cast<QWidget*>(lblClass),
                           static_cast<QWidget*>(lblTopic)})
        label->show();
}

void frmSR3::cmdView_Action()
{
    qormod::anon = 0;
    // anons hands the title to the view's Event_Open, which reads it and then uses anons for the
    // composed text.
    qormod::anons = topictitle;
    frmSR3_view view(this);
    view.Event_Open();
    ShowModal(view);
}

void frmSR3::cmdComments_Action(int index)
{
    const QList<QPushButton*> buttons = {CMDok, cmdCancel, cmdView, cmdClear, cmdReload, cmdSpell,
                                         cmdComments(0), cmdComments(1)};
    for (QPushButton* b : buttons)
        b->setEnabled(false);
    qormod::EdTextType = index == 0 ? 3 : 4;
    ShowModal(*frmSR12_EdText::instance());
    for (QPushButton* b : buttons)
        b->setEnabled(true);
    // The loop above has enabled OK as well; after a failed opening it has to go off again.
    CMDok->setEnabled(!openFailed);
    // The text window may have filled or emptied one of the two texts, so the asterisks are worked
    // out anew.
    SetCaptions();
}

void frmSR3::cmdGrades_Action()
{
    if (IntermediateReport()) {
        // The bound is tested first, so element 1 is not read from an array that lacks it. An
        // empty first subject counts as no subjects.
        if (qormod::CustomSubject.ubound() < 1 || qormod::CustomSubject(1).isEmpty()) {
            MsgBox(QStringLiteral("There are no subjects entered. Go to Edit Custom Report Data on the Student "
                                  "Reports screen."));
            return;
        }
        // frmgrades as a drawer of this window (moved to the screen's left edge); frmgradesOLD
        // modally for a template.
        frmgrades::ShowBeside(this);
    } else if (FenmarkPrimaryReport()) {
        ShowModal(*frmPRCard::instance());
    }
}

frmSR3_view::frmSR3_view(QWidget* parent) : QDialog(parent)
{
    // With these hints the title bar has no close button, so the Exit button below is the visible
    // way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(640, 430);
    lblName = new QLabel(this);
    lblName->setGeometry(21, 13, 204, 18);
    txtText = new QTextEdit(this);
    txtText->setGeometry(13, 34, 614, 348);
    txtText->setReadOnly(true);
    txtText->setAccessibleName(QStringLiteral("View Topic Comments"));
    txtText->setAcceptRichText(false);
    txtText->setFont(QFont(QStringLiteral("Helvetica")));
    txtText->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(204, 204, 204); color: black; }"));
    OnKeyDown(txtText, [this](const QString& key) { return txtText_KeyDown(key); });
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setGeometry(497, 397, 132, 24);
    cmdExit->setAutoDefault(false);
    cmdExit->setFocusPolicy(Qt::TabFocus);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

bool frmSR3_view::txtText_KeyDown(const QString& key)
{
    platform::MoveToTextEnds(txtText, key);
    return false;
}

// Call this before showing the view, with the title in anons. It reads ticks and texts from the
// open chooser, so choices not yet stored appear too, while opening and closing texts come from
// the report slot.
void frmSR3_view::Event_Open()
{
    setWindowTitle(QStringLiteral("View Topic Comments: ") + qormod::anons);
    lblName->setText(qormod::Student);
    const frmSR3* chooser = frmSR3::instance();
    qormod::anons = ComposeTopicView(qormod::Sopen(qormod::SQQ), chooser->model.Texts(), chooser->model.Ticks(),
                                     qormod::Sclose(qormod::SQQ));
    // The replacement works on a copy: anons keeps its returns, and the text box gets newlines.
    txtText->setPlainText(QString(qormod::anons).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}
