#include "commentbase/frmbatrpt.h"
#include "app/menubars.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

frmBatRpt::frmBatRpt()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Batch Import - Results of Import"));
    setFixedSize(500, 362);
    const QFont plain = platform::DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(plain);

    txtT = new QPlainTextEdit(this);
    txtT->setGeometry(12, 6, 476, 314);
    txtT->setReadOnly(true);
    txtT->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtT->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtT->setTabChangesFocus(true);
    txtT->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #CCCCCC; color: black; }"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(129, 331, 240, 22);
    cmdOK->setAutoDefault(false);
    // Tab reaches it; a click leaves the focus in the text.
    cmdOK->setFocusPolicy(Qt::TabFocus);
    txtT->setAccessibleName(QStringLiteral("Results of Import"));

    platform::OnKeyDown(txtT, [this](const QString& key) {
        txtT_KeyDown(key);
        // Every key also goes to the window's handler, so Return and Escape close the report
        // while the focus is in its text.
        return Event_KeyDown(key);
    });
    // Return and Escape close the window wherever the focus is.
    platform::OnWindowKeyDown(this, platform::WindowKeys::Answered);
    connect(cmdOK, &QPushButton::clicked, this, platform::guarded([this] { cmdOK_Action(); }));
    MenuBar2::instance().Install(*this);
    txtT->setFocus();
}

void frmBatRpt::Event_Open()
{
    // Each CR of the report ends a line on the screen.
    txtT->setPlainText(platform::DisplayText(qormod::anons));
}

void frmBatRpt::cmdOK_Action() { done(Accepted); }

bool frmBatRpt::txtT_KeyDown(const QString& key)
{
    platform::MoveToTextEnds(txtT, key);
    return false;
}

bool frmBatRpt::Event_KeyDown(const QString& key)
{
    if (key == QChar(27) || key == QChar(13)) {
        done(Accepted);
        return true;
    }
    return false;
}

void frmBatRpt::reject() { done(Rejected); }
