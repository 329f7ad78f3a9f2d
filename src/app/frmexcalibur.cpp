/*
 * Builds a small dialog of fixed text with two buttons, one that closes it and one that opens the
 * maker's page and leaves it open. The constructor runs Layout, CreateControls and Event_Open in
 * that order, since Event_Open writes into the label that CreateControls makes. OK and Escape take
 * different paths, accept() and reject(), which meet again in done().
 */
#include "app/frmexcalibur.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "platform/guarded.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QPushButton>
#include <QStringList>

frmExcalibur::frmExcalibur()
{
    Layout();
    CreateControls();
    Event_Open();
}

void frmExcalibur::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // With CustomizeWindowHint only the parts asked for are shown: a title bar, but no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(500, 275);
    setMinimumSize(64, 64);
    setWindowTitle(QString());
}

void frmExcalibur::CreateControls()
{
    _CreateControls0();
}

void frmExcalibur::_CreateControls0()
{
    Statictext1 = new QLabel(this);
    Statictext1->setGeometry(23, 18, 453, 205);
    Statictext1->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    Statictext1->setWordWrap(true);
    Statictext1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    CMDOK = new QPushButton(QStringLiteral("OK"), this);
    CMDOK->setGeometry(345, 235, 75, 24);
    cmdCRV = new QPushButton(QStringLiteral("Visit ") + app::MakerHost(), this);
    cmdCRV->setGeometry(62, 235, 174, 24);
    for (QPushButton* button : {CMDOK, cmdCRV}) {
        button->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
        // A push button in a QDialog is auto-default from the start, and Return would press it.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(CMDOK, cmdCRV);
    // Only Escape means anything here; Return and Enter do nothing.
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);

    connect(CMDOK, &QPushButton::clicked, this, platform::guarded([this] { CMDOK_Action(); }));
    connect(cmdCRV, &QPushButton::clicked, this, platform::guarded([this] { cmdCRV_Action(); }));
}

void frmExcalibur::Event_Open()
{
    setWindowTitle(QStringLiteral("Quorlane 4"));
    const QStringList lines = {
        QStringLiteral("Quorlane 4 report card software, by Quorlane Learning Systems"),
        QStringLiteral("1200 Schoolhouse Road, Riverton"),
        QStringLiteral("Version ") + qormod::version + QStringLiteral(" for Linux, ") + qormod::Qordate,
        QString(),
        QStringLiteral("Check for upgrades at ") + app::MakerHost(),
        QString(),
        QStringLiteral("Many thanks to the classroom teachers who tried out each version, reported what got in "
                       "their way and suggested the comment bases, report layouts and grade tools that make "
                       "report card season shorter."),
    };
    // The empty entries become blank lines between the paragraphs; the long last entry relies on
    // the label's word wrap.
    Statictext1->setText(lines.join(QLatin1Char('\n')));
}

void frmExcalibur::CMDOK_Action()
{
    accept();
}

void frmExcalibur::cmdCRV_Action()
{
    app::OpenMakersPage(QStringLiteral("/"));
}

// 27 is the Escape character. The result is false for every key, Escape included.
bool frmExcalibur::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        reject();
    return false;
}

// Both accept() and reject() end here, so one override covers each way out. forget comes before
// the base call, which closes the dialog and, through WA_DeleteOnClose, has it deleted: no later
// caller may be handed that instance.
void frmExcalibur::done(int result)
{
    forget(this);
    QDialog::done(result);
}
