// The name-conflict dialog of the imports: its texts per kind, the keys its name field takes
// and the answers it leaves.
#include "commentbase/frmconfl.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialog talks to its opener through two globals. qormod::anon holds the kind on the way in (0
// class, 1 overview folder, 2 comment base) and the answer on the way out: 0 for a new name, 5 for
// cancel, 6 for overwrite. qormod::anons holds the clashing name first and the chosen one
// afterwards.
class FrmConflTest : public ::testing::Test {
protected:
    void SetUp() override { qormod::ResetState(); }
    void TearDown() override
    {
        // The order matters: a closed dialog may still wait for its deferred delete, so that is
        // sent before exists() is asked. The state is reset last, when no dialog is left to use
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmConfl::exists());
        EXPECT_TRUE(script.done());
        qormod::ResetState();
    }
    // Shows the dialog for kind and name as an opener does; drive answers it.
    void Show(int kind, const QString& name, std::function<void(frmConfl&)> drive)
    {
        // Both globals are set before instance() is called, so the dialog finds its kind and name.
        // ShowModal() returns once drive has closed the dialog, which is why tests can read the
        // answer right after Show().
        qormod::anon = kind;
        qormod::anons = name;
        script.onModal<frmConfl>(std::move(drive));
        platform::ShowModal(*frmConfl::instance());
    }
    // TearDown expects it to be used up, so a dialog that was announced but never appeared fails
    // the test.
    qortest::DialogScript script;
};

TEST_F(FrmConflTest, TextsFollowTheKind)
{
    Show(0, QStringLiteral("5A"), [](frmConfl& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import Class: Class Name Already in Use"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Import Class: Class Name Already in Use: 5A"));
        EXPECT_EQ(d.lblInstr->text(),
                  QStringLiteral("The class name, 5A, is already in use in your Quorlane folder. You may choose to:\n\n"
                                 "Copy the class to your Quorlane folder under a different name (Note: Only "
                                 "alphanumeric characters allowed. Maximum length = 30 characters),\n                 "
                                 "OR\nOverwrite the existing class."));
        EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("OR 2. Overwrite the 5A class folder"));
        EXPECT_EQ(d.lblRename->text(), QStringLiteral("1. New Class Name:"));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        QTest::keyClick(d.txtName, Qt::Key_Escape);
    });
    Show(2, QStringLiteral("Gr5"), [](frmConfl& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import: Comment Base Name Already in Use"));
        EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("OR 2. Overwrite the Gr5 Comment Base"));
        EXPECT_EQ(d.lblRename->text(), QStringLiteral("1. New Base Name:"));
        d.cmdCancel->click();
    });
    // 7 is no known kind: the title and the overwrite caption stay empty and the instructions keep
    // their placeholder. The overwrite button still answers 6 and leaves the name as it was.
    Show(7, QStringLiteral("X"), [](frmConfl& d) {
        EXPECT_TRUE(d.windowTitle().isEmpty());
        EXPECT_EQ(d.lblInstr->text(), QStringLiteral("Label:"));
        EXPECT_TRUE(d.cmdOverwrite->text().isEmpty());
        d.cmdOverwrite->click();
    });
    EXPECT_EQ(qormod::anon, 6);
    EXPECT_EQ(qormod::anons, QStringLiteral("X"));
}

TEST_F(FrmConflTest, ALongNameShowsWholeInTheTitle)
{
    // Thirty characters is the longest name the field accepts. Behind the class prefix of 41
    // characters it makes a title of 71.
    const QString name = QStringLiteral("Grade Four Blue Team Afternoon"); // thirty characters
    const char* titles[] = {"Import Class: Class Name Already in Use: ", "Overview Folder Name Already in Use: ",
                            "Comment Base Name Already in Use: "};
    // The kind doubles as the index into titles, so the two have to keep the same order.
    for (int kind = 0; kind <= 2; ++kind) {
        Show(kind, name, [&](frmConfl& d) {
            const QLabel* title = d.lblTitle;
            EXPECT_EQ(title->text(), QString::fromUtf8(titles[kind]) + name);
            // Measures the text wrapped at the label's own width, font and alignment. The result
            // may be larger than the rectangle passed in, and that excess is what shows a cut
            // title.
            const QRect needed = QFontMetrics(title->font())
                                     .boundingRect(QRect(QPoint(), title->size()), title->alignment() | Qt::TextWordWrap,
                                                   title->text());
            EXPECT_LE(needed.height(), title->height()) << kind;
            EXPECT_LE(needed.width(), title->width()) << kind;
            d.cmdCancel->click();
        });
    }
    // A short name keeps the design's size.
    Show(2, QStringLiteral("Gr5"), [](frmConfl& d) {
        EXPECT_EQ(d.lblTitle->font().pixelSize(), 16);
        d.cmdCancel->click();
    });
}

TEST_F(FrmConflTest, ANewNameIsTrimmedAndNeverEmpty)
{
    Show(0, QStringLiteral("5A"), [](frmConfl& d) {
        QTest::keyClick(d.txtName, Qt::Key_Return); // empty: nothing happens
        // Blanks are legal characters but do not make a name: OK stays disabled and Return leaves
        // the dialog open.
        QTest::keyClicks(d.txtName, QStringLiteral("   "));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        QTest::keyClick(d.txtName, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Only letters, digits and blanks reach the field.
        QTest::keyClicks(d.txtName, QStringLiteral("zZ-_.:/"));
        // An accented letter is refused as well, so the rule means plain A to Z in either case.
        // The field now holds three blanks and "zZ".
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
        QCoreApplication::sendEvent(d.txtName, &accented);
        QTest::keyClicks(d.txtName, QStringLiteral(" 9 "));
        // Tab, Up and the keypad's Enter put nothing into the text.
        QTest::keyClick(d.txtName, Qt::Key_Tab);
        QTest::keyClick(d.txtName, Qt::Key_Up);
        QTest::keyClick(d.txtName, Qt::Key_Enter);
        EXPECT_EQ(d.txtName->text(), QStringLiteral("   zZ 9 "));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        QTest::keyClick(d.txtName, Qt::Key_Return);
    });
    EXPECT_EQ(qormod::anon, 0);
    // The blanks at both ends of "   zZ 9 " are cut off; the one inside stays.
    EXPECT_EQ(qormod::anons, QStringLiteral("zZ 9"));

    Show(1, QStringLiteral("Spring"), [](frmConfl& d) {
        // One character more than the limit, so the last one must be dropped.
        QTest::keyClicks(d.txtName, QString(31, QLatin1Char('a')));
        EXPECT_EQ(d.txtName->text().size(), 30);
        d.txtName->clear();
        d.txtName->insert(QStringLiteral("../x")); // pasted text meets the same rule
        // The paste is refused whole: even the "x", legal by itself, does not get in.
        EXPECT_TRUE(d.txtName->text().isEmpty());
        QTest::keyClicks(d.txtName, QStringLiteral("Fall"));
        d.cmdOverwrite->click(); // overwrite ignores the typed name
    });
    EXPECT_EQ(qormod::anon, 6);
    EXPECT_EQ(qormod::anons, QStringLiteral("Spring"));

    Show(1, QStringLiteral("Spring"), [](frmConfl& d) {
        QTest::keyClicks(d.txtName, QStringLiteral("Fall"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Cancel answers 5 and empties the name, so neither "Spring" nor the typed "Fall" reaches the
    // opener.
    EXPECT_EQ(qormod::anon, 5);
    EXPECT_TRUE(qormod::anons.isEmpty());
}

} // namespace
