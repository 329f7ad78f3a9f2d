// The hide/show folders dialog and the hidden-folder list it keeps, as the class folder
// window and the comment base manager read it.
#include "app/frmstart.h"
#include "classfolder/frmhidden.h"
#include "classfolder/hiddenlist.h"
#include "commentbase/frmcb1.h"
#include "platform/exceptions.h"
#include "platform/ui.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support/a11ycheck.h"
#include "support/support.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::FolderItem;
using qortest::Rows;
using qortest::ClickRow;

namespace {

// Fixture for the tests that drive the dialog directly. Each test gets its own sandbox with the
// three data folders made in it and the qormod path globals pointing at them, so a list saved by
// one test cannot reach another. The dialog takes its mode from qormod::anon and is reached
// through frmHidden::instance(), so the tests open it through Show(), which sets the mode, runs
// the script and puts the mode back.
class HiddenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        // The separator at the end is needed: the folder names below are appended straight to
        // QorPath.
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::CommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::OverPath = qormod::QorPath + QStringLiteral("Overview");
        for (const QString& path : {qormod::ClassPath, qormod::CommentsPath, qormod::OverPath})
            QDir().mkpath(path);
    }
    void TearDown() override
    {
        // No event loop runs at this point, so posted deletions are delivered by hand. Without
        // this the check below could still find a closed dialog waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmHidden::exists());
        qormod::ResetState();
    }

    // Opens the dialog in mode as an opener does; drive works it while it is shown.
    int Show(int mode, std::function<void(frmHidden&)> drive)
    {
        // The script has to be registered before ShowModal, which does not return until the dialog
        // is closed; drive is what closes it in most tests.
        script.onModal<frmHidden>(std::move(drive));
        qormod::anon = mode;
        const int result = platform::ShowModal(*frmHidden::instance());
        EXPECT_EQ(qormod::anon, mode) << "the dialog leaves the mode alone";
        // The dialog does not clear the mode, so this does the opener's part of putting it back to
        // 0.
        qormod::anon = 0;
        return result;
    }

    static void Folder(const QString& path) { QDir().mkpath(path); }
    // The list lies inside the very folder whose entries it hides, so each mode has a separate
    // one.
    static QString List(const QString& folder) { return folder + QStringLiteral("/Hidden.txt"); }

    qortest::Sandbox sb;
    qortest::DialogScript script;
};

// ---- Opening

