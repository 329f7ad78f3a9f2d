// The style and copy buttons of the opening and closing text editor, each clicked as the
// teacher clicks it.
#include "../studentreport/reportfixture.h"
#include "text/frmsr12_edtext.h"
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// The editor open on the report's opening comments.
class EdArraysTest : public ::testing::Test {
protected:
    ReportFixture f;

    void SetUp() override
    {
        qormod::EdTextType = 2;
        w = frmSR12_EdText::instance();
        w->show();
    }
    void TearDown() override
    {
        if (frmSR12_EdText::exists())
            delete frmSR12_EdText::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The text "word" in no style, all of it selected.
    void selectWord()
    {
        w->txtLeft->clear();
        w->txtLeft->setCurrentCharFormat(QTextCharFormat());
        w->txtLeft->setPlainText(QStringLiteral("word"));
        w->txtLeft->selectAll();
    }

    frmSR12_EdText* w = nullptr;
};

TEST_F(EdArraysTest, EachStyleButtonSetsItsOwnStyle)
{
    for (int i = 0; i <= 2; ++i) {
        SCOPED_TRACE(i);
        selectWord();
        ASSERT_TRUE(w->cmdStyle(i)->isVisible());
        QTest::mouseClick(w->cmdStyle(i), Qt::LeftButton);
        QTextCursor c(w->txtLeft->document());
        c.setPosition(2);
        EXPECT_EQ(c.charFormat().fontWeight() == QFont::Bold, i == 0);
        EXPECT_EQ(c.charFormat().fontItalic(), i == 1);
        EXPECT_EQ(c.charFormat().fontUnderline(), i == 2);
    }
}

// The copy and paste buttons lie above the window's top edge at its designed size; the click
// goes to the button itself.
TEST_F(EdArraysTest, TheCopyButtonCopiesAndThePasteButtonPastes)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    selectWord();
    QTest::mouseClick(w->cmdCopy(0), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("word"));
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("word"));

    w->txtLeft->moveCursor(QTextCursor::End);
    QTest::mouseClick(w->cmdCopy(1), Qt::LeftButton);
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("wordword"));
}

} // namespace
