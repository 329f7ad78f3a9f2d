// The teacher quits, leaves the class folder window or brings a class in while the backup of the
// class she left is still being made beside the window.
#include "sr1_fixture.h"
#include "app/app.h"
#include "app/frmstart.h"
#include "classfolder/frmbackup.h"
#include "classfolder/frmimex.h"
#include "classfolder/frmupdate.h"
#include "platform/messages.h"
#include "shared/frmnewname.h"
#include "support/a11ycheck.h"
#include "platform/shell.h"
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

using platform::FolderItem;

namespace {

// The window the program leaves up while it ends, or null.
QWidget* EndingWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("BackupsBeforeQuit"))
            return window;
    return nullptr;
}

struct QuitWay {
    const char* name;
    // Quits from the class folder window w, the start window standing behind it.
    std::function<void(frmSR1* w, frmstart* start)> quit;
};

const QuitWay kQuitWays[] = {
    {"TheClassFolderWindowsExit", [](frmSR1* w, frmstart*) { w->FileQuit()->trigger(); }},
    {"TheStartWindowsCloseBox",
     [](frmSR1* w, frmstart* start) {
         QTest::mouseClick(w->cmdExit, Qt::LeftButton);
         ASSERT_TRUE(start->isVisible());
         start->close();
     }},
    {"TheStartWindowsQuit",
     [](frmSR1* w, frmstart* start) {
         QTest::mouseClick(w->cmdExit, Qt::LeftButton);
         QTest::mouseClick(start->cmdQuit, Qt::LeftButton);
     }},
};

void PrintTo(const QuitWay& way, std::ostream* os) { *os << way.name; }

class QuitWhileBackingUp : public FrmSR1Test, public ::testing::WithParamInterface<QuitWay> {};

// Every way out waits for the backup, with its progress up: the program ends once the archive
// stands whole under its name, and not before.
TEST_P(QuitWhileBackingUp, TheProgramEndsOnceTheBackupIsWhole)
{
    writeClass(QStringLiteral("Alpha"));
    sandbox.write(QStringLiteral("Classes/Alpha/Photo.jpg"), qortest::Incompressible(512 * 1024));
    writeClass(QStringLiteral("Beta"));
    frmstart* start = startWindowBehind();
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    BackupsHeld held;
    clickRow(QStringLiteral("Beta"));
    ASSERT_TRUE(held.cameToHold());

    qortest::SpokenEvents spoken;
    GetParam().quit(w, start);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSR1::exists());
    w = nullptr;
    QPointer<QWidget> ending = EndingWindow();
    ASSERT_TRUE(ending);
    EXPECT_TRUE(ending->isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_TRUE(window == ending || !window->isVisible()) << window->metaObject()->className();
    const auto bar = ending->findChild<QProgressBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Backing up Alpha"));
    EXPECT_EQ(ending->findChild<QLabel*>()->text(), QStringLiteral("Quorlane quits once the backup of Alpha is made."));
    // A screen reader hears it too, as the window shows and in the window's description.
    EXPECT_TRUE(qortest::WaitUntil([&] { return spoken.Notices().contains(QStringLiteral("Quorlane quits once the backup of Alpha is made.")); }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ending)->text(QAccessible::Description),
              QStringLiteral("Quorlane quits once the backup of Alpha is made."));
    // Its close box waits too.
    ending->close();
    EXPECT_TRUE(ending->isVisible());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Q4BAK/BU-Alpha/01.4BU")));

    // The program's loop runs on until the backup is made, and then ends.
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    patience.start(qortest::kPatienceMs);
    held.release();
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_TRUE(ending.isNull());
    EXPECT_FALSE(BackupsBeside::instance().Busy());
    const FolderItem archive(sandbox.programPath() + QStringLiteral("/Q4BAK/BU-Alpha/01.4BU"));
    EXPECT_EQ(platform::CheckArchive(archive), QString());
    EXPECT_EQ(qortest::Entries(sandbox.programPath() + QStringLiteral("/Q4BAK/BU-Alpha"), QDir::Hidden),
              QStringList{"01.4BU"});
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Alpha/Photo.jpg")).size(), 512 * 1024);
    delete start;
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitWhileBackingUp, ::testing::ValuesIn(kQuitWays),
                         [](const auto& info) { return std::string(info.param.name); });

