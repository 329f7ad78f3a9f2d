// The class folder windows from the keyboard alone and with a screen reader: Tab and Shift+Tab
// come round every control or it has a key of its own, every control has a name to speak, and
// the student list opens a report from the keyboard as a click does.
#include "classfolder/classbackup.h"
#include "classfolder/frmbackup.h"
#include "classfolder/frmclone.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "classfolder/frmcloneintro.h"
#include "classfolder/frmexportclass.h"
#include "classfolder/frmhidden.h"
#include "classfolder/frmimex.h"
#include "classfolder/frmnewclassfrommaster.h"
#include "classfolder/frmnewclassoptions.h"
#include "classfolder/frmnewclone.h"
#include "classfolder/frmnewfolderfrommastermultidiv.h"
#include "classfolder/frmrevwarning.h"
#include "classfolder/frmrevwarning2.h"
#include "classfolder/frmsr1a.h"
#include "classfolder/frmsr2arename.h"
#include "classfolder/frmtem1.h"
#include "classfolder/frmupdate.h"
#include "sr1_students_fixture.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include <QDirIterator>
#include <QItemSelectionModel>

namespace {

template <class T>
QWidget* Shown()
{
    T* w = T::instance();
    w->show();
    return w;
}

struct WindowCase {
    const char* name;
    QWidget* (*open)();
    const char* message = nullptr; // the start of a message the opening shows in this class
    QWidget* (*first)(QWidget* window) = nullptr; // the control that has the focus as it opens
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ClassFolderWindowKeys : public StudentFilesPanel, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ClassFolderWindowKeys, EveryControlIsReachedAndNamed)
{
    if (GetParam().message)
        script.expectMsgBox(QString::fromUtf8(GetParam().message), true);
    QWidget* window = GetParam().open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    qortest::ExpectFocusShown(window, GetParam().first ? GetParam().first(window) : nullptr);
    qortest::ExpectKeyboardReachable(window);
    qortest::ExpectReadingOrder(window);
    qortest::ExpectAccessibleNames(window);
    qortest::ExpectOwnNames(window);
    if (window != w) {
        window->hide(); // the focus leaves while the window still stands
        delete window;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ClassFolderWindowKeys,
    ::testing::Values(WindowCase{"StudentReports", [] { return static_cast<QWidget*>(frmSR1::instance()); }},
                      WindowCase{"NewClassFolderOptions", Shown<frmNewClassOptions>, nullptr,
                                 [](QWidget* w) -> QWidget* {
                                     // The option chosen, not the first.
                                     auto* d = static_cast<frmNewClassOptions*>(w);
                                     return d->optNewClass(d->optNewClass(2)->isChecked() ? 2 : 1);
                                 }},
                      WindowCase{"NewStudent", Shown<frmSR1A>}, WindowCase{"Template", Shown<frmTEM1>, nullptr,
                                 [](QWidget* w) -> QWidget* { return static_cast<frmTEM1*>(w)->cmdW[0]; }},
                      WindowCase{"Rename", Shown<frmSR2ARename>}, WindowCase{"Backups", Shown<frmBackup>},
                      WindowCase{"ExportClass", Shown<frmExportClass>, "You must select a destination"},
                      WindowCase{"Hidden", Shown<frmHidden>, "Nil Object Exception: Hide/Show Folders"},
                      WindowCase{"ClassesUtilities", Shown<frmImEx>}, WindowCase{"ImportClass", Shown<frmUpdate>, "You must select a source folder"},
                      WindowCase{"CloneIntro", Shown<frmCloneIntro>}, WindowCase{"NewClone", Shown<frmNewClone>},
                      WindowCase{"Clone", Shown<frmClone>}, WindowCase{"RevisionWarning", Shown<frmRevWarning>},
                      WindowCase{"TopicWarning", Shown<frmRevWarning2>},
                      WindowCase{"NewClassFromMaster", Shown<frmNewClassFromMaster>, "School master file NOT FOUND!",
                                 [](QWidget* w) -> QWidget* { return static_cast<frmNewClassFromMaster*>(w)->lstDiv; }},
                      WindowCase{"NewClassFromManyDivisions", Shown<frmNewFolderFromMasterMultiDiv>, "School master file NOT FOUND!"},
                      WindowCase{"EmailedClassNameInUse", Shown<frmEmailedClassDuplicateNames>}),
    [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

// A key pressed in the student list, with the list on Amy's row (not selected, as Tab leaves
// it), and the student whose report opens.
struct PickKeyCase {
    const char* name;
    Qt::Key key;
    const char* opens;
};
void PrintTo(const PickKeyCase& c, std::ostream* os) { *os << c.name; }

class StudentListKeys : public StudentFilesPanel, public ::testing::WithParamInterface<PickKeyCase> {};

TEST_P(StudentListKeys, OpenTheStudentAsAClickDoes)
{
    const PickKeyCase c = GetParam();
    ASSERT_EQ(rows().value(2), QStringLiteral("Lefevre, Amy"));
    QApplication::setActiveWindow(w);
    w->lstFiles->setFocus();
    w->lstFiles->selectionModel()->setCurrentIndex(w->lstFiles->model()->index(2, 0), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(w->lstFiles->selectedItems().isEmpty());
    QTest::keyClick(w->lstFiles, c.key);
    ASSERT_TRUE(frmSR2::exists()) << c.name;
    EXPECT_TRUE(frmSR2::instance()->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(qormod::Student, QString::fromLatin1(c.opens));
}

INSTANTIATE_TEST_SUITE_P(Keys, StudentListKeys,
                         ::testing::Values(PickKeyCase{"Return", Qt::Key_Return, "Amy Lefevre"},
                                           PickKeyCase{"Enter", Qt::Key_Enter, "Amy Lefevre"}),
                         [](const ::testing::TestParamInfo<PickKeyCase>& i) { return std::string(i.param.name); });

// Student Reports over Room12 and a second class, Room14, with backups made.
class TwoClasses : public StudentFilesPanel {
protected:
    void SetUp() override
    {
        f.sandbox.copyFixture(QStringLiteral("studentreport/Room12"), QStringLiteral("Classes/Room14"));
        qormod::BackupsEnabled = true;
        StudentFilesPanel::SetUp();
    }
    int backups() const
    {
        int files = 0;
        for (QDirIterator i(f.sandbox.programPath(), {QStringLiteral("*.4BU")}, QDir::Files, QDirIterator::Subdirectories);
             i.hasNext(); i.next())
            ++files;
        return files;
    }
};

// The keys move through both lists without opening a report, picking a class or backing one
// up; Return opens the student reached, and picks the class reached.
TEST_F(TwoClasses, TheKeysBrowseBothListsAndReturnOpens)
{
    ASSERT_EQ(qortest::Rows(w->lstFolders), (QStringList{"Room12", "Room14"}));
    const int backupsBefore = backups();
    const auto acted = [&] {
        return frmSR2::exists() || !w->isVisible() || qormod::QorClass != QStringLiteral("Room12") || backups() != backupsBefore;
    };
    qortest::ExpectKeysOnlyBrowse(w->lstFiles, acted);
    EXPECT_EQ(qortest::FocusedRowName(w->lstFiles), w->lstFiles->currentItem()->text());
    qortest::ExpectKeysOnlyBrowse(w->lstFolders, acted);
    QTest::keyClick(w->lstFolders, Qt::Key_End);
    QTest::keyClick(w->lstFolders, Qt::Key_Return);
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room14"));
    BackupsBeside::instance().WaitAll();
    EXPECT_EQ(backups(), backupsBefore + 1) << "the class left is backed up";
    w->lstFiles->setFocus();
    QTest::keyClick(w->lstFiles, Qt::Key_End);
    QTest::keyClick(w->lstFiles, Qt::Key_Return);
    ASSERT_TRUE(frmSR2::exists());
    EXPECT_EQ(qormod::Student, QStringLiteral("Pete Olsen"));
}

TEST_F(StudentFilesPanel, TabIntoTheStudentListOrAKeyThatMovesNothingOpensNoReport)
{
    QApplication::setActiveWindow(w);
    w->lstFiles->setFocus();
    w->lstFiles->setCurrentRow(3); // Pete, the last row, picked before
    ASSERT_FALSE(frmSR2::exists());
    // Tab goes on, Shift+Tab comes back; Down on the last row and Up on the first row move nothing.
    QTest::keyClick(w->lstFiles, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), w->lstFiles);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->lstFiles);
    QTest::keyClick(w->lstFiles, Qt::Key_Down);
    EXPECT_FALSE(frmSR2::exists());
    EXPECT_TRUE(w->isVisible());
}

} // namespace

namespace {

// The gender options choose as the arrows move between them, from none chosen yet.
TEST_F(StudentFilesPanel, TheArrowsChooseTheNewStudentsGender)
{
    frmSR1A* form = frmSR1A::instance();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QApplication::setActiveWindow(form);
    form->optMale->setFocus();
    ASSERT_FALSE(form->optMale->isChecked() || form->optFemale->isChecked());
    QTest::keyClick(form->optMale, Qt::Key_Right);
    EXPECT_TRUE(form->optFemale->isChecked());
    EXPECT_EQ(qormod::Sex, QStringLiteral("F"));
    QTest::keyClick(form->optFemale, Qt::Key_Left);
    EXPECT_TRUE(form->optMale->isChecked());
    EXPECT_EQ(qormod::Sex, QStringLiteral("M"));
    form->hide();
    delete form;
}

} // namespace
