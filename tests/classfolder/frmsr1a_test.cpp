#include "classfolder/frmsr1a.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

class NewStudentWindow : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script; // an unexpected dialog fails the test instead of waiting
    void SetUp() override
    {
        qormod::ResetState();
        qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
        qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Comments");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::CListPath = sandbox.programPath() + QStringLiteral("/Clist");
        QDir().mkpath(qormod::CListPath);
        qormod::QorClass = QStringLiteral("7A");
        qormod::BULLET = QString::fromUtf8("•");
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/7A"));
        sandbox.write(QStringLiteral("Comments/Grade5/Topics.txt"), "Quorlane 2.0\r7\r");
        sandbox.write(QStringLiteral("Comments/Grade6/Topics.txt"), "Quorlane 2.0\r3\r");
    }
    void TearDown() override
    {
        if (frmSR1A::exists())
            delete frmSR1A::instance();
        qormod::ResetState();
    }
    QByteArray classFile(const QString& name) const { return sandbox.read(QStringLiteral("Classes/7A/") + name); }
    static void chooseCBase(frmSR1A* w, const QString& name)
    {
        w->lstCBases->setCurrentItem(w->lstCBases->findItems(name, Qt::MatchExactly).value(0));
    }
};

TEST_F(NewStudentWindow, TypedStudentIsSavedOnceTheEntriesAreComplete)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    EXPECT_TRUE(w->fraNewStudent->isVisibleTo(w));
    EXPECT_EQ(w->lstCBases->count(), 2);
    w->txtData[0]->setText(QStringLiteral(" Lee "));
    w->txtData[1]->setText(QStringLiteral("Ann Marie"));
    emit w->txtData[1]->editingFinished();
    EXPECT_EQ(w->txtData[2]->text(), QStringLiteral("Ann"));
    w->txtData[3]->setText(QStringLiteral("5"));
    w->txtData[4]->setText(QStringLiteral("100001"));
    EXPECT_FALSE(w->cmdSAVE->isEnabled());
    w->optFemale->setChecked(true);
    chooseCBase(w, QStringLiteral("Grade5"));
    ASSERT_TRUE(w->cmdSAVE->isEnabled());
    w->cmdSAVE->click();
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"100001\",\"Lee\",\"Ann Marie\",\"Ann\",\"F\",\"5\",\"\",\"Grade5\"\r");
    EXPECT_EQ(classFile(QStringLiteral("100001.stu")).left(12), "\"Ann Lee\"\r7\r");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(sandbox.read(QStringLiteral("Clist/7A.txt")), classFile(QStringLiteral("CList.txt")));
}

TEST_F(NewStudentWindow, AnUnsafeIdIsRefusedAndTheWindowStays)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    for (int i = 0; i < 5; ++i)
        w->txtData[i]->setText(QStringLiteral("x"));
    w->txtData[4]->setText(QStringLiteral("../x"));
    w->optMale->setChecked(true);
    chooseCBase(w, QStringLiteral("Grade5"));
    script.expectMsgBox(QStringLiteral("The Student ID, ../x, cannot name a student file."), true);
    w->cmdSAVE->click();
    EXPECT_TRUE(frmSR1A::exists());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/7A/CList.txt")));
}

TEST_F(NewStudentWindow, NewTemplateIsNamedAndSaved)
{
    qormod::Tem = true;
    frmSR1A* w = frmSR1A::instance();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Create a Student Template File: •Template"));
    w->cmdNewTemplate->click();
    EXPECT_FALSE(w->fraNewStudent->isVisibleTo(w));
    EXPECT_FALSE(w->cmdSAVE->isEnabled());
    chooseCBase(w, QStringLiteral("Grade6"));
    w->cmdSAVE->click();
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"Tem0\",\"\x95Template\",\"\",\"\",\"\",\"\",\"\",\"Grade6\"\r");
    EXPECT_EQ(classFile(QStringLiteral("Tem0.stu")).left(15), "\" \x95Template\"\r3\r");
}

TEST_F(NewStudentWindow, DivisionTicksItsRowsAndProceedAddsThem)
{
    sandbox.copyFixture(QStringLiteral("classfolder/Master.dat"), QStringLiteral("Master.dat"));
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    qormod::anons = QStringLiteral("NewStudentOnly-Schoolwide");
    frmSR1A* w = frmSR1A::instance();
    ASSERT_EQ(w->lstMaster->topLevelItemCount(), 3);
    EXPECT_EQ(w->cboSelectDiv->count(), 2);
    EXPECT_FALSE(w->cmdProceed->isEnabled());
    w->cboSelectDiv->setCurrentIndex(0);
    emit w->cboSelectDiv->activated(0);
    EXPECT_EQ(w->lblNumStudents->text(), QStringLiteral("Number of students selected: 2"));
    EXPECT_TRUE(w->cmdProceed->isEnabled());
    w->lstMaster->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(w->lblNumStudents->text(), QStringLiteral("Number of students selected: 1"));
    chooseCBase(w, QStringLiteral("Grade5"));
    w->chkMixed->setChecked(true);
    w->cmdProceed->click();
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"100001\",\"Smith\",\"John Paul\",\"John\",\"M\",\"7\",\"111\",\"Grade5\"\r");
    EXPECT_EQ(classFile(QStringLiteral("100001.stu")).left(20), "\"NEWFROMTEMPLATE\"\r7\r");
}

} // namespace