TEST_F(HiddenTest, EachModeListsItsOwnFolderAndMakesAMissingList)
{
    // One row pairs a mode with the global that holds its folder and the title expected. The path
    // is a pointer, so the value is read from the global inside the loop.
    struct Case {
        int mode;
        QString* path;
        const char* title;
    };
    const Case cases[] = {
        {1, &qormod::CommentsPath, "Hide/Show Folders in Comment Base folder"},
        {2, &qormod::ClassPath, "Hide/Show Folders in Classes folder"},
        {3, &qormod::OverPath, "Hide/Show Folders in Overviews folder"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.title);
        const QString folder = *t.path;
        Folder(folder + QStringLiteral("/Beta"));
        // The mode number in the name tells the three folders apart: mode 2 must show "alpha 2",
        // and a dialog reading the wrong folder would show "alpha 1" or "alpha 3". The small first
        // letter also checks the order, as a plain byte comparison would put "Beta" first.
        Folder(folder + QStringLiteral("/alpha ") + QString::number(t.mode));
        // A file of no bytes is listed like a folder, which is why "Empty" appears among the rows
        // expected below.
        qortest::writeFile(folder + QStringLiteral("/Empty"), QByteArray());
        qortest::writeFile(folder + QStringLiteral("/notes.txt"), "a file with content is never listed");

        // Cancelled all the same, the list made on opening stays.
        const int result = Show(t.mode, [&](frmHidden& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromLatin1(t.title));
            EXPECT_EQ(d.whichpath, folder);
            EXPECT_EQ(Rows(d.lstVisible), (QStringList{QStringLiteral("alpha ") + QString::number(t.mode),
                                                       QStringLiteral("Beta"), QStringLiteral("Empty")}));
            EXPECT_TRUE(Rows(d.lstHidden).isEmpty());
            d.cmdCancel->click();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        // An empty list is stored as one empty quoted name ended by CR, three bytes in all, and
        // not as a file of no length.
        EXPECT_EQ(qortest::readAll(List(folder)), QByteArray("\"\"\r"));
        // Either no creator code at all or "Qor2" is accepted.
        const QString creator = FolderItem(List(folder)).MacCreator();
        EXPECT_TRUE(creator.isEmpty() || creator == QLatin1String("Qor2")) << creator.toStdString();
    }
    // Making the missing list is silent: none of the three openings may show a message.
    EXPECT_TRUE(script.messages().isEmpty());
}

// The keys move through a list without hiding or showing a class; Return moves the class
// reached to the other list, as a click does.
TEST_F(HiddenTest, TheKeysBrowseAndReturnMovesTheClassReached)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        Folder(qormod::ClassPath + QLatin1Char('/') + QLatin1String(name));
    Show(2, [&](frmHidden& d) {
        ASSERT_EQ(Rows(d.lstVisible), (QStringList{"Alpha", "Beta", "Gamma"}));
        // The lambda tells the helper whether a class has moved. All three start in the visible
        // list, so any other count means that a browsing key did more than browse.
        qortest::ExpectKeysOnlyBrowse(d.lstVisible, [&] { return d.lstVisible->count() != 3; });
        // End fixes the current row at the last class, wherever the browsing above left it, so
        // Return is known to act on "Gamma".
        QTest::keyClick(d.lstVisible, Qt::Key_End);
        QTest::keyClick(d.lstVisible, Qt::Key_Return);
        EXPECT_EQ(Rows(d.lstVisible), (QStringList{"Alpha", "Beta"}));
        EXPECT_EQ(Rows(d.lstHidden), QStringList{"Gamma"});
        d.cmdCancel->click();
    });
}

