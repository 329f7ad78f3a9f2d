/*
 * Shows the two warnings that belong to loading a student report and checks their wording and the
 * answer handed back. A test fills the qormod globals the dialog reads, queues a handler with
 * script.onModal, then calls the Show function; the handler has to be queued first, because the
 * call does not return until the dialog is closed. Continue comes back as true, Cancel and Escape
 * as false.
 */
#include "classfolder/frmrevwarning.h"
#include "classfolder/frmrevwarning2.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The qormod globals outlive a test, so they are reset on both sides: earlier values cannot leak
// in, and the revisions and slots set here cannot leak out.
class LoadWarningsTest : public ::testing::Test {
protected:
    qortest::DialogScript script;
    void SetUp() override { qormod::ResetState(); }
    void TearDown() override { qormod::ResetState(); }
};

TEST_F(LoadWarningsTest, RevisionWarningNamesBothRevisionsAndCanBeSilenced)
{
    qormod::CommentBase = QStringLiteral("Grade5");
    qormod::CBVersion = 7;
    qormod::CBVersionStu = 5;
    script.onModal<frmRevWarning>([](frmRevWarning& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Comment Base has been changed"));
        EXPECT_TRUE(d.txt1->toPlainText().endsWith(
            QStringLiteral("    This student file uses comments from the Grade5 Comment Base. The Grade5 Comment Base "
                           "is at version7, but this student file was last saved using version5.")));
        QTest::keyClick(&d, Qt::Key_Return); // no default button
        EXPECT_TRUE(d.isVisible());
        d.cmdCancel->click();
    });
    EXPECT_FALSE(ShowRevisionWarning());
    EXPECT_FALSE(qormod::ShowIt);
    script.onModal<frmRevWarning>([](frmRevWarning& d) {
        d.chkShowIt->setChecked(true);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // ShowIt follows the tick box and not the answer: ticked and then left by Escape, the warning
    // still returns false but the tick is kept.
    EXPECT_FALSE(ShowRevisionWarning());
    EXPECT_TRUE(qormod::ShowIt);
    script.onModal<frmRevWarning>([](frmRevWarning& d) { d.cmdContinue->click(); });
    EXPECT_TRUE(ShowRevisionWarning());
}

TEST_F(LoadWarningsTest, UnsupportedTopicWarningShowsTheSlotsText)
{
    qormod::Student = QStringLiteral("Zoe Brown");
    qormod::CommentBase = QStringLiteral("Grade 4");
    qormod::SfilNum.redim(2);
    qormod::Sopen.redim(2);
    qormod::Sclose.redim(2);
    qormod::Scomments.redim(2);
    // Sopen(2) is left unset, so the expected text starts with an empty line. The two comments
    // follow as number and text, 4 then 9, and Sclose(2) comes last.
    qormod::Scomments(2) = 2;
    qormod::ScomNum(2)(1) = 4;
    qormod::SComtxt(2)(1) = QStringLiteral("Reads well.");
    qormod::ScomNum(2)(2) = 9;
    qormod::SComtxt(2)(2) = QStringLiteral("~and often.");
    qormod::Sclose(2) = QStringLiteral("Closing");
    script.onModal<frmRevWarning2>([](frmRevWarning2& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Data Error    "));
        EXPECT_EQ(d.lblWarn->text(), QStringLiteral("Student File Contains Unsupported Text"));
        EXPECT_EQ(d.txt1->toPlainText(), QStringLiteral("\n4 Reads well.\n9 ~and often.\nClosing"));
        EXPECT_TRUE(d.lbl1->text().startsWith(QStringLiteral("Student Report File: Zoe Brown\n")));
        d.cmdContinue->click();
    });
    EXPECT_TRUE(ShowUnsupportedTopicWarning(2));
    EXPECT_EQ(qormod::anon, 0);
    script.onModal<frmRevWarning2>([](frmRevWarning2& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_FALSE(ShowUnsupportedTopicWarning(2));
    // anon mirrors the answer for code that reads the global: 0 after Continue, 1 after Escape.
    EXPECT_EQ(qormod::anon, 1);
}

} // namespace
