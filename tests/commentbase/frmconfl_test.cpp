// The name-conflict dialog: its texts by kind, the key filter of the name field and its
// three answers.
#include "commentbase/frmconfl.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ConflTest : public ::testing::Test {
protected:
    void SetUp() override { qormod::ResetState(); }
    void TearDown() override { qormod::ResetState(); }

    // Opens the dialog for kind and name as an opener does; drive works it.
    void Run(int kind, const QString& name, const std::function<void(frmConfl&)>& drive)
    {
        qormod::anon = kind;
        qormod::anons = name;
        script.onModal<frmConfl>(drive);
        platform::ShowModal(*frmConfl::instance());
        EXPECT_TRUE(script.done());
        EXPECT_FALSE(frmConfl::exists());
    }
    qortest::DialogScript script;
};

TEST_F(ConflTest, TextsOfEachKind)
{
    struct Case {
        int kind;
        const char* title;
        const char* heading;
        const char* overwrite;
        const char* rename;
    };
    const Case cases[] = {
        {0, "Import Class: Class Name Already in Use", "Import Class: Class Name Already in Use: Room 4",
         "OR 2. Overwrite the Room 4 class folder", "1. New Class Name:"},
        {1, "Import Overview: Overview Name Already in Use", "Overview Folder Name Already in Use: Room 4",
         "OR 2. Overwrite the Room 4 Overview folder", "1. New Overview Name:"},
        {2, "Import: Comment Base Name Already in Use", "Comment Base Name Already in Use: Room 4",
         "OR 2. Overwrite the Room 4 Comment Base", "1. New Base Name:"},
        {7, "", "", "", "Label:"},
    };
    for (const Case& c : cases) {
        Run(c.kind, QStringLiteral("Room 4"), [&c](frmConfl& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromLatin1(c.title)) << c.kind;
            EXPECT_EQ(d.lblTitle->text(), QString::fromLatin1(c.heading)) << c.kind;
            EXPECT_EQ(d.cmdOverwrite->text(), QString::fromLatin1(c.overwrite)) << c.kind;
            EXPECT_EQ(d.lblRename->text(), QString::fromLatin1(c.rename)) << c.kind;
            EXPECT_FALSE(d.cmdOK->isEnabled());
            d.cmdCancel->click();
        });
        EXPECT_EQ(qormod::anon, 5);
        EXPECT_TRUE(qormod::anons.isEmpty());
    }
    Run(2, QStringLiteral("Grade 4"), [](frmConfl& d) {
        EXPECT_EQ(d.lblInstr->text(),
                  QStringLiteral("The Comment Base name, Grade 4, is already in use in your Quorlane folder. You may "
                                 "choose to:\n\nCopy the Comment Base to your Quorlane folder under a different name "
                                 "(Note: Only alphanumeric characters allowed. Maximum length = 30 characters),\n"
                                 "                 OR\nOverwrite the existing Comment Base."));
        EXPECT_EQ(d.size(), QSize(455, 288));
        EXPECT_TRUE(d.grab().save(QStringLiteral("/tmp/frmconfl.png")));
        d.cmdCancel->click();
    });
}

TEST_F(ConflTest, TheNameFieldTakesLettersDigitsAndSpacesOnly)
{
    Run(2, QStringLiteral("Grade 4"), [](frmConfl& d) {
        QTest::keyClicks(d.txtName, QStringLiteral("zZ-_.:/9 "));
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
        QCoreApplication::sendEvent(d.txtName, &accented);
        QTest::keyClick(d.txtName, Qt::Key_Tab);
        QTest::keyClick(d.txtName, Qt::Key_Up);
        QTest::keyClicks(d.txtName, QStringLiteral("x"));
        EXPECT_EQ(d.txtName->text(), QStringLiteral("zZ9 x"));
        QTest::keyClick(d.txtName, Qt::Key_Left);
        QTest::keyClick(d.txtName, Qt::Key_Backspace);
        QTest::keyClick(d.txtName, Qt::Key_Delete);
        EXPECT_EQ(d.txtName->text(), QStringLiteral("zZ9"));
        QTest::keyClicks(d.txtName, QString(40, QLatin1Char('a')));
        EXPECT_EQ(d.txtName->text().size(), 30);
        EXPECT_TRUE(d.cmdOK->isEnabled());
        // A pasted name that could not be typed cannot be confirmed: it would become a folder name.
        QGuiApplication::clipboard()->setText(QStringLiteral("../up"));
        d.txtName->selectAll();
        QTest::keyClick(d.txtName, Qt::Key_V, Qt::ControlModifier);
        d.txtName->setText(QStringLiteral("../up")); // however it got there
        EXPECT_FALSE(d.cmdOK->isEnabled());
        QTest::keyClick(d.txtName, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.cmdCancel->click();
    });
}

TEST_F(ConflTest, Answers)
{
    // Return confirms the trimmed name, inner spaces kept.
    Run(2, QStringLiteral("Grade 4"), [](frmConfl& d) {
        QTest::keyClicks(d.txtName, QStringLiteral("  ab cd  "));
        QTest::keyClick(d.txtName, Qt::Key_Return);
    });
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_EQ(qormod::anons, QStringLiteral("ab cd"));

    // Spaces only: OK stays off and Return does nothing; Overwrite keeps the name in use.
    Run(1, QStringLiteral("Spring"), [](frmConfl& d) {
        QTest::keyClick(d.txtName, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.txtName, QStringLiteral("   "));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        QTest::keyClick(d.txtName, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.txtName, QStringLiteral("New"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        d.cmdOverwrite->click();
    });
    EXPECT_EQ(qormod::anon, 6);
    EXPECT_EQ(qormod::anons, QStringLiteral("Spring"));

    // Escape wherever the focus is: cancel.
    Run(0, QStringLiteral("Room 4"), [](frmConfl& d) {
        QTest::keyClicks(d.txtName, QStringLiteral("Room 5"));
        QTest::keyClick(d.txtName, Qt::Key_Escape);
    });
    EXPECT_EQ(qormod::anon, 5);
    EXPECT_TRUE(qormod::anons.isEmpty());
    Run(0, QStringLiteral("Room 4"), [](frmConfl& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(qormod::anon, 5);

    Run(2, QStringLiteral("Grade 4"), [](frmConfl& d) {
        QTest::keyClicks(d.txtName, QStringLiteral("Grade 5"));
        d.cmdOK->click();
    });
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_EQ(qormod::anons, QStringLiteral("Grade 5"));
}

} // namespace
