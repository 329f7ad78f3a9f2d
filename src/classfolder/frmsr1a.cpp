/*
 * Runs the dialog that adds students to the open class, typed or picked from a list, and that
 * creates or copies templates. Event_Open takes the mode from qormod::anons and goes straight to
 * the matching frame through cmdNew_Click, or shows just the choice buttons for templates. The
 * qormod::Tem flag separates template work from student work, and FromTemStudent marks students
 * based on a template; both must be set before cmdNew_Click runs, as the frames are laid out by
 * them. Typed entries pass through SaveEnable to cmdSAVE_Action, which hands a candidate to
 * AddStudents, and Finish then saves the class list and closes.
 */
#include "classfolder/frmsr1a.h"
#include "classfolder/frmsr1.h"
#include "platform/exceptions.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/textstream.h"
#include "platform/strings.h"
#include "platform/window.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>

using namespace platform;
using namespace newstudents;

namespace {

// One-character strings, character 13 for Return and 27 for Escape, in the form the key handlers
// compare their key with.
const QString kReturn = QString(QChar(13));
const QString kEscape = QString(QChar(27));

} // namespace

bool frmSR1A::IsMode(const QString& name) const
{
    return SameText(mode, name);
}

// ---- Opening and leaving

void frmSR1A::Event_Open()
{
    try {
        CLPath.clear();
        NewCommentBase.clear();
        const FolderItem master = qormod::SchoolFile(qormod::DistrictMasterFile);
        // Without a district master file the second choice has nothing to read. The template
        // branch below enables the button again, since there it copies templates.
        if (qormod::DistrictMasterFile.isEmpty() || !master.Exists())
            cmdNew[1]->setEnabled(false);
        fraNewFromSchoolwide->move(8, fraNewFromSchoolwide->y());
        firsttime = true;
        if (SameText(qormod::District, QStringLiteral("fenmark")))
            chkMixed->setChecked(true);
        firsttime = false;

        // Copied because anons is reused while the dialog is open, for example as the text of an
        // error; the IsMode tests need the value it had at opening.
        mode = qormod::anons;
        if (IsMode(QStringLiteral("NewStudentOnly-Manual"))) {
            cmdNew_Click(0);
        } else if (IsMode(QStringLiteral("NewStudentOnly-Schoolwide"))) {
            if (!qormod::DistrictMasterFile.isEmpty())
                GetDivisions();
            cmdNew_Click(1);
        } else if (IsMode(QStringLiteral("NewStudentOnly-Classlist"))) {
            // Set before the click, which goes straight on to CreateCLStudentList.
            CLPath = qormod::Anons2;
            cmdNew_Click(1);
        } else if (IsMode(QStringLiteral("NewStudentFromTemplate-Classlist"))) {
            CLPath = qormod::Anons2;
            // Must precede cmdNew_Click: NewStudent reads it to choose between the template's
            // comment base and a list of bases.
            FromTemStudent = true;
            cmdNew_Click(1);
        } else if (IsMode(QStringLiteral("NewStudentFromTemplate-Manual"))) {
            FromTemStudent = true;
            qormod::anons.clear();
            fraNewStudent->setTitle(QStringLiteral("New Student(s) from Template: ") + qormod::QorClass);
            cmdNew_Click(0);
        } else if (IsMode(QStringLiteral("NewStudentFromTemplate-Schoolwide"))) {
            FromTemStudent = true;
            GetDivisions();
            lblSelectDiv->show();
            cboSelectDiv->show();
            cmdNew_Click(1);
        } else if (qormod::Tem) {
            cmdNew[1]->setEnabled(true);
            fraNewStudent->setTitle(QStringLiteral("Create New Template"));
            cmdNew[0]->setText(QStringLiteral("Create New Template"));
            cmdNew[1]->setText(QStringLiteral("Copy Template(s)"));
            for (QPushButton* b : cmdNew)
                b->show();
            fraNewStudent->hide();
            ShowChoicesOnly();
        }
    } catch (const std::exception& e) {
        qormod::anons = windowTitle() + QStringLiteral(": Open");
        qormod::ShowError(qormod::anons, e);
    }
}

