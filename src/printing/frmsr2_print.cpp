/*
 * Builds a fixed-size dialog for editing six report card print formats and keeps its controls in
 * step with one model object. An edit of a text or of the border style goes from the control's
 * signal to a model setter, after which ShowFormat copies the model back to the controls with
 * their signals blocked. Check boxes, paper buttons, line width, fonts and sizes write straight to
 * the model, without that refresh. The constructor only builds the controls; Event_Open has the
 * model open its data and shows the first values. The dialog ends through done(), after the model
 * has saved or cancelled.
 */
#include "printing/frmsr2_print.h"
#include "app/menubars.h"
#include "platform/designfont.h"
#include "platform/graphics.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "platform/messages.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

using platform::DesignFont;

namespace {

// Places w at its design geometry, given in window coordinates, inside parent whose own
// window position is (parentLeft, parentTop).
template <typename W>
W* Place(W* w, int parentLeft, int parentTop, int left, int top, int width, int height, int size)
{
    // Qt positions a child relative to its parent, so the parent's window position is taken off.
    // For example, txtN is given as (101, 135) inside a parent at (2, 124) and lands at (99, 11).
    w->setGeometry(left - parentLeft, top - parentTop, width, height);
    w->setFont(DesignFont(QStringLiteral("helvetica"), size));
    return w;
}

// The description keeps its line breaks as carriage returns; the text area shows them as
// new lines.
QString Shown(const QString& description)
{
    // The pair has to be replaced before the single carriage return. The other way round, "a\r\nb"
    // would become "a\n\nb" and gain an empty line.
    return QString(description).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// Sets a text field without running its handler; in the field being typed into, the
// insertion point stays where it can.
void SetText(QLineEdit* field, const QString& text)
{
    // Even with equal text, setText would drop the selection and the undo history and move the
    // insertion point. As ShowFormat runs on each keystroke in a text field, this early return is
    // what leaves typing undisturbed.
    if (field->text() == text)
        return;
    // Without the block, textChanged would call the field's handler, which calls ShowFormat, which
    // comes back here.
    const QSignalBlocker block(field);
    // The position is read first because setText moves the insertion point to the end. It is cut
    // to the new length afterwards: position 5 in a text that shrinks to 4 characters becomes 4.
    const int at = field->cursorPosition();
    field->setText(text);
    if (field->hasFocus())
        field->setCursorPosition(qMin(at, static_cast<int>(text.size())));
}

// Selects a row without running the box's handler, so showing a value does not write it back to
// the model. A row of -1 leaves the box with nothing selected.
void SetRow(QComboBox* box, int row)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(row);
}

} // namespace

