#pragma once
// The print format editor over the print preferences fixture, format 1 in use.
#include "platform/ui.h"
#include "printing/frmsr2_print.h"
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "settings/settings_test.h"
#include <QTest>
#include <functional>

class PrintEditor : public settingstest::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->PrintPrefsFilename = QStringLiteral("QorPrefs.txt");
        qormod::QorProfile->setupstring =
            QStringLiteral("Quorlane page setup 1^paper 612 792^orientation portrait^margins 0 0 0 0");
        writeSettings(QStringLiteral("QorPrefs.txt"), qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
        qormod::loadprefs();
        qormod::PrintFormat = 1;
    }
    // Opens the editor modally and lets drive work it; gives the dialog's result.
    int open(std::function<void(frmSR2_Print&)> drive)
    {
        script.onModal<frmSR2_Print>([drive](frmSR2_Print& w) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w, qortest::kPatienceMs));
            drive(w);
        });
        return platform::ShowModal(*frmSR2_Print::instance());
    }
    QByteArray prefs() const { return readSettings(QStringLiteral("QorPrefs.txt")); }
};
