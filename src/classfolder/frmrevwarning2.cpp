/*
 * Builds a fixed-size modal warning that shows the text of one report slot, and turns the
 * teacher's answer into a bool. The slot number and the answer share one variable, qormod::anon:
 * ShowUnsupportedTopicWarning writes the slot there, Event_Open reads it while filling the labels
 * and the text box, and after the modal call the same variable is read as the answer.
 */
#include "classfolder/frmrevwarning2.h"
#include "platform/designfont.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QTextEdit>

using platform::DesignFont;

namespace {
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
    // anon is the answer by now: 0 gives true, another value false.
    return qormod::anon == 0;
}

frmRevWarning2::frmRevWarning2()
{
    setFixedSize(450, 300);
    AddButtons(QRect(69, 267, 96, 20), QRect(223, 267, 96, 20));
    AddText(QRect(9, 88, 432, 132));
    lbl2 = label(this, QRect(6, 229, 438, 36), 12);
    lbl1 = label(this, QRect(6, 24, 438, 61), 12);
    lblWarn = label(this, QRect(3, 3, 441, 20), 14);
    lblWarn->setWordWrap(false);
    lblWarn->setAlignment(Qt::AlignCenter);
}

void frmRevWarning2::Event_Open()
{
    const QString cr = QStringLiteral("\r");
    setWindowTitle(QStringLiteral("Data Error    "));
    lblWarn->setText(QStringLiteral("Student File Contains Unsupported Text"));
    const int slot = qormod::anon;
    QString text;
    // Comments count from 1, each on a new line with its number before it; an empty opening or
    // closing text adds nothing.
    if (!qormod::Sopen(slot).isEmpty())
        text += qormod::Sopen(slot);
    for (int i = 1; i <= qormod::Scomments(slot); ++i)
        text += cr + QString::number(qormod::ScomNum(slot)(i)) + QStringLiteral(" ") + qormod::SComtxt(slot)(i);
    if (!qormod::Sclose(slot).isEmpty())
        text += cr + qormod::Sclose(slot);
    // This also turns the carriage returns inside the stored texts into line feeds.
    txt1->setPlainText(text.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lbl2->setText(QStringLiteral("Note: When you next save this Student Report file, the extra text will not be kept. "
                                 "See your Quorlane Manual for further information."));
    lbl1->setText(QStringLiteral("Student Report File: ") + qormod::Student + QStringLiteral("\n") +
                  QStringLiteral("The following text no longer relates to any of the Comment Base Topic Areas in ") +
                  qormod::CommentBase + QStringLiteral(". The required Topic Area may have been deleted from the ") +
                  qormod::CommentBase + QStringLiteral(" comment base."));
}