frmSR2_Print::frmSR2_Print() : model(platform::FontNames())
{
    // done() also deletes the dialog under this attribute, so an opener must not use its pointer
    // once the dialog has ended.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void frmSR2_Print::Layout()
{
    setWindowTitle(QStringLiteral("Quorlane - Edit Printer Settings"));
    // CustomizeWindowHint leaves the title bar with only the parts named here. No close button is
    // among them, so the ways out are the save and cancel buttons and Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // The controls sit at fixed coordinates with no layout to move them, so the window must not
    // change size.
    setFixedSize(620, 420);
    setFont(DesignFont(QStringLiteral("helvetica"), 12));
}

// Creates the controls, then the tab order, then the connections. The connections come late on
// purpose: filling an empty drop-down box selects its first row and emits currentIndexChanged,
// which would overwrite the model's value if the handler were already attached.
void frmSR2_Print::CreateControls()
{
    // In these helpers px and py are the parent's own window position. They must match the place
    // the parent was given, or its children shift by the difference.
    auto label = [](QWidget* parent, int px, int py, const QString& text, int left, int top, int width, int height,
                    int size, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = Place(new QLabel(text, parent), px, py, left, top, width, height, size);
        l->setAlignment(align);
        return l;
    };
    auto bevel = [](QWidget* parent, int px, int py, const QString& text, int left, int top, int width, int height,
                    int size) {
        auto* b = Place(new QPushButton(text, parent), px, py, left, top, width, height, size);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
        // field would then press one of them.
        b->setAutoDefault(false);
        // A click leaves the focus in the field being edited; the button can still be reached with
        // Tab.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    auto field = [](QWidget* parent, int px, int py, int left, int top, int width, int height) {
        return Place(new QLineEdit(parent), px, py, left, top, width, height, 10);
    };
    auto popup = [](QWidget* parent, int px, int py, const QStringList& rows, int left, int top, int width,
                    int height) {
        auto* box = Place(new QComboBox(parent), px, py, left, top, width, height, 10);
        box->addItems(rows);
        return box;
    };
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto centre = Qt::AlignCenter;

    lblTitle = label(this, 0, 0, QStringLiteral("Edit Printer Settings for Report Card Printouts"), 3, 4, 614, 20, 18,
                     centre);
    fraFormats = Place(new QGroupBox(QStringLiteral("Report Card Formats"), this), 0, 0, 3, 33, 387, 75, 12);
    cmdGetOtherPrefs = bevel(this, 0, 0, QStringLiteral("Load Other Settings File"), 397, 32, 210, 20, 12);
    cmdSaveAs = bevel(this, 0, 0, QStringLiteral("Save Settings As"), 397, 51, 210, 20, 12);
    cmdSave = bevel(this, 0, 0, QStringLiteral("Save Changes, then Exit"), 397, 70, 210, 20, 12);
    cmdExit = bevel(this, 0, 0, QStringLiteral("Cancel  All Changes, then Exit"), 397, 89, 210, 20, 12);
    fraFormat1 = Place(new QGroupBox(QString(), this), 0, 0, 2, 124, 615, 287, 12);

    // Entry 0 is padding, so that the format number 1 to 6 can be used as the index. Formats 1 to
    // 3 form the left column and 4 to 6 the right one.
    const int formatLeft[7] = {0, 12, 12, 12, 209, 209, 209};
    const int formatTop[7] = {0, 55, 73, 92, 55, 73, 92};
    const int formatWidth[7] = {0, 190, 190, 190, 176, 165, 165};
    // optFormat(i) gives a reference to the stored pointer, which is filled in here. The six
    // buttons share one parent, and this makes them exclude one another.
    for (qint32 i = 1; i <= 6; ++i)
        optFormat(i) = Place(new QRadioButton(fraFormats), 3, 33, formatLeft[i], formatTop[i], formatWidth[i], 12, 10);

    QWidget* f1 = fraFormat1;
    const int f1x = 2, f1y = 124;
    lblN = label(f1, f1x, f1y, QStringLiteral("Format name: "), 5, 136, 92, 18, 12, right);
    txtN = field(f1, f1x, f1y, 101, 135, 187, 18);
    txtN->setMaxLength(printing::FormatEditor::NameLength);
    Label1 = label(f1, f1x, f1y, QStringLiteral("Format description:"), 325, 136, 142, 15, 12);
    txtC = Place(new QPlainTextEdit(f1), f1x, f1y, 325, 153, 260, 102, 10);
    txtC->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Otherwise Tab would put a tab character into the description, and the keyboard could not
    // move on from it.
    txtC->setTabChangesFocus(true);
    chkDefault = Place(new QCheckBox(QStringLiteral("This the Default Report Print Format"), f1), f1x, f1y, 28, 156,
                       253, 18, 10);
    fraMargins = Place(new QGroupBox(QStringLiteral("Margins - measurements in centimetres"), f1), f1x, f1y, 28, 177,
                       260, 150, 10);
    fraBorders = Place(new QGroupBox(QStringLiteral("Page Border Options"), f1), f1x, f1y, 28, 339, 260, 64, 12);
    lblFonts1 = label(f1, f1x, f1y, QStringLiteral("Report Card Fonts"), 407, 258, 129, 18, 12);
    const QString fontLabels[4] = {QStringLiteral("Heading - Top Line"), QStringLiteral("Heading - Text"),
                                   QStringLiteral("Student Name"), QStringLiteral("Report Text")};
    const int fontLabelLeft[4] = {301, 296, 296, 308};
    const int fontLabelTop[4] = {279, 298, 317, 336};
    const int fontLabelWidth[4] = {94, 99, 99, 87};
    const int fontLabelHeight[4] = {22, 20, 20, 20};
    QLabel* fontLabel[4];
    for (int k = 0; k < 4; ++k) {
        fontLabel[k] = label(f1, f1x, f1y, fontLabels[k], fontLabelLeft[k], fontLabelTop[k], fontLabelWidth[k],
                             fontLabelHeight[k], 10, right);
        // The font box starts empty and is filled by ShowFormat from the model's font list, while
        // the size box gets its fixed rows at once. The rows are 19 apart, so k = 2 is placed at
        // 280 + 38 = 318.
        ChooseFont(k) = popup(f1, f1x, f1y, QStringList(), 402, 280 + 19 * k, 104, 21);
        Choosesize(k) = popup(f1, f1x, f1y, printing::FormatEditor::Sizes, 511, 280 + 19 * k, 45, 21);
        fontLabel[k]->setBuddy(ChooseFont(k));
        platform::NameByHiddenLabel(Choosesize(k), fontLabels[k] + QStringLiteral(" size"));
    }
    lblHdrTop = fontLabel[0];
    Label4 = fontLabel[1];
    lblName = fontLabel[2];
    lblRepTxt = fontLabel[3];
    chkBold1 = Place(new QCheckBox(QStringLiteral("Make Topic Titles BOLD"), f1), f1x, f1y, 351, 365, 221, 18, 10);
    // Though hidden, the box still takes its value from the model in ShowFormat. The same goes for
    // chkPage2A.
    chkBold1->setVisible(false);
    chkPage2A = Place(new QCheckBox(QStringLiteral("Page 2  and on requires manual feed."), f1), f1x, f1y, 350, 391,
                      250, 12, 10);
    chkPage2A->setVisible(false);

    QWidget* m = fraMargins;
    const int mx = 28, my = 177;
    lblF1P1 = label(m, mx, my, QStringLiteral("Page One"), 54, 198, 60, 12, 10);
    lblF1P2 = label(m, mx, my, QStringLiteral("Page Two"), 208, 198, 59, 12, 10);
    lblLM1 = label(m, mx, my, QStringLiteral("Left Margin"), 110, 222, 94, 12, 10, centre);
    txt1left = field(m, mx, my, 64, 221, 35, 18);
    lbl2left = label(m, mx, my, QStringLiteral("Label:"), 217, 220, 35, 18, 10, centre);
    lblRM1 = label(m, mx, my, QStringLiteral("Right Margin"), 110, 243, 94, 13, 10, centre);
    txt1right = field(m, mx, my, 64, 241, 35, 18);
    lbl2right = label(m, mx, my, QStringLiteral("Label:"), 217, 241, 35, 18, 10, centre);
    lblTM1 = label(m, mx, my, QStringLiteral("Top Margin"), 110, 262, 94, 15, 10, centre);
    txt1top = field(m, mx, my, 64, 260, 35, 18);
    txt2top = field(m, mx, my, 217, 260, 35, 18);
    lblBM1 = label(m, mx, my, QStringLiteral("Bottom Margin"), 110, 282, 94, 16, 10, centre);
    txt1bottom = field(m, mx, my, 64, 280, 35, 18);
    txt2bottom = field(m, mx, my, 217, 280, 35, 18);
    cmdSetup = bevel(m, mx, my, QStringLiteral("Page Setup"), 79, 305, 75, 16, 10);
    optPaper1A = Place(new QRadioButton(QStringLiteral("Letter"), m), mx, my, 161, 306, 77, 12, 10);
    optPaper1B = Place(new QRadioButton(QStringLiteral("Legal"), m), mx, my, 210, 306, 66, 12, 10);
    // The two buttons are hidden and disabled but still follow the model's letter and legal flags.
    for (QRadioButton* paper : {optPaper1A, optPaper1B}) {
        paper->setVisible(false);
        paper->setEnabled(false);
    }
    // Lies over the two paper buttons: the paper is shown only here.
    txtpaper = label(m, mx, my, QStringLiteral("Page Size:"), 161, 306, 119, 14, 10);

    QWidget* b = fraBorders;
    const int bx = 28, by = 339;
    lblBdr = label(b, bx, by, QStringLiteral("Border style:"), 39, 360, 74, 11, 10);
    cboBdr = popup(b, bx, by, printing::FormatEditor::BorderStyles, 34, 379, 129, 15);
    lblLine = label(b, bx, by, QStringLiteral("Border line width:"), 175, 359, 85, 12, 10);
    cboLine = popup(b, bx, by, printing::FormatEditor::LineWidths, 176, 379, 52, 15);
    // The margin fields share one label between the two pages: each is named on its own.
    const std::pair<QLineEdit*, const char*> margins[] = {
        {txt1left, "Page One Left Margin"},   {txt1right, "Page One Right Margin"},
        {txt1top, "Page One Top Margin"},     {txt1bottom, "Page One Bottom Margin"},
        {txt2top, "Page Two Top Margin"},     {txt2bottom, "Page Two Bottom Margin"}};
    for (const auto& [margin, name] : margins)
        margin->setAccessibleName(QString::fromLatin1(name));
    // None of these label texts has a shortcut letter, so the buddy link serves to give each
    // control its accessible name.
    lblN->setBuddy(txtN);
    Label1->setBuddy(txtC);
    lblBdr->setBuddy(cboBdr);
    lblLine->setBuddy(cboLine);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    // Both boxes start disabled; ShowFormat later applies the model's enabled flags to them.
    cboBdr->setEnabled(false);
    cboLine->setEnabled(false);

    // Tab in reading order: the formats, the buttons beside them, the format's name, the margins
    // row by row, the description that stands beside them, then the fonts row by row, each font
    // before its size, and the page set-up.
    QList<QWidget*> order;
    for (qint32 i = 6; i >= 1; --i)
        order.append(optFormat(i));
    order << cmdGetOtherPrefs << cmdSaveAs << cmdSave << cmdExit << txtN << chkDefault << cboLine << cboBdr
          << chkBold1 << chkPage2A << txt1left << txt1right << txt1top << txt2top << txt1bottom << txt2bottom
          << optPaper1A << optPaper1B << txtC;
    for (int k = 0; k <= 3; ++k)
        order << ChooseFont(k) << Choosesize(k);
    order << cmdSetup;
    // Each call puts the second control right after the first, so the pairs must be linked from
    // front to back for the chain to hold together.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Changing from format 1 to 2 emits toggled twice, off for 1 and on for 2. Testing for on
    // makes the change run optFormat_Action once, with 2.
    for (qint32 i = 1; i <= 6; ++i)
        connect(optFormat(i), &QRadioButton::toggled, this, platform::guarded([this, i](bool on) {
                    if (on)
                        optFormat_Action(i);
                }));
    connect(cmdSave, &QPushButton::clicked, this, platform::guarded([this] { cmdSave_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));
    connect(cboBdr, &QComboBox::currentIndexChanged, this, platform::guarded([this] { cboBdr_Change(); }));
    platform::OnKeyDown(txtC, [this](const QString& key) { return txtC_KeyDown(key); });
    connect(txtC, &QPlainTextEdit::textChanged, this, platform::guarded([this] { txtC_TextChange(); }));
    connect(txt1left, &QLineEdit::textChanged, this, platform::guarded([this] { txt1left_TextChange(); }));
    connect(txt1top, &QLineEdit::textChanged, this, platform::guarded([this] { txt1top_TextChange(); }));
    connect(txt1bottom, &QLineEdit::textChanged, this, platform::guarded([this] { txt1bottom_TextChange(); }));
    connect(txt2top, &QLineEdit::textChanged, this, platform::guarded([this] { txt2top_TextChange(); }));
    connect(txt2bottom, &QLineEdit::textChanged, this, platform::guarded([this] { txt2bottom_TextChange(); }));
    connect(txt1right, &QLineEdit::textChanged, this, platform::guarded([this] { txt1right_TextChange(); }));
    connect(cmdSetup, &QPushButton::clicked, this, platform::guarded([this] { cmdSetup_Action(); }));
    connect(txtN, &QLineEdit::textChanged, this, platform::guarded([this] { txtN_TextChange(); }));
    connect(cmdGetOtherPrefs, &QPushButton::clicked, this, platform::guarded([this] { cmdGetOtherPrefs_Action(); }));
    connect(cmdSaveAs, &QPushButton::clicked, this, platform::guarded([this] { cmdSaveAs_Action(); }));

    // The controls without a handler only hold their values for storing the format.
    connect(chkDefault, &QCheckBox::toggled, this, [this](bool on) { model.isDefault = on; });
    connect(chkBold1, &QCheckBox::toggled, this, [this](bool on) { model.topicBold = on; });
    connect(chkPage2A, &QCheckBox::toggled, this, [this](bool on) { model.page2a = on; });
    // The two paper buttons share a parent and exclude each other, so turning one on also emits
    // off for the other, and both flags stay in step.
    connect(optPaper1A, &QRadioButton::toggled, this, [this](bool on) { model.letter = on; });
    connect(optPaper1B, &QRadioButton::toggled, this, [this](bool on) { model.legal = on; });
    connect(cboLine, &QComboBox::currentIndexChanged, this, [this](int row) { model.line = row; });
    // k is captured by value because the lambdas run long after the loop has ended.
    for (int k = 0; k <= 3; ++k) {
        connect(ChooseFont(k), &QComboBox::currentIndexChanged, this, [this, k](int row) { model.font.at(k) = row; });
        connect(Choosesize(k), &QComboBox::currentIndexChanged, this, [this, k](int row) { model.size.at(k) = row; });
    }

    MenuBar2::instance().Install(*this);
}

// Copies the whole model into the controls. Signals are blocked around the changes that have a
// handler, so that a refresh does not count as an edit. It is cheap to call after any change,
// since text that is already right is left alone.
void frmSR2_Print::ShowFormat()
{
    const printing::FormatEditor& e = model;
    for (qint32 i = 1; i <= 6; ++i)
        optFormat(i)->setText(e.captions.at(i));
    // A format number outside 1 to 6 has no button, so the current choice then stays as it is.
    if (e.wf >= 1 && e.wf <= 6) {
        const QSignalBlocker block(optFormat(e.wf));
        // The previously chosen button goes off by itself. Its signal is not blocked, but the
        // handler ignores an off.
        optFormat(e.wf)->setChecked(true);
    }
    {
        const QSignalBlocker block(chkDefault);
        chkDefault->setChecked(e.isDefault);
    }
    SetText(txtN, e.name);
    // The comparison uses the shown form because the model holds carriage returns and the text
    // area new lines. Comparing the raw texts would find a difference in each description with a
    // line break, and the text would be reset at every keystroke.
    if (txtC->toPlainText() != Shown(e.description)) {
        const QSignalBlocker block(txtC);
        const int at = txtC->textCursor().position();
        txtC->setPlainText(Shown(e.description));
        if (txtC->hasFocus()) {
            // textCursor() returns a copy, so the moved cursor has to be handed back to take
            // effect. As in SetText, the position is limited to the length of the new text.
            QTextCursor cursor = txtC->textCursor();
            cursor.setPosition(qMin(at, static_cast<int>(txtC->toPlainText().size())));
            txtC->setTextCursor(cursor);
        }
    }
    SetText(txt1left, e.left1);
    SetText(txt1right, e.right1);
    SetText(txt1top, e.top1);
    SetText(txt1bottom, e.bottom1);
    SetText(txt2top, e.top2);
    SetText(txt2bottom, e.bottom2);
    // The left and right margins of page two are labels, not fields: they can only be shown, with
    // whatever values the model holds.
    lbl2left->setText(e.left2);
    lbl2right->setText(e.right2);
    // Only a set flag is applied, because Qt does not let the checked button of an exclusive group
    // be switched off directly. With both flags false, the buttons keep their state. The pairs
    // hold copies of the flags, so a signal from the other button cannot alter them during the
    // loop.
    for (auto [button, on] : {std::pair{optPaper1A, e.letter}, std::pair{optPaper1B, e.legal}}) {
        const QSignalBlocker block(button);
        if (on)
            button->setChecked(true);
    }
    txtpaper->setText(e.paper);
    for (int k = 0; k <= 3; ++k) {
        // A new box has no rows, so the differing count triggers the first fill; later refreshes
        // skip the work. clear() and addItems() both change the current row, hence the block.
        if (ChooseFont(k)->count() != e.fonts.size()) {
            const QSignalBlocker block(ChooseFont(k));
            ChooseFont(k)->clear();
            ChooseFont(k)->addItems(e.fonts);
        }
        // The row can be set only once the list is filled, as an index without a matching row
        // would leave nothing selected.
        SetRow(ChooseFont(k), e.font.at(k));
        SetRow(Choosesize(k), e.size.at(k));
    }
    {
        const QSignalBlocker block(chkBold1);
        chkBold1->setChecked(e.topicBold);
    }
    {
        const QSignalBlocker block(chkPage2A);
        chkPage2A->setChecked(e.page2a);
    }
    SetRow(cboBdr, e.border);
    SetRow(cboLine, e.line);
    // Disabling the frame disables everything in it, whatever the flags of its children. A child's
    // own flag counts only while the frame is enabled.
    fraBorders->setEnabled(e.enabled.fraBorders);
    lblBdr->setEnabled(e.enabled.lblBdr);
    cboBdr->setEnabled(e.enabled.cboBdr);
    lblLine->setEnabled(e.enabled.lblLine);
    cboLine->setEnabled(e.enabled.cboLine);
}

void frmSR2_Print::Event_Open()
{
    // A failed opening is reported and does not leave this method, so the window still shows
    // whatever the model holds at that point.
    try {
        model.Event_Open();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
    ShowFormat();
    // The teacher picks a format first.
    if (wf() >= 1 && wf() <= 6)
        optFormat(wf())->setFocus();
}

// Runs when a format button goes on. The model changes format first; ShowFormat then replaces the
// values of the former format in the controls.
void frmSR2_Print::optFormat_Action(qint32 index)
{
    model.optFormat_Action(index);
    ShowFormat();
}

void frmSR2_Print::cmdSave_Action()
{
    // Saving comes before done(). If it throws, the lines below are skipped and the dialog does
    // not end as accepted.
    model.Save();
    // The opener must see a save, whatever an earlier dialog left in anons.
    if (qormod::anons == QLatin1String("cancel"))
        qormod::anons.clear();
    done(Accepted);
}

// Serves both the cancel button and Escape. The model's Cancel runs before the dialog ends, while
// the model still exists.
void frmSR2_Print::cmdExit_Action()
{
    model.Cancel();
    done(Rejected);
}

void frmSR2_Print::cboBdr_Change()
{
    // The row number is passed on as it stands, counted from 0 in BorderStyles. The refresh
    // afterwards also applies the enabled flags to the line width controls.
    model.SetBorder(cboBdr->currentIndex());
    ShowFormat();
}

bool frmSR2_Print::txtC_KeyDown(const QString& key)
{
    platform::MoveToTextEnds(txtC, key);
    return false;
}

void frmSR2_Print::txtC_TextChange()
{
    // Turns the shown form back into the stored one. Typing "a", Enter, "b" gives "a\nb" and
    // passes "a\rb" to the model; if the model keeps that, Shown() yields "a\nb" again and
    // ShowFormat leaves the text area alone.
    model.SetDescription(txtC->toPlainText().replace(u'\n', u'\r'));
    ShowFormat();
}

// Runs at each change of the text, so the model also receives half-typed and empty values. If the
// model keeps the text as typed, the field is not touched; if it stores another text, ShowFormat
// puts that one in the field. The other margin handlers work the same way.
void frmSR2_Print::txt1left_TextChange()
{
    model.SetLeft1(txt1left->text());
    ShowFormat();
}

void frmSR2_Print::txt1top_TextChange()
{
    model.SetTop1(txt1top->text());
    ShowFormat();
}

void frmSR2_Print::txt1bottom_TextChange()
{
    model.SetBottom1(txt1bottom->text());
    ShowFormat();
}

void frmSR2_Print::txt2top_TextChange()
{
    model.SetTop2(txt2top->text());
    ShowFormat();
}

void frmSR2_Print::txt2bottom_TextChange()
{
    model.SetBottom2(txt2bottom->text());
    ShowFormat();
}

void frmSR2_Print::txt1right_TextChange()
{
    model.SetRight1(txt1right->text());
    ShowFormat();
}

void frmSR2_Print::cmdSetup_Action()
{
    model.PageSetup();
}

// As the refresh covers the whole window, a caption that the model changes along with the name
// appears on its format button while the teacher is still typing.
void frmSR2_Print::txtN_TextChange()
{
    model.SetName(txtN->text());
    ShowFormat();
}

void frmSR2_Print::cmdGetOtherPrefs_Action()
{
    const platform::FolderItem file = platform::GetOpenFolderItem(QStringLiteral("Text Files (*.txt)"),
                                                                  QStringLiteral("Load Other Settings File"),
                                                                  qormod::SettingsFolder());
    // A null item means that no file was chosen; neither the model nor the window changes then.
    if (file.IsNull())
        return;
    // The controls are refreshed only when LoadOther reports success, so after a false result they
    // keep showing what they showed before.
    if (model.LoadOther(file))
        ShowFormat();
}

void frmSR2_Print::cmdSaveAs_Action()
{
    const platform::FolderItem file = platform::GetSaveFolderItem(
        QStringLiteral("Text Files (*.txt)"), QStringLiteral("QorPrefs.txt"), QStringLiteral("Save Settings As"));
    if (file.IsNull())
        return;
    // Unlike cmdSave_Action, this leaves the dialog open, and editing goes on after the refresh.
    model.SaveAs(file);
    ShowFormat();
}

// These accessors look their item up by name at each call and keep no pointer, so the names must
// match those of the menu items exactly.
QAction* frmSR2_Print::EditMenu() const { return FindMenuItem(*this, QStringLiteral("EditMenu")); }
QAction* frmSR2_Print::EditSelectAll() const { return FindMenuItem(*this, QStringLiteral("EditSelectAll")); }
QAction* frmSR2_Print::UntitledMenu0() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu0")); }
QAction* frmSR2_Print::EditClear() const { return FindMenuItem(*this, QStringLiteral("EditClear")); }
QAction* frmSR2_Print::EditPaste() const { return FindMenuItem(*this, QStringLiteral("EditPaste")); }
QAction* frmSR2_Print::EditCopy() const { return FindMenuItem(*this, QStringLiteral("EditCopy")); }
QAction* frmSR2_Print::EditCut() const { return FindMenuItem(*this, QStringLiteral("EditCut")); }
QAction* frmSR2_Print::UntitledMenu1() const { return FindMenuItem(*this, QStringLiteral("UntitledMenu1")); }
QAction* frmSR2_Print::EditUndo() const { return FindMenuItem(*this, QStringLiteral("EditUndo")); }

void frmSR2_Print::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves as "Cancel  All Changes, then Exit" does, once the teacher confirms that
    // the changes go; with nothing changed there is nothing to confirm.
    if (event->key() == Qt::Key_Escape) {
        // Changed() is tested first, so the question is asked only when there is something to
        // lose.
        if (!model.Changed() || qormod::ConfirmExitWithoutSaving(this))
            cmdExit_Action();
        // Escape ends here even when the teacher declines. Passed on to QDialog, it would reject
        // the dialog without the model's Cancel having run.
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSR2_Print::closeEvent(QCloseEvent* event)
{
    // Refuses a close request from the window system, such as a keyboard shortcut for closing
    // windows, since it would bypass both Save and Cancel of the model.
    event->ignore();
}