// Left and opened again while a backup is being made, the window shows it.
TEST_F(FrmSR1Test, TheWindowOpenedAgainShowsTheBackupBeingMade)
{
    writeClass(QStringLiteral("Alpha"));
    writeClass(QStringLiteral("Beta"));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    BackupsHeld held;
    clickRow(QStringLiteral("Beta"));
    ASSERT_TRUE(held.cameToHold());
    // Shown once in the window left: its beginning is told.
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->prgBackup->isVisible(); }));
    script.expectMsgBox(QStringLiteral("Quorlane needs your Page Setup information"), true)
        .answerPageSetup(std::nullopt)
        .expectMsgBox(QStringLiteral("Quorlane can't find its dictionary file."), true);
    QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmSR1::exists());
    open();
    EXPECT_TRUE(qortest::WaitUntil([&] { return w->prgBackup->isVisible(); }));
    EXPECT_EQ(w->prgBackup->accessibleName(), QStringLiteral("Backing up Alpha"));
    held.release();
    backupsMade();
    EXPECT_FALSE(w->prgBackup->isVisible());
    EXPECT_TRUE(script.done());
    if (frmstart::exists())
        delete frmstart::instance();
}

// Every step that must wait for a backup (a class renamed, deleted, brought in or picked while
// its own backup is made, the backups managed) waits with the window answering: it shows and
// speaks what it waits for, goes on painting, and takes its step once the backup is made.
struct WaitWay {
    const char* name;
    // Asks for the step from w, with what follows the wait scripted; calls told with the window
    // that waits while it waits.
    std::function<void(frmSR1* w, qortest::DialogScript& script, const std::function<void(QWidget*)>& told)> run;
};

const auto Clicked = [](QPushButton* frmSR1::*button, std::function<void(qortest::DialogScript&)> after) {
    return [button, after](frmSR1* w, qortest::DialogScript& script, const std::function<void(QWidget*)>& told) {
        after(script);
        QTest::mouseClick(w->*button, Qt::LeftButton);
        told(w);
    };
};

const WaitWay kWaitWays[] = {
    {"Rename", Clicked(&frmSR1::cmdRenameClass,
                       [](qortest::DialogScript& script) {
                           script.onModal<frmNewname>([](frmNewname& d) { QTest::mouseClick(d.cmdNo, Qt::LeftButton); });
                       })},
    {"Delete", Clicked(&frmSR1::cmdDeleteClass,
                       [](qortest::DialogScript& script) {
                           script.expectMessageDialog(QStringLiteral("\nAll the student files in this class folder will be moved"),
                                                      platform::MessageDialog::Button::Cancel, true);
                       })},
    {"ImportClassFolder", Clicked(&frmSR1::cmdUpdate,
                                  [](qortest::DialogScript& script) {
                                      script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
                                      script.onModal<frmUpdate>([](frmUpdate& u) { u.cmdExit->click(); });
                                  })},
    {"GetEmailedClass", Clicked(&frmSR1::cmdGetEmailed,
                                [](qortest::DialogScript& script) { script.answerOpenFile(FolderItem()); })},
    {"PickTheClassBeingBackedUp",
     [](frmSR1* w, qortest::DialogScript&, const std::function<void(QWidget*)>& told) {
         const QListWidgetItem* alpha = w->lstFolders->findItems(QStringLiteral("Alpha"), Qt::MatchExactly).first();
         QTest::mouseClick(w->lstFolders->viewport(), Qt::LeftButton, {}, w->lstFolders->visualItemRect(alpha).center());
         EXPECT_EQ(qormod::QorClass, QStringLiteral("Beta")) << "entered before its backup is made";
         told(w);
         EXPECT_TRUE(qortest::WaitUntil([] { return qormod::QorClass == QStringLiteral("Alpha"); }));
     }},
    {"ManageBackupFolders",
     [](frmSR1* w, qortest::DialogScript& script, const std::function<void(QWidget*)>& told) {
         script.onModal<frmImEx>([&script, told](frmImEx& d) {
             script.onModal<frmBackup>([](frmBackup& b) { b.close(); });
             QTest::mouseClick(d.cmdBackup, Qt::LeftButton);
             told(&d);
             QTest::mouseClick(d.cmdExit, Qt::LeftButton);
         });
         QTest::mouseClick(w->cmdImEx, Qt::LeftButton);
     }},
};

