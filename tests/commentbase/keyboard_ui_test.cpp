// The comment base windows used with the keyboard alone and with a screen reader: Tab and
// Shift+Tab come round, every control is reached or has a key of its own, and every control
// has a name.
#include "cb1_manager_fixture.h"
#include "cb_topics_fixture.h"
#include "commentbase/frmcb1a.h"
#include "commentbase/frmcb1bexport.h"
#include "commentbase/frmcb1bimport.h"
#include "commentbase/frmcb2.h"
#include "commentbase/frmcb2a.h"
#include "commentbase/frmcb3.h"
#include "commentbase/frmcb5.h"
#include "commentbase/frmcpytp.h"
#include "commentbase/frmtopicutils.h"
#include "a11ycheck.h"
#include "keyboardwalk.h"
#include "text/frmmagicspellerta.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Checks a window with the keys of its own the test names and its Tab path for fast entry.
using Check = std::function<void(QWidget*, const QList<qortest::OwnKey>&, const QList<QWidget*>&)>;

// One window to test. open is a plain function pointer, so its lambdas cannot capture anything and
// get the script and the check as arguments. name becomes the end of the test's name, so it must
// be unique and hold nothing but letters, digits and underscores.
struct WindowCase {
    const char* name;
    // Opens the window as the teacher does, from the topics of "Grade 4", and checks it while shown.
    void (*open)(frmCB2* topics, qortest::DialogScript& script, const Check& check);
};

// The editor's line buttons are pressed by the F-keys their captions show, in the list and the
// edit area where the teacher types.
QList<qortest::OwnKey> LineKeys(frmCB3& d)
{
    // The keys do not follow the button numbers: button 1 has F8 and button 2 has F7.
    return {{d.cmdAdd(0), QKeySequence(Qt::Key_F5)}, {d.cmdAdd(1), QKeySequence(Qt::Key_F8)},
            {d.cmdAdd(2), QKeySequence(Qt::Key_F7)}};
}

// Tab goes from the comment list to the edit area and back, for fast entry.
QList<QWidget*> FastPath(frmCB3& d)
{
    return {d.lstComments, d.txtSpell};
}

