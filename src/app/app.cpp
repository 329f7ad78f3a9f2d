#include "app/app.h"
#include "services/screen/displayoverlord.h"
#include "app/filetypes.h"
#include "app/frmstart.h"
#include "app/pictures.h"
#include "app/setsetting.h"
#include "app/singlecopy.h"
#include "app/version.h"
#include "classfolder/backupprogress.h"
#include "classfolder/classbackup.h"
#include "platform/folderitem.h"
#include "platform/fontfaces.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/ui.h"
#include "platform/window.h"
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QScopeGuard>
#include <QUrl>
#include <thread>

namespace app {

namespace {
bool quitRequested = false;
int quitCode = 0;
} // namespace

void UnhandledException(const std::exception& e)
{
    const auto* re = dynamic_cast<const platform::RuntimeException*>(&e);
    const int number = re ? re->ErrorNumber() : 1;
    const QString message = re ? re->Message() : QString::fromLocal8Bit(e.what());
    if (number != 0)
        platform::MsgBox(QStringLiteral("Error: ") + QString::number(number) + QStringLiteral(":  ") + message);
}

QString ShortVersion()
{
    return QString::fromLatin1(kVersion);
}

QString BuildDate()
{
    return QString::fromLatin1(kBuildTime);
}

QString MakerHost()
{
    return QStringLiteral("www.quorlane.example");
}

void OpenMakersPage(const QString& path)
{
    const QString address = QStringLiteral("http://") + MakerHost() + path;
    if (!QDesktopServices::openUrl(QUrl(address)))
        platform::MsgBox(QStringLiteral("Quorlane could not start a web browser to show the page ") + address
                         + QStringLiteral(".  To see it, open that address in your web browser."));
}

void Quit(int exitCode)
{
    quitRequested = true;
    quitCode = exitCode;
    // A class backup still being made ends whole first, its progress shown.
    if (!EndAfterBackups([] { QCoreApplication::exit(quitCode); }))
        QCoreApplication::exit(exitCode);
}

bool QuitRequested()
{
    return quitRequested;
}

int QuitCode()
{
    return quitCode;
}

int Run(int argc, char** argv)
{
    if (IsSetSettingCommand(argc, argv))
        return RunSetSetting(argc, argv);
    // Reading the system's font configuration takes a while. It is read beside the connection
    // to the display, which mostly waits, so the first window finds it ready.
    std::jthread fontConfiguration([] { platform::LoadFontConfiguration(); });
    // Every window keeps its own menu bar. Asking the desktop for a global menu service
    // would hold up the first window while the answer comes, for menus never put there.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    // So is the toolkit's list of the fonts, beside the steps before the start window.
    std::jthread fontList([&fontConfiguration] {
        fontConfiguration.join();
        QFontDatabase::families();
    });
    // The logo is read from now on: reading it loads the image plug-ins, which the start
    // window's menu bar also asks for, and the window would otherwise wait for them.
    PrefetchQor3Brick02();
    // On every way out, a copy that leaves at once too.
    const auto logoRead = qScopeGuard(EndPrefetchQor3Brick02);
    QApplication::setApplicationName(QStringLiteral("Quorlane"));
    QApplication::setApplicationVersion(ShortVersion());
    // The desktop ties the windows to the launcher of this name (the installed entry's).
    QApplication::setDesktopFileName(QStringLiteral("org.quorlane.Quorlane"));
    FileTypes::_Initialize();
    platform::SetUnhandledExceptionHandler(UnhandledException);
    platform::InstallSystemDialogs();
    platform::KeepWindowsOnScreen();
    platform::ShowPlainWindowsAsWindows();
    // A second copy would work on the same files, and the last to quit would write its
    // settings over the other's: it changes nothing and leaves.
    SingleCopy single;
    switch (single.Take(platform::PreferencesFolder().Child(QStringLiteral("Quorlane4")).AbsolutePath())) {
    case SingleCopy::Outcome::Sole:
        break;
    case SingleCopy::Outcome::Raised:
    case SingleCopy::Outcome::Declined:
        return 0;
    case SingleCopy::Outcome::Elsewhere:
        platform::MsgBox(QStringLiteral("Quorlane is already running."));
        return 0;
    }
    // The desktop's accessibility bus is asked for here, while the fonts are still being
    // listed; the first window would otherwise wait for its answers itself.
    QAccessible::isActive();
    // The window waits for the fonts: measuring text before they are read would read the
    // configuration a second time beside the thread.
    fontList.join();
    // Making the start window runs the start-up, which may end the program at once.
    frmstart* start = frmstart::instance();
    if (QuitRequested())
        return QuitCode();
    start->show();
    // A switched or faded screen goes back to the desktop's mode and brightness when the
    // program ends.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] { DisplayOverlord::Release(); });
    const int code = application.exec();
    // A class backup still being made ends whole before the program does.
    BackupsBeside::instance().WaitAll();
    return code;
}

} // namespace app
