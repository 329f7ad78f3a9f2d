// The window side of the test harness: scripted runs of the program's modal windows.
#include "support.h"
#include "focusins.h"
#include "app/frmstart.h"
#include "app/menubars.h"
#include "settings/pagesetup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace qortest {

namespace {

// The class a dialog is written as: the one instance of a window class is made as its Made.
QString DialogClass(const QDialog& dlg)
{
    // The first group is greedy, so commas inside the window class's own template arguments stay
    // in it: platform::SingleWindow<A<B, C>, true>::Made gives A<B, C>. A name without this
    // wrapper is returned as it is.
    static const QRegularExpression made(QStringLiteral("^platform::SingleWindow<(.*), (true|false)>::Made$"));
    const QString name = Demangled(QString::fromLatin1(typeid(dlg).name()));
    const QRegularExpressionMatch m = made.match(name);
    return m.hasMatch() ? m.captured(1) : name;
}

} // namespace

// Takes the script's next modal step for this dialog's class and lets it drive the dialog. With no
// matching step the dialog is never shown and counts as Rejected. The step runs either inside the
// dialog's own event loop or directly on the shown dialog, with no loop at all.
int RunScriptedModal(DialogScript& script, QDialog& dlg)
{
    DialogScript::Step step;
    if (!script.take(DialogScript::Kind::Modal, DialogClass(dlg), step))
        return QDialog::Rejected;

    if (step.ownLoop) {
        // A zero timer set before exec() fires once the loop inside exec() runs. Capturing step by
        // reference holds because exec() keeps this frame alive, and dlg as the context drops the
        // timer if the dialog is destroyed first.
        QTimer::singleShot(0, &dlg, [&dlg, &step] {
            // The step may close and delete the dialog, so it is looked at again only through this
            // pointer.
            QPointer<QDialog> alive(&dlg);
            try {
                step.drive(dlg);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "Dialog script: driving " << Demangled(step.text).toStdString() << " threw: " << e.what();
            } catch (const ScriptRunaway&) {
                // Already failed; it must not cross the dialog's event loop.
            }
            // A dialog the step left open is ended here; otherwise exec() would go on waiting.
            if (alive && dlg.isVisible())
                dlg.done(QDialog::Rejected);
        });
        dlg.setWindowModality(Qt::ApplicationModal);
        return dlg.exec();
    }

    // As QDialog::exec does: the result starts at Rejected and a delete-on-close dialog is
    // deleted only once the run is over.
    QPointer<QDialog> guard(&dlg);
    // Remembered because the attribute is cleared for the run; the deletion it asks for is done by
    // hand at the end.
    const bool deleteOnClose = dlg.testAttribute(Qt::WA_DeleteOnClose);
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    try {
        step.drive(dlg);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "Dialog script: driving " << Demangled(step.text).toStdString() << " threw: " << e.what();
    }
    // If the step destroyed the dialog, dlg refers to nothing and must not be touched again.
    if (!guard)
        return QDialog::Rejected;
    if (dlg.isVisible())
        dlg.reject();
    // Read before the deletion below. After this function returns, a delete-on-close dialog is
    // gone, so the caller may use only the returned value.
    const int result = dlg.result();
    if (deleteOnClose)
        delete &dlg;
    return result;
}