// Closing here runs closeEvent, so Escape asks the same question as the Cancel button. True
// reports the key as used up.
bool frmSR1A::Event_KeyDown(const QString& key)
{
    if (key != kEscape)
        return false;
    // Kept from the dialog, which would otherwise close without asking.
    close();
    return true;
}

void frmSR1A::closeEvent(QCloseEvent* event)
{
    // Only text in the visible typed frame counts as work to lose. Blanks alone do not, nor does a
    // picked gender or comment base; after Finish has set saved, the window closes without a
    // question.
    const bool typed = !saved && fraNewStudent->isVisible()
        && std::any_of(txtData.begin(), txtData.end(), [](const QLineEdit* t) { return !t->text().trimmed().isEmpty(); });
    if (typed && !qormod::ConfirmExitWithoutSaving(this)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmSR1A::cmdCancel_Action(int)
{
    close();
}

void frmSR1A::ShowChoicesOnly()
{
    // Both sizes are taken before setFixedSize overwrites them; ShowFrame needs them to open the
    // window out again.
    withFrames = size();
    usableLeast = minimumSize();
    // The rectangle around the first and third buttons sets the height, with the margin above
    // repeated below. If it starts at 12 and is 28 high, its bottom is 39, and 39 + 1 + 12 gives a
    // window height of 52.
    const QRect buttons = cmdNew[0]->geometry() | cmdNew[2]->geometry();
    setFixedSize(width(), buttons.bottom() + 1 + buttons.top());
}

void frmSR1A::ShowFrame(QGroupBox* frame)
{
    // Valid only after ShowChoicesOnly has shrunk the window. It is emptied at the end of this
    // block, so that the window grows once and later frames keep the size it then has.
    if (withFrames.isValid()) {
        // setFixedSize had set both the minimum and the maximum; unless both are released, the
        // resize below would be held to the small size.
        setMinimumSize(usableLeast);
        setMaximumSize(32000, 32000);
        // Grown downwards, the window stays on the screen.
        const QRect grown(frameGeometry().topLeft(), frameGeometry().size() + (withFrames - size()));
        resize(withFrames);
        if (const QScreen* s = screen())
            move(platform::KeptOnScreen(grown, s->availableGeometry()).topLeft());
        withFrames = QSize();
    }
    for (QGroupBox* f : {fraNewStudent, fraNewFromSchoolwide, fraCopyTemplate}) {
        // The chosen frame goes to y 47, while the other two are parked at 447 and hidden. Each
        // keeps its own x.
        f->move(f->x(), f == frame ? 47 : 447);
        f->setVisible(f == frame);
    }
}

void frmSR1A::NewStudent(int index)
{
    try {
        for (QPushButton* b : cmdNew)
            b->hide();
        if (index == 0) {
            lblMessage2->setText(QStringLiteral("Note: This new student file will be located in the ") +
                                 qormod::QorClass + QStringLiteral(" class folder."));
            qormod::Sex.clear();
            ShowFrame(fraNewStudent);
            lblCBase[0]->show();
            if (FromTemStudent) {
                // A student made from a template takes over the open comment base, so no list of
                // bases is offered.
                NewCommentBase = qormod::CommentBase;
                lblCBase[0]->setText(QStringLiteral("Comment Base: ") + qormod::CommentBase);
            } else {
                // GetCbase empties qormod::CommentBase, which is why the template branch above,
                // which still needs that value, does not call it.
                GetCbase(0);
                lblCB[0]->show();
                lstCBases[0]->show();
            }
            return;
        }
        ShowFrame(fraNewFromSchoolwide);
        const bool schoolwide = IsMode(QStringLiteral("NewStudentOnly-Schoolwide")) ||
                                IsMode(QStringLiteral("NewStudentFromTemplate-Schoolwide"));
        const bool classlist = IsMode(QStringLiteral("NewStudentOnly-Classlist")) ||
                               IsMode(QStringLiteral("NewStudentFromTemplate-Classlist"));
        // In a mode that is neither schoolwide nor class list, the frame is shown but no students
        // are filled in.
        if (!schoolwide && !classlist)
            return;
        if (FromTemStudent)
            fraNewFromSchoolwide->setTitle(QStringLiteral("Create new student files based on the template, ") +
                                           qormod::QorClass);
        if (schoolwide) {
            lblClInstr[0]->setEnabled(true);
            // Picking can start at once only when the comment base is already known from the
            // template. Otherwise the list waits until lstCBases_Change sees a base chosen.
            lstMaster->setEnabled(FromTemStudent);
            ReadMaster();
            // When FillFromMaster returns false, the set-up ends here and the comment base part is
            // left untouched.
            if (!FillFromMaster(false))
                return;
        } else {
            CreateCLStudentList();
            lblClInstr[0]->setEnabled(true);
            lstMaster->setEnabled(FromTemStudent);
        }
        if (FromTemStudent) {
            NewCommentBase = qormod::CommentBase;
            lblCBase[1]->setText(QStringLiteral("Comment Base: ") + qormod::CommentBase);
            lblCBase[1]->show();
            lblCBase[1]->setEnabled(true);
            lblClInstr[3]->hide();
            lstCBases[1]->hide();
        } else {
            GetCbase(1);
            lblCBase[1]->show();
            lblClInstr[3]->show();
            lstCBases[1]->show();
        }
        lblClInstr[0]->setText(IsMode(QStringLiteral("NewStudentOnly-Schoolwide"))
                                   ? QStringLiteral("2. Select the student(s) to be added to this class folder.")
                                   : QStringLiteral("Select the student(s) to be added to this class folder."));
        cmdProceed->setText(QStringLiteral("Proceed"));
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": NewStudent"), e);
        qormod::anons = mode;
    }
}

