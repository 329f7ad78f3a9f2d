/*
 * Operates the utilities window with simulated clicks and keys, then checks the globals, the
 * profile and the lines of Qor.ini. The open helper registers a driver and shows the window
 * modally, so the driver runs while ShowModal is still waiting and has to close the window before
 * it ends. Dialogs opened from the window's buttons work the same way, one level deeper, with
 * their own driver registered before the click.
 */
#include "platform/ui.h"
#include "printing/frmsr2_print.h"
#include "settings/frmpword.h"
#include "settings/printprefs.h"
#include "services/update/selfupdater.h"
#include "settings/frmutilities.h"
#include "settings/qorini.h"
#include "settings_test.h"
#include "text/magicspeller.h"
#include <QTest>

using namespace settingstest;

// Gives the tests a known starting point, saved to Qor.ini before any window opens: backups off,
// spelling correction and update check on. The mix lets a test see that each check box shows its
// own setting.
class Utilities : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qormod::QoriniGetItems(); // first run: every switch on but the grade split
        qormod::QorProfile->AutoCorrect = true;
        qormod::QorProfile->BackupsEnabled = false;
        qormod::QorProfile->AutoUpdateCheck = true;
        qormod::QoriniSaveItems();
    }
    void open(std::function<void(frmUtilities&)> drive)
    {
        // The driver must be registered first, because ShowModal does not return until the window
        // has closed.
        script.onModal<frmUtilities>(drive);
        platform::ShowModal(*frmUtilities::instance());
    }
    // The file is read anew on every call, so a test can look at it between two clicks while the
    // window is still open.
    QList<QByteArray> ini() const { return CrLines(readSettings(QStringLiteral("Qor.ini"))); }
};

TEST_F(Utilities, OpeningShowsTheSwitchesAndWritesNothing)
{
    // SetUp has just saved this file. Removing it means that any write caused by opening or
    // closing the window would bring it back and be noticed.
    QFile::remove(settingsFile(QStringLiteral("Qor.ini")));
    open([](frmUtilities& w) {
        EXPECT_EQ(w.windowTitle(), "Quorlane Utilities");
        EXPECT_FALSE(w.fraSpellcheck->isVisible()) << "no spell checker";
        EXPECT_TRUE(w.cmdDict->isVisible());
        EXPECT_TRUE(w.chkSpellcheck->isChecked());
        EXPECT_FALSE(w.chkBackups->isChecked());
        EXPECT_TRUE(w.chkAutoUpdate->isChecked());
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
    EXPECT_FALSE(settingsExists(QStringLiteral("Qor.ini")));
    // This flag decides whether the spelling group is shown. The first window ran without it, the
    // second runs with it.
    qormod::Excalibur = true;
    open([](frmUtilities& w) {
        EXPECT_TRUE(w.fraSpellcheck->isVisible());
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << "Return does nothing";
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_F(Utilities, CheckBoxesSitInsideTheirGroupBoxesFrames)
{
    qormod::Excalibur = true;
    open([](frmUtilities& w) {
        for (QCheckBox* box : {w.chkSpellcheck, w.chkBackups, w.chkAutoUpdate}) {
            const auto* group = static_cast<QWidget*>(box->parentWidget());
            // A child's geometry is given in its parent's coordinates, as is the parent's
            // contentsRect, so the two can be compared directly.
            EXPECT_TRUE(group->contentsRect().contains(box->geometry()))
                << box->text().toStdString() << " at " << box->y() << ", frame from " << group->contentsRect().top();
        }
        EXPECT_LT(w.fraAutoUpdate->geometry().bottom(), w.cmdDict->y());
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

TEST_F(Utilities, EachSwitchIsSavedTheMomentItChanges)
{
    qormod::Excalibur = true;
    open([this](frmUtilities& w) {
        // SetUp left backups off, so this one click turns them on. The new line must be in the
        // file at once, with the window still open.
        QTest::mouseClick(w.chkBackups, Qt::LeftButton);
        EXPECT_EQ(ini()[44], "BackupsEnabled=true");
        EXPECT_TRUE(qormod::BackupsEnabled);
        // Feedback is switched on beforehand so that the click can be seen to turn it off.
        // Unchecking the box also disables inline checking, and checking it again reverses both.
        MagicSpeller::gAudibleFeedback = true;
        QTest::mouseClick(w.chkSpellcheck, Qt::LeftButton);
        EXPECT_EQ(ini()[13], "AutoCorrect ON=false");
        EXPECT_FALSE(qormod::QorProfile->AutoCorrect);
        EXPECT_TRUE(MagicSpeller::gDisableInlineChecking);
        EXPECT_FALSE(MagicSpeller::gAudibleFeedback);
        QTest::mouseClick(w.chkSpellcheck, Qt::LeftButton);
        EXPECT_FALSE(MagicSpeller::gDisableInlineChecking);
        EXPECT_TRUE(MagicSpeller::gAudibleFeedback);
        QTest::mouseClick(w.chkSpellcheck, Qt::LeftButton);
        // Set to true first, so that the false found after the click is the click's own doing.
        qormod::AutoCheckforUpdate = true;
        QTest::mouseClick(w.chkAutoUpdate, Qt::LeftButton);
        EXPECT_EQ(ini()[47], "AutoUpdateCheck=false");
        EXPECT_FALSE(qormod::AutoCheckforUpdate);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(qormod::QorProfile->BackupsEnabled);
    // Still 48 lines after several saves, so each save replaces the contents and does not append.
    // Index 47, checked above, is therefore the last line.
    EXPECT_EQ(ini().size(), 48);
}

TEST_F(Utilities, PasswordButtonOpensTheMasterPasswordDialog)
{
    open([this](frmUtilities& w) {
        // The click on the password button blocks until the dialog closes, so the dialog's driver
        // has to be in place before it and must cancel the dialog itself.
        script.onModal<frmPword>([](frmPword& d) {
            EXPECT_EQ(d.windowTitle(), "Master Password for Quorlane");
            EXPECT_EQ(d.lblOldPW1->text(), "Current password: (no password assigned)");
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdPW, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

TEST_F(Utilities, DownloadButtonsOpenTheUpdateWindowInTheirModes)
{
    open([this](frmUtilities& w) {
        for (QPushButton* button : {w.cmdDict, w.cmdUpdater}) {
            const int mode = button == w.cmdDict ? 1 : 2;
            script.onModal<SelfUpdater>([mode](SelfUpdater& d) {
                // The mode is checked while the update window is open: 1 when the dictionary
                // button opened it, 2 for the updater button.
                EXPECT_EQ(qormod::anon, mode);
                d.reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

TEST_F(Utilities, PrinterButtonOpensThePrintFormatEditor)
{
    qormod::QorProfile->setupstring =
        QStringLiteral("Quorlane page setup 1^paper 612 792^orientation portrait^margins 0 0 0 0");
    qormod::SetBuiltinFormats();
    // Format 2 is chosen before the window opens, and the editor is expected to start on it,
    // showing Standard Legal among the built-in formats.
    qormod::PrintFormat = 2;
    open([this](frmUtilities& w) {
        script.onModal<frmSR2_Print>([](frmSR2_Print& editor) {
            EXPECT_EQ(editor.windowTitle(), "Quorlane - Edit Printer Settings");
            EXPECT_EQ(editor.txtN->text(), "Standard Legal");
            QTest::mouseClick(editor.cmdExit, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdPrinter, Qt::LeftButton);
        // Leaving the editor by its exit button reports cancel through this global, and the
        // utilities window stays open behind it.
        EXPECT_EQ(qormod::anons, "cancel");
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}
