#include "classfolder/frmnewfolderfrommastermultidiv.h"
#include "classfolder/masterclass.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace platform;
using newstudents::Candidate;

namespace {

const QString kNewfolderfrommastermultidivTitle = QStringLiteral("Creating New Class Folder");
const QString kNotFound = QStringLiteral("School master file NOT FOUND!");

} // namespace

frmNewFolderFromMasterMultiDiv::frmNewFolderFromMasterMultiDiv()
{
    Layout();
    CreateControls();
    OnWindowKeyDown(this, WindowKeys::Answered);
}

void frmNewFolderFromMasterMultiDiv::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kNewfolderfrommastermultidivTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(570, 467);
}

void frmNewFolderFromMasterMultiDiv::CreateControls()
{
    _CreateControls0();
}

void frmNewFolderFromMasterMultiDiv::_CreateControls0()
{
    const QFont plain = DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(plain);
    auto bevel = [this](const QString& caption, int left, int top, int width, int height) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, top, width, height);
        b->setAutoDefault(false);
        return b;
    };

    lstMaster = new QTreeWidget(this);
    lstMaster->setGeometry(13, 5, 212, 425);
    // The columns are named for a screen reader, the header being hidden.
    lstMaster->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Student")});
    lstMaster->setHeaderHidden(true);
    lstMaster->setRootIsDecorated(false);
    lstMaster->setIndentation(0);
    lstMaster->header()->setStretchLastSection(true);
    lstMaster->setColumnWidth(0, 20);
    lstMaster->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMaster->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdClearAll = bevel(QStringLiteral("Clear Checks"), 13, 436, 211, 23);
    lstCustom = new QListWidget(this);
    lstCustom->setGeometry(236, 9, 317, 334);
    lstCustom->setSelectionMode(QAbstractItemView::NoSelection);
    lstCustom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstMaster->setAccessibleName(QStringLiteral("Students"));
    lstCustom->setAccessibleName(QStringLiteral("New class"));
    lblStudentTotal = new QLabel(this);
    lblStudentTotal->setGeometry(236, 347, 212, 21);
    chkMixed = new QCheckBox(QStringLiteral("Apply 'Mixed Case feature' to student names."), this);
    chkMixed->setGeometry(241, 363, 274, 25);
    cmdSave = bevel(QStringLiteral("Proceed"), 240, 395, 308, 30);
    cmdCancel = bevel(QStringLiteral("Cancel"), 240, 431, 308, 29);

    // Tab in reading order: the students and their button, then the new class's column down.
    setTabOrder(lstMaster, cmdClearAll);
    setTabOrder(cmdClearAll, lstCustom);
    setTabOrder(lstCustom, chkMixed);
    setTabOrder(chkMixed, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    connect(cmdClearAll, &QPushButton::clicked, this, guarded([this] { cmdClearAll_Action(); }));
    connect(cmdSave, &QPushButton::clicked, this, guarded([this] { cmdSave_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(lstMaster, &QTreeWidget::itemChanged, this, guarded([this](QTreeWidgetItem* item, int column) {
                lstMaster_CellAction(lstMaster->indexOfTopLevelItem(item), column);
            }));
}

void frmNewFolderFromMasterMultiDiv::ShowErrMsg(const std::exception& e)
{
    const QString keep = qormod::anons;
    qormod::ShowError(ErrMsg, e);
    qormod::anons = keep;
}

void frmNewFolderFromMasterMultiDiv::Event_Open()
{
    if (SameText(qormod::District, QStringLiteral("fenmark")))
        chkMixed->setChecked(true);
    // Without a master file there is nothing to make a class of.
    cmdSave->setEnabled(ReadMaster());
}

bool frmNewFolderFromMasterMultiDiv::ReadMaster()
{
    if (!masterclass::MasterFileFound()) {
        MsgBox(kNotFound);
        return false;
    }
    masterclass::MasterRead read;
    try {
        WaitCursor wait;
        read = masterclass::ReadStudents(ReadFileBytes(masterclass::MasterFile(), ClassFileMaxBytes),
                                         qormod::District, false);
    } catch (const std::exception& e) {
        ErrMsg = kNotFound + QStringLiteral("    \r\r") + kNewfolderfrommastermultidivTitle + QStringLiteral(": ReadMaster");
        ShowErrMsg(e);
        return false;
    }
    try {
        students = read.students;
        const QSignalBlocker block(lstMaster);
        for (const Candidate& c : students) {
            auto* item = new QTreeWidgetItem(lstMaster);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setText(1, c.row);
            item->setData(0, Qt::AccessibleTextRole, c.row);
        }
    } catch (const std::exception& e) {
        ErrMsg = kNewfolderfrommastermultidivTitle + QStringLiteral(": Open");
        ShowErrMsg(e);
    }
    if (!read.badLines.isEmpty())
        MsgBox(masterclass::BadLinesMessage(read.badLines));
    qormod::CheckMasterdatdate();
    return true;
}

bool frmNewFolderFromMasterMultiDiv::Ticked(int row) const
{
    const QTreeWidgetItem* item = lstMaster->topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void frmNewFolderFromMasterMultiDiv::lstMaster_CellAction(int row, int)
{
    if (ClearingAll || row < 0)
        return;
    if (Ticked(row)) {
        lstCustom->addItem(lstMaster->topLevelItem(row)->text(1));
    } else {
        lstCustom->clear();
        for (int r = 0; r < lstMaster->topLevelItemCount(); ++r)
            if (Ticked(r))
                lstCustom->addItem(lstMaster->topLevelItem(r)->text(1));
    }
    CountSelected();
}

void frmNewFolderFromMasterMultiDiv::CountSelected()
{
    int ticked = 0;
    for (int r = 0; r < lstMaster->topLevelItemCount(); ++r)
        if (Ticked(r))
            ++ticked;
    lblStudentTotal->setText(QString::number(ticked) + QStringLiteral(" students selected"));
}

void frmNewFolderFromMasterMultiDiv::cmdClearAll_Action()
{
    ClearingAll = true;
    for (int r = 0; r < lstMaster->topLevelItemCount(); ++r)
        lstMaster->topLevelItem(r)->setCheckState(0, Qt::Unchecked);
    lstCustom->clear();
    CountSelected();
    ClearingAll = false;
}

void frmNewFolderFromMasterMultiDiv::cmdSave_Action()
{
    try {
        WaitCursor wait;
        QList<CListStudent> chosen;
        for (int r = 0; r < students.size(); ++r)
            if (Ticked(r))
                chosen << masterclass::ClassListStudent(students[r], chkMixed->isChecked());
        const FolderItem file = masterclass::WriteTempClassList(FolderItem(qormod::CListPath), chosen);
        qormod::anons = file.AbsolutePath();
        accept();
    } catch (const std::exception& e) {
        ErrMsg = QStringLiteral("An error occurred creating the class. Use a directory utility to delete the files "
                                "that may already have been created in the new folder.\r\r")
            + kNewfolderfrommastermultidivTitle + QStringLiteral(": cmdSave");
        ShowErrMsg(e);
    }
}

void frmNewFolderFromMasterMultiDiv::cmdCancel_Action()
{
    reject();
}

bool frmNewFolderFromMasterMultiDiv::Event_KeyDown(const QString& key)
{
    if (key == QChar(13))
        cmdCancel_Action();
    return false;
}

void frmNewFolderFromMasterMultiDiv::done(int result)
{
    if (result != QDialog::Accepted)
        qormod::anons.clear();
    forget(this);
    QDialog::done(result);
}
