// The keyboard and screen reader checks of the test harness, on small windows made here: they
// pass a sound window and name each fault of an unsound one.
#include "keyboardwalk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A dialog a teacher can use from the keyboard and with a screen reader: labelled fields, a
// named list, a check box and a button.
struct SoundDialog {
    QDialog dialog;
    QLabel nameLabel{QStringLiteral("&Name:")};
    QLineEdit name{QStringLiteral("Room 5")};
    QLabel termLabel{QStringLiteral("&Term:")};
    QComboBox term;
    QLabel copiesLabel{QStringLiteral("&Copies:")};
    QSpinBox copies;
    QListWidget students;
    QCheckBox grades{QStringLiteral("Print &grades")};
    QPushButton ok{QStringLiteral("OK")};
    QVBoxLayout layout{&dialog};

    SoundDialog()
    {
        nameLabel.setBuddy(&name);
        termLabel.setBuddy(&term);
        copiesLabel.setBuddy(&copies);
        term.addItems({QStringLiteral("1"), QStringLiteral("2")});
        copies.setValue(2);
        students.addItems({QStringLiteral("Ann"), QStringLiteral("Bo")});
        students.setAccessibleName(QStringLiteral("Students"));
        for (QWidget* w : std::initializer_list<QWidget*>{&nameLabel, &name, &termLabel, &term, &copiesLabel, &copies,
                                                          &students, &grades, &ok})
            layout.addWidget(w);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

TEST(KeyboardWalk, TabAndShiftTabComeRoundTheSamePathAndASoundWindowPasses)
{
    SoundDialog d;
    EXPECT_EQ(qortest::ActedOnControls(&d.dialog),
              (QList<QWidget*>{&d.name, &d.term, &d.copies, &d.students, &d.grades, &d.ok}));
    const qortest::FocusWalk forth = qortest::TabWalk(&d.dialog);
    EXPECT_TRUE(forth.cameRound);
    // The spin box is reached through its own field.
    ASSERT_EQ(forth.reached.size(), 6);
    EXPECT_EQ(forth.reached[0], &d.name);
    EXPECT_EQ(forth.reached[1], &d.term);
    EXPECT_TRUE(d.copies.isAncestorOf(forth.reached[2]));
    EXPECT_EQ(forth.reached.mid(3), (QList<QWidget*>{&d.students, &d.grades, &d.ok}));
    const qortest::FocusWalk back = qortest::TabWalk(&d.dialog, true);
    EXPECT_TRUE(back.cameRound);
    EXPECT_EQ(back.reached.size(), 6);
    qortest::ExpectKeyboardReachable(&d.dialog);
    qortest::ExpectAccessibleNames(&d.dialog);
}

TEST(KeyboardWalk, NamesEachControlNeitherTabNorAKeyOfItsOwnReaches)
{
    SoundDialog d;
    d.ok.setFocusPolicy(Qt::NoFocus);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectKeyboardReachable(&d.dialog), "QPushButton  \"OK\"");
    // A key the caption shows, or one the test names, is enough; so is Tab alone.
    d.ok.setText(QStringLiteral("&OK"));
    qortest::ExpectKeyboardReachable(&d.dialog);
    d.ok.setText(QStringLiteral("OK"));
    qortest::ExpectKeyboardReachable(&d.dialog, {{&d.ok, QKeySequence(Qt::Key_F9)}});
    d.ok.setFocusPolicy(Qt::TabFocus);
    qortest::ExpectKeyboardReachable(&d.dialog);
}

TEST(KeyboardWalk, ATextAreaThatTypesTheTabStopsTheWalk)
{
    SoundDialog d;
    QTextEdit notes;
    d.layout.addWidget(&notes);
    notes.setAccessibleName(QStringLiteral("Notes"));
    notes.show();
    const qortest::FocusWalk forth = qortest::TabWalk(&d.dialog);
    EXPECT_FALSE(forth.cameRound);
    EXPECT_EQ(forth.stuckAt, &notes);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectKeyboardReachable(&d.dialog), "it stays in QTextEdit");
    notes.setTabChangesFocus(true);
    qortest::ExpectKeyboardReachable(&d.dialog);
}