// Records where the visible direct children of area lie, shrinks the window to its minimum size,
// and checks that no control has left the area or covers another more than before. Returns how
// many controls were compared, so a caller can tell that there were some.
int ExpectUsableWhenShrunk(QWidget* window, QWidget* area)
{
    QList<QWidget*> controls;
    QList<QRect> design;
    const QRect designArea = area->rect();
    // isVisibleTo() also works while the window is still hidden, when isVisible() would be false
    // for each control.
    for (QWidget* c : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(area)) {
            controls << c;
            design << c->geometry();
        }
    window->show(); // a hidden window's controls follow a resize only once shown
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    // Confirms that the window really reached its minimum, so the checks below speak of the
    // smallest layout.
    EXPECT_EQ(window->size(), window->minimumSize());
    for (int i = 0; i < controls.size(); ++i) {
        const auto name = [&](int k) { return std::string(controls[k]->metaObject()->className()) + " " + controls[k]->objectName().toStdString(); };
        // A control that already stuck out of the area in the design is not held to this check.
        if (designArea.contains(design[i])) {
            EXPECT_TRUE(area->rect().contains(controls[i]->geometry())) << name(i);
        }
        for (int j = i + 1; j < controls.size(); ++j) {
            // Two that touch in the design may touch as much, no more.
            const QRect before = design[i] & design[j];
            // Width and height are compared apart, not as an area: a design overlap of 10 by 2
            // allows 8 by 2 now, but neither 8 by 3 nor 12 by 1. Controls that were apart in the
            // design may not overlap at all.
            const QRect now = controls[i]->geometry() & controls[j]->geometry();
            if (!now.isEmpty()) {
                EXPECT_TRUE(!before.isEmpty() && now.width() <= before.width() && now.height() <= before.height())
                    << name(i) << " on " << name(j);
            }
        }
    }
    return int(controls.size());
}

namespace {

// The darkness of what is drawn on the picture's background (its top left pixel).
qint64 Ink(const QImage& picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // Measuring against the picture's own background makes pictures of different sizes comparable,
    // since empty space adds nothing. This needs a top left pixel that no text covers.
    const int background = qGray(gray.pixel(0, 0));
    // Lighter and darker pixels both add to the sum: on a background of 240, two pixels of 0 and
    // one of 200 give 240 + 240 + 40 = 520.
    qint64 ink = 0;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            ink += qAbs(background - qGray(gray.pixel(x, y)));
    return ink;
}

} // namespace

// Tells whether the label shows all its text, by drawing the same text in a label with room to
// spare and comparing the ink. Text that is cut off leaves less of it.
bool TextWhole(QLabel* label)
{
    // This label has no parent to inherit a look from, so each setting that affects the drawing is
    // copied by hand. One left out could change the ink and make whole text seem cut.
    QLabel roomy(label->text());
    roomy.setFont(label->font());
    roomy.setAlignment(label->alignment());
    roomy.setWordWrap(label->wordWrap());
    roomy.setIndent(label->indent());
    roomy.setMargin(label->margin());
    roomy.setContentsMargins(label->contentsMargins());
    roomy.setStyleSheet(label->styleSheet());
    roomy.setPalette(label->palette());
    roomy.setEnabled(label->isEnabled());
    // Even room on both sides, so centred text moves by whole pixels.
    roomy.resize(label->width() + (label->wordWrap() ? 0 : 400), label->height() + 400);
    // The sums are compared and not the pixels, as the text may stand at another place in the
    // larger picture.
    return Ink(label->grab().toImage()) == Ink(roomy.grab().toImage());
}

// Lets a label leave its design place only if its text would be cut there. Returns true if it has
// moved; design is given in the window's coordinates.
bool ExpectDesignUnlessCut(QLabel* label, const QWidget* window, const QRect& design)
{
    const QWidget* parent = label->parentWidget();
    // geometry() is relative to the parent, so the design rectangle is brought into the same
    // coordinates: with the parent at (10, 30) in the window, a design corner at (50, 40) becomes
    // (40, 10).
    const QRect place = design.translated(parent == window ? QPoint() : -parent->mapTo(window, QPoint()));
    const QRect kept = label->geometry();
    EXPECT_TRUE(TextWhole(label)) << label->text().toStdString();
    // The label is put at its design place just long enough to be drawn there, then set back, so
    // the window is left as it was found.
    label->setGeometry(place);
    const bool wholeThere = TextWhole(label);
    label->setGeometry(kept);
    if (wholeThere) {
        EXPECT_EQ(kept, place) << label->text().toStdString() << ": whole at its design place";
    }
    return kept != place;
}

