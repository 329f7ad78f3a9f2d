#include <gtest/gtest.h>
#ifdef QOR_TEST_WIDGETS
#include "platform/ui.h"
#include "support.h"
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Window tests run with the real dialogs behind any script; logic tests have no windows at all.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
#ifdef QOR_TEST_WIDGETS
    platform::InstallSystemDialogs();
    qortest::DialogScript::modalRunner = &qortest::RunScriptedModal;
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