// Sends Tab in the list on to the notes, as a window with a path for fast entry does.
class TabToNotes : public QObject {
public:
    explicit TabToNotes(QWidget* notes) : notes(notes) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Tab)
            return false;
        notes->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QWidget* notes;
};

TEST(KeyboardWalk, APathForFastEntryIsWhereTabEndsAndShiftTabStillGoesRound)
{
    SoundDialog d;
    QTextEdit notes;
    notes.setTabChangesFocus(true);
    notes.setAccessibleName(QStringLiteral("Notes"));
    d.layout.addWidget(&notes);
    notes.show();
    QWidget::setTabOrder(&notes, &d.students);
    // Without the path Tab goes round the whole window.
    EXPECT_NONFATAL_FAILURE(qortest::ExpectKeyboardReachable(&d.dialog, {}, {&d.students, &notes}),
                            "does not keep to the path");
    TabToNotes path(&notes);
    d.students.installEventFilter(&path);
    qortest::ExpectKeyboardReachable(&d.dialog, {}, {&d.students, &notes});
    d.name.setFocus();
    EXPECT_NONFATAL_FAILURE(qortest::ExpectKeyboardReachable(&d.dialog), "Tab does not come round");
}

// Keeps Return and Enter from every button, as a window whose buttons leave them unanswered.
class ReturnLost : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !qobject_cast<QPushButton*>(watched))
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

TEST(KeyboardWalk, NamesEachFramedButtonReturnLeavesUnpressedAndNothingActsMeanwhile)
{
    SoundDialog d;
    int pressed = 0;
    QObject::connect(&d.ok, &QPushButton::clicked, [&pressed] { ++pressed; });
    // A plain window's button too: the toolkit leaves Return there unanswered.
    QWidget plain;
    QPushButton go(QStringLiteral("Go"), &plain);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QApplication::setActiveWindow(&plain);
    qortest::ExpectReturnPressesFocusedButtons(&plain, {&go});
    qortest::ExpectKeyboardReachable(&d.dialog);
    ReturnLost lost;
    qApp->installEventFilter(&lost);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectReturnPressesFocusedButtons(&plain, {&go}),
                            "Return and Enter do not press QPushButton  \"Go\"");
    EXPECT_NONFATAL_FAILURE(qortest::ExpectKeyboardReachable(&d.dialog), "do not press QPushButton  \"OK\"");
    qApp->removeEventFilter(&lost);
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(d.ok.isCheckable());
}

TEST(KeyboardWalk, NamesEachControlAScreenReaderCannotName)
{
    SoundDialog d;
    d.students.setAccessibleName({});
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "No name a screen reader can speak for QListWidget");
    d.students.setAccessibleName(QStringLiteral("Students"));
    // A field whose label is not tied to it is known only by its value.
    d.termLabel.setBuddy(nullptr);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "for QComboBox");
    d.termLabel.setBuddy(&d.term);
    d.copiesLabel.setBuddy(nullptr);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "for QSpinBox");
    d.copiesLabel.setBuddy(&d.copies);
    d.nameLabel.setBuddy(nullptr);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "for QLineEdit");
    d.nameLabel.setBuddy(&d.name);
    d.ok.setAccessibleName(QStringLiteral("&OK"));
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "holds a mnemonic's &");
    // A button known by a letter alone, as a style row's "B".
    d.ok.setText(QStringLiteral("&B"));
    d.ok.setAccessibleName({});
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "one letter or sign");
    d.ok.setAccessibleName(QStringLiteral("Bold"));
    qortest::ExpectAccessibleNames(&d.dialog);
    d.ok.setText(QStringLiteral("OK"));
    d.ok.setAccessibleName({});
    // A tick cell with no text.
    auto* tick = new QListWidgetItem(&d.students);
    tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
    tick->setCheckState(Qt::Checked);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "A tick cell");
    tick->setData(Qt::AccessibleTextRole, QStringLiteral("Special"));
    qortest::ExpectAccessibleNames(&d.dialog);
}

