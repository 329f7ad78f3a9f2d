/*
 * Gives each test a fresh profile and a copy of the stored preferences, already loaded, and lets
 * it read the file back.
 */
#pragma once
// The print preferences fixture loaded, format 1 in use, on Letter paper.
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "settings/settings_test.h"

class PrintFormats : public settingstest::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->PrintPrefsFilename = QStringLiteral("QorPrefs.txt");
        // 612 by 792 points is 8.5 by 11 inches at 72 to the inch.
        qormod::QorProfile->setupstring =
            QStringLiteral("Quorlane page setup 1^paper 612 792^orientation portrait^margins 0 0 0 0");
        writeSettings(QStringLiteral("QorPrefs.txt"), qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
        qormod::loadprefs();
        qormod::PrintFormat = 1;
    }
    QByteArray prefs() const { return readSettings(QStringLiteral("QorPrefs.txt")); }
};