void PrintTo(const WaitWay& way, std::ostream* os) { *os << way.name; }

class WaitForTheBackup : public FrmSR1Test, public ::testing::WithParamInterface<WaitWay> {};

TEST_P(WaitForTheBackup, IsToldAndTheWindowAnswers)
{
    BackupsHeld held(false);
    leaveAlphaForBeta(held);
    qortest::SpokenEvents spoken;
    const QString words = QStringLiteral("Waiting for the backup of Alpha to be made.");
    bool toldWhileWaiting = false;
    GetParam().run(w, script, [&](QWidget* window) {
        const QPointer<QLabel> text = window->findChild<QLabel*>(QStringLiteral("BackupWaitText"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->text(), words);
        EXPECT_TRUE(qortest::WaitUntil([&] { return spoken.Notices().contains(words); })) << spoken.Notices().join(u'|').toStdString();
        EXPECT_EQ(text->parentWidget()->findChild<QProgressBar*>()->accessibleName(), QStringLiteral("Backing up Alpha"));
        // The window paints while it waits, and its controls answer nothing meanwhile.
        struct Painted : QObject {
            bool seen = false;
            bool eventFilter(QObject*, QEvent* event) override
            {
                seen = seen || event->type() == QEvent::Paint;
                return false;
            }
        } painted;
        window->installEventFilter(&painted);
        window->update();
        EXPECT_TRUE(qortest::WaitUntil([&] { return painted.seen; }));
        window->removeEventFilter(&painted);
        EXPECT_TRUE(BackupsBeside::instance().Pending(QStringLiteral("Alpha")));
        toldWhileWaiting = true;
        held.release();
        EXPECT_TRUE(qortest::WaitUntil([&] { return !text || !text->isVisible(); }));
    });
    EXPECT_TRUE(toldWhileWaiting);
    EXPECT_TRUE(qortest::WaitUntil([&] { return script.done(); }));
    EXPECT_FALSE(BackupsBeside::instance().Pending(QStringLiteral("Alpha")));
    EXPECT_TRUE(spoken.Notices().contains(QStringLiteral("The backup of Alpha is made.")));
    EXPECT_EQ(platform::CheckArchive(FolderItem(sandbox.programPath() + QStringLiteral("/Q4BAK/BU-Alpha/01.4BU"))), QString());
}

// The window left while a step waits for a backup drops the step: nothing of it comes after.
TEST_F(FrmSR1Test, AStepWaitingForABackupIsDroppedWithItsWindow)
{
    frmstart* start = startWindowBehind();
    BackupsHeld held(false);
    leaveAlphaForBeta(held);
    QTest::mouseClick(w->cmdRenameClass, Qt::LeftButton);
    ASSERT_TRUE(w->findChild<QWidget*>(QStringLiteral("BackupWait")));
    EXPECT_FALSE(w->cmdRenameClass->isEnabled());
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSR1::exists());
    w = nullptr;
    held.release();
    backupsMade();
    // No name prompt came: the script holds none.
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Beta"));
    delete start;
}

INSTANTIATE_TEST_SUITE_P(Ways, WaitForTheBackup, ::testing::ValuesIn(kWaitWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