namespace {
void WhenModalShownBy(std::function<void(QWidget*)> act, QDeadlineTimer deadline)
{
    // Looks every 10 ms by setting a new timer each time. The deadline is passed on unchanged, so
    // the repeats do not lengthen the wait. The timer also fires inside a modal window's own event
    // loop, which is how act gets to run while the opening call is still blocked.
    QTimer::singleShot(10, [act, deadline] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // act is expected to close the window, which may delete it as well.
            QPointer<QWidget> guard(modal);
            act(modal);
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "The modal window was left open";
                // Ending the dialog lets its exec() return, so the test fails instead of hanging.
                // A modal widget that is no QDialog is only reported.
                if (auto* dlg = qobject_cast<QDialog*>(guard.data()))
                    dlg->done(QDialog::Rejected);
            }
        } else if (!deadline.hasExpired()) {
            WhenModalShownBy(act, deadline);
        } else {
            ADD_FAILURE() << "No modal window was shown";
        }
    });
}
} // namespace

// Returns at once, so call it before the step that opens the modal window. act runs at most once,
// and a window that does not appear within kPatienceMs is a test failure.
void WhenModalShown(std::function<void(QWidget*)> act)
{
    WhenModalShownBy(std::move(act), QDeadlineTimer(kPatienceMs));
}

// Does nothing unless QOR_SCREENSHOT_DIR is set. The folder must already exist, because saving a
// pixmap does not make one.
void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("QOR_SCREENSHOT_DIR"));
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Sends a real mouse click, so the modifiers extend or toggle the selection as the list's
// selection mode has it. Of several rows with the same text the first is clicked.
void ClickRow(QListWidget* list, const QString& name, Qt::KeyboardModifiers modifiers)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    // The click goes to a position in the viewport, so a row that is scrolled out of view must be
    // brought in first.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found.first()).center());
}

// Makes the row current without any mouse event, and unlike ClickRow insists that the name is
// unique.
void Pick(QListWidget* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found.first());
}

// Presses Return in the box, answers the question about making folders with Cancel, and returns
// its title and two captions joined by bars, as in Title|Action|Cancel. The result is empty if no
// question came.
QString AnswerMakeFoldersByReturn(QComboBox* box, DialogScript& script)
{
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_End);
    // The answer has to be lined up before Return is pressed, because the question comes up while
    // that key press is being handled.
    script.expectMessageDialog(
        QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?"),
        DialogScript::Button::Cancel);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(script.done()) << "Return asked nothing";
    if (!script.lastMessageDialog())
        return {};
    const platform::MessageDialog& asked = *script.lastMessageDialog();
    EXPECT_TRUE(asked.cancelIsDefault) << "Return would make the folders";
    EXPECT_EQ(asked.icon, platform::MessageDialog::Icon::Question);
    return asked.title + QLatin1Char('|') + asked.actionCaption + QLatin1Char('|') + asked.cancelCaption;
}

// Sends the key to the window's focus widget, or to the window itself if there is none or it is
// hidden.
void PressInWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QApplication::setActiveWindow(window);
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus && focus->isVisible() ? focus : window, key, modifiers);
}

void PressControlLetter(QWidget* control, Qt::Key letter)
{
    // The low five bits of a letter's code are the control character a keyboard sends with it:
    // Key_Z is 0x5A, which gives 0x1A. This holds for Key_A to Key_Z only.
    QTest::sendKeyEvent(QTest::Click, control, letter, QString(QChar(letter & 0x1f)), Qt::ControlModifier);
}

std::string KeyName(Qt::Key key) { return QKeySequence(key).toString().toStdString(); }

frmstart* ShowStartWindow()
{
    frmstart* start = frmstart::instance();
    start->show();
    // Start-up goes on after show() returns, so events are processed until it ends. Running out of
    // time is reported, yet the window is still returned.
    if (!QTest::qWaitFor([start] { return !start->StartUpPending(); }, kPatienceMs))
        ADD_FAILURE() << "The start window's start-up did not end";
    return start;
}

