/*
 * Lets the teacher choose a report logo, its placement and its height, working directly on the
 * shared settings profile. Event_Open copies the three current values aside before anything can
 * change them. Get Graphic and No Graphic change the path in the profile at once, while placement
 * and height stay in their drop-down boxes until Save Settings. Cancel must therefore write all
 * three copies back, and Save Settings has only the two box values left to store before it saves.
 */
#include "printing/frmgraphicsettings.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/ui.h"
#include "printing/graphicsettings.h"
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::Helvetica;

// Display text only; what means "no graphic" in the profile is an empty path.
const QString kNoGraphic = QStringLiteral("No graphic loaded.");

} // namespace

frmGraphicSettings::frmGraphicSettings()
{
    // Qt deletes the dialog once it closes, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Replaces the whole set of flags. CustomizeWindowHint turns the default title bar buttons
    // off, so only the hints named here appear and there is no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Quorlane - Graphic Settings"));
    setFixedSize(500, 275);
    setFont(Helvetica(12));
    // Keys no control takes stop here: Return presses the framed button alone, no default one.
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);

    auto place = [](QWidget* w, int left, int top, int width, int height, int size) {
        w->setGeometry(left, top, width, height);
        w->setFont(Helvetica(size));
    };
    // Captures by reference, which holds because it is called only inside this constructor.
    // Auto-default is off so that Return elsewhere in the dialog does not press one of these
    // buttons.
    auto bevel = [&](const QString& caption, int left, int top, int width) {
        auto* b = new QPushButton(caption, this);
        place(b, left, top, width, 23, 12);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    lblGraphic = new QLabel(this);
    place(lblGraphic, 28, 15, 439, 45, 14);
    lblGraphic->setWordWrap(true);
    lblGraphic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtLocation = new QLineEdit(this);
    place(txtLocation, 28, 69, 440, 23, 12);
    cmdLocate = bevel(QStringLiteral("Get Graphic"), 28, 131, 158);
    cmdNoGraphic = bevel(QStringLiteral("No Graphic"), 28, 153, 158);
    Label1 = new QLabel(QStringLiteral("Placement:"), this);
    place(Label1, 270, 131, 90, 15, 12);
    cboJust = new QComboBox(this);
    cboJust->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Centre")});
    place(cboJust, 268, 147, 92, 24, 12);
    Label2 = new QLabel(QStringLiteral("Height (cm):"), this);
    place(Label2, 370, 131, 68, 15, 12);
    cboHeight = new QComboBox(this);
    // The entries must stay plain whole numbers: Event_Open finds the stored height by its digits,
    // and saving turns the chosen text back into a number.
    cboHeight->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    place(cboHeight, 372, 147, 56, 24, 12);
    cmdOK = bevel(QStringLiteral("Save Settings"), 28, 226, 256);
    cmdCancel = bevel(QStringLiteral("Cancel"), 324, 226, 143);
    // Tab in reading order: the file and its buttons, then the place and the height beside them.
    platform::TabOrder({txtLocation, cmdLocate, cmdNoGraphic, cboJust, cboHeight, cmdOK, cmdCancel});

    using platform::guarded;
    txtLocation->setAccessibleName(QStringLiteral("Graphic file"));
    Label1->setBuddy(cboJust);
    Label2->setBuddy(cboHeight);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    connect(cmdLocate, &QPushButton::clicked, this, guarded([this] { cmdLocate_Action(); }));
    connect(cmdNoGraphic, &QPushButton::clicked, this, guarded([this] { cmdNoGraphic_Action(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
}

void frmGraphicSettings::Event_Open()
{
    try {
        lblGraphic->setText(QStringLiteral("A graphic may be included in the heading area on the first page of the "
                                           "report. Choose the placement and height of the graphic."));
        profile& p = *qormod::QorProfile;
        // The copies are taken before the controls are filled and before any button can write to
        // the profile; taken later, they could hold edits that Cancel is meant to undo.
        oldGraphicJust = p.GraphicJust;
        oldGraphicHeight = p.GraphicHeight;
        oldGraphicPath = p.GraphicPath;
        txtLocation->setText(p.GraphicPath.isEmpty() ? kNoGraphic
                                                     : QStringLiteral("Graphic Location > ") + p.GraphicPath);
        // MatchFixedString ignores case, so a stored "centre" finds "Centre" at index 2. Text that
        // matches nothing gives -1, which qMax turns into 0, "Left".
        const int just = cboJust->findText(p.GraphicJust, Qt::MatchFixedString);
        cboJust->setCurrentIndex(qMax(just, 0));
        // A stored height of 4 finds "4" at index 2; a height of 7 is not in the list, gives -1
        // and falls back to index 0, "2".
        const int height = cboHeight->findText(QString::number(p.GraphicHeight), Qt::MatchExactly);
        cboHeight->setCurrentIndex(qMax(height, 0));
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": open"), e);
    }
}

// The new path goes into the profile at once, before Save Settings; only Cancel takes it back.
void frmGraphicSettings::cmdLocate_Action()
{
    try {
        profile& p = *qormod::QorProfile;
        const platform::FolderItem chosen = platform::GetOpenFolderItem(
            QString(), QStringLiteral("Select a Text file"),
            platform::FolderItem(printing::GraphicStartFolder(p.GraphicPath)));
        // A null item means no file was chosen, and the path then stays as it was.
        if (!chosen.IsNull())
            p.GraphicPath = chosen.AbsolutePath();
        txtLocation->setText(QStringLiteral("Graphic location > ") + p.GraphicPath);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdLocate"), e);
    }
}

// Clears only the path; placement and height keep their values for a later graphic.
void frmGraphicSettings::cmdNoGraphic_Action()
{
    txtLocation->setText(kNoGraphic);
    qormod::QorProfile->GraphicPath.clear();
}

void frmGraphicSettings::cmdOK_Action()
{
    // The path needs no copying here, as the two graphic buttons have already put it in the
    // profile. Both box values must be stored before the saves below, which would otherwise write
    // the old ones.
    profile& p = *qormod::QorProfile;
    p.GraphicJust = cboJust->currentText();
    p.GraphicHeight = printing::GraphicHeightOf(cboHeight->currentText());
    qormod::SavePrefs();
    // The logo settings live in Qor.ini: written now, so a later quit without saving keeps them.
    qormod::QoriniSaveItems();
    done(Accepted);
}

// Puts back all three values, even those that were not changed, so it need not know what was
// edited.
void frmGraphicSettings::cmdCancel_Action()
{
    profile& p = *qormod::QorProfile;
    p.GraphicJust = oldGraphicJust;
    p.GraphicHeight = oldGraphicHeight;
    p.GraphicPath = oldGraphicPath;
    // Set before done, so the opener finds it as soon as the dialog has ended.
    qormod::anons = QStringLiteral("cancel");
    done(Rejected);
}

bool frmGraphicSettings::Event_KeyDown(const QString& key)
{
    // 27 is the character code of Escape. It takes the button's own route, because merely closing
    // the dialog would leave a changed path in the profile.
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}
