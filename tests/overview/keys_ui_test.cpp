// The keys of the overview dialogs, pressed where the teacher is in them.
#include "oreport_fixture.h"
#include "overview/frmoprfor.h"
#include "overview/frmorenew.h"
#include "overview/frmotopic.h"
#include "text/frmmagicspellerta.h"
#include "overviewwindow_fixture.h"
#include "settings/profile.h"
#include <QLineEdit>
#include <QTest>

namespace {

// Keys in the new folder's name: Escape closes the dialog and makes no folder, the other keys
// named here are refused by the field.
TEST_F(OverviewWindow, KeysInTheNewFolderName)
{
    frmOver* w = Open();
    for (const Qt::Key key : { Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Escape }) {
        bool open = false;
        script.onModal<frmOReNew>([key, &open](frmOReNew& d) {
            QTest::keyClicks(d.txtOname, QStringLiteral("Term"));
            qortest::PressInWindow(&d, key);
            open = d.isVisible();
            EXPECT_EQ(d.txtOname->text(), QStringLiteral("Term")) << qortest::KeyName(key);
        });
        w->cmdO(0)->click();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(open, key != Qt::Key_Escape) << qortest::KeyName(key);
        EXPECT_EQ(qortest::Rows(w->lstOverviews), (QStringList{ "Fall", "Spring" })) << qortest::KeyName(key);
    }
    // A Return that reaches the window itself, outside the name, closes it and makes no folder.
    script.onModal<frmOReNew>([](frmOReNew& d) {
        QTest::keyClicks(d.txtOname, QStringLiteral("Term"));
        d.txtOname->clearFocus();
        QTest::keyClick(&d, Qt::Key_Enter);
        EXPECT_TRUE(d.isVisible()) << "the keypad's Enter is not Return";
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    w->cmdO(0)->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qortest::Rows(w->lstOverviews), (QStringList{ "Fall", "Spring" }));
}

// Home and End in the topic editor's text reach the ends of the whole text, not of the line;
// Page Up and Page Down are not Home and End.
TEST_F(OverviewWindow, HomeAndEndInTheTopicTextReachItsEnds)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    script.onModal<frmOTopic>([](frmOTopic& d) {
        d.txtLeft->setFocus();
        QTest::keyClicks(d.txtLeft, QStringLiteral("one"));
        QTest::keyClick(d.txtLeft, Qt::Key_Return);
        QTest::keyClicks(d.txtLeft, QStringLiteral("two"));
        QTest::keyClick(d.txtLeft, Qt::Key_Return);
        QTest::keyClicks(d.txtLeft, QStringLiteral("three"));
        const int length = d.txtLeft->toPlainText().size();
        ASSERT_EQ(length, 13);
        QTextCursor middle = d.txtLeft->textCursor();
        middle.setPosition(5); // in "two"
        d.txtLeft->setTextCursor(middle);
        QTest::keyClick(d.txtLeft, Qt::Key_Home);
        EXPECT_EQ(d.txtLeft->textCursor().position(), 0);
        QTest::keyClick(d.txtLeft, Qt::Key_End);
        EXPECT_EQ(d.txtLeft->textCursor().position(), length);
        middle.setPosition(5);
        d.txtLeft->setTextCursor(middle);
        QTest::keyClick(d.txtLeft, Qt::Key_PageDown);
        EXPECT_NE(d.txtLeft->textCursor().position(), 0);
        EXPECT_EQ(d.txtLeft->toPlainText().size(), length) << "no key typed anything";
        // Ctrl with a letter is not the key whose control character it types: Ctrl+I is no Tab,
        // Ctrl+A no Home.
        qortest::PressControlLetter(d.txtLeft, Qt::Key_I);
        EXPECT_EQ(d.txtLeft->toPlainText().size(), length);
        qortest::PressControlLetter(d.txtLeft, Qt::Key_A);
        EXPECT_EQ(d.txtLeft->textCursor().selectedText().size(), length) << "Ctrl+A selects the whole text";
        d.cmdCancel->click();
    });
    script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"),
                               qortest::DialogScript::Button::Action);
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
    EXPECT_TRUE(script.done());
}

// The print format window: Escape leaves it as Cancel does; Return and Enter in a field press no
// button.
TEST_F(OverviewReport, KeysInThePrintFormatWindow)
{
    frmOReport* w = Open();
    const double margin = qormod::QorProfile->Margins2;
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        bool open = false;
        script.onModal<frmOPrFor>([key, &open](frmOPrFor& d) {
            d.txtMar(2)->setText(QStringLiteral("9"));
            d.txtMar(2)->setFocus(Qt::TabFocusReason);
            qortest::PressInWindow(&d, key);
            open = d.isVisible();
        });
        w->cmdPrinter->click();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(open, key != Qt::Key_Escape) << qortest::KeyName(key);
        EXPECT_EQ(qormod::QorProfile->Margins2, margin) << "nothing saved";
    }
}

} // namespace
