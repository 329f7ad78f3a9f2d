#include "platform/ui.h"
#include "printing/frmgraphicsettings.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GraphicSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = box.programPath() + QStringLiteral("/");
        QDir().mkpath(box.prefsPath() + QStringLiteral("/Quorlane4"));
        qormod::QoriniGetItems();
        QFile::remove(ini());
        logo = box.programPath() + QStringLiteral("/Pictures/logo.png");
        box.write(QStringLiteral("Pictures/logo.png"), QByteArray("not looked at"));
    }
    void TearDown() override { qormod::ResetState(); }
    void open(std::function<void(frmGraphicSettings&)> drive)
    {
        script.onModal<frmGraphicSettings>(std::move(drive));
        platform::ShowModal(*frmGraphicSettings::instance());
        QApplication::processEvents();
        EXPECT_FALSE(frmGraphicSettings::exists());
    }
    QString ini() const { return box.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini"); }
    profile& p() { return *qormod::QorProfile; }

    qortest::Sandbox box;
    qortest::DialogScript script;
    QString logo;
};

TEST_F(GraphicSettings, OpeningShowsTheStoredChoice)
{
    p().GraphicPath.clear();
    p().GraphicJust = QStringLiteral("centre");
    p().GraphicHeight = 3;
    open([](frmGraphicSettings& d) {
        EXPECT_EQ(d.windowTitle(), "Quorlane - Graphic Settings");
        EXPECT_EQ(d.txtLocation->text(), "No graphic loaded.");
        EXPECT_EQ(d.cboJust->currentText(), "Centre");
        EXPECT_EQ(d.cboHeight->currentText(), "3");
        EXPECT_TRUE(d.lblGraphic->text().startsWith("A graphic may be included in the heading area"));
        d.cmdCancel->click();
    });
    p().GraphicPath = QStringLiteral("graphics");
    p().GraphicJust = QStringLiteral("Middle");
    p().GraphicHeight = 7;
    open([](frmGraphicSettings& d) {
        EXPECT_EQ(d.txtLocation->text(), "Graphic Location > graphics") << "shown whether or not it exists";
        EXPECT_EQ(d.cboJust->currentText(), "Left");
        EXPECT_EQ(d.cboHeight->currentText(), "2");
        d.cmdOK->click();
    });
    EXPECT_EQ(p().GraphicJust, "Left");
    EXPECT_EQ(p().GraphicHeight, 2);
}

TEST_F(GraphicSettings, SaveSettingsStoresTheChoiceInQorIni)
{
    qormod::anons = QStringLiteral("cancel");
    open([this](frmGraphicSettings& d) {
        script.answerOpenFile(platform::FolderItem(logo));
        d.cmdLocate->click();
        EXPECT_EQ(d.txtLocation->text(), "Graphic location > " + logo);
        EXPECT_EQ(p().GraphicPath, logo) << "at once";
        d.cboJust->setCurrentIndex(1);
        d.cboHeight->setCurrentIndex(3);
        EXPECT_EQ(p().GraphicJust, "Left") << "only on Save Settings";
        d.cmdOK->click();
    });
    EXPECT_EQ(p().GraphicPath, logo);
    EXPECT_EQ(p().GraphicJust, "Right");
    EXPECT_EQ(p().GraphicHeight, 5);
    EXPECT_EQ(qormod::anons, "cancel") << "an earlier cancel stays";
    const QByteArray written = qortest::readAll(ini());
    EXPECT_TRUE(written.contains(("Graphic Path=" + logo).toUtf8()));
    EXPECT_TRUE(written.contains("Graphic Justification=Right"));
    EXPECT_TRUE(written.contains("Graphic Height=5"));
    // The next start reads them back.
    qormod::ResetState();
    qormod::QorPath = box.programPath() + QStringLiteral("/");
    qormod::QoriniGetItems();
    EXPECT_EQ(p().GraphicPath, logo);
    EXPECT_EQ(p().GraphicJust, "Right");
    EXPECT_EQ(p().GraphicHeight, 5);
}

TEST_F(GraphicSettings, CancelAndEscapePutBackWhatThereWas)
{
    p().GraphicPath = logo;
    p().GraphicJust = QStringLiteral("Right");
    p().GraphicHeight = 4;
    for (bool escape : {false, true}) {
        qormod::anons.clear();
        open([&](frmGraphicSettings& d) {
            d.cmdNoGraphic->click();
            EXPECT_EQ(d.txtLocation->text(), "No graphic loaded.");
            EXPECT_EQ(p().GraphicPath, "");
            script.answerOpenFile(platform::FolderItem(box.programPath() + QStringLiteral("/other.png")));
            d.cmdLocate->click();
            d.cboJust->setCurrentIndex(0);
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.cmdCancel->click();
        });
        EXPECT_EQ(p().GraphicPath, logo);
        EXPECT_EQ(p().GraphicJust, "Right");
        EXPECT_EQ(p().GraphicHeight, 4);
        EXPECT_EQ(qormod::anons, "cancel");
    }
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(GraphicSettings, NoGraphicAndACancelledFileDialog)
{
    p().GraphicPath = logo;
    open([](frmGraphicSettings& d) {
        d.cmdNoGraphic->click();
        d.cmdOK->click();
    });
    EXPECT_EQ(p().GraphicPath, "");
    open([this](frmGraphicSettings& d) {
        script.answerOpenFile(platform::FolderItem());
        d.cmdLocate->click();
        EXPECT_EQ(d.txtLocation->text(), "Graphic location > ");
        EXPECT_EQ(p().GraphicPath, "");
        QTest::keyClick(d.txtLocation, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Return presses no button";
        d.cmdCancel->click();
    });
}

TEST_F(GraphicSettings, ShowsTheDialogAsATeacherSeesIt)
{
    const QString out = qEnvironmentVariable("QOR_RENDER_DIR");
    p().GraphicPath = logo;
    open([&](frmGraphicSettings& d) {
        if (!out.isEmpty())
            d.grab().save(out + QStringLiteral("/frmgraphicsettings.png"));
        for (QLabel* l : d.findChildren<QLabel*>())
            if (!l->wordWrap()) {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width() + 1) << l->text().toStdString();
            }
        d.cmdCancel->click();
    });
}

} // namespace
