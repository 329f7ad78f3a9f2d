// The chooser's opening and closing text buttons, each clicked as the teacher clicks it.
#include "support/focusins.h"
#include "support/support.h"
#include "classfolder/frmsr1.h"
#include "reportfixture.h"
#include "reportwindow_fixture.h"
#include "studentreport/frmsr2.h"
#include "studentreport/frmsr3.h"
#include "studentreport/reportloader.h"
#include "text/frmsr12_edtext.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace studentreport;

namespace {

// Amy's report window open; the chooser opened from it on the topic Writing.
class SrArraysTest : public ChooserTest {
protected:
    void SetUp() override { open(Amy); }
};

// Element 0 edits the topic's opening text, element 1 its closing text; neither takes the focus.
TEST_F(SrArraysTest, EachTextButtonEditsItsOwnText)
{
    chooseIn(1, [this](frmSR3& d) {
        qortest::FocusIns focus{ d.cmdComments(0), d.cmdComments(1) };
        const int slot = qormod::SQQ;
        const char* typed[] = { "Opening words", "Closing words" };
        for (int i = 0; i <= 1; ++i) {
            SCOPED_TRACE(i);
            script.onModal<frmSR12_EdText>([&typed, i](frmSR12_EdText& e) {
                EXPECT_EQ(qormod::EdTextType, 3 + i);
                e.txtLeft->setPlainText(QString::fromLatin1(typed[i]));
                QTest::mouseClick(e.cmdOK, Qt::LeftButton);
            });
            QTest::mouseClick(d.cmdComments(i), Qt::LeftButton);
            EXPECT_TRUE(script.done());
        }
        EXPECT_EQ(qormod::Sopen(slot), QStringLiteral("Opening words"));
        EXPECT_EQ(qormod::Sclose(slot), QStringLiteral("Closing words"));
        EXPECT_TRUE(d.cmdComments(0)->text().startsWith(QStringLiteral("* ")));
        EXPECT_EQ(d.cmdComments(1)->text(), QStringLiteral("* Closi&ng Comments"));
        EXPECT_EQ(focus.taken, 0) << "the buttons take no focus";
    });
}

// The report window's student buttons: 1 the next student, 0 the one before; neither takes
// the focus.
TEST_F(SrArraysTest, EachStudentButtonGoesItsOwnWayAndTakesNoFocus)
{
    qortest::FocusIns focus{ w->cmdNextStu(0), w->cmdNextStu(1) };
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_EQ(qormod::WhichStudent, int(Pete));
    QTest::mouseClick(w->cmdNextStu(0), Qt::LeftButton);
    EXPECT_EQ(qormod::WhichStudent, int(Amy));
    EXPECT_EQ(focus.taken, 0) << "the buttons take no focus";
}

} // namespace
