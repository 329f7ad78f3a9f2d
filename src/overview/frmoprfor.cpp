/*
 * Edits the fonts, sizes and margins of the printed overview report and shows its paper.
 * Event_Open fills the font boxes and has Get_Settings copy qormod::QorProfile into the window;
 * saving checks the margins, writes the settings back to the profile and closes. Page Setup runs
 * apart from that and saves its own result at once, so Cancel does not undo it. One numbering runs
 * through arrays, boxes and profile fields: fonts 0 top heading, 1 heading text, 2 report text;
 * margins 0 top, 1 bottom, 2 right, 3 left.
 */
#include "overview/frmoprfor.h"
#include "overview/frmoreport.h"
#include "overview/overviewlayout.h"
#include "overview/printformat.h"
#include "platform/colours.h"
#include "platform/designfont.h"
#include "platform/graphics.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "settings/pagesetup.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace {
const QString kOprforTitle = QStringLiteral("Report Overview Printer Settings");
}

frmOPrFor::frmOPrFor()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(kOprforTitle);
    setFixedSize(347, 335);
    const QString helvetica = QStringLiteral("helvetica");
    auto font = [&](int size) { return platform::DesignFont(helvetica, size); };
    auto label = [&](const QString& text, int left, int top, int width, int height, int size, Qt::Alignment align,
                     QWidget* parent) {
        auto* l = new QLabel(text, parent);
        platform::PlaceInWindow(l, this, left, top, width, height);
        l->setFont(font(size));
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };

    PageSizeBox1 = new QGroupBox(QStringLiteral("Page Size"), this);
    PageSizeBox1->setGeometry(36, 250, 273, 41);
    PageSizeBox1->setFont(font(12));
    optPaper1B = new QRadioButton(QStringLiteral("Legal"), PageSizeBox1);
    // PlaceInWindow takes positions in the window even though the group box is the parent: 271
    // falls inside the box, which reaches from 250 to 291.
    platform::PlaceInWindow(optPaper1B, this, 230, 271, 73, 12);
    optPaper1A = new QRadioButton(QStringLiteral("Letter"), PageSizeBox1);
    platform::PlaceInWindow(optPaper1A, this, 151, 271, 74, 12);
    // The user sees only txtPaper; this hidden pair holds the paper that ShowPaper sets and
    // cmdSaveSettings_Action reads.
    for (QRadioButton* r : {optPaper1A, optPaper1B}) {
        r->setFont(font(10));
        r->hide();
        r->setEnabled(false);
    }
    cmdSetup = new QPushButton(QStringLiteral("Page Setup"), PageSizeBox1);
    platform::PlaceInWindow(cmdSetup, this, 77, 268, 75, 18);
    cmdSetup->setFont(font(10));
    txtPaper = label(QStringLiteral("Page size:"), 170, 271, 124, 14, 10, Qt::AlignLeft, PageSizeBox1);
    for (int i : {0, 1, 3, 2}) {
        // Indexed by margin number, not by the order of the loop: row 2 puts the right margin's
        // box at 194, 218, beside lblRM1.
        static const int places[4][4] = {{37, 189, 35, 20}, {37, 218, 35, 20}, {194, 218, 35, 20}, {194, 189, 35, 21}};
        txtMar(i) = new QLineEdit(this);
        txtMar(i)->setGeometry(places[i][0], places[i][1], places[i][2], places[i][3]);
        txtMar(i)->setFont(font(12));
    }
    cmdSaveSettings = new QPushButton(QStringLiteral("Save Printer Settings"), this);
    cmdSaveSettings->setGeometry(23, 303, 161, 20);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(183, 303, 135, 20);
    for (QPushButton* b : {cmdSetup, cmdSaveSettings, cmdCancel}) {
        // Tab reaches it; a click leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
    }
    cmdSaveSettings->setFont(font(12));
    cmdCancel->setFont(font(12));
    Label1 = label(QStringLiteral("Report Overview Printer Settings"), 6, 25, 335, 23, 18, Qt::AlignHCenter, this);
    lblLM1 = label(QStringLiteral("Left Margin"), 234, 192, 94, 16, 12, Qt::AlignLeft, this);
    lblRM1 = label(QStringLiteral("Right Margin"), 233, 222, 89, 16, 12, Qt::AlignLeft, this);
    lblBM1 = label(QStringLiteral("Bottom Margin"), 77, 222, 108, 16, 12, Qt::AlignLeft, this);
    lblTM1 = label(QStringLiteral("Top Margin (cm)"), 77, 190, 108, 21, 12, Qt::AlignLeft, this);
    lblName = label(QStringLiteral("Report Text"), 42, 162, 90, 14, 12, Qt::AlignRight, this);
    Label4 = label(QStringLiteral("Heading - Text"), 31, 136, 101, 16, 12, Qt::AlignRight, this);
    lblHdrTop = label(QStringLiteral("Heading - Top"), 31, 114, 101, 14, 12, Qt::AlignRight, this);
    static const int rowTop[3] = {111, 134, 158};
    for (int i = 0; i <= 2; ++i) {
        Choosesize(i) = new QComboBox(this);
        Choosesize(i)->setGeometry(252, rowTop[i], 45, 21);
        Choosesize(i)->setFont(font(9));
        for (int size : overview::SizeRows)
            Choosesize(i)->addItem(QString::number(size));
        Choosesize(i)->setCurrentIndex(0);
    }
    for (int i : {1, 0, 2}) {
        Choosefont(i) = new QComboBox(this);
        Choosefont(i)->setGeometry(137, rowTop[i], 104, 21);
        Choosefont(i)->setFont(font(10));
    }
    // A screen reader names each margin and font box by the label beside it.
    lblTM1->setBuddy(txtMar(0));
    lblBM1->setBuddy(txtMar(1));
    lblLM1->setBuddy(txtMar(3));
    lblRM1->setBuddy(txtMar(2));
    lblHdrTop->setBuddy(Choosefont(0));
    Label4->setBuddy(Choosefont(1));
    lblName->setBuddy(Choosefont(2));
    // The size boxes have no label of their own: each is named by its row's.
    const std::array<QLabel*, 3> rowLabels{lblHdrTop, Label4, lblName};
    for (int i = 0; i <= 2; ++i)
        platform::NameByHiddenLabel(Choosesize(i), rowLabels[i]->text() + QStringLiteral(" size"));
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    Text1 = label(QStringLiteral("NOTE: Quorlane is unable to find some of  the  fonts in the Qor.ini file and has "
                                 "reverted to default fonts."),
                  30, 65, 286, 39, 10, Qt::AlignLeft, this);
    Text1->setWordWrap(true);
    Text1->setStyleSheet(platform::LegibleColourStyle(QColor(173, 22, 30), Text1->palette().color(QPalette::Window)));
    Text1->hide();
    // Each call links one pair, so the chain holds only while every call starts from the widget
    // the one before ended on. Tab runs through the margins, then the sizes, then the fonts.
    setTabOrder(txtMar(0), txtMar(1));
    setTabOrder(txtMar(1), txtMar(3));
    setTabOrder(txtMar(3), txtMar(2));
    setTabOrder(txtMar(2), Choosesize(0));
    setTabOrder(Choosesize(0), Choosesize(1));
    setTabOrder(Choosesize(1), Choosesize(2));
    setTabOrder(Choosesize(2), Choosefont(1));
    setTabOrder(Choosefont(1), Choosefont(0));
    setTabOrder(Choosefont(0), Choosefont(2));

    using platform::guarded;
    connect(cmdSetup, &QPushButton::clicked, this, guarded([this] { cmdSetup_Action(); }));
    // Connected before Get_Settings fills the boxes, so loaded margins pass through the cap as
    // well as typed ones.
    for (int i = 0; i <= 3; ++i)
        connect(txtMar(i), &QLineEdit::textChanged, this, guarded([this, i] { txtMar_TextChange(i); }));
    connect(cmdSaveSettings, &QPushButton::clicked, this, guarded([this] { cmdSaveSettings_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
}

void frmOPrFor::Event_Open()
{
    QProgressBar* progress = frmOReport::exists() ? frmOReport::instance()->ProgressBar1 : nullptr;
    const QStringList fonts = platform::FontNames();
    for (int i = 0; i <= 2; ++i) {
        if (progress)
            progress->setValue(progress->value() + 1);
        Choosefont(i)->addItems(fonts);
    }
    // Needs the font rows already in place: with empty boxes each saved font would count as
    // missing.
    Get_Settings();
    if (progress) {
        progress->setValue(progress->value() + 1);
        progress->hide();
        progress->setValue(0);
    }
}

void frmOPrFor::ShowPaper(bool isLetter)
{
    letter = isLetter;
    optPaper1A->setChecked(isLetter);
    // Radio buttons sharing a parent are exclusive, and the checked one cannot be unchecked
    // directly. Going from Letter to Legal, the line above therefore does nothing, and checking
    // optPaper1B is what clears optPaper1A.
    optPaper1B->setChecked(!isLetter);
    txtPaper->setText(isLetter ? QStringLiteral("Page size: Letter") : QStringLiteral("Page size: Legal"));
}

void frmOPrFor::Get_Settings()
{
    try {
        const auto& p = *qormod::QorProfile;
        fnt[0] = p.FontName0;
        fnt[1] = p.FontName1;
        fnt[2] = p.FontName2;
        sze[0] = p.FontSize0;
        sze[1] = p.FontSize1;
        sze[2] = p.FontSize2;
        const double margins[4] = {p.Margins0, p.Margins1, p.Margins2, p.Margins3};
        for (int i = 0; i <= 3; ++i)
            txtMar(i)->setText(overview::MarginText(margins[i]));
        ShowPaper(platform::SameText(p.Paper, QStringLiteral("Letter")));
        Text1->hide();
        for (int i = 0; i <= 2; ++i) {
            // Row 0 is the fallback when the saved font is not found. The match is exact, so a
            // saved "arial" does not find "Arial". One miss among the three brings up the notice,
            // and saving without another choice then stores row 0's font in place of the missing
            // one.
            Choosefont(i)->setCurrentIndex(0);
            const int row = Choosefont(i)->findText(fnt[i], Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (row < 0)
                Text1->show();
            else
                Choosefont(i)->setCurrentIndex(row);
            Choosesize(i)->setCurrentIndex(overview::SizeRow(i, sze[i]));
        }
    } catch (const std::exception& e) {
        qormod::ShowError(kOprforTitle + QStringLiteral(": Get_Settings"), e);
    }
}

void frmOPrFor::txtMar_TextChange(int index)
{
    const QString capped = overview::CappedMargin(txtMar(index)->text());
    // setText signals textChanged and brings control back here. The comparison ends that: once the
    // text equals its capped form, nothing is set again. It also leaves the cursor alone while the
    // user types within the cap.
    if (capped != txtMar(index)->text())
        txtMar(index)->setText(capped);
}

void frmOPrFor::cmdSetup_Action()
{
    // A set-up is kept only once its paper is one the overviews print on.
    QPageLayout layout = *qormod::OVpagesetup;
    // The dialog works on a copy, so giving up at either return leaves the kept set-up and the
    // profile unchanged.
    for (;;) {
        if (!platform::PageSetupDialog(layout))
            return;
        if (overview::PaperOf(layout) != overview::Paper::Unsupported)
            break;
        if (!qormod::RetryUnsupportedPaper(this))
            return;
        // Starts the next round from the kept set-up, dropping all changes of the refused one, not
        // just its paper.
        layout = *qormod::OVpagesetup;
    }
    *qormod::OVpagesetup = layout;
    auto& p = *qormod::QorProfile;
    // Line breaks become ^, so two lines A and B are stored as A^B on one line; reading the set-up
    // has to turn them back.
    p.OVsetupstring = qormod::PageSetupString(layout).replace(QLatin1Char('\n'), QLatin1Char('^'));
    const overview::SetupMargins m = overview::MarginsOf(layout);
    // This order has to match the numbering of the margin boxes. The values go only into the boxes
    // and wait for Save, while the set-up string and the paper are saved below.
    const double points[4] = {m.top, m.bottom, m.right, m.left};
    for (int i = 0; i <= 3; ++i)
        txtMar(i)->setText(overview::SetupMarginText(points[i]));
    // The loop let no unsupported paper through, so what is not Letter here is taken as Legal.
    const bool isLetter = overview::PaperOf(layout) == overview::Paper::Letter;
    ShowPaper(isLetter);
    p.Paper = isLetter ? QStringLiteral("Letter") : QStringLiteral("Legal");
    qormod::QoriniSaveItems();
}

void frmOPrFor::cmdSaveSettings_Action()
{
    try {
        // All four margins are read and checked before the profile is touched, so a refusal leaves
        // the saved settings as they were and the window open for correction.
        double margins[4];
        for (int i = 0; i <= 3; ++i)
            margins[i] = overview::MarginValue(txtMar(i)->text());
        const QPageLayout& layout = *qormod::OVpagesetup;
        // The whole sheet in points, margins not taken off: upright Letter, 8.5 by 11 inches at 72
        // points an inch, gives 612 by 792. Landscape swaps the two.
        const QSizeF paper = layout.fullRect(QPageLayout::Point).size();
        const QString problem = overview::MarginsProblem(margins, qRound(paper.width()), qRound(paper.height()));
        if (!problem.isEmpty()) {
            platform::MsgBox(problem);
            return;
        }
        auto& p = *qormod::QorProfile;
        p.FontName0 = Choosefont(0)->currentText();
        p.FontSize0 = Choosesize(0)->currentText().toInt();
        p.FontName1 = Choosefont(1)->currentText();
        p.FontSize1 = Choosesize(1)->currentText().toInt();
        p.FontName2 = Choosefont(2)->currentText();
        p.FontSize2 = Choosesize(2)->currentText().toInt();
        p.Margins0 = margins[0];
        p.Margins1 = margins[1];
        p.Margins2 = margins[2];
        p.Margins3 = margins[3];
        // Not a choice made here: the hidden button still holds what ShowPaper last set, from the
        // profile or from Page Setup.
        letter = optPaper1A->isChecked();
        p.Paper = letter ? QStringLiteral("Letter") : QStringLiteral("Legal");
        qormod::QoriniSaveItems();
        close();
    } catch (const std::exception& e) {
        qormod::ShowError(kOprforTitle + QStringLiteral(": cmdSaveSettings"), e);
    }
}

void frmOPrFor::cmdCancel_Action() { close(); }

bool frmOPrFor::Event_KeyDown(const QString& key)
{
    // Escape, character 27, leaves the way Cancel does, dropping unsaved entries.
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}
