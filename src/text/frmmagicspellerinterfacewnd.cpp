/*
 * Builds the Spell Check dialog and ties its controls to the checking run in MagicSpeller. The
 * first show starts the run, which writes the word, its context and the suggestions through the
 * Set methods and the toggles. Each choice goes back through replaceWord, skipWord, ignoreWord or
 * addWord. Cancel and Escape both reach done() through reject(), and done() stores the window's
 * position and ends the run once. MagicSpeller::Window points here only from Event_Open to
 * Event_Close, so it must be cleared before the dialog is destroyed.
 */
#include "text/frmmagicspellerinterfacewnd.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/ui.h"
#include "platform/window.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace MagicSpeller {

void MagicSpeller_checkSpelling()
{
    // Upper bound -1 leaves the array without elements, so the run starts with none of an earlier
    // run's entries. It has to come before the modal call, which starts the run as the window
    // shows.
    MagicSpeller_checkedStrings.redim(-1);
    platform::ShowModal(*MagicSpellerInterfaceWnd::instance());
}

} // namespace MagicSpeller

namespace {

constexpr int Step = 45; // how far the lower part opens and closes

} // namespace

MagicSpellerInterfaceWnd::MagicSpellerInterfaceWnd()
{
    Layout();
    CreateControls();
}

void MagicSpellerInterfaceWnd::Layout()
{
    // Closing destroys the object, so no pointer to it may outlive done().
    setAttribute(Qt::WA_DeleteOnClose);
    // No close button is asked for: the ways out that the window itself offers are Cancel, later
    // named Done, and Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Spell Check"));
    setFixedSize(345, 365);
}

void MagicSpellerInterfaceWnd::CreateControls()
{
    _CreateControls0();
}

void MagicSpellerInterfaceWnd::_CreateControls0()
{
    const QFont font = platform::DesignFont(QStringLiteral("System"), 12);
    auto label = [&](const QString& text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
        l->setFont(font);
        return l;
    };
    auto button = [&](const QString& text, QRect r) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(r);
        b->setFont(font);
        // Push buttons in a QDialog are auto-default, so the one with the focus would take Return.
        // Switched off here, Return stays with the one button made default: Replace during the
        // run, Done after it.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };

    suggestionFld = label(QStringLiteral("Suggestions:"), QRect(18, 111, 89, 20));
    suggestionsLst = new QListWidget(this);
    suggestionsLst->setGeometry(109, 111, 215, 160);
    suggestionsLst->setFont(font);
    suggestionsLst->setSelectionMode(QAbstractItemView::SingleSelection);
    suggestionsLst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suggestionsLst->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    replaceFld = label(QStringLiteral("Replace With:"), QRect(18, 285, 89, 20));
    replacementEF = new QLineEdit(this);
    replacementEF->setGeometry(109, 283, 215, 22);
    replacementEF->setFont(font);
    foundFld = label(QStringLiteral("Word Found:"), QRect(18, 14, 89, 20));
    theWordEF = new QLineEdit(this);
    theWordEF->setGeometry(109, 12, 189, 22);
    theWordEF->setFont(font);
    theWordEF->setReadOnly(true);
    replaceBtn = button(QStringLiteral("Replace"), QRect(260, 325, 69, 20));
    replaceBtn->setDefault(true);
    // Nothing can be replaced until the replacement field holds text; replacementEF_TextChange
    // turns the button on.
    replaceBtn->setEnabled(false);
    skipBtn = button(QStringLiteral("Skip"), QRect(108, 325, 69, 20));
    DisclosureTriangle1 = new QToolButton(this);
    DisclosureTriangle1->setGeometry(79, 39, 20, 20);
    DisclosureTriangle1->setCheckable(true);
    // Set before the toggled signal is connected, so the handler does not run and shift controls
    // that already stand in their open positions.
    DisclosureTriangle1->setChecked(true);
    DisclosureTriangle1->setArrowType(Qt::DownArrow);
    DisclosureTriangle1->setAutoRaise(true);
    // Tab reaches the triangle and the learn button; a click leaves the focus where it was.
    DisclosureTriangle1->setFocusPolicy(Qt::TabFocus);
    DisclosureTriangle1->setAccessibleName(QStringLiteral("Show context"));
    contextFld = label(QString(), QRect(108, 46, 190, 53));
    contextFld->setFont(platform::DesignFont(QStringLiteral("System"), 10));
    contextFld->setWordWrap(true);
    contextFld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cancelBtn = button(QStringLiteral("Cancel"), QRect(18, 325, 69, 20));
    addBtn = button(QStringLiteral("+"), QRect(302, 12, 22, 22));
    addBtn->setFont(platform::DesignFont(QStringLiteral("System"), 12, true));
    addBtn->setFocusPolicy(Qt::TabFocus);
    addBtn->setAccessibleName(QStringLiteral("Learn word"));
    ignoreBtn = button(QStringLiteral("Ignore"), QRect(185, 325, 69, 20));
    dblClickTmr = new QTimer(this);
    dblClickTmr->setSingleShot(true);
    // A second press counts as a double click only within these 200 ms of the selection change.
    dblClickTmr->setInterval(200);
    activityWheel = new QProgressBar(this);
    activityWheel->setGeometry(305, 44, 16, 16);
    // Equal minimum and maximum make Qt show a busy indicator instead of a percentage.
    activityWheel->setRange(0, 0);
    activityWheel->setTextVisible(false);
    cmdEscape = button(QStringLiteral("Escape"), QRect(4, 291, 63, 22));
    cmdEscape->setFont(platform::DesignFont(QStringLiteral("Arial"), 12));
    // Never seen: keyPressEvent clicks it from code, so that Escape takes the same guarded path as
    // the other buttons.
    cmdEscape->hide();

    // A screen reader names the word and the replacement by their labels, the list by its own.
    foundFld->setBuddy(theWordEF);
    replaceFld->setBuddy(replacementEF);
    suggestionsLst->setAccessibleName(QStringLiteral("Suggestions"));
    // Tab in reading order: the word and the buttons beside it, the suggestions, the
    // replacement, then the buttons at the foot left to right.
    platform::TabOrder({theWordEF, DisclosureTriangle1, addBtn, suggestionsLst, replacementEF, cancelBtn, skipBtn,
                        ignoreBtn, replaceBtn});

    // A click on a row is seen before the list handles it.
    platform::OnMouseDown(suggestionsLst->viewport(), [this](QMouseEvent&) {
        suggestionsLst_CellClick();
        // False passes the press on, so the list still selects the row.
        return false;
    });
    connect(suggestionsLst, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { suggestionsLst_Change(); }));
    platform::OnKeyDown(suggestionsLst, [this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        suggestionsLst_Return();
        return true;
    });
    // textChanged also fires when the program sets the text, so a replacement put in by the run or
    // by a picked row switches the Replace button just as typing does.
    connect(replacementEF, &QLineEdit::textChanged, this, platform::guarded([this] { replacementEF_TextChange(); }));
    connect(replaceBtn, &QPushButton::clicked, this, platform::guarded([this] { replaceBtn_Action(); }));
    connect(skipBtn, &QPushButton::clicked, this, platform::guarded([this] { skipBtn_Action(); }));
    connect(DisclosureTriangle1, &QToolButton::toggled, this, platform::guarded([this] { DisclosureTriangle1_Action(); }));
    connect(cancelBtn, &QPushButton::clicked, this, platform::guarded([this] { cancelBtn_Action(); }));
    connect(addBtn, &QPushButton::clicked, this, platform::guarded([this] { addBtn_Action(); }));
    connect(ignoreBtn, &QPushButton::clicked, this, platform::guarded([this] { ignoreBtn_Action(); }));
    connect(cmdEscape, &QPushButton::clicked, this, platform::guarded([this] { cmdEscape_Action(); }));
}

