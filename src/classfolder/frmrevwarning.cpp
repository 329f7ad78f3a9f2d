#include "classfolder/frmrevwarning.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

using platform::DesignFont;

namespace {
QPushButton* bevel(QWidget* parent, const QString& caption, const QRect& place)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setFont(DesignFont(QStringLiteral("Helvetica"), 12));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

bool ShowRevisionWarning()
{
    qormod::anon = 0;
    platform::ShowModal(*frmRevWarning::instance());
    return qormod::anon == 0;
}

frmRevWarning::frmRevWarning()
{
    setWindowTitle(QStringLiteral("Comment Base has been changed"));
    setFixedSize(450, 225);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    txt1 = new QTextEdit(this);
    txt1->setGeometry(6, 8, 438, 160);
    txt1->setReadOnly(true);
    txt1->setAcceptRichText(false);
    txt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt1->setFont(DesignFont(QStringLiteral("Helvetica"), 12));
    txt1->setStyleSheet(QStringLiteral("QTextEdit { background: #CCCCCC; color: black; }"));
    cmdContinue = bevel(this, QStringLiteral("Continue"), QRect(262, 199, 96, 18));
    chkShowIt = new QCheckBox(this);
    chkShowIt->setGeometry(7, 179, 354, 12);
    chkShowIt->setFont(DesignFont(QStringLiteral("Helvetica"), 10));
    cmdCancel = bevel(this, QStringLiteral("Cancel"), QRect(92, 199, 96, 18));
    connect(cmdContinue, &QPushButton::clicked, this, platform::guarded([this] { cmdContinue_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));
    // Every key stops here: neither button is the default, so Return answers nothing.
    platform::OnKeyDown(
        this,
        [this](const QString& key) {
            Event_KeyDown(key);
            return true;
        },
        platform::ControlKeys::ToHandler);
}

void frmRevWarning::Event_Open()
{
    const QString cr = QStringLiteral("\r");
    const QString text =
        QStringLiteral("    You have changed the Comment Base since the last time this student file was saved.") + cr + cr +
        QStringLiteral("    All checked comments in this student's report will be shown as they were last saved, "
                       "but unchecked comments will reflect any changes you have made.") +
        cr + cr + QStringLiteral("    This student file uses comments from the ") + qormod::CommentBase +
        QStringLiteral(" Comment Base. ") + QStringLiteral("The ") + qormod::CommentBase +
        QStringLiteral(" Comment Base is at version") + QString::number(qormod::CBVersion) +
        QStringLiteral(", but this student file was last saved using version") + QString::number(qormod::CBVersionStu) +
        QStringLiteral(".");
    txt1->setPlainText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    chkShowIt->setText(QStringLiteral("Do not display this warning again during this session."));
}

void frmRevWarning::Answer(int answer)
{
    if (chkShowIt->isChecked())
        qormod::ShowIt = true;
    qormod::anon = answer;
    forget(this);
    done(QDialog::Accepted);
    deleteLater();
}

void frmRevWarning::cmdContinue_Action() { Answer(0); }

void frmRevWarning::cmdCancel_Action() { Answer(1); }

bool frmRevWarning::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdCancel_Action();
    return false;
}

void frmRevWarning::reject() { cmdCancel_Action(); }