// Serves the buttons and also Event_Open, which calls it as if the teacher had clicked. Index 2
// leaves, 0 is the typed or new template way, and 1 picks from a list or copies templates.
void frmSR1A::cmdNew_Click(int index)
{
    try {
        if (index == 2) {
            close();
            return;
        }
        if (!qormod::Tem) {
            NewStudent(index);
            return;
        }
        for (QPushButton* b : cmdNew)
            b->hide();
        if (index == 0) {
            SetupCreateNewTemplate();
            return;
        }
        // A class that already holds students or templates is turned away before the copy frame is
        // set up.
        if (qormod::StudentCount > 0) {
            MsgBox(QStringLiteral("You may copy Template files into only an empty Class Folder."));
            close();
            return;
        }
        SetUpCopyTemplate();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdNew_Click"), e);
    }
}

// ---- The typed frame

void frmSR1A::txtData_GotFocus(int index)
{
    // The name used starts as the first names; a name the teacher typed is kept.
    if (index == 2 && txtData[2]->text().trimmed().isEmpty())
        txtData[2]->setText(txtData[1]->text());
}

// Return in fields 0 to 4 moves to the next field. In field 5, with no gender set, the first
// Return picks male, the second female, and the third clears the choice and moves to the comment
// bases.
bool frmSR1A::txtData_KeyDown(int index, const QString& key)
{
    if (key != kReturn)
        return false;
    if (index < 5) {
        txtData[index + 1]->setFocus();
        return true;
    }
    // Return in the PEN field works the gender buttons as clicks would.
    if (!optMale->isChecked() && !optFemale->isChecked())
        SetGender(optMale);
    else if (optFemale->isChecked()) {
        SetGender(nullptr);
        lstCBases[0]->setFocus();
    } else
        SetGender(optFemale);
    return true;
}

void frmSR1A::SetGender(QRadioButton* on)
{
    if (on == nullptr) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted for that one call. Only the female button needs it, because the caller passes
        // null just when that one is on.
        optFemale->setAutoExclusive(false);
        optFemale->setChecked(false);
        optFemale->setAutoExclusive(true);
        QFont plain = optFemale->font();
        plain.setBold(false);
        optFemale->setFont(plain);
        SaveEnable();
        return;
    }
    // setChecked does not emit clicked, so the matching action is called by hand to set Sex, the
    // bold mark and the save button.
    on->setChecked(true);
    if (on == optMale)
        optMale_Action();
    else
        optFemale_Action();
}