// ---- The teacher's choices

void MagicSpellerInterfaceWnd::suggestionsLst_CellClick()
{
    // The press arrives before the list changes its selection. The first press on a new row finds
    // the timer idle, then suggestionsLst_Change copies the row and starts it; a second press
    // within the interval replaces the word. The empty test keeps a double click on "no
    // suggestions" from replacing the word with nothing.
    if (dblClickTmr->isActive() && !replacementEF->text().isEmpty())
        MagicSpeller::replaceWord(replacementEF->text());
}

void MagicSpellerInterfaceWnd::suggestionsLst_Change()
{
    // While the run loads the list, selection changes are not the teacher's. Past this test a row
    // is selected, so item(0) below exists.
    if (gLoadingLst || suggestionsLst->selectedItems().isEmpty())
        return;
    if (suggestionsLst->item(0)->text().compare(QLatin1String("no suggestions"), Qt::CaseInsensitive) == 0)
        replacementEF->clear();
    else
        replacementEF->setText(suggestionsLst->selectedItems().first()->text());
    // Shows a long suggestion from its beginning, as setText leaves the cursor at the end.
    replacementEF->setCursorPosition(0);
    dblClickTmr->start();
}

void MagicSpellerInterfaceWnd::suggestionsLst_Return()
{
    // The row a screen reader speaks as the list gets the focus is current before it is selected.
    QListWidgetItem* row = suggestionsLst->currentItem();
    if (!row || row->text().compare(QLatin1String("no suggestions"), Qt::CaseInsensitive) == 0)
        return;
    suggestionsLst->setCurrentItem(row);
    // Set here as well because a row that was already selected raises no selection change to copy
    // it.
    replacementEF->setText(row->text());
    replaceBtn_Action();
}

void MagicSpellerInterfaceWnd::replacementEF_TextChange()
{
    replaceBtn->setEnabled(!replacementEF->text().isEmpty());
}

void MagicSpellerInterfaceWnd::replaceBtn_Action()
{
    MagicSpeller::replaceWord(replacementEF->text());
    replaceBtn->setEnabled(false);
}

void MagicSpellerInterfaceWnd::skipBtn_Action()
{
    MagicSpeller::skipWord();
}