// Joins the topics window's fixture with the table of cases below; the test body runs once for
// each entry.
class KeyboardAlone : public TopicsFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(KeyboardAlone, EveryControlIsReachedAndNamed)
{
    // Set before the window is created, so that it opens on this base.
    qormod::CommentBase = QStringLiteral("Grade 4");
    frmCB2* topics = frmCB2::instance();
    topics->show();
    // The check runs inside a handler that is called when the window appears. If the window never
    // came up, no expectation would run and the test would pass without this flag.
    bool checked = false;
    // Capturing checked by reference is fine because open comes back after the modal windows have
    // closed, while this function is still running.
    GetParam().open(topics, script, [&checked](QWidget* window, const QList<qortest::OwnKey>& keys,
                                               const QList<QWidget*>& fastPath) {
        checked = true;
        qortest::ExpectFocusShown(window);
        qortest::ExpectKeyboardReachable(window, keys, fastPath);
        qortest::ExpectReadingOrder(window);
        qortest::ExpectAccessibleNames(window);
        qortest::ExpectOwnNames(window);
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardAlone,
    ::testing::Values(
        WindowCase{"Topics", [](frmCB2* topics, qortest::DialogScript&, const Check& check) { check(topics, {}, {}); }},
        WindowCase{"Editor",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       // The handler is queued before the row is selected: the selection itself
                       // opens the editor, and setCurrentRow() does not return until the editor is
                       // closed. The other editor cases below work the same way.
                       script.onModal<frmCB3>([check](frmCB3& d) {
                           EXPECT_EQ(d.focusWidget(), d.lstComments);
                           check(&d, LineKeys(d), FastPath(d));
                           qortest::ExpectReadingOrder(&d);
                           // F4 has to be described too, though it is not among the line keys.
                           qortest::ExpectKeysDescribed(&d, {QStringLiteral("F5"), QStringLiteral("F7"),
                                                             QStringLiteral("F8"), QStringLiteral("F4")});
                       });
                       topics->lstedcom->setCurrentRow(1);
                   }},
        WindowCase{"TopicsOrder",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmCB2A>([check](frmCB2A& d) { check(&d, {}, {}); });
                       topics->cmdsetorder->click();
                   }},
        WindowCase{"ImportATopic",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmCpyTp>([check](frmCpyTp& d) { check(&d, {}, {}); });
                       topics->cmdImTopic->click();
                   }},
        WindowCase{"TopicUtilities",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       // Handlers are nested in the order the windows open. Selecting the row at
                       // the end starts the chain: the editor's handler queues the one for the
                       // utilities, then clicks the button that opens them. check is copied into
                       // each handler, while script is shared by reference.
                       script.onModal<frmCB3>([&script, check](frmCB3& d) {
                           script.onModal<frmTopicUtils>([check](frmTopicUtils& u) { check(&u, {}, {}); });
                           d.cmdUtils->click();
                       });
                       topics->lstedcom->setCurrentRow(1);
                   }},
        WindowCase{"AppendFromATextFile",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       // Three windows deep: editor, utilities, then the text file window, which
                       // is the one checked. The two below it stay open meanwhile.
                       script.onModal<frmCB3>([&script, check](frmCB3& d) {
                           script.onModal<frmTopicUtils>([&script, check](frmTopicUtils& u) {
                               script.onModal<frmCB5>([check](frmCB5& a) { check(&a, {}, {}); });
                               u.cmdGetText->click();
                           });
                           d.cmdUtils->click();
                       });
                       topics->lstedcom->setCurrentRow(1);
                   }},
        WindowCase{"AppendCommentsOfAnotherBase",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmCB3>([&script, check](frmCB3& d) {
                           script.onModal<frmTopicUtils>([&script, check](frmTopicUtils& u) {
                               // The comments of Other's first topic, to tick.
                               script.onModal<frmCpyTp>([check](frmCpyTp& c) {
                                   // value(0) gives a null item when "Other" is not in the list,
                                   // where indexing an empty list would stop the whole run.
                                   c.lstFCB->setCurrentItem(
                                       c.lstFCB->findItems(QStringLiteral("Other"), Qt::MatchExactly).value(0));
                                   c.lstFTop->setCurrentRow(0);
                                   // OK does not close the window at this point; it goes on to the
                                   // panel where comments are ticked.
                                   c.cmdOK->click();
                                   // A failed assertion leaves just this lambda. check is then
                                   // never called, so the flag in the test body stays false as
                                   // well.
                                   ASSERT_TRUE(c.fraSelectComments->isVisible());
                                   EXPECT_EQ(c.focusWidget(), c.lsttext);
                                   check(&c, {}, {});
                               });
                               u.cmdAppendFromCBase->click();
                           });
                           d.cmdUtils->click();
                       });
                       topics->lstedcom->setCurrentRow(1);
                   }},
        WindowCase{"EditorInMultiDeleteMode",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmCB3>([check](frmCB3& d) {
                           // The mode is switched on first, so that the walk sees the controls as
                           // they stand in it. The same keys and the same fast path must still
                           // hold.
                           d.chkDelete->click();
                           check(&d, LineKeys(d), FastPath(d));
                       });
                       topics->lstedcom->setCurrentRow(1);
                   }},
        WindowCase{"EditorInMultiMoveMode",
                   [](frmCB2* topics, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmCB3>([check](frmCB3& d) {
                           d.chkMove->click();
                           // The edit area is off: Tab goes round the whole window.
                           check(&d, LineKeys(d), {});
                       });
                       topics->lstedcom->setCurrentRow(1);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The buttons below the topics stand on one another by a pixel: the focus frame of each shows
// whole all the same.
TEST_F(TopicsFixture, TheFocusFrameShowsWholeInTheButtonGrid)
{
    qormod::CommentBase = QStringLiteral("Grade 4");
    frmCB2* topics = frmCB2::instance();
    topics->show();
    // The focus frame is judged from what the window paints, so the window has to be on the screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topics));
    for (QPushButton* b : {topics->cmdnewtopic, topics->cmdEmailCbase, topics->cmdsetorder, topics->cmdImTopic}) {
        qortest::ExpectFocusFrameWhole(topics, b);
        // The button's caption is part of the picture's name, which keeps the four pictures apart.
        qortest::SaveScreenshot(topics, QStringLiteral("frmCB2-focus-") + b->text());
    }
}

// The windows the comment base manager opens, over the bases Math, Science and art.
struct ManagerCase {
    // The counterpart of WindowCase for windows that are opened from the manager; the same rules
    // hold for name and open.
    const char* name;
    void (*open)(frmCB1* manager, qortest::DialogScript& script, const Check& check);
};

// Same pattern as KeyboardAlone, but on the fixture that supplies the manager and its bases.
class ManagerKeyboardAlone : public Manager, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(ManagerKeyboardAlone, EveryControlIsReachedAndNamed)
{
    frmCB1* manager = Open();
    // Guards against a window that never opens, as in the test for the topics windows.
    bool checked = false;
    GetParam().open(manager, script, [&checked](QWidget* window, const QList<qortest::OwnKey>& keys,
                                                const QList<QWidget*>& fastPath) {
        checked = true;
        qortest::ExpectFocusShown(window);
        qortest::ExpectKeyboardReachable(window, keys, fastPath);
        qortest::ExpectReadingOrder(window);
        qortest::ExpectAccessibleNames(window);
        qortest::ExpectOwnNames(window);
    });
    EXPECT_TRUE(checked);
}

// A button of the manager opens a base utility window.
template <QPushButton* frmCB1::*button>
void OpenUtility(frmCB1* manager, qortest::DialogScript& script, const Check& check)
{
    // The button is a template argument, not a function argument, because ManagerCase::open has no
    // place for it. Each instance is an ordinary function with the signature the table needs.
    script.onModal<frmCB1A>([check](frmCB1A& d) { check(&d, {}, {}); });
    (manager->*button)->click();
}

// The first three cases show the same window class, frmCB1A, reached by different buttons. Each is
// walked separately, since the button pressed may decide which controls are in use.
INSTANTIATE_TEST_SUITE_P(
    Windows, ManagerKeyboardAlone,
    ::testing::Values(
        ManagerCase{"NewBase", OpenUtility<&frmCB1::cmdNewCB>},
        ManagerCase{"DeleteBase", OpenUtility<&frmCB1::cmdDeleteCB>},
        ManagerCase{"RenameBase", OpenUtility<&frmCB1::cmdRenameCB>},
        ManagerCase{"ExportBase",
                    [](frmCB1* manager, qortest::DialogScript& script, const Check& check) {
                        // Message and window are both queued before the click, the message first,
                        // because the click returns only when the window is closed again.
                        script.expectMsgBox(QStringLiteral("You must select a destination folder for this export."));
                        script.onModal<frmCB1BExport>([check](frmCB1BExport& d) { check(&d, {}, {}); });
                        manager->cmdExport->click();
                    }},
        ManagerCase{"ImportBase",
                    [](frmCB1* manager, qortest::DialogScript& script, const Check& check) {
                        // The import asks for a source folder where the export asks for a
                        // destination, so the expected text differs.
                        script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
                        script.onModal<frmCB1BImport>([check](frmCB1BImport& d) { check(&d, {}, {}); });
                        manager->cmdImport->click();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "batchwindow_fixture.h"

namespace {

TEST_F(FrmBtchITest, EveryControlOfTheBatchImportIsReachedAndNamed)
{
    bool checked = false;
    Show([&checked](frmBtchI& d) {
        qortest::ExpectFocusShown(&d);
        qortest::ExpectKeyboardReachable(&d);
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
        // Set after the checks, so it also tells that the handler ran to its end.
        checked = true;
    });
    EXPECT_TRUE(checked);
}

} // namespace

#include "commentbase/frmbatrpt.h"
#include "commentbase/frmconfl.h"
#include "platform/ui.h"

namespace {

// The name clash and batch results windows, shown as their openers show them.
TEST(SmallWindows, EveryControlIsReachedAndNamed)
{
    // This test has no fixture, so it resets the shared state itself, here and at the end.
    qormod::ResetState();
    qortest::DialogScript script;
    // A count instead of a flag, because two windows share the check: if one failed to appear, a
    // flag set by the other would hide it.
    int checked = 0;
    const auto check = [&checked](QWidget* window) {
        qortest::ExpectFocusShown(window);
        qortest::ExpectKeyboardReachable(window);
        qortest::ExpectReadingOrder(window);
        qortest::ExpectAccessibleNames(window);
        qortest::ExpectOwnNames(window);
        ++checked;
    };
    // The clash dialog takes its kind and name from these globals: 1 is an overview folder, here
    // called Math. They have to be set before the dialog is created.
    qormod::anon = 1;
    qormod::anons = QStringLiteral("Math");
    script.onModal<frmConfl>([&check](frmConfl& d) { check(&d); });
    platform::ShowModal(*frmConfl::instance());
    script.onModal<frmBatRpt>([&check](frmBatRpt& d) { check(&d); });
    platform::ShowModal(*frmBatRpt::instance());
    // Both windows are closed by now; sending the deferred deletes removes what still waits,
    // before the state is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(checked, 2);
    qormod::ResetState();
}

} // namespace

#include "cb_print_fixture.h"

namespace {

TEST_F(TopicPrintWindow, EveryControlIsReachedAndNamed)
{
    open();
    // Visibility and focus are examined below, so the window must really be on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Zoomed in, so both scroll bars show.
    for (int i = 0; i < 3; ++i)
        w->UpDownArrows1_Up();
    // One step, to 0.6, already makes a Letter page about 475 high against a preview of 396. The
    // bar must show before the walk starts, or the walk would pass without ever meeting it.
    ASSERT_TRUE(w->vScroll->isVisible());
    qortest::ExpectFocusShown(w);
    qortest::ExpectKeyboardReachable(w);
    qortest::ExpectReadingOrder(w);
    qortest::ExpectAccessibleNames(w);
    qortest::ExpectOwnNames(w);
}

} // namespace
