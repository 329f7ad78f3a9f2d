#include "services/update/versions.h"
#include <gtest/gtest.h>
#ifdef QOR_PROGRAM_FONTS
#include "platform/fontfaces.h"
#endif
#ifdef QOR_TEST_WIDGETS
#include "platform/ui.h"
#include "platform/window.h"
#include "support.h"
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

QtMessageHandler defaultHandler = nullptr;

// A critical message from the program (an unclosed output stream, ...) fails the test it
// happens in.
void failOnCritical(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        ADD_FAILURE() << qPrintable(message);
    if (defaultHandler)
        defaultHandler(type, context, message);
}

} // namespace

// Window tests run with the real dialogs behind any script; logic tests have no windows at all.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef QOR_PROGRAM_FONTS
    platform::LoadFontConfiguration();
#endif
    TestApplication app(argc, argv);
#ifdef QOR_TEST_WIDGETS
    platform::InstallSystemDialogs();
    platform::ShowPlainWindowsAsWindows();
    qortest::DialogScript::modalRunner = &qortest::RunScriptedModal;
#endif
    defaultHandler = qInstallMessageHandler(failOnCritical);
    // No test reaches the real update host: a closed port on this machine refuses at once.
    // Tests of the online update start a server of their own and point the host at it.
    update::UpdateSettings().Host = QStringLiteral("https://127.0.0.1:9");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
