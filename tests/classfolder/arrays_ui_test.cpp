// The radio button rows of the class folder window and of the new class options, each member
// clicked as the teacher clicks it.
#include "classfolder/frmnewclassoptions.h"
#include "classfolder/frmsr1.h"
#include "sr1_students_fixture.h"
#include "settings/profile.h"
#include "support/focusins.h"
#include "studentreport/reportfixture.h"
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The class folder window on Room12, in a suite of its own.
class CfArraysTest : public StudentFilesPanel {};

// 0 lists the students by surname, 1 by first name.
TEST_F(CfArraysTest, EachSortButtonListsByItsOwnName)
{
    const struct {
        int member;
        const char* display;
        const char* first;
    } cases[] = { { 1, "Firstname", "Amy Lefevre" }, { 0, "Lastname", "Brown, Zoe" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        ASSERT_TRUE(w->OptFlip(c.member)->isEnabled());
        QTest::mouseClick(w->OptFlip(c.member), Qt::LeftButton);
        EXPECT_EQ(qormod::QorProfile->ClassListDisplay, QString::fromLatin1(c.display));
        EXPECT_EQ(w->lstFiles->item(0)->text(), QString::fromLatin1(c.first));
    }
}

// Each option of a new class, picked by its caption or by its button, gives its own answer.
TEST_F(CfArraysTest, EachNewClassOptionGivesItsOwnAnswer)
{
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    f.sandbox.write(QStringLiteral("Master.dat"), "1\r");
    const int answers[] = { 0, 2, 3, 4 };
    if (QDate::currentDate().month() < 8)
        script.expectMessageDialog(QStringLiteral("It's "), platform::MessageDialog::Button::Action, true);
    script.onModal<frmNewClassOptions>([&answers](frmNewClassOptions& d) {
        for (int i = 0; i <= 3; ++i) {
            SCOPED_TRACE(i);
            QTest::mouseClick(d.lblOpt(i), Qt::LeftButton);
            EXPECT_TRUE(d.optNewClass(i)->isChecked());
            EXPECT_EQ(qormod::anon, answers[i]);
        }
        for (int i = 2; i >= 0; --i) {
            SCOPED_TRACE(i);
            QTest::mouseClick(d.optNewClass(i), Qt::LeftButton);
            EXPECT_EQ(qormod::anon, answers[i]);
        }
        qortest::FocusIns focus{ d.cmdNewClass(0) };
        QTest::mouseClick(d.cmdNewClass(0), Qt::LeftButton); // Exit
        EXPECT_EQ(focus.taken, 0) << "Exit takes no focus";
    });
    QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
    EXPECT_TRUE(script.done());
}

} // namespace