void frmSR1A::txtData_LostFocus(int index)
{
    // Zeroed first so that a count left from another field cannot cause this one to be stripped.
    qormod::QQ = 0;
    qormod::checkquotes(txtData[index]->text());
    if (qormod::QQ > 0)
        txtData[index]->setText(qormod::StripQuotes(txtData[index]->text()));
    SaveEnable();
}

void frmSR1A::optMale_Action()
{
    qormod::Sex = QStringLiteral("M");
    QFont f = optMale->font();
    f.setBold(true);
    optMale->setFont(f);
    // The same font copy is made plain again for the other button, so that just the chosen one is
    // bold.
    f.setBold(false);
    optFemale->setFont(f);
    SaveEnable();
}

void frmSR1A::optFemale_Action()
{
    qormod::Sex = QStringLiteral("F");
    QFont f = optFemale->font();
    f.setBold(true);
    optFemale->setFont(f);
    f.setBold(false);
    optMale->setFont(f);
    SaveEnable();
}

// A template needs only a comment base. A student also needs a gender and fields 0 to 4 with more
// than blanks in them; field 5 may stay empty. cmdSAVE_Action tests the same rule, so the two must
// change together.
void frmSR1A::SaveEnable()
{
    if (qormod::Tem) {
        cmdSAVE->setEnabled(!NewCommentBase.isEmpty());
        return;
    }
    bool filled = !NewCommentBase.isEmpty() && (optMale->isChecked() || optFemale->isChecked());
    for (int i = 0; i <= 4; ++i)
        filled = filled && !txtData[i]->text().trimmed().isEmpty();
    cmdSAVE->setEnabled(filled);
}

void frmSR1A::GetCbase(int index)
{
    try {
        qormod::CommentBase.clear();
        const FolderItem folder(qormod::CommentsPath);
        if (folder.IsNull() || !folder.Exists()) {
            MsgBox(QStringLiteral("Couldn't find comment bases at ") + qormod::CommentsPath + QStringLiteral("."));
            return;
        }
        const QList<FolderItem> items = folder.Children();
        if (items.isEmpty()) {
            MsgBox(QStringLiteral("Warning: You will not be able to add a new student file because there are no "
                                  "Comments Bases located in the default Comments folder."));
            lblCBase[index]->setText(QStringLiteral("Comments Base: NONE AVAILABLE"));
            return;
        }
        for (const FolderItem& item : items)
            if (item.Directory()) {
                lstCBases[index]->addItem(item.Name());
                lblCBase[index]->setText(QStringLiteral("Comments Base: Not Selected"));
            }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("GetCBase"), e);
    }
}

void frmSR1A::lstCBases_Change(int index)
{
    try {
        const QList<QListWidgetItem*> chosen = lstCBases[index]->selectedItems();
        // Losing the selection keeps the base chosen before, with its label.
        if (chosen.isEmpty())
            return;
        NewCommentBase = chosen.first()->text();
        lblCBase[index]->setText(QStringLiteral("Comment Base:\n") + NewCommentBase);
        lblCBase[index]->setEnabled(true);
        // In the pick frame the students become available only now, since their files are created
        // with the chosen base.
        if (index == 1) {
            lstMaster->setEnabled(true);
            lblClInstr[0]->setEnabled(true);
        }
        if (qormod::Tem)
            cmdSAVE->setEnabled(true);
        else
            SaveEnable();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("lstCBases"), e);
    }
}

