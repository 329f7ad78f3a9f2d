#include "classfolder/frmnewclassoptions.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QMouseEvent>
#include <QSignalBlocker>

using namespace platform;

namespace {
// The answer of each option, by radio button index.
const int kCodes[] = {0, 2, 3, 4};
} // namespace

frmNewClassOptions::frmNewClassOptions()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Quorlane - New Class Folder Options"));
    setFixedSize(500, 314);
    QFont font = platform::DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(font);
    // Escape leaves as Exit does; Return on an option proceeds with it (Proceed is the default).
    OnWindowKeyDown(this, WindowKeys::Escape, ControlKeys::ToHandler);

    const char* const captions[] = {
        "Create an empty class folder (no student files)",
        "Create a class folder using a classlist file (includes student files)",
        "Using a schoolwide data file (e.g. Master.dat): create a class folder of a single division",
        "Using a schoolwide data file (e.g. Master.dat): create a class folder made up of students from more than one "
        "division"};
    optNewClass.redim(3);
    lblOpt.redim(3);
    for (int i = 0; i <= 3; ++i) {
        optNewClass(i) = new QRadioButton(this);
        optNewClass(i)->setGeometry(12, 22 + i * 52, 20, 20);
        connect(optNewClass(i), &QRadioButton::toggled, this, guarded([this, i](bool on) {
                    if (on)
                        optNewClass_Action(i);
                }));
        lblOpt(i) = new QLabel(QString::fromLatin1(captions[i]), this);
        // The caption is a label of its own: the screen reader gets it from the option.
        optNewClass(i)->setAccessibleName(lblOpt(i)->text());
        lblOpt(i)->setWordWrap(true);
        // A caption that needs more lines than the designed height holds gets them.
        lblOpt(i)->setGeometry(36, 14 + i * 52, 209, qMax(48, lblOpt(i)->heightForWidth(209)));
        // A click on a caption picks its option; the press is kept from the label.
        OnMouseDown(lblOpt(i), [this, i](QMouseEvent& m) {
            return lblOpt_MouseDown(i, m.position().x(), m.position().y());
        });
        OnMouseUp(lblOpt(i), [this, i](QMouseEvent& m) {
            lblOpt_MouseUp(i, m.position().x(), m.position().y());
            return true;
        });
    }
    {
        QSignalBlocker block(optNewClass(2));
        optNewClass(2)->setChecked(true);
    }
    // The buttons stay clear of the last caption.
    const int buttonsTop = qMax(232, lblOpt(3)->geometry().bottom() + 3);
    cmdOK = new QPushButton(QStringLiteral("Proceed"), this);
    cmdOK->setGeometry(36, buttonsTop, 209, 24);
    cmdNewClass.redim(0);
    cmdNewClass(0) = new QPushButton(QStringLiteral("Exit"), this);
    cmdNewClass(0)->setGeometry(36, buttonsTop + 30, 209, 24);
    for (QPushButton* b : {cmdOK, cmdNewClass(0)}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdNewClass(0), &QPushButton::clicked, this, guarded([this] { cmdNewClass_Action(0); }));
    txtInstr = new QTextEdit(this);
    txtInstr->setGeometry(262, 14, 227, 286);
    txtInstr->setReadOnly(true);
    txtInstr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInstr->setAccessibleName(QStringLiteral("Instructions"));
    Event_Open();
}

void frmNewClassOptions::Event_Open()
{
    try {
        txtInstr->setPlainText(
            QStringLiteral("Option 1 - Create an empty class folder (no student files): You intend to enter the students' "
                           "data yourself, or you are planning to create a Template and then, perhaps, use a Classlist "
                           "file to create the individual student files.\n\n"
                           "Option 2 - Create a class using a classlist file (student files included): You are creating "
                           "a new class folder of student files based on a Classlist file. Choose this option if you are "
                           "creating a class folder based on data received via Brisklore, or using a list from a "
                           "previously created class..\n\n"
                           "Option 3 - A schoolwide data file file contains necesary information about all students in "
                           "the school. If QuorlaneXQ finds a schoolwide data file (text shows enabled), then a class "
                           "folder containing student files from a single division may be created using it.\n\n"
                           "Option 4 - A schoolwide data file file contains necesary information about all students in "
                           "the school. If QuorlaneXQ finds a schoolwide data file (text shows enabled), then a class "
                           "folder  containing student files from a multiple divisions may be created using it.\n\n"
                           "Option 5 - If you are creating a new class folder for the second or third term, then Exit, "
                           "select the folder containing last term's student files and, in the Class Folders Utilities "
                           "section, select New Term."));
        const bool master = !qormod::DistrictMasterFile.isEmpty() && !qormod::QorPath.isEmpty() &&
                            IsSafeFileName(qormod::DistrictMasterFile) &&
                            qormod::SchoolFile(qormod::DistrictMasterFile).Exists();
        if (!master) {
            // Captions grey with their buttons, as the explanation says they show.
            for (int i : {2, 3}) {
                optNewClass(i)->setEnabled(false);
                lblOpt(i)->setEnabled(false);
            }
            qormod::anon = 2;
            optNewClass(1)->setChecked(true);
        } else {
            qormod::anon = 3;
        }
        // The window opens on the option chosen, as Tab into the options reaches it.
        for (int i = 0; i <= 3; ++i)
            if (optNewClass(i)->isChecked())
                optNewClass(i)->setFocus();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

void frmNewClassOptions::optNewClass_Action(int index)
{
    if (index >= 0 && index <= 3)
        qormod::anon = kCodes[index];
}

bool frmNewClassOptions::lblOpt_MouseDown(int, int, int)
{
    return true;
}

void frmNewClassOptions::lblOpt_MouseUp(int index, int, int)
{
    if (optNewClass(index)->isEnabled())
        optNewClass(index)->setChecked(true);
}

void frmNewClassOptions::cmdOK_Action()
{
    accept();
}

void frmNewClassOptions::cmdNewClass_Action(int)
{
    qormod::anon = 99;
    reject();
}

bool frmNewClassOptions::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdNewClass_Action(0);
    return false;
}