// Starts the program with a Letter portrait page without margins in its settings. The settings
// file and the expected message must both be in place before the start window is asked for.
frmstart* StartOnLetter(const Sandbox& sandbox, DialogScript& script)
{
    QString settings = QString::fromLatin1(readAll(QStringLiteral(QOR_PROGRAM_RESOURCES "/Qor.ini")));
    QString setup = qormod::PageSetupString(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    // The setup text has several lines but must fit in one settings entry, so its line breaks are
    // stored as ^.
    setup.replace(QLatin1Char('\n'), QLatin1Char('^'));
    // Matches only an entry with an empty value between carriage returns; the value goes in before
    // the closing one, so the next entry still starts on its own line.
    settings.replace(QStringLiteral("\rSetup String==\r"), QStringLiteral("\rSetup String==") + setup + QLatin1Char('\r'));
    writeFile(sandbox.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini"), settings.toLatin1());
    script.expectMsgBox(QStringLiteral("Quorlane can't find its dictionary file."), true);
    return ShowStartWindow();
}

// Needs a document of at least two pages showing page 1, and leaves it on page 1 again.
void ExpectPageButtonsTurn(QWidget* before, QWidget* after, QLabel* pageNo, int pages)
{
    // Made before the first click, so that it covers both.
    FocusIns focus{before, after};
    QTest::mouseClick(after, Qt::LeftButton);
    EXPECT_EQ(pageNo->text(), QStringLiteral("Page 2/ %1").arg(pages));
    QTest::mouseClick(before, Qt::LeftButton);
    EXPECT_EQ(pageNo->text(), QStringLiteral("Page 1/ %1").arg(pages));
    EXPECT_EQ(focus.taken, 0) << "the buttons take no focus";
}

MenuLook EditMenuLook()
{
    // Each row holds object name, text and shortcut, in menu order. A text of - stands for a
    // separator and an empty shortcut means the item must have none.
    return {"EditMenu",
            "&Edit",
            {{"EditUndo", "&Undo", "Ctrl+Z"},
             {"UntitledMenu1", "-", ""},
             {"EditCut", "Cu&t", "Ctrl+X"},
             {"EditCopy", "&Copy", "Ctrl+C"},
             {"EditPaste", "&Paste", "Ctrl+V"},
             {"EditClear", "&Delete", ""},
             {"UntitledMenu0", "-", ""},
             {"EditSelectAll", "Select &All", "Ctrl+A"}}};
}

namespace {

// The one menu bar of window, or nullptr.
QMenuBar* ShownBar(QWidget& window)
{
    // The search goes through all levels of children, so a bar nested in an inner widget is found
    // too. Further bars are reported and the first is used.
    const QList<QMenuBar*> bars = window.findChildren<QMenuBar*>();
    EXPECT_LE(bars.size(), 1) << "a window shows one menu bar";
    return bars.isEmpty() ? nullptr : bars.first();
}

} // namespace

void ExpectMenuBar(QWidget& window, const MenuBar& bar, const std::vector<MenuLook>& looks)
{
    QMenuBar* shown = ShownBar(window);
    ASSERT_NE(shown, nullptr) << "the window shows no menu bar";
    EXPECT_EQ(shown->parentWidget(), &window);
    EXPECT_TRUE(shown->isVisibleTo(&window));
    EXPECT_EQ(shown->y(), 0);
    EXPECT_EQ(shown->width(), window.width());
    QList<QMenu*> menus;
    // A top entry without a menu adds a null pointer here, which is caught below before it is
    // used.
    for (QAction* top : shown->actions())
        menus.append(top->menu());
    // Compares pointers: the window must hold the very same menu objects as bar, not equal copies.
    EXPECT_EQ(menus, bar.Menus()) << "the window's bar holds the shared menus";
    // The sizes must agree before the loop, which uses one index for both lists; the same goes for
    // the items of each menu.
    ASSERT_EQ(menus.size(), qsizetype(looks.size()));
    for (size_t m = 0; m < looks.size(); ++m) {
        const MenuLook& look = looks[m];
        QMenu* menu = menus[qsizetype(m)];
        ASSERT_NE(menu, nullptr) << look.name;
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(look.name));
        EXPECT_EQ(menu->title(), QString::fromLatin1(look.text));
        EXPECT_TRUE(menu->menuAction()->shortcut().isEmpty()) << look.name;
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), qsizetype(look.items.size())) << look.name;
        for (size_t i = 0; i < look.items.size(); ++i) {
            const MenuItemLook& want = look.items[i];
            QAction* item = items[qsizetype(i)];
            EXPECT_EQ(item->objectName(), QString::fromLatin1(want.name)) << look.name << " row " << i;
            if (QLatin1String(want.text) == QLatin1String("-")) {
                EXPECT_TRUE(item->isSeparator()) << want.name;
            } else {
                EXPECT_FALSE(item->isSeparator()) << want.name;
                EXPECT_EQ(item->text(), QString::fromLatin1(want.text)) << want.name;
            }
            EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(want.keys))) << want.name;
            EXPECT_TRUE(item->isVisible()) << want.name;
        }
    }
}

