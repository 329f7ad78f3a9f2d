// The class folder import window: reading a source tree, settling a name clash with the
// name-conflict dialog, and the copy.
#include "classfolder/frmupdate.h"
#include "commentbase/frmconfl.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::FolderItem;
using qortest::ClickRow;

namespace {

// A class list of two students with carriage returns as line ends. The second line is the student
// count, and each record starts with ID and surname, so student 2 is Ray.
const QByteArray kList = "\"Quorlane\"\r2\r\"A1\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"5\",\"\",\"Gr5\"\r"
                         "\"A2\",\"Ray\",\"Bob\",\"Bob\",\"M\",\"5\",\"\",\"Gr5\"\r";

// Sets up an empty program tree and a separate source tree to import from. Show runs the window
// modally, and Answer queues replies for the name-conflict dialog.
class FrmUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::CListPath = qormod::QorPath + QStringLiteral("Clist");
        QDir().mkpath(qormod::ClassPath);
        QDir().mkpath(qormod::CListPath);
        source = sb.programPath() + QStringLiteral("/Away/Quorlane4");
        // 7C is a full class with a subfolder, 8A below is an empty one, and Lone.txt is a plain
        // file that must not be listed as a class.
        sb.write(QStringLiteral("Away/Quorlane4/Classes/7C/CList.txt"), kList);
        sb.write(QStringLiteral("Away/Quorlane4/Classes/7C/A1.stu"), "\"Ann Lee\"\r1\r");
        sb.write(QStringLiteral("Away/Quorlane4/Classes/7C/Extra/notes.txt"), "kept");
        sb.write(QStringLiteral("Away/Quorlane4/Classes/Lone.txt"), "a file is no class");
        QDir().mkpath(source + QStringLiteral("/Classes/8A"));
        QDir().mkpath(source + QStringLiteral("/Comments/Gr5"));
    }
    void TearDown() override
    {
        // Closed windows may still be waiting for deferred deletion; it has to run before the
        // exists() checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmUpdate::exists());
        EXPECT_FALSE(frmConfl::exists());
        EXPECT_TRUE(script.done());
        qormod::ResetState();
    }

    // Opens the window, reads the source tree and lets drive work it.
    void Show(std::function<void(frmUpdate&)> drive)
    {
        script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
        // The work is queued as a callback because ShowModal blocks until the window closes. A
        // drive function therefore has to end by closing the window, and code after Show sees the
        // finished import.
        script.onModal<frmUpdate>([this, drive](frmUpdate& w) {
            // The folder answer must be ready before the click that opens the folder chooser.
            script.answerSelectFolder(FolderItem(source));
            w.cmdGetFolder->click();
            drive(w);
        });
        platform::ShowModal(*frmUpdate::instance());
    }
    void Answer(const QString& newName)
    {
        // Queues one reply, so it is called before the click that brings up the dialog, once for
        // each time the dialog is expected. "overwrite" and "cancel" press those buttons; other
        // text is typed as the new class name and confirmed with Return.
        script.onModal<frmConfl>([newName](frmConfl& d) {
            if (newName == QLatin1String("overwrite"))
                d.cmdOverwrite->click();
            else if (newName == QLatin1String("cancel"))
                d.cmdCancel->click();
            else {
                QTest::keyClicks(d.txtName, newName);
                QTest::keyClick(d.txtName, Qt::Key_Return);
            }
        });
    }
    // Lists files as well as folders, so a stray file copied into the class folder would show up
    // too.
    QStringList Classes() const { return QDir(qormod::ClassPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString source;
};

TEST_F(FrmUpdateTest, ImportsAClassUnderItsOwnName)
{
    Show([](frmUpdate& w) {
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Import/Update Class Folder"));
        // The two entries are 7C and 8A; Lone.txt is left out.
        ASSERT_EQ(w.lstClasses->count(), 2);
        EXPECT_EQ(w.lstClasses->item(0)->text(), QStringLiteral("7C"));
        EXPECT_EQ(w.txtCB->toPlainText(), QStringLiteral("Gr5\n"));
        EXPECT_FALSE(w.cmdOK->isEnabled());
        ClickRow(w.lstClasses, QStringLiteral("7C"));
        EXPECT_EQ(w.cmdOK->text(), QStringLiteral("Import Class folder: 7C"));
        w.cmdOK->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Imported() is read after the window has closed, so its result has to outlast the window.
    EXPECT_EQ(frmUpdate::Imported(), QStringLiteral("7C"));
    // An import also makes the class the current one, with its students loaded: the count of 2
    // comes from kList.
    EXPECT_EQ(qormod::QorClass, QStringLiteral("7C"));
    EXPECT_EQ(qormod::StudentCount, 2);
    EXPECT_EQ(qormod::StudentSurname(2), QStringLiteral("Ray"));
    EXPECT_EQ(sb.read(QStringLiteral("Classes/7C/CList.txt")), kList);
    EXPECT_EQ(sb.read(QStringLiteral("Classes/7C/Extra/notes.txt")), QByteArray("kept"));
    // The class list is stored twice, inside the class folder and under the class name in the
    // Clist folder, byte for byte the same.
    EXPECT_EQ(sb.read(QStringLiteral("Clist/7C.txt")), kList);
    EXPECT_EQ(Classes(), QStringList{QStringLiteral("7C")});
}

// A clash ignoring case: each answer of the name-conflict dialog.
TEST_F(FrmUpdateTest, AClashIsSettledByTheNameConflictDialog)
{
    // The existing folder is 7c and the source class 7C, so the dialog appears only if names are
    // compared without regard to case.
    sb.write(QStringLiteral("Classes/7c/old.txt"), "old");
    sb.write(QStringLiteral("Classes/6B/CList.txt"), "old");
    // Cancel: nothing to import.
    Show([this](frmUpdate& w) {
        Answer(QStringLiteral("cancel"));
        ClickRow(w.lstClasses, QStringLiteral("7C"));
        EXPECT_FALSE(w.cmdOK->isEnabled());
        w.cmdExit->click();
    });
    EXPECT_TRUE(frmUpdate::Imported().isEmpty());

    // A new name that is taken too asks again; overwriting it replaces that class whole.
    Show([this](frmUpdate& w) {
        // Two replies for one click: 6B is taken as well, so the dialog returns, and the second
        // reply overwrites 6B, not 7c.
        Answer(QStringLiteral("6B"));
        Answer(QStringLiteral("overwrite"));
        ClickRow(w.lstClasses, QStringLiteral("7C"));
        EXPECT_EQ(w.cmdOK->text(), QStringLiteral("Import Class: 7C replacing 6B"));
        script.expectMsgBox(QStringLiteral("The class 6B was replaced by the one imported. The old class 6B was moved to the "
                                           "Trash."));
        w.cmdOK->click();
    });
    EXPECT_EQ(sb.read(QStringLiteral("Classes/6B/CList.txt")), kList);
    // The class that first clashed is untouched, because the import went to 6B instead.
    EXPECT_EQ(sb.read(QStringLiteral("Classes/7c/old.txt")), QByteArray("old"));

    // A free new name.
    Show([this](frmUpdate& w) {
        // 7D is free, so one reply is enough, and nothing is replaced or moved to the Trash.
        Answer(QStringLiteral("7D"));
        ClickRow(w.lstClasses, QStringLiteral("7C"));
        EXPECT_EQ(w.cmdOK->text(), QStringLiteral("Import Class: 7C as 7D"));
        w.cmdOK->click();
    });
    EXPECT_EQ(sb.read(QStringLiteral("Classes/7D/CList.txt")), kList);

    // Overwrite under its own name: the old folder's files do not stay behind.
    Show([this](frmUpdate& w) {
        Answer(QStringLiteral("overwrite"));
        ClickRow(w.lstClasses, QStringLiteral("7C"));
        EXPECT_EQ(w.cmdOK->text(), QStringLiteral("Overwrite Class folder: 7C"));
        // The message uses both spellings: 7C for the imported class and 7c for the old folder.
        script.expectMsgBox(QStringLiteral("The class 7C was replaced by the one imported. The old class 7c was moved to the "
                                           "Trash."));
        w.cmdOK->click();
    });
    // Both classes replaced are in the Trash, under the names they had.
    EXPECT_EQ(sb.trashed(), QStringList({"6B from Classes/6B", "7c from Classes/7c"}));
    // The Trash lies outside the program folder, hence the step up. The old file is still readable
    // there.
    EXPECT_EQ(sb.read(QStringLiteral("../share/Trash/files/7c/old.txt")), QByteArray("old"));
    // 6B and 7D come from the earlier imports, and 7c has given way to 7C in the source's
    // spelling.
    EXPECT_EQ(Classes(), QStringList({QStringLiteral("6B"), QStringLiteral("7C"), QStringLiteral("7D")}));
    // A merge would have kept old.txt; its absence shows that the folder was replaced whole.
    EXPECT_FALSE(sb.exists(QStringLiteral("Classes/7C/old.txt")));
    EXPECT_EQ(sb.read(QStringLiteral("Classes/7C/A1.stu")), QByteArray("\"Ann Lee\"\r1\r"));
}

TEST_F(FrmUpdateTest, RefusesToImportAClassIntoItselfOrWithoutAClassList)
{
    // The source becomes the current program folder. This has to happen before Show, which passes
    // source on as the chosen folder.
    source = sb.programPath();
    sb.write(QStringLiteral("Classes/5A/CList.txt"), kList);
    sb.write(QStringLiteral("Classes/9Z/notes.txt"), "no list");
    Show([this](frmUpdate& w) {
        // Overwriting 5A with itself makes source and target the same folder. OK refuses and
        // leaves the window open, so the steps below go on in the same window.
        Answer(QStringLiteral("overwrite"));
        ClickRow(w.lstClasses, QStringLiteral("5A"));
        script.expectMsgBox(QStringLiteral("You are attempting to import a folder into itself.  This is not allowed."));
        w.cmdOK->click();
        EXPECT_TRUE(w.isVisible());
        // Every class of the current tree clashes with itself; a new name imports a copy.
        Answer(QStringLiteral("Nine"));
        ClickRow(w.lstClasses, QStringLiteral("9Z"));
        EXPECT_EQ(w.cmdOK->text(), QStringLiteral("Import Class: 9Z as Nine"));
        // 9Z holds just notes.txt. The missing class list is reported when OK is pressed, after
        // the new name has been accepted.
        script.expectMsgBox(QStringLiteral("File Error ... Cannot find Source Class List File"));
        w.cmdOK->click();
        // The refused import must not leave a new folder behind.
        EXPECT_FALSE(sb.exists(QStringLiteral("Classes/Nine")));
        w.lstClasses->clearSelection();
        // Under another name the same class may be copied within its own tree: 5A becomes 5B.
        Answer(QStringLiteral("5B"));
        ClickRow(w.lstClasses, QStringLiteral("5A"));
        EXPECT_EQ(w.cmdOK->text(), QStringLiteral("Import Class: 5A as 5B"));
        w.cmdOK->click();
    });
    EXPECT_EQ(sb.read(QStringLiteral("Classes/5B/CList.txt")), kList);
    EXPECT_EQ(qormod::QorClass, QStringLiteral("5B"));
}

TEST_F(FrmUpdateTest, AFolderWithoutClassesSaysSo)
{
    // Away contains Quorlane4 but has no Classes folder directly inside it, so the search must not
    // go down a level to find one.
    source = sb.programPath() + QStringLiteral("/Away");
    Show([](frmUpdate& w) {
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("     This folder does not contain any \n     Quorlane Class folders."));
        EXPECT_TRUE(qortest::TextWhole(w.lblTitle)); // both lines
        qortest::SaveScreenshot(&w, QStringLiteral("frmUpdate-noclasses"));
        EXPECT_TRUE(w.fraClasses->isHidden());
        EXPECT_TRUE(w.cmdOK->isHidden());
        // With the class controls hidden, Escape closes the window and lets Show return, with
        // nothing imported.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(frmUpdate::Imported().isEmpty());
}

} // namespace
