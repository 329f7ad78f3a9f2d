// Where the keyboard is, as every window shows it from the start: the focused control's frame
// drawn before any Tab, the list with the focus told apart from the one without, an arrow on
// an option choosing it, and Escape from a menu giving the focus back.
#include "keyboardwalk.h"
#include "support.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct ControlCase {
    const char* name;
    std::function<QWidget*()> make;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class FocusDrawn : public ::testing::TestWithParam<ControlCase> {};

// The window opens with the focus given to the control by the program, not by a Tab.
TEST_P(FocusDrawn, FromTheStart)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* control = GetParam().make();
    layout->addWidget(control);
    layout->addWidget(new QPushButton(QStringLiteral("Other")));
    control->setFocus();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    qortest::ExpectFocusShown(&window, control);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusDrawn,
    ::testing::Values(ControlCase{"Button", [] { return new QPushButton(QStringLiteral("Print")); }},
                      ControlCase{"CheckBox", [] { return new QCheckBox(QStringLiteral("Grades")); }},
                      ControlCase{"RadioButton", [] { return new QRadioButton(QStringLiteral("Male")); }},
                      ControlCase{"ComboBox",
                                  [] {
                                      auto* c = new QComboBox;
                                      c->addItems({QStringLiteral("Term 1"), QStringLiteral("Term 2")});
                                      return c;
                                  }},
                      ControlCase{"TabBar",
                                  [] {
                                      auto* t = new QTabBar;
                                      t->addTab(QStringLiteral("Current Term"));
                                      t->addTab(QStringLiteral("Prior Term"));
                                      return t;
                                  }},
                      ControlCase{"List",
                                  [] {
                                      auto* l = new QListWidget;
                                      l->addItems({QStringLiteral("Ann"), QStringLiteral("Bo")});
                                      l->setFrameShape(QFrame::NoFrame);
                                      return l;
                                  }},
                      ControlCase{"TextArea", [] { return new QTextEdit(QStringLiteral("She reads well.")); }}),
    [](const ::testing::TestParamInfo<ControlCase>& i) { return std::string(i.param.name); });

int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Two lists, each with its first row selected: the selection of the list without the focus is
// drawn in a clearly other colour, and the colours change places with the focus.
TEST(FocusLook, TheListWithTheFocusStandsOutFromTheOther)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    QListWidget classes;
    QListWidget students;
    for (QListWidget* list : {&classes, &students}) {
        list->addItems({QStringLiteral("Room 5"), QStringLiteral("Room 6")});
        list->setCurrentRow(0);
        layout->addWidget(list);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    // A point of the selected row clear of its text.
    const auto selectedColour = [&window](QListWidget& list) {
        const QRect row = list.visualItemRect(list.item(0));
        const QPoint at = list.viewport()->mapTo(&window, QPoint(row.right() - 4, row.center().y()));
        return window.grab().toImage().pixelColor(at);
    };
    classes.setFocus();
    const QColor focused = selectedColour(classes);
    const QColor other = selectedColour(students);
    EXPECT_GE(Distance(focused, other), 60) << focused.name().toStdString() << " " << other.name().toStdString();
    students.setFocus();
    EXPECT_LT(Distance(selectedColour(students), focused), 20);
    EXPECT_LT(Distance(selectedColour(classes), other), 20);
}

// The arrows choose as they move, also from a group where nothing is chosen yet.
TEST(FocusLook, AnArrowChoosesTheOptionItMovesTo)
{
    QDialog window;
    auto* layout = new QHBoxLayout(&window);
    QRadioButton male(QStringLiteral("Male"));
    QRadioButton female(QStringLiteral("Female"));
    layout->addWidget(&male);
    layout->addWidget(&female);
    int clicks = 0;
    QObject::connect(&female, &QRadioButton::clicked, [&clicks] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    male.setFocus();
    ASSERT_FALSE(male.isChecked() || female.isChecked());
    QTest::keyClick(&male, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), &female);
    EXPECT_TRUE(female.isChecked());
    EXPECT_EQ(clicks, 1) << "chosen as a click chooses, so the window hears of it";
    QTest::keyClick(&female, Qt::Key_Left);
    EXPECT_TRUE(male.isChecked());
    EXPECT_FALSE(female.isChecked());
}

// Tab and Shift+Tab into a group of options stop on the one chosen, also where the program
// chose it after another had the focus (the toolkit stops on the option that had it last).
TEST(FocusLook, TabIntoAGroupStopsOnTheOptionChosen)
{
    for (const bool grouped : {false, true})
        for (const bool backward : {false, true}) {
            SCOPED_TRACE(std::string(grouped ? "a button group" : "options of one parent") + (backward ? ", Shift+Tab" : ", Tab"));
            QDialog window;
            auto* layout = new QVBoxLayout(&window);
            QLineEdit before;
            QRadioButton options[3];
            QPushButton after(QStringLiteral("OK"));
            QButtonGroup group;
            layout->addWidget(&before);
            for (QRadioButton& o : options) {
                layout->addWidget(&o);
                if (grouped)
                    group.addButton(&o);
            }
            layout->addWidget(&after);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QApplication::setActiveWindow(&window);
            options[0].setFocus(Qt::TabFocusReason);
            options[2].setChecked(true);
            QWidget* from = backward ? static_cast<QWidget*>(&after) : &before;
            from->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(from, backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), &options[2]);
            QTest::keyClick(&options[2], backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), backward ? static_cast<QWidget*>(&before) : &after) << "on out of the group";
            QTest::keyRelease(&window, Qt::Key_Shift);
        }
}

// Escape in a menu opened from the menu bar closes it and gives the focus back, drawn.
TEST(FocusLook, EscapeFromAMenuGivesTheFocusBack)
{
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Quit"));
    auto* print = new QPushButton(QStringLiteral("Print"));
    window.setCentralWidget(print);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    print->setFocus();
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, qortest::kPatienceMs));
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_FALSE(file->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), print);
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));
}

} // namespace