void MagicSpellerInterfaceWnd::ignoreBtn_Action()
{
    MagicSpeller::ignoreWord();
}

void MagicSpellerInterfaceWnd::addBtn_Action()
{
    MagicSpeller::addWord(theWordEF->text());
}

void MagicSpellerInterfaceWnd::DisclosureTriangle1_Action()
{
    // The signal comes only when the state flips, so the relative moves cancel out. Closing takes
    // the height from 365 to 320 and the list from y 111 to 66; opening adds the 45 back. A
    // control added below the context text must join the list of moved widgets.
    const bool open = DisclosureTriangle1->isChecked();
    const int dy = open ? Step : -Step;
    DisclosureTriangle1->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    setFixedSize(width(), height() + dy);
    contextFld->setVisible(open);
    for (QWidget* w : {static_cast<QWidget*>(suggestionFld), static_cast<QWidget*>(suggestionsLst),
                       static_cast<QWidget*>(replaceFld), static_cast<QWidget*>(replacementEF),
                       static_cast<QWidget*>(replaceBtn), static_cast<QWidget*>(cancelBtn),
                       static_cast<QWidget*>(skipBtn), static_cast<QWidget*>(ignoreBtn)})
        w->move(w->x(), w->y() + dy);
}

void MagicSpellerInterfaceWnd::cancelBtn_Action()
{
    reject();
}

void MagicSpellerInterfaceWnd::cmdEscape_Action()
{
    reject();
}

void MagicSpellerInterfaceWnd::keyPressEvent(QKeyEvent* event)
{
    // Escape works even while toggleControlEnable(false) has Cancel switched off, since cmdEscape
    // is not among the buttons it disables.
    if (event->key() == Qt::Key_Escape) {
        cmdEscape->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Opening and closing

void MagicSpellerInterfaceWnd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown again, for instance after being minimised; the flag keeps that from
    // starting a second run.
    if (!opened) {
        opened = true;
        platform::guarded([this] { Event_Open(); })();
    }
}

void MagicSpellerInterfaceWnd::Event_Open()
{
    move(MagicSpeller::windowX, MagicSpeller::windowY);
    if (MagicSpeller::MagicSpellerDB) {
        // Set before the run starts, as the run reaches the dialog through this pointer.
        MagicSpeller::Window = this;
        MagicSpeller::checkSpellingWithDialog();
    } else {
        platform::MsgBox(QStringLiteral("The spelling database could not be found."));
        // Closed once the modal run has begun, so that the run ends with it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void MagicSpellerInterfaceWnd::Event_Close()
{
    // x() and y() count from the window frame, as move() does, so the next window opens where this
    // one stood.
    MagicSpeller::windowX = x();
    MagicSpeller::windowY = y();
    MagicSpeller::Window = nullptr;
    MagicSpeller::endSpellCheck();
}

void MagicSpellerInterfaceWnd::done(int result)
{
    // Clearing the slot first makes a repeated or nested call skip Event_Close, so the run is
    // ended once. The base call comes last because it closes the dialog.
    if (slot() == this) {
        slot() = nullptr;
        platform::guarded([this] { Event_Close(); })();
    }
    QDialog::done(result);
}

// ---- What the run shows

void MagicSpellerInterfaceWnd::SetWord(const QString& word)
{
    theWordEF->setText(word);
}

void MagicSpellerInterfaceWnd::SetContext(const QString& context)
{
    contextFld->setText(context);
}

void MagicSpellerInterfaceWnd::SetReplacement(const QString& text)
{
    replacementEF->setText(text);
}

void MagicSpellerInterfaceWnd::SetSuggestionRows(const QStringList& rows)
{
    // Emptying the list can raise a selection change; suggestionsLst_Change returns at once when
    // nothing is selected, so the replacement text stays.
    suggestionsLst->clear();
    suggestionsLst->addItems(rows);
}

void MagicSpellerInterfaceWnd::completeSpelling()
{
    theWordEF->setText(QStringLiteral("spell check complete"));
    contextFld->clear();
    suggestionsLst->clear();
    // The word field now holds the closing message, which must not be learned as a word.
    addBtn->setEnabled(false);
    skipBtn->setEnabled(false);
    replaceBtn->setEnabled(false);
    replaceBtn->setDefault(false);
    cancelBtn->setText(QStringLiteral("Done"));
    // The run may have left this button disabled, and it now has to take both clicks and Return.
    cancelBtn->setEnabled(true);
    cancelBtn->setDefault(true);
}

void MagicSpellerInterfaceWnd::toggleControlEnable(bool enable)
{
    // Replace is left out, as its state follows the replacement text.
    cancelBtn->setEnabled(enable);
    skipBtn->setEnabled(enable);
    ignoreBtn->setEnabled(enable);
}

void MagicSpellerInterfaceWnd::toggleProgress(bool show)
{
    activityWheel->setVisible(show);
    // Paints at once instead of waiting for the event loop, which a busy run on this thread would
    // hold up.
    activityWheel->repaint();
}
