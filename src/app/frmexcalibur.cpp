#include "app/frmexcalibur.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "platform/guarded.h"
#include "shared/qormod.h"
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

QPointer<frmExcalibur> frmExcalibur::current;

frmExcalibur* frmExcalibur::instance()
{
    if (!current)
        current = new frmExcalibur;
    return current;
}

frmExcalibur::frmExcalibur()
{
    Layout();
    CreateControls();
    Event_Open();
}

void frmExcalibur::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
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
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(CMDOK, cmdCRV);

    connect(CMDOK, &QPushButton::clicked, this, platform::guarded([this] { CMDOK_Action(); }));
    connect(cmdCRV, &QPushButton::clicked, this, platform::guarded([this] { cmdCRV_Action(); }));
}

void frmExcalibur::Event_Open()
{
    setWindowTitle(QStringLiteral("Quorlane 4"));
    const QStringList lines = {
        QStringLiteral("Quorlane 4 report card software, by Quorlane Learning Systems"),
        QStringLiteral("1200 Schoolhouse Road, Riverton"),
        QStringLiteral("Version ") + qormod::version + QStringLiteral(" for MacOS, ") + qormod::Qordate,
        QString(),
        QStringLiteral("Check for upgrades at ") + app::MakerHost(),
        QString(),
        QStringLiteral("Many thanks to the classroom teachers who tried out each version, reported what got in "
                       "their way and suggested the comment bases, report layouts and grade tools that make "
                       "report card season shorter."),
    };
    Statictext1->setText(lines.join(QLatin1Char('\n')));
}

void frmExcalibur::CMDOK_Action()
{
    accept();
}

void frmExcalibur::cmdCRV_Action()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + app::MakerHost() + QLatin1Char('/')));
}

bool frmExcalibur::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        reject();
    return false;
}

void frmExcalibur::keyPressEvent(QKeyEvent* event)
{
    // Only Escape means anything here; Return and Enter do nothing.
    if (event->key() == Qt::Key_Escape)
        platform::guarded([this] { Event_KeyDown(QString(QChar(27))); })();
    event->accept();
}

void frmExcalibur::done(int result)
{
    if (current == this)
        current = nullptr;
    QDialog::done(result);
}
