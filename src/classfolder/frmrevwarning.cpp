#include "classfolder/frmrevwarning.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

using platform::DesignFont;

LoadWarning::LoadWarning()
{
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    platform::OnWindowKeyDown(this, platform::WindowKeys::All, platform::ControlKeys::ToHandler);
}

void LoadWarning::AddText(const QRect& place)
{
    txt1 = new QTextEdit(this);
    txt1->setGeometry(place);
    txt1->setReadOnly(true);
    txt1->setAccessibleName(QStringLiteral("Warning"));
    txt1->setAcceptRichText(false);
    txt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt1->setFont(DesignFont(QStringLiteral("Helvetica"), 12));
    txt1->setStyleSheet(QStringLiteral("QTextEdit { background: #CCCCCC; color: black; }"));
}

void LoadWarning::AddButtons(const QRect& cancelPlace, const QRect& continuePlace)
{
    auto bevel = [this](const QString& caption, const QRect& place, void (LoadWarning::*action)()) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(place);
        b->setFont(DesignFont(QStringLiteral("Helvetica"), 12));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, platform::guarded([this, action] { (this->*action)(); }));
        return b;
    };
    cmdCancel = bevel(QStringLiteral("Cancel"), cancelPlace, &LoadWarning::cmdCancel_Action);
    cmdContinue = bevel(QStringLiteral("Continue"), continuePlace, &LoadWarning::cmdContinue_Action);
}

void LoadWarning::Answer(int answer)
{
    qormod::anon = answer;
    Forget();
    done(QDialog::Accepted);
    deleteLater();
}

void LoadWarning::cmdContinue_Action() { Answer(0); }

void LoadWarning::cmdCancel_Action() { Answer(1); }

bool LoadWarning::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdCancel_Action();
    return false;
}

void LoadWarning::reject() { cmdCancel_Action(); }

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
    AddText(QRect(6, 8, 438, 160));
    platform::OnKeyDown(txt1, [this](const QString& key) { return txt1_KeyDown(key); });
    chkShowIt = new QCheckBox(this);
    chkShowIt->setGeometry(7, 179, 354, 12);
    chkShowIt->setFont(DesignFont(QStringLiteral("Helvetica"), 10));
    AddButtons(QRect(92, 199, 96, 18), QRect(262, 199, 96, 18));
}

bool frmRevWarning::txt1_KeyDown(const QString& key)
{
    platform::MoveToTextEnds(txt1, key);
    return false;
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
    LoadWarning::Answer(answer);
}
