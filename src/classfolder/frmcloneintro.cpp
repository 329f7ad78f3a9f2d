/*
 * Asks how the class folder for a new term should be made and passes the answer on through shared
 * qormod fields, since the window deletes itself on closing. The constructor builds the controls
 * and then runs Event_Open, which puts qormod::QorClass in the heading, so that field has to be
 * set before the window is created. A click on an option stores its index in qormod::anon. Cancel,
 * Escape and a window close meet in cmdProceed_Action(1), which replaces that index with 99, while
 * Proceed leaves it as it is.
 */
#include "classfolder/frmcloneintro.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "shared/qormod.h"
#include <QSignalBlocker>

using namespace platform;

frmCloneIntro::frmCloneIntro()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(512, 247);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));

    lblT = new QLabel(this);
    lblT->setGeometry(10, 10, 492, 22);
    lblT->setFont(DesignFont(QStringLiteral("Helvetica"), 16, true));
    lblT->setAlignment(Qt::AlignCenter);
    lblI = new QLabel(this);
    lblI->setGeometry(20, 36, 472, 136);
    lblI->setWordWrap(true);
    lblI->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const char* const options[] = {"The Clone Option: Create a new class folder with empty student files.",
                                   "The Template Option: Create a new class folder only"};
    // redim takes the highest index, not a count: redim(1) gives elements 0 and 1, the two that
    // the loop fills.
    optClone.redim(1);
    for (int i = 0; i <= 1; ++i) {
        optClone(i) = new QRadioButton(QString::fromLatin1(options[i]), this);
        optClone(i)->setGeometry(20, 180 + i * 28, 390, 22);
        connect(optClone(i), &QRadioButton::clicked, this, guarded([this, i] { optClone_Action(i); }));
    }
    {
        QSignalBlocker block(optClone(0));
        optClone(0)->setChecked(true);
    }
    const char* const buttons[] = {"Proceed", "Cancel"};
    cmdProceed.redim(1);
    for (int i = 0; i <= 1; ++i) {
        cmdProceed(i) = new QPushButton(QString::fromLatin1(buttons[i]), this);
        cmdProceed(i)->setGeometry(412, 176 + i * 34, 88, 28);
        cmdProceed(i)->setFont(DesignFont(QStringLiteral("Helvetica"), 14));
        cmdProceed(i)->setAutoDefault(false);
        cmdProceed(i)->setFocusPolicy(Qt::TabFocus);
        connect(cmdProceed(i), &QPushButton::clicked, this, guarded([this, i] { cmdProceed_Action(i); }));
    }
    // Escape cancels; Return on an option proceeds with it, on a button presses that button.
    cmdProceed(0)->setDefault(true);
    OnWindowKeyDown(this, WindowKeys::Escape, ControlKeys::ToHandler);
    Event_Open();
}

void frmCloneIntro::Event_Open()
{
    setWindowTitle(QStringLiteral("A New Class Folder for a New Term"));
    lblT->setText(QStringLiteral("Create a New Class Folder for a New Term: ") + qormod::QorClass);
    const QString cr = QStringLiteral("\r");
    // The text is built in qormod::anons itself, so opening this window overwrites whatever that
    // shared field held.
    qormod::anons = QStringLiteral("To start a new term Quorlane will:");
    qormod::anons += cr + QStringLiteral("     1. Create the new folder");
    qormod::anons += cr + QStringLiteral("     2. Copy any student grades and school information");
    qormod::anons += cr + QStringLiteral("     3. Create student files for this class (Clone Option only)");
    qormod::anons += cr + cr +
                     QStringLiteral("Note: If you intend to create a template file in your new class, select 'The "
                                    "Template Option' and click on Proceed. No student files will be created - you "
                                    "will use the template to create student files later.");
    // The label needs LF to break a line, and replace() edits in place, so it works on a copy and
    // qormod::anons keeps its CR breaks.
    QString shown = qormod::anons;
    lblI->setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void frmCloneIntro::optClone_Action(int index)
{
    qormod::anon = index;
}

void frmCloneIntro::cmdProceed_Action(int index)
{
    if (index == 1) {
        qormod::anon = 99;
        // The qualified call matters: plain reject() is the override below, which calls back into
        // this method and would recurse without end.
        QDialog::reject();
        return;
    }
    accept();
}

bool frmCloneIntro::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdProceed_Action(1);
    return false;
}

// QDialog also routes a window close here, so that way out leaves 99 too and not the last option
// clicked.
void frmCloneIntro::reject()
{
    cmdProceed_Action(1);
}
