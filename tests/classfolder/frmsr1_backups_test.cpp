// The teacher quits, leaves the class folder window or brings a class in while the backup of the
// class she left is still being made beside the window.
#include "sr1_fixture.h"
#include "app/app.h"
#include "app/frmstart.h"
#include "classfolder/frmupdate.h"
#include "platform/shell.h"
#include <QApplication>
#include <QLabel>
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

// A class brought in (imported, or received by e-mail) could take the place of the class being
// backed up: the backup ends first.
struct BringIn {
    const char* name;
    std::function<void(frmSR1* w, qortest::DialogScript& script)> run;
};

const BringIn kBringIns[] = {
    {"ImportClassFolder",
     [](frmSR1* w, qortest::DialogScript& script) {
         script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
         script.onModal<frmUpdate>([](frmUpdate& u) { u.cmdExit->click(); });
         QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
     }},
    {"GetEmailedClass",
     [](frmSR1* w, qortest::DialogScript& script) {
         script.answerOpenFile(FolderItem());
         QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
     }},
};

void PrintTo(const BringIn& way, std::ostream* os) { *os << way.name; }

class BringInWhileBackingUp : public FrmSR1Test, public ::testing::WithParamInterface<BringIn> {};

TEST_P(BringInWhileBackingUp, WaitsForTheBackup)
{
    writeClass(QStringLiteral("Alpha"));
    writeClass(QStringLiteral("Beta"));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    BackupsHeld held;
    clickRow(QStringLiteral("Beta"));
    ASSERT_TRUE(held.cameToHold());
    GetParam().run(w, script);
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(BackupsBeside::instance().Busy());
    EXPECT_EQ(platform::CheckArchive(FolderItem(sandbox.programPath() + QStringLiteral("/Q4BAK/BU-Alpha/01.4BU"))), QString());
}

INSTANTIATE_TEST_SUITE_P(Ways, BringInWhileBackingUp, ::testing::ValuesIn(kBringIns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
