/*
 * Lets the user pick the font and size for class lists and keeps the choice in the shared profile.
 * The constructor fills only the size box; Event_Open adds the font names and selects the stored
 * pair, and a change in either box redraws the sample. Done and Escape both end in cmddone_Action,
 * which stores before it closes, and a flag limits the write to once per window. Callers of Choose
 * read the result from the profile.
 */
#include "printing/classlist/frmlistfont.h"
#include "platform/designfont.h"
#include "platform/graphics.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "printing/classlist/classlists.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

using platform::DesignFont;

void frmListFont::Choose()
{
    frmListFont* picker = instance();
    platform::ShowModal(*picker);
    // deleteLater only queues the deletion, so the picker exists until the event loop runs again;
    // forget is called first, while the pointer is still valid.
    picker->forget(picker);
    picker->deleteLater();
}

frmListFont::frmListFont()
{
    setWindowTitle(QStringLiteral("Select Report Font"));
    setFixedSize(360, 180);
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    const QFont helvetica = DesignFont(QStringLiteral("Helvetica"), 12);
    Choosefont = new QComboBox(this);
    Choosefont->setGeometry(48, 125, 166, 20);
    choosesize = new QComboBox(this);
    choosesize->setGeometry(230, 125, 53, 20);
    choosesize->addItems({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                          QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18")});
    lblfont = new QLabel(QStringLiteral("Select Font:"), this);
    lblfont->setGeometry(51, 109, 136, 16);
    lblsize = new QLabel(QStringLiteral("Size:"), this);
    lblfont->setBuddy(Choosefont);
    lblsize->setBuddy(choosesize);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    lblsize->setGeometry(230, 109, 40, 16);
    cmddone = new QPushButton(QStringLiteral("Done"), this);
    cmddone->setGeometry(108, 151, 141, 22);
    // QDialog makes its push buttons auto-default, which would let Enter in a box press Done and
    // close the picker.
    cmddone->setAutoDefault(false);
    cmddone->setFocusPolicy(Qt::TabFocus);
    for (QWidget* c : std::initializer_list<QWidget*>{Choosefont, choosesize, lblfont, lblsize, cmddone})
        c->setFont(helvetica);
    StaticText1 = new QLabel(QStringLiteral("Select a font and size for the Class List"), this);
    StaticText1->setGeometry(21, 6, 317, 24);
    StaticText1->setFont(DesignFont(QStringLiteral("Helvetica"), 18));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setWordWrap(true);
    lblDisplayFont = new QLabel(QStringLiteral("ABC..abc...123"), this);
    lblDisplayFont->setGeometry(9, 38, 340, 64);
    lblDisplayFont->setFont(DesignFont(QStringLiteral("Arial"), 11));
    lblDisplayFont->setAlignment(Qt::AlignCenter);
    // Connected last: adding the sizes above already changes the box's index, and the handler
    // needs the sample label to exist.
    connect(Choosefont, &QComboBox::currentIndexChanged, this, platform::guarded([this] { Choosefont_Change(); }));
    connect(choosesize, &QComboBox::currentIndexChanged, this, platform::guarded([this] { choosesize_Change(); }));
    connect(cmddone, &QPushButton::clicked, this, platform::guarded([this] { cmddone_Action(); }));
    platform::OnKeyDown(this, [this](const QString& key) { return Event_KeyDown(key); });
}

void frmListFont::Event_Open()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(x(), screen->availableGeometry().top() + 150);
    platform::WaitCursor wait;
    try {
        QStringList names = platform::FontNames();
        std::stable_sort(names.begin(), names.end(), classlist::TextLess);
        Choosefont->addItems(names);
        Choosefont->setCurrentIndex(0);
        // Index 3 is size 12, the fallback when the stored size is not among the seven.
        choosesize->setCurrentIndex(3);
        for (int i = 0; i < names.size(); ++i)
            if (platform::SameText(names.at(i), qormod::QorProfile->FontNameDef)) {
                Choosefont->setCurrentIndex(i);
                break;
            }
        // findText looks for the exact text: a stored 14 gives index 4, while a stored 13 gives -1
        // and leaves 12 selected.
        const int size = choosesize->findText(QString::number(qormod::QorProfile->FontSizeDef));
        if (size >= 0)
            choosesize->setCurrentIndex(size);
        // setCurrentIndex emits nothing when the index is already current, so the sample is drawn
        // once more from the final pair.
        Choosefont_Change();
    } catch (const std::exception&) {
        platform::MsgBox(QStringLiteral("There is a problem accessing system fonts ... Exiting"));
    }
}

void frmListFont::Choosefont_Change()
{
    lblDisplayFont->setFont(
        DesignFont(platform::Graphics::MapFamily(Choosefont->currentText()),
                   static_cast<int>(platform::Val(choosesize->currentText()))));
}

void frmListFont::choosesize_Change() { Choosefont_Change(); }

void frmListFont::Store()
{
    // Escape can arrive both through the key handler and through reject(), so a second pass must
    // not write the profile again.
    if (stored)
        return;
    stored = true;
    // Without a font list the earlier font stays.
    if (Choosefont->count() > 0)
        qormod::QorProfile->FontNameDef = Choosefont->currentText();
    qormod::QorProfile->FontSizeDef = static_cast<qint32>(platform::Val(choosesize->currentText()));
}

void frmListFont::cmddone_Action()
{
    Store();
    done(QDialog::Accepted);
}

bool frmListFont::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape.
    if (key == QString(QChar(27)))
        cmddone_Action();
    return false;
}

// Escape leaves the picker as Done does.
void frmListFont::reject() { cmddone_Action(); }
