#include "commentbase/frmcb1bimport.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ClassListPicker : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;
    QStringList volumes;
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::DefClistPath = qormod::QorPath + QStringLiteral("CList");
        qormod::CListPath = qormod::DefClistPath;
        sandbox.write(QStringLiteral("CList/Room9.TXT"), "\"Quorlane\"\r0\r");
        sandbox.write(QStringLiteral("CList/6B.txt"), "\"Quorlane\"\r0\r");
        sandbox.write(QStringLiteral("CList/Hidden.txt"), "");
        volumes = sandbox.setVolumes({QStringLiteral("USB"), QStringLiteral("Empty")});
        QDir().mkpath(volumes[0] + QStringLiteral("/Quorlane4"));
        qormod::numvolumes = 2;
    }
    void TearDown() override
    {
        if (frmCB1BImport::exists())
            delete frmCB1BImport::instance();
        qormod::ResetState();
    }
    static QStringList rows(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    frmCB1BImport* open()
    {
        qormod::anon = 5;
        frmCB1BImport* w = frmCB1BImport::instance();
        w->show();
        return w;
    }
};

TEST_F(ClassListPicker, NewStudentsPickAClassListOfTheProgramFolder)
{
    frmCB1BImport* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Adding new student files to class folder"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("New Student Files\nfrom Class List file"));
    EXPECT_EQ(w->lblCB->text(), QStringLiteral("Select the Class List file to use."));
    EXPECT_EQ(w->lblList->text(), QStringLiteral("2. Select Class List file:"));
    EXPECT_TRUE(w->popPath->isVisible());
    EXPECT_EQ(w->popPath->count(), 3);
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("6B"), QStringLiteral("Room9")}));
    EXPECT_FALSE(w->cmdOK->isEnabled());
    EXPECT_EQ(w->cmdOK->geometry(), QRect(48, 332, 500, 26));
    w->cmdOK->click(); // nothing picked yet
    EXPECT_TRUE(w->isVisible());
    w->lstCB->setCurrentRow(1);
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Use Class List: Room9"));
    w->cmdOK->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(qormod::anons, sandbox.programPath() + QStringLiteral("/CList/Room9.TXT"));
    EXPECT_EQ(qormod::anon, 2);
}

TEST_F(ClassListPicker, AVolumeWithoutClassListsAndExit)
{
    frmCB1BImport* w = open();
    w->popPath->setCurrentIndex(2); // no Quorlane4 there
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("No Class Lists"), QStringLiteral("on this drive")}));
    EXPECT_FALSE(w->lstCB->isEnabled());
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Use Class List: "));
    EXPECT_TRUE(qormod::Floppy.isEmpty());
    w->popPath->setCurrentIndex(1); // Quorlane4 without a class list folder
    EXPECT_EQ(qormod::Floppy, volumes[0] + QStringLiteral("/"));
    EXPECT_FALSE(w->lstCB->isEnabled());
    sandbox.write(QStringLiteral("../Volumes/USB/Quorlane4/CList/Away.txt"), "\"Quorlane\"\r0\r");
    w->popPath->setCurrentIndex(0);
    w->popPath->setCurrentIndex(1);
    EXPECT_EQ(rows(w->lstCB), QStringList{QStringLiteral("Away")});
    w->lstCB->setCurrentRow(0);
    w->cmdOK->click();
    EXPECT_EQ(qormod::anon, 3);

    w = open();
    qormod::anons = QStringLiteral("left over");
    w->Event_KeyDown(QString(QChar(27)));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_TRUE(qormod::anons.isEmpty());
}

TEST_F(ClassListPicker, SelectSourceAndTheVolumeWatch)
{
    const QString source = sandbox.programPath() + QStringLiteral("/../Elsewhere");
    sandbox.write(QStringLiteral("../Elsewhere/clist/Far.txt"), "\"Quorlane\"\r0\r");
    frmCB1BImport* w = open();
    script.answerSelectFolder(platform::FolderItem(QDir::cleanPath(source)));
    w->cmdGetFolder->click();
    EXPECT_EQ(rows(w->lstCB), QStringList{QStringLiteral("Far")});
    EXPECT_TRUE(w->cmdOK->isEnabled());
    script.answerSelectFolder(platform::FolderItem());
    w->cmdGetFolder->click(); // cancelled: nothing changes
    EXPECT_EQ(rows(w->lstCB), QStringList{QStringLiteral("Far")});
    // A volume comes: the rows are made again and the program folder is listed.
    sandbox.setVolumes({QStringLiteral("USB"), QStringLiteral("Empty"), QStringLiteral("New")});
    w->Timer1_Action();
    EXPECT_EQ(w->popPath->count(), 4);
    EXPECT_EQ(qormod::numvolumes, 3);
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("6B"), QStringLiteral("Room9")}));
}

TEST_F(ClassListPicker, TheCurrentClassListFolderIsChosenAtOpening)
{
    qormod::CListPath = volumes[0].toUpper() + QStringLiteral("/QUORLANE4/CLIST/");
    frmCB1BImport* w = open();
    EXPECT_EQ(w->popPath->currentIndex(), 1);
    EXPECT_TRUE(QDir(volumes[0] + QStringLiteral("/Quorlane4/CList")).exists());
    EXPECT_TRUE(w->lstCB->isEnabled()); // no placeholder rows at opening
    EXPECT_EQ(w->lstCB->count(), 0);
}

} // namespace
