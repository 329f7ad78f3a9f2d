/*
 * Lets the teacher pick a font family and size, with a sample that follows both boxes. Choose runs
 * the dialog modally and returns a flag, while the font itself travels through
 * qormod::TempReportFont and TempReportFontSize, which Event_Open reads and Done writes. A ticked
 * box makes Done also store the choice as the custom report default and save it. Every way out
 * passes through Finish, which sets the flag before the dialog ends.
 */
#include "printing/frmreportfont.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

using platform::DesignFont;

namespace {
using platform::Helvetica;
} // namespace

bool frmReportFont::Choose()
{
    frmReportFont* picker = instance();
    platform::ShowModal(*picker);
    // Copied out while the picker is still in use, before it is forgotten and its deletion queued.
    const bool result = picker->chosen;
    picker->forget(picker);
    picker->deleteLater();
    return result;
}

frmReportFont::frmReportFont()
{
    setWindowTitle(QStringLiteral("Select Report Font"));
    setFixedSize(351, 201);
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowContextHelpButtonHint);
    StaticText1 = new QLabel(QStringLiteral("Select a font and size\nfor the custom report format"), this);
    StaticText1->setGeometry(29, 1, 301, 42);
    StaticText1->setFont(Helvetica(18));
    StaticText1->setAlignment(Qt::AlignCenter);
    lblDisplayFont = new QLabel(QStringLiteral("ABC..abc...123"), this);
    lblDisplayFont->setGeometry(5, 41, 340, 64);
    lblDisplayFont->setFont(DesignFont(QStringLiteral("Arial"), 11));
    lblDisplayFont->setAlignment(Qt::AlignCenter);
    lblfont = new QLabel(QStringLiteral("Select Font:"), this);
    lblfont->setGeometry(39, 106, 136, 16);
    lblsize = new QLabel(QStringLiteral("Size:"), this);
    lblsize->setGeometry(230, 106, 40, 16);
    Choosefont = new QComboBox(this);
    Choosefont->setGeometry(37, 122, 177, 22);
    choosesize = new QComboBox(this);
    lblfont->setBuddy(Choosefont);
    lblsize->setBuddy(choosesize);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    choosesize->setGeometry(230, 122, 53, 22);
    // Event_Open relies on this order: index 3 is "12", the size used when the report's own is not
    // in the list.
    choosesize->addItems({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                          QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("24")});
    chkDefault = new QCheckBox(QStringLiteral("Set as default font"), this);
    chkDefault->setGeometry(37, 150, 177, 16);
    // Ticked from the start, so Done changes the default too unless the teacher unticks it.
    chkDefault->setChecked(true);
    cmddone = new QPushButton(QStringLiteral("Done"), this);
    cmddone->setGeometry(108, 173, 141, 20);
    cmddone->setAutoDefault(false);
    cmddone->setFocusPolicy(Qt::TabFocus);
    // The heading and the sample are left out because they have fonts of their own.
    for (QWidget* c : std::initializer_list<QWidget*>{lblfont, lblsize, Choosefont, choosesize, chkDefault, cmddone})
        c->setFont(Helvetica(12));
    connect(Choosefont, &QComboBox::currentIndexChanged, this, platform::guarded([this] { Choosefont_Change(); }));
    connect(choosesize, &QComboBox::currentIndexChanged, this, platform::guarded([this] { Choosefont_Change(); }));
    connect(cmddone, &QPushButton::clicked, this, platform::guarded([this] { cmddone_Action(); }));
    platform::OnKeyDown(this, [this](const QString& key) { return Event_KeyDown(key); });
}

void frmReportFont::Event_Open()
{
    platform::WaitCursor wait;
    QStringList names = QFontDatabase::families();
    // Sorted before the box is filled, so a position in names is also an index in the box; the
    // search below depends on it.
    names.sort();
    Choosefont->addItems(names);
    Choosefont->setCurrentIndex(0);
    choosesize->setCurrentIndex(3);
    // The picker opens on the font of the report being printed.
    const int font = names.indexOf(qormod::TempReportFont);
    if (font >= 0)
        Choosefont->setCurrentIndex(font);
    // The size is compared as text: "14" is found at index 4, while "13" gives -1 and leaves 12
    // selected.
    const int size = choosesize->findText(qormod::TempReportFontSize);
    if (size >= 0)
        choosesize->setCurrentIndex(size);
    // Qt sends no change signal when an index is set to the value it already has, so the sample is
    // set once here from the final pair.
    Choosefont_Change();
}

void frmReportFont::Choosefont_Change()
{
    lblDisplayFont->setFont(DesignFont(Choosefont->currentText(), static_cast<int>(platform::Val(choosesize->currentText()))));
}

// The default is written only when the box is ticked, and both its values are set before the save.
// The report's own font is set either way, before Finish, so that it is in place when Choose
// returns true.
void frmReportFont::cmddone_Action()
{
    if (chkDefault->isChecked()) {
        qormod::CustomReportFont = Choosefont->currentText();
        qormod::CustomReportFontSize = choosesize->currentText();
        qormod::QoriniSaveItems();
    }
    qormod::TempReportFont = Choosefont->currentText();
    qormod::TempReportFontSize = choosesize->currentText();
    Finish(true);
}

void frmReportFont::Finish(bool choice)
{
    // Must come before done, which ends the modal loop after which Choose reads the flag.
    chosen = choice;
    done(choice ? QDialog::Accepted : QDialog::Rejected);
}

// Returns false even for Escape, so QDialog may go on to call reject as well; that leads to the
// same Finish(false) and leaves the flag false.
bool frmReportFont::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        Finish(false);
    return false;
}

// Keeps the flag and the dialog code in step when QDialog itself asks to close.
void frmReportFont::reject() { Finish(false); }
