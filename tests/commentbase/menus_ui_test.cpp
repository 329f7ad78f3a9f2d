// The menu bars of the topic comment editor and the batch import results window: the editing
// windows' Edit bar and its items at work on their text areas, and the editor's comment list
// popping the same Edit menu up.
#include "app/menubars.h"
#include "batchwindow_fixture.h"
#include "editor_fixture.h"
#include "text/frmmagicspellerta.h"
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

using CommentMenuCheck = std::function<void(QWidget& window, QWidget* field)>;

// Each window opens itself and hands each of its text controls to check.
class EditorMenus : public EditorTest {
protected:
    void eachField(const CommentMenuCheck& check) { check(*ed, ed->txtSpell); }
};

class BatchReportMenus : public FrmBtchITest {
protected:
    void eachField(const CommentMenuCheck& check)
    {
        qormod::anons = QStringLiteral("Topic: Art\rLine two");
        script.onModal<frmBatRpt>([&check](frmBatRpt& r) { check(r, r.txtT); });
        platform::ShowModal(*frmBatRpt::instance());
        EXPECT_TRUE(script.done());
    }
};

template <class Window>
class CommentWindowMenus : public Window {};

using CommentMenuWindows = ::testing::Types<EditorMenus, BatchReportMenus>;
TYPED_TEST_SUITE(CommentWindowMenus, CommentMenuWindows);

TYPED_TEST(CommentWindowMenus, TheEditBarServesTheFocusedTextControl)
{
    int checked = 0;
    this->eachField([&checked](QWidget& window, QWidget* field) {
        qortest::ExpectEditBarServes(window, field);
        ++checked;
    });
    EXPECT_GT(checked, 0);
}

TEST_F(EditorMenus, AContextualClickInTheCommentListPopsUpTheEditMenu)
{
    auto* bar = ed->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    QMenu* edit = bar->actions().first()->menu();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), QStringLiteral("EditMenu"));
    ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ed, qortest::kPatienceMs));

    QTreeWidgetItem* row = ed->lstComments->topLevelItem(2);
    QTest::mouseClick(ed->lstComments->viewport(), Qt::RightButton, {},
                      QPoint(200, ed->lstComments->visualItemRect(row).center().y()));
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, qortest::kPatienceMs));
    EXPECT_EQ(QApplication::activePopupWidget(), edit);
    edit->close();
    EXPECT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, qortest::kPatienceMs));

    // Any other click pops nothing up.
    click(1, 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
