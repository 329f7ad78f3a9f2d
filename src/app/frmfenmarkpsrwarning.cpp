/*
 * Shows a notice and, when its box is ticked, leaves a small file on disk as the sign that it need
 * not come again. The constructor lays out the window, makes the controls and then fills in the
 * text, which needs the text box to exist. The Continue button and the Escape key both go through
 * CloseNotice, so the tick counts whichever the teacher uses; done() then lets go of the single
 * instance.
 */
#include "app/frmfenmarkpsrwarning.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>

QString frmFenmarkPSRWarning::MarkerLine()
{
    return QStringLiteral("This is a marker file to suppress the Fenmark PSR message (version 4.9.6)");
}

frmFenmarkPSRWarning::frmFenmarkPSRWarning()
{
    Layout();
    CreateControls();
    Event_Open();
    // Only Escape closes the notice; Return and Enter do not.
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);
}

void frmFenmarkPSRWarning::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(450, 266);
    setWindowTitle(QStringLiteral("Quorlane - Important Note"));
}

void frmFenmarkPSRWarning::CreateControls()
{
    _CreateControls0();
}

void frmFenmarkPSRWarning::_CreateControls0()
{
    lblWarn = new QLabel(QStringLiteral("Important Notice: Quorlane 4  v4.9.6"), this);
    lblWarn->setGeometry(9, 14, 432, 20);
    lblWarn->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 14));
    lblWarn->setAlignment(Qt::AlignCenter);

    txt1 = new QTextEdit(this);
    txt1->setGeometry(9, 54, 432, 132);
    txt1->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    txt1->setReadOnly(true);
    // A screen reader names the notice's text by its title.
    lblWarn->setBuddy(txt1);
    txt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Base is the background of a text box. The text colour is set along with it, so a desktop
    // theme with light text cannot make the notice unreadable on the grey.
    QPalette colours = txt1->palette();
    colours.setColor(QPalette::Base, QColor(204, 204, 204));
    colours.setColor(QPalette::Text, Qt::black);
    txt1->setPalette(colours);

    chkHide = new QCheckBox(QStringLiteral("Do not show this message again"), this);
    chkHide->setGeometry(10, 196, 243, 20);
    chkHide->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 11));

    cmdContinue = new QPushButton(QStringLiteral("Continue"), this);
    cmdContinue->setGeometry(177, 234, 96, 20);
    cmdContinue->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    cmdContinue->setAutoDefault(false);
    cmdContinue->setDefault(false);

    // Tab starts at Continue and then goes to the text and the check box, not from top to bottom
    // as they lie in the window.
    setTabOrder(cmdContinue, txt1);
    setTabOrder(txt1, chkHide);

    connect(cmdContinue, &QPushButton::clicked, this, platform::guarded([this] { cmdContinue_Action(); }));
}

void frmFenmarkPSRWarning::Event_Open()
{
    txt1->setPlainText(QStringLiteral("Note: Version 4.9.6 contains changes in the way primary Performance Comments are "
                                      "recorded.  Performance comments selected with a previous version may be "
                                      "incorrect.\n\nIt is recommended that these be checked now."));
}

void frmFenmarkPSRWarning::cmdContinue_Action()
{
    CloseNotice();
}

// Escape is handled here and not left to reject(), which would close the notice without looking at
// the check box.
bool frmFenmarkPSRWarning::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        CloseNotice();
    return false;
}

// Writes the marker if it is wanted, then closes. A marker already there is left as it is. A
// failed write is told to the teacher and the notice still closes; only an IOException is caught,
// so any other exception leaves before accept() and the notice stays open.
void frmFenmarkPSRWarning::CloseNotice()
{
    if (chkHide->isChecked()) {
        const platform::FolderItem marker = qormod::WritableProgramFolder().Child(QStringLiteral("PSRwarning.txt"));
        if (!marker.Exists()) {
            try {
                auto out = platform::TextOutputStream::Create(marker);
                out->WriteLine(MarkerLine());
                out->Close();
            } catch (const platform::IOException&) {
                // Without the marker the notice simply comes again next time.
                platform::MsgBox(QStringLiteral("Quorlane could not save your choice, so this notice will be shown again."));
            }
        }
    }
    accept();
}

void frmFenmarkPSRWarning::done(int result)
{
    // Must precede the base call: WA_DeleteOnClose has the dialog deleted once that closes it, and
    // the next request needs a new one.
    forget(this);
    QDialog::done(result);
}
