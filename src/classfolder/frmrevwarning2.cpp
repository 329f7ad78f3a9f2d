#include "classfolder/frmrevwarning2.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QLabel>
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

QLabel* label(QWidget* parent, const QRect& place, int size)
{
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setFont(DesignFont(QStringLiteral("Helvetica"), size));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}
} // namespace

bool ShowUnsupportedTopicWarning(int slot)
{
    qormod::anon = slot;
    platform::ShowModal(*frmRevWarning2::instance());
    return qormod::anon == 0;
}

frmRevWarning2::frmRevWarning2()
{
    setFixedSize(450, 300);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    cmdCancel = bevel(this, QStringLiteral("Cancel"), QRect(69, 267, 96, 20));
    cmdContinue = bevel(this, QStringLiteral("Continue"), QRect(223, 267, 96, 20));
    txt1 = new QTextEdit(this);
    txt1->setGeometry(9, 88, 432, 132);
    txt1->setReadOnly(true);
    txt1->setAcceptRichText(false);
    txt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt1->setFont(DesignFont(QStringLiteral("Helvetica"), 12));
    txt1->setStyleSheet(QStringLiteral("QTextEdit { background: #CCCCCC; color: black; }"));
    lbl2 = label(this, QRect(6, 229, 438, 36), 12);
    lbl1 = label(this, QRect(6, 24, 438, 61), 12);
    lblWarn = label(this, QRect(3, 3, 441, 20), 14);
    lblWarn->setWordWrap(false);
    lblWarn->setAlignment(Qt::AlignCenter);
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));
    // Every key stops here: neither button is the default, so Return answers nothing.
    platform::OnKeyDown(
        this,
        [this](const QString& key) {
            Event_KeyDown(key);
            return true;
        },
        platform::ControlKeys::ToHandler);
    connect(cmdContinue, &QPushButton::clicked, this, platform::guarded([this] { cmdContinue_Action(); }));
}

void frmRevWarning2::Event_Open()
{
    const QString cr = QStringLiteral("\r");
    setWindowTitle(QStringLiteral("Data Error    "));
    lblWarn->setText(QStringLiteral("Student File Contains Unsupported Text"));
    const int slot = qormod::anon;
    QString text;
    if (!qormod::Sopen(slot).isEmpty())
        text += qormod::Sopen(slot);
    for (int i = 1; i <= qormod::Scomments(slot); ++i)
        text += cr + QString::number(qormod::ScomNum(slot)(i)) + QStringLiteral(" ") + qormod::SComtxt(slot)(i);
    if (!qormod::Sclose(slot).isEmpty())
        text += cr + qormod::Sclose(slot);
    txt1->setPlainText(text.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lbl2->setText(QStringLiteral("Note: When you next save this Student Report file, the extra text will not be kept. "
                                 "See your Quorlane Manual for further information."));
    lbl1->setText(QStringLiteral("Student Report File: ") + qormod::Student + QStringLiteral("\n") +
                  QStringLiteral("The following text no longer relates to any of the Comment Base Topic Areas in ") +
                  qormod::CommentBase + QStringLiteral(". The required Topic Area may have been deleted from the ") +
                  qormod::CommentBase + QStringLiteral(" comment base."));
}

void frmRevWarning2::Answer(int answer)
{
    qormod::anon = answer;
    forget(this);
    done(QDialog::Accepted);
    deleteLater();
}

void frmRevWarning2::cmdContinue_Action() { Answer(0); }

void frmRevWarning2::cmdCancel_Action() { Answer(1); }

bool frmRevWarning2::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdCancel_Action();
    return false;
}

void frmRevWarning2::reject() { cmdCancel_Action(); }