void frmSR1A::SetupCreateNewTemplate()
{
    try {
        GetCbase(0);
        fraNewStudent->setTitle(QStringLiteral("Create New Template"));
        for (QPushButton* b : cmdNew)
            b->hide();
        ShowFrame(fraNewStudent);
        QStringList surnames;
        // Templates stand in the class list with their name in the surname place, so the surnames
        // show which template names are taken. StudentSurname counts from 1.
        for (int i = 1; i <= qormod::StudentCount; ++i)
            surnames << qormod::StudentSurname(i);
        // The type is written with its namespace because the dialog's member TemplateName would
        // otherwise hide it.
        const newstudents::TemplateName next = NextTemplateName(surnames, qormod::BULLET);
        TemplateName = next.name;
        TemNum = next.number;
        // Number 0 is the first template of the class and needs no explanation; a higher number
        // changes the name, so the teacher is told.
        if (TemNum > 0)
            MsgBox(QStringLiteral("Because there is already at least one Template file in this class list,\r"
                                  "this Template file will be named: ") +
                   TemplateName);
        setWindowTitle(QStringLiteral("Create a Student Template File: ") + TemplateName);
        lblMessage2->setText(QStringLiteral("Note: This Template file will be located in the ") + qormod::QorClass +
                             QStringLiteral(" class folder."));
        // A template has no name, number or gender to type, so only the comment base and the save
        // button remain.
        for (QLabel* l : lblNew)
            l->hide();
        for (QLineEdit* t : txtData)
            t->hide();
        optMale->hide();
        optFemale->hide();
        lblCB[0]->setText(QStringLiteral("1. Choose Comment Base"));
        cmdSAVE->setText(QStringLiteral("2. SAVE ") + TemplateName);
        lblCB[0]->show();
        lstCBases[0]->show();
        lblCBase[0]->show();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("SetupCreateNewTemplate"), e);
    }
}

void frmSR1A::cmdSAVE_Action()
{
    try {
        WaitCursor wait;
        if (!qormod::Tem)
            for (QLineEdit* t : txtData)
                t->setText(t->text().trimmed());
        bool complete = !NewCommentBase.isEmpty();
        if (!qormod::Tem) {
            for (int i = 0; i <= 4; ++i)
                complete = complete && !txtData[i]->text().isEmpty();
            complete = complete && (optMale->isChecked() || optFemale->isChecked());
        }
        if (!complete) {
            MsgBox(qormod::Tem ? QStringLiteral("Comment Base must be selected first.")
                               : QStringLiteral("Student Surname, First Name, Name Used, Gender, Student ID number, "
                                                "and Comment Base must be selected."));
            return;
        }
        qormod::anon = 0;
        if (!qormod::Tem) {
            // A non-empty answer is the message about a student already there. The dialog stays
            // open with the entries, so they can be corrected.
            const QString same = TypedDuplicate(txtData[4]->text(), txtData[2]->text(), txtData[0]->text());
            if (!same.isEmpty()) {
                MsgBox(same);
                return;
            }
        }
        Candidate c;
        // A template gets "Tem" and its number in the first place, so number 0 gives "Tem0", and
        // its name where a student's surname goes.
        if (qormod::Tem)
            c.student = CListStudent{QStringLiteral("Tem") + QString::number(TemNum), TemplateName, QString(),
                                     QString(), qormod::Sex, QString(), QString(), QString()};
        else
            c.student = CListStudent{txtData[4]->text(), txtData[0]->text(), txtData[1]->text(), txtData[2]->text(),
                                     qormod::Sex, txtData[3]->text(), txtData[5]->text(), QString()};
        FileSource source{FromTemStudent, 0, false};
        // The revision must belong to the base used: the open class's version for a student from a
        // template, otherwise the one read from the chosen base.
        source.revision = FromTemStudent ? qormod::CBVersion : CommentBaseRevision(NewCommentBase);
        // Created before AddStudents and asked for its message only after Finish, so that it spans
        // the whole save.
        const platform::LettersStoredOtherwise otherwise;
        const AddResult result = AddStudents({c}, NewCommentBase, false, source);
        // Only one candidate is passed, so the first refusal is enough to show. Returning before
        // Finish leaves the dialog open and the class list unsaved.
        if (!result.refusals.isEmpty()) {
            MsgBox(result.refusals.first());
            return;
        }
        Finish();
        if (const QString stored = otherwise.Message(); !stored.isEmpty())
            MsgBox(stored);
    } catch (const NilObjectException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdSAVE"), e);
    }
}

void frmSR1A::Finish()
{
    // Asked first because instance() would make a class folder window if there were none.
    if (frmSR1::exists())
        frmSR1::instance()->ShowStudentList();
    qormod::SaveCList();
    // Must be set before close(), or closeEvent would find the typed names still in the fields and
    // ask about leaving without saving.
    saved = true;
    close();
}

void frmSR1A::ShowCatch(const QString& context, const std::exception& e)
{
    qormod::ShowError(windowTitle() + QStringLiteral(": ") + context, e);
}