TEST_F(HiddenTest, ListNamesInAnyCaseQuotesAndRepeatsComeBackUnchanged)
{
    const QString classes = qormod::ClassPath;
    for (const char* name : {"Room 1", "Secret", "Secret2", "Zed"})
        Folder(classes + QLatin1Char('/') + QLatin1String(name));
    // Other letter case, an empty quoted line, an empty line, a quote inside a name, a name
    // that matches no folder, twice; LF and CR LF ends as well as CR.
    qortest::writeFile(List(classes), "\"zed\"\r\"\"\r\r\"SECRET\"\n\"Sec\"ret2\"\r\n\"Gone\"\r\"Gone\"\r");
    Show(2, [](frmHidden& d) {
        // Names match folders whatever their case: "zed" hides Zed and "SECRET" hides Secret,
        // which leaves "Room 1" alone.
        EXPECT_EQ(Rows(d.lstVisible), (QStringList{"Room 1"}));
        // The hidden names keep the spelling of the file, not that of the folder. The quote inside
        // "Sec"ret2" is dropped, giving Secret2, the two blank entries add no row, and "Gone"
        // stays twice although no folder has that name.
        EXPECT_EQ(Rows(d.lstHidden), (QStringList{"Gone", "Gone", "SECRET", "Secret2", "zed"}));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    // Done without a move still rewrites the file: one quoted name a line, in the order of the
    // list, with CR as the line end even where LF or CR LF was read.
    EXPECT_EQ(qortest::readAll(List(classes)), QByteArray("\"Gone\"\r\"Gone\"\r\"SECRET\"\r\"Secret2\"\r\"zed\"\r"));
}

// ---- Moving names and saving

TEST_F(HiddenTest, ClickingMovesANameEitherWayAndDoneWritesTheHiddenList)
{
    const QString over = qormod::OverPath;
    for (const char* name : {"Autumn", "spring", "Winter", "Summer"})
        Folder(over + QLatin1Char('/') + QLatin1String(name));
    qortest::writeFile(List(over), "\"Winter\"\r");

    Show(3, [](frmHidden& d) {
        // "spring" stands before "Summer" because the order ignores case; by byte value it would
        // come last.
        EXPECT_EQ(Rows(d.lstVisible), (QStringList{"Autumn", "spring", "Summer"}));
        ClickRow(d.lstVisible, QStringLiteral("spring"));
        EXPECT_EQ(Rows(d.lstVisible), (QStringList{"Autumn", "Summer"}));
        EXPECT_EQ(Rows(d.lstHidden), (QStringList{"spring", "Winter"}));
        // A move must leave no row selected in either list.
        EXPECT_TRUE(d.lstVisible->selectedItems().isEmpty());
        EXPECT_TRUE(d.lstHidden->selectedItems().isEmpty());

        // There and back leaves both lists as they were.
        ClickRow(d.lstHidden, QStringLiteral("spring"));
        // The name returns to its sorted place between the other two, not to the end of the list.
        EXPECT_EQ(Rows(d.lstVisible), (QStringList{"Autumn", "spring", "Summer"}));
        EXPECT_EQ(Rows(d.lstHidden), (QStringList{"Winter"}));

        ClickRow(d.lstHidden, QStringLiteral("Winter"));
        ClickRow(d.lstVisible, QStringLiteral("Summer"));
        ClickRow(d.lstVisible, QStringLiteral("Autumn"));
        EXPECT_EQ(Rows(d.lstVisible), (QStringList{"spring", "Winter"}));
        EXPECT_EQ(Rows(d.lstHidden), (QStringList{"Autumn", "Summer"}));
        d.cmdOK->click();
    });
    // The hidden names are written in list order, although Summer was clicked before Autumn.
    // Winter, hidden when the dialog opened, is gone from the file.
    EXPECT_EQ(qortest::readAll(List(over)), QByteArray("\"Autumn\"\r\"Summer\"\r"));

    // Showing every folder again writes the one-line empty list, never an empty file.
    Show(3, [](frmHidden& d) {
        // This second opening starts from the file just written, so it also shows that the dialog
        // reads back what it saves.
        ClickRow(d.lstHidden, QStringLiteral("Summer"));
        ClickRow(d.lstHidden, QStringLiteral("Autumn"));
        EXPECT_TRUE(Rows(d.lstHidden).isEmpty());
        d.cmdOK->click();
    });
    EXPECT_EQ(qortest::readAll(List(over)), QByteArray("\"\"\r"));
}

// MATH and Math are equal to an order that ignores case, so nothing in that order alone says which
// comes first. Moving either one away and back must still restore the first arrangement. The test
// needs a file system that tells the two folders apart; the ASSERT stops it otherwise.
TEST_F(HiddenTest, NamesEqualButForCaseKeepTheirPlaces)
{
    const QString comments = qormod::CommentsPath;
    Folder(comments + QStringLiteral("/MATH"));
    Folder(comments + QStringLiteral("/Math"));
    Show(1, [](frmHidden& d) {
        const QStringList before = Rows(d.lstVisible);
        ASSERT_EQ(before, (QStringList{"MATH", "Math"}));
        for (const QString& name : before) {
            // Each name is moved by its exact spelling. A lookup that ignored case could take the
            // other row, and the comparison below would then fail.
            ClickRow(d.lstVisible, name);
            ClickRow(d.lstHidden, name);
            EXPECT_EQ(Rows(d.lstVisible), before);
        }
    });
}

TEST_F(HiddenTest, CancelEscapeAndTheCloseBoxWriteNothing)
{
    const QString classes = qormod::ClassPath;
    Folder(classes + QStringLiteral("/Room 1"));
    Folder(classes + QStringLiteral("/Room 2"));
    // The line end is LF on purpose. Saving writes CR, so even a rewrite with the same names would
    // change the bytes and be noticed.
    const QByteArray before("\"Room 2\"\n");
    qortest::writeFile(List(classes), before);

    const std::pair<const char*, std::function<void(frmHidden&)>> ways[] = {
        {"Cancel", [](frmHidden& d) { d.cmdCancel->click(); }},
        {"Escape", [](frmHidden& d) { QTest::keyClick(d.lstVisible, Qt::Key_Escape); }},
        {"close box", [](frmHidden& d) { d.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        Show(2, [&leave](frmHidden& d) {
            // Room 1 is visible again at the start of each pass only because the way out before it
            // saved nothing.
            ClickRow(d.lstVisible, QStringLiteral("Room 1"));
            ASSERT_EQ(Rows(d.lstHidden), (QStringList{"Room 1", "Room 2"}));
            // Return answers nothing here.
            QTest::keyClick(d.lstVisible, Qt::Key_Return);
            // Both rooms are hidden by now, so Return finds no class to move in the visible list,
            // and it must not count as Done either.
            EXPECT_TRUE(d.isVisible());
            leave(d);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(qortest::readAll(List(classes)), before);
    }
}

// ---- Failures

TEST_F(HiddenTest, MissingDataFolderIsReportedAndNothingIsWritten)
{
    ASSERT_TRUE(QDir(qormod::OverPath).removeRecursively());
    // The message comes while the dialog opens, so it has to be expected before Show. Its text
    // joins the dialog title to the step that failed, here "Open".
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Hide/Show Folders in Overviews folder: Open\n\n"), true);
    Show(3, [](frmHidden& d) {
        // The failure does not stop the dialog from appearing: it opens with two empty lists and
        // can still be cancelled.
        EXPECT_TRUE(Rows(d.lstVisible).isEmpty());
        EXPECT_TRUE(Rows(d.lstHidden).isEmpty());
        d.cmdCancel->click();
    });
    EXPECT_EQ(qormod::anons, QStringLiteral("Hide/Show Folders in Overviews folder: Open"));
    // Looking for the list must not bring the missing folder back.
    EXPECT_FALSE(QFileInfo::exists(qormod::OverPath));
}

TEST_F(HiddenTest, DoneThatCannotWriteKeepsTheDialogOpen)
{
    const QString comments = qormod::CommentsPath;
    Folder(comments + QStringLiteral("/Art"));
    Show(1, [&](frmHidden& d) {
        ClickRow(d.lstVisible, QStringLiteral("Art"));
        // The folder goes after the dialog has read it, so opening succeeds and only the save
        // fails.
        ASSERT_TRUE(QDir(comments).removeRecursively());
        script.expectMsgBox(QStringLiteral("Nil Object Exception: Hide/Show Folders in Comment Base folder: cmdOK\n\n"), true);
        d.cmdOK->click();
        // The dialog stays open with Art still on the hidden side, so the moves made are not lost
        // with the failed save.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Rows(d.lstHidden), (QStringList{"Art"}));
        d.cmdCancel->click();
    });
    EXPECT_FALSE(QFileInfo::exists(comments));
}

// Calls the reader and the writer without the dialog, which is why it is a plain TEST with a
// sandbox of its own.
TEST(HiddenList, ReaderMakesAMissingListAndRefusesAMissingFolder)
{
    qortest::Sandbox sb;
    const FolderItem folder(sb.programPath());
    // The list is found in any letter case and a missing one gets the name it is asked by.
    EXPECT_TRUE(ReadHiddenList(folder.Child(QStringLiteral("hidden.txt"))).isEmpty());
    EXPECT_EQ(sb.read(QStringLiteral("hidden.txt")), QByteArray("\"\"\r"));
    WriteHiddenList(folder.Child(QStringLiteral("Hidden.txt")), {QStringLiteral("Café"), QStringLiteral(" spaced ")});
    // The accented letter is stored as the single byte E9, where UTF-8 would take two, and the
    // spaces inside the quotes are kept. The text is found under the small-letter name, so the
    // writer reused the existing file instead of making a second one.
    EXPECT_EQ(sb.read(QStringLiteral("hidden.txt")), QByteArray("\"Caf\xE9\"\r\" spaced \"\r"));
    EXPECT_EQ(ReadHiddenList(folder.Child(QStringLiteral("HIDDEN.TXT"))),
              (QStringList{QStringLiteral("Café"), QStringLiteral(" spaced ")}));

    const FolderItem gone = folder.Child(QStringLiteral("Gone")).Child(QStringLiteral("Hidden.txt"));
    // A missing list is made, but a missing parent folder is an error, and the reader must not
    // create it on the way.
    EXPECT_THROW(ReadHiddenList(gone), platform::NilObjectException);
    EXPECT_FALSE(QFileInfo::exists(sb.programPath() + QStringLiteral("/Gone")));
}

// ---- The comment base manager's button

class ManagerHidden : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        comments = sb.programPath() + QStringLiteral("/Comments");
        // A comment base is a folder with a Topics.txt in it. The small "art" makes the order of
        // the manager's list show whether case is ignored.
        for (const char* name : {"Math", "Science", "art"})
            qortest::writeFile(comments + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("/Topics.txt"),
                               "Quorlane 2.0\r1\r0\r");
    }
    void TearDown() override
    {
        // exists() is asked first because instance() is also the call that brings a window into
        // being. The manager is deleted before the start window it was opened from.
        if (frmCB1::exists())
            delete frmCB1::instance();
        if (frmstart::exists())
            delete frmstart::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmHidden::exists());
    }

    // Starts the program and opens the manager from the start window.
    frmCB1* Open()
    {
        frmstart* start = qortest::StartOnLetter(sb, script);
        // The click returns with the manager open, since it is not modal, so the caller gets a
        // live window to work with.
        start->cmdCBase->click();
        EXPECT_TRUE(frmCB1::exists());
        return frmCB1::instance();
    }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString comments;
};

TEST_F(ManagerHidden, ButtonHidesABaseFromTheListAndShowsItAgain)
{
    frmCB1* cb = Open();
    ASSERT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));

    // As the button shows a modal dialog, its script must be in place before the click; the click
    // returns only when the dialog has closed.
    script.onModal<frmHidden>([](frmHidden& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hide/Show Folders in Comment Base folder"));
        EXPECT_EQ(Rows(d.lstVisible), (QStringList{"art", "Math", "Science"}));
        ClickRow(d.lstVisible, QStringLiteral("Science"));
        d.cmdOK->click();
    });
    cb->cmdHidden->click();
    // The button set the mode for the dialog, and has to put it back to 0 afterwards.
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_EQ(qortest::readAll(comments + QStringLiteral("/Hidden.txt")), QByteArray("\"Science\"\r"));
    // The manager reads the hidden list again after Done, so Science disappears without the window
    // being opened anew.
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math"}));
    // The check box can be used only while some base is hidden: enabled here with Science hidden,
    // disabled at the end when the list is empty.
    EXPECT_TRUE(cb->chkHidden->isEnabled());

    // Cancel after a move changes neither the file nor the list.
    script.onModal<frmHidden>([](frmHidden& d) {
        ClickRow(d.lstHidden, QStringLiteral("Science"));
        d.cmdCancel->click();
    });
    cb->cmdHidden->click();
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math"}));

    script.onModal<frmHidden>([](frmHidden& d) {
        ClickRow(d.lstHidden, QStringLiteral("Science"));
        d.cmdOK->click();
    });
    cb->cmdHidden->click();
    EXPECT_EQ(qortest::readAll(comments + QStringLiteral("/Hidden.txt")), QByteArray("\"\"\r"));
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
    EXPECT_FALSE(cb->chkHidden->isEnabled());
}

} // namespace