TEST(KeyboardWalk, NamesTwoLabelsTiedEachToTheOthersField)
{
    SoundDialog d;
    // By setBuddy: the name field heard as "Term", the term box as "Name".
    d.nameLabel.setBuddy(&d.term);
    d.termLabel.setBuddy(&d.name);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "each lies nearer to the other's");
    d.nameLabel.setBuddy(&d.name);
    d.termLabel.setBuddy(&d.term);
    // By accessible name, a label beside each field of a row, as in a margins box.
    QWidget row;
    QHBoxLayout across(&row);
    QLineEdit left;
    QLabel leftLabel(QStringLiteral("Left"));
    QLineEdit right;
    QLabel rightLabel(QStringLiteral("Right"));
    for (QWidget* w : std::initializer_list<QWidget*>{&left, &leftLabel, &right, &rightLabel})
        across.addWidget(w);
    d.layout.addWidget(&row);
    left.setAccessibleName(QStringLiteral("Right"));
    right.setAccessibleName(QStringLiteral("Left"));
    row.show();
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&d.dialog), "\"Left\" names QLineEdit");
    left.setAccessibleName(QStringLiteral("Left"));
    right.setAccessibleName(QStringLiteral("Right"));
    qortest::ExpectAccessibleNames(&d.dialog);
}

TEST(KeyboardWalk, NamesAWindowThatOpensWithoutTheFocusOnTheControlOrWithoutItDrawn)
{
    SoundDialog d;
    qortest::ExpectFocusShown(&d.dialog, &d.name);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectFocusShown(&d.dialog, &d.ok), "not in QPushButton");
    // A control that draws nothing of its focus.
    QWidget plain;
    plain.setFocusPolicy(Qt::StrongFocus);
    plain.setMinimumSize(40, 20);
    d.layout.addWidget(&plain);
    plain.show();
    plain.setFocus();
    EXPECT_NONFATAL_FAILURE(qortest::ExpectFocusShown(&d.dialog), "The focus is not drawn");
    // The window itself holds it.
    d.dialog.setFocus();
    EXPECT_NONFATAL_FAILURE(qortest::ExpectFocusShown(&d.dialog), "No control has the focus");
}

TEST(KeyboardWalk, NamesEachTabStepAgainstReadingOrderButThoseAllowed)
{
    SoundDialog d;
    d.name.setFocus();
    qortest::ExpectReadingOrder(&d.dialog);
    // Up a column: OK before the check box above it.
    QWidget::setTabOrder(&d.students, &d.ok);
    QWidget::setTabOrder(&d.ok, &d.grades);
    EXPECT_NONFATAL_FAILURE(qortest::ExpectReadingOrder(&d.dialog), "to QCheckBox");
    qortest::ExpectReadingOrder(&d.dialog, {{&d.ok, &d.grades}, {&d.grades, &d.name}});
    // Right to left within a row.
    QWidget row;
    QHBoxLayout across(&row);
    QPushButton left(QStringLiteral("Left"));
    QPushButton right(QStringLiteral("Right"));
    across.addWidget(&left);
    across.addWidget(&right);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    const QList<qortest::TabJump> against = qortest::StepsAgainstReadingOrder({&right, &left});
    ASSERT_EQ(against.size(), 1);
    EXPECT_EQ(against[0].to, &left);
    EXPECT_TRUE(qortest::StepsAgainstReadingOrder({&left, &right}).isEmpty());
}

TEST(KeyboardWalk, AWindowThatShowsItselfAsAFillerFails)
{
    QWidget holder;
    QFrame plain(&holder, Qt::Window);
    QPushButton button(QStringLiteral("Go"), &plain);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_NONFATAL_FAILURE(qortest::ExpectAccessibleNames(&plain), "with role");
}

} // namespace