// Looks through the items directly in the bar's menus, not in submenus. A missing item is a test
// failure and gives nullptr.
QAction* MenuItemIn(QWidget& window, const QString& name)
{
    if (QMenuBar* shown = ShownBar(window))
        for (QAction* top : shown->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (item->objectName() == name)
                        return item;
    ADD_FAILURE() << "the window's bar shows no item " << name.toStdString();
    return nullptr;
}

namespace {

// An editable combo box is worked through its edit field.
QWidget* TextControl(QWidget* field)
{
    // The combo box itself holds the keyboard focus while its line edit holds the text and
    // selection, so callers pass the combo box and only the text helpers step inside.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    return field;
}

QString FieldText(QWidget* field)
{
    field = TextControl(field);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    if (auto* area = qobject_cast<QTextEdit*>(field))
        return area->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->toPlainText();
    return QString();
}

QString SelectedText(QWidget* field)
{
    field = TextControl(field);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->selectedText();
    // A text cursor gives paragraph breaks as U+2029 and not as a newline, so compare this only
    // with text of a single line.
    if (auto* area = qobject_cast<QTextEdit*>(field))
        return area->textCursor().selectedText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->textCursor().selectedText();
    return QString();
}

// Sets the text with the caret at its end and nothing selected.
void SetFieldText(QWidget* field, const QString& text)
{
    field = TextControl(field);
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        // Setting the text this way also empties the undo history, here and in the two branches
        // below, so a later Undo cannot go back past this text.
        line->setText(text);
        line->end(false);
    } else if (auto* area = qobject_cast<QTextEdit*>(field)) {
        area->setPlainText(text);
        area->moveCursor(QTextCursor::End);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->setPlainText(text);
        plain->moveCursor(QTextCursor::End);
    } else {
        ADD_FAILURE() << "not a text control: " << field->metaObject()->className();
    }
}

bool ReadOnly(QWidget* field)
{
    field = TextControl(field);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->isReadOnly();
    if (auto* area = qobject_cast<QTextEdit*>(field))
        return area->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->isReadOnly();
    return false;
}

} // namespace

// Works the Edit menu's items on field and checks text, selection and clipboard after them. A
// read-only field must allow Select All and Copy but stay unchanged by the rest. An editable field
// loses its text and ends up empty.
void ExpectEditMenuServes(QWidget& window, QWidget* field)
{
    ASSERT_NE(field, nullptr);
    // Qt reports a focus widget only for the active window, so the focus check below depends on
    // this.
    if (!window.isActiveWindow()) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kPatienceMs));
    }
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
    const auto choose = [&window](const char* name) {
        if (QAction* item = MenuItemIn(window, QString::fromLatin1(name)))
            item->trigger();
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = QStringLiteral("Reads well 12");
    SetFieldText(field, text);
    // Differs from the field's text, so the check after Copy shows that Copy really wrote to the
    // clipboard.
    clipboard->setText(QStringLiteral("Pasted 34"));

    choose("EditSelectAll");
    EXPECT_EQ(SelectedText(field).toStdString(), text.toStdString());
    choose("EditCopy");
    EXPECT_EQ(clipboard->text().toStdString(), text.toStdString());
    if (ReadOnly(field)) {
        // Replaces what Copy left there; otherwise a Cut that wrongly copied the same text would
        // go unnoticed.
        clipboard->setText(QStringLiteral("Pasted 34"));
        for (const char* item : {"EditCut", "EditPaste", "EditClear"}) {
            choose("EditSelectAll");
            choose(item);
            EXPECT_EQ(FieldText(field).toStdString(), text.toStdString()) << item << " changed a read-only field";
        }
        EXPECT_EQ(clipboard->text().toStdString(), "Pasted 34") << "Cut took text from a read-only field";
        return;
    }
    // Copy left the very text that Cut should put there, so the clipboard is emptied to make the
    // check mean something.
    clipboard->clear();
    choose("EditCut");
    EXPECT_EQ(FieldText(field).toStdString(), "");
    EXPECT_EQ(clipboard->text().toStdString(), text.toStdString());
    choose("EditUndo");
    EXPECT_EQ(FieldText(field).toStdString(), text.toStdString());

    clipboard->setText(QStringLiteral("Pasted 34"));
    // Paste must replace the whole selection, giving Pasted 34 alone, and a single Undo must then
    // bring back the text it replaced.
    choose("EditSelectAll");
    choose("EditPaste");
    EXPECT_EQ(FieldText(field).toStdString(), "Pasted 34");
    choose("EditUndo");
    EXPECT_EQ(FieldText(field).toStdString(), text.toStdString()) << "Undo after Paste";
    choose("EditSelectAll");
    choose("EditClear");
    EXPECT_EQ(FieldText(field).toStdString(), "");
    choose("EditUndo");
    EXPECT_EQ(FieldText(field).toStdString(), text.toStdString()) << "Undo after Delete";
    choose("EditSelectAll");
    choose("EditClear");
    EXPECT_EQ(FieldText(field).toStdString(), "");
}

// Pastes at the end of a QTextEdit and takes it back, first through the menu and then with Ctrl+Z.
// The second round relies on the first having restored the text.
void ExpectUndoTakesBackAPaste(QWidget& window, QWidget* area)
{
    QApplication::setActiveWindow(&window);
    area->setFocus();
    auto* text = qobject_cast<QTextEdit*>(area);
    ASSERT_NE(text, nullptr);
    text->moveCursor(QTextCursor::End);
    const QString before = text->toPlainText();
    for (const bool menu : {true, false}) {
        QGuiApplication::clipboard()->setText(QStringLiteral(" helo wrk "));
        MenuItemIn(window, QStringLiteral("EditPaste"))->trigger();
        // Moves the caret off the end of the pasted text; a caret move is no edit, so one Undo
        // must still remove the whole paste.
        QTest::keyClick(area, Qt::Key_Left);
        ASSERT_EQ(text->toPlainText().toStdString(), (before + QStringLiteral(" helo wrk ")).toStdString());
        if (menu)
            MenuItemIn(window, QStringLiteral("EditUndo"))->trigger();
        else
            PressControlLetter(area, Qt::Key_Z);
        EXPECT_EQ(text->toPlainText().toStdString(), before.toStdString()) << (menu ? "Edit > Undo" : "Ctrl+Z");
        // The next paste is expected at the end of the text, so the caret is put back there.
        text->moveCursor(QTextCursor::End);
    }
}

void ExpectEditBarServes(QWidget& window, QWidget* field)
{
    // A fatal failure in here leaves only ExpectMenuBar, so the items are still tried out
    // afterwards.
    ExpectMenuBar(window, MenuBar2::instance(), {EditMenuLook()});
    ExpectEditMenuServes(window, field);
}

} // namespace qortest
