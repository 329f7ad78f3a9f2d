#include "commentbase/frmcb1bimport.h"
#include "app/pictures.h"
#include "classfolder/datafolderrows.h"
#include "commentbase/importsources.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/unavailable.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace platform;

namespace {

bool IsClassListMode(int mode) { return mode == 2 || mode == 5; }

// The class list folder a path row names, found whatever the letter case of its name.
FolderItem RowFolder(const QString& row)
{
    const FolderItem item(row);
    return item.Parent().Child(item.Name());
}

} // namespace

frmCB1BImport::frmCB1BImport()
{
    Layout();
    CreateControls();
    OnKeyDown(this, [this](const QString& key) {
        Event_KeyDown(key);
        return true;
    });
}

void frmCB1BImport::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(640, 399);
}

void frmCB1BImport::CreateControls()
{
    _CreateControls0();
}

void frmCB1BImport::_CreateControls0()
{
    const QString helvetica = QStringLiteral("Helvetica");
    const QFont plain = DesignFont(helvetica, 12);
    auto label = [this, &plain](const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, this);
        l->setGeometry(left, top, width, height);
        l->setFont(plain);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto bevel = [this, &plain](const QString& caption, int left, int top, int width, int height) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, top, width, height);
        b->setFont(plain);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    };

    lblTitle = label(QString(), 4, 3, 519, 53);
    lblTitle->setFont(DesignFont(helvetica, 16));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblCB = label(QStringLiteral(":"), 21, 81, 328, 141);
    lblList = label(QStringLiteral(":"), 382, 60, 227, 19);
    lstCB = new QListWidget(this);
    lstCB->setGeometry(378, 81, 231, 226);
    lstCB->setFont(plain);
    lstCB->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblFrom = label(QStringLiteral("1. Select Path to Class List Files:"), 18, 231, 220, 18);
    lblFrom->hide();
    popPath = new QComboBox(this);
    popPath->setGeometry(16, 257, 251, 18);
    popPath->setFont(plain);
    popPath->hide();
    // The window ejects no volume: both buttons stay hidden.
    cmdEject = bevel(QStringLiteral("Eject Disk"), 273, 260, 90, 18);
    cmdEject->hide();
    cmdEject2 = bevel(QStringLiteral("Eject Disk"), 526, 33, 100, 18);
    cmdEject2->hide();
    cmdGetFolder = bevel(QStringLiteral("Select Source"), 526, 8, 100, 20);
    cmdOK = bevel(QStringLiteral("Import"), 48, 332, 500, 26);
    cmdOK->setIcon(Import2());
    cmdOK->setEnabled(false);
    cmdAll = bevel(QStringLiteral("All"), 560, 332, 49, 60);
    cmdAll->hide();
    cmdExit = bevel(QStringLiteral("Exit"), 48, 365, 500, 26);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    connect(lstCB, &QListWidget::itemSelectionChanged, this, guarded([this] { lstCB_Change(); }));
    connect(popPath, &QComboBox::currentIndexChanged, this, guarded([this] { popPath_Change(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    connect(cmdGetFolder, &QPushButton::clicked, this, guarded([this] { cmdGetFolder_Action(); }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1_Action(); }));
    Timer1->start();
}

// ---- Opening and leaving

void frmCB1BImport::Event_Open()
{
    try {
        ImportCB = qormod::anon;
        if (!IsClassListMode(ImportCB)) {
            Unavailable(ImportCB == 3 ? QStringLiteral("Deleting class list files")
                                      : QStringLiteral("Importing comment bases and overview folders"));
            return;
        }
        WaitCursor wait;
        FillPathRows();
        skip = true;
        popPath->show();
        SelectPathRow(DataFolderRow(ClassListFolderRows(), qormod::CListPath, qormod::DefClistPath));
        // A volume's data tree gets its class list folder; a volume without one is no source.
        FolderItem clist = RowFolder(popPath->currentText());
        if (clist.Parent().Exists() && !clist.Exists())
            clist.CreateAsFolder();
        cmdOK->setText(QStringLiteral("Use Class List:"));
        lblCB->setText(QStringLiteral("Select the Class List file to use."));
        if (ImportCB == 2) {
            setWindowTitle(QStringLiteral("Create New Class Using a Class List File"));
            lblTitle->setText(QStringLiteral("Create New Class\n(with Class List file)"));
        } else {
            setWindowTitle(QStringLiteral("Adding new student files to class folder"));
            lblTitle->setText(QStringLiteral("New Student Files\nfrom Class List file"));
            ImportCB = 2;
        }
        lblFrom->show();
        lblList->setText(QStringLiteral("2. Select Class List file:"));
        Destfolder = clist.Parent().Exists() ? clist.Parent() : FolderItem();
        if (Destfolder.IsNull()) {
            ShowNoClassLists();
            return;
        }
        lstCB->setEnabled(true);
        getfilelist();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

void frmCB1BImport::cmdExit_Action()
{
    if (ImportCB == 2)
        qormod::anon = 0;
    qormod::anons.clear();
    close();
}

bool frmCB1BImport::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdExit_Action();
    return false;
}

// ---- The source

void frmCB1BImport::FillPathRows()
{
    const QSignalBlocker block(popPath);
    popPath->clear();
    popPath->addItems(ClassListFolderRows());
    popPath->setCurrentIndex(-1);
}

void frmCB1BImport::SelectPathRow(int row)
{
    if (popPath->currentIndex() == row)
        popPath_Change();
    else
        popPath->setCurrentIndex(row);
}

void frmCB1BImport::popPath_Change()
{
    try {
        if (popPath->isHidden() || popPath->currentIndex() < 0)
            return;
        lstCB->setEnabled(true);
        cmdOK->setText(QStringLiteral("Use Class List: "));
        cmdOK->setEnabled(false);
        OV.clear();
        OVFile.clear();
        const int row = popPath->currentIndex();
        if (row == 0) {
            Destfolder = FolderItem(qormod::QorPath);
        } else {
            const FolderItem tree = RowFolder(popPath->currentText()).Parent();
            if (tree.Exists() && tree.Directory()) {
                Destfolder = tree;
                QString volume = qormod::StriptoVol(popPath->currentText());
                if (!volume.endsWith(qormod::SEP))
                    volume += qormod::SEP;
                qormod::Floppy = volume;
            } else {
                Destfolder = FolderItem();
                lstCB->clear();
            }
        }
        if (!skip && !Destfolder.IsNull())
            getfilelist();
        skip = false;
        if (lstCB->count() == 0)
            ShowNoClassLists();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": popPath"), e);
    }
}

void frmCB1BImport::Timer1_Action()
{
    const int volumes = VolumeCount();
    if (volumes == qormod::numvolumes)
        return;
    qormod::numvolumes = volumes;
    FillPathRows();
    SelectPathRow(0);
}

void frmCB1BImport::cmdGetFolder_Action()
{
    if (ImportCB != 2) {
        Unavailable(QStringLiteral("Importing comment bases and overview folders"));
        return;
    }
    const FolderItem chosen = SelectFolder(QStringLiteral("Select a Quorlane4 folder (or Quorlane3)"),
                                           FolderItem(qormod::QorPath), QStringLiteral("Quorlane: Import"),
                                           QStringLiteral("Select"));
    if (chosen.IsNull())
        return;
    Destfolder = chosen;
    cmdOK->setEnabled(true);
    getfilelist();
    if (lstCB->count() == 0)
        ShowNoClassLists();
}

void frmCB1BImport::getfilelist()
{
    try {
        WaitCursor wait;
        {
            const QSignalBlocker block(lstCB);
            lstCB->clear();
        }
        OV.clear();
        OVFile.clear();
        if (!Destfolder.Exists()) {
            MsgBox(QStringLiteral("Unable to find the Clist folder on this disk.\r\rPlease try another."));
            return;
        }
        const QList<commentbase::ClassListFile> files =
            commentbase::ClassListFiles(Destfolder.Child(QStringLiteral("Clist")));
        if (files.isEmpty())
            return;
        lstCB->setEnabled(true);
        for (const commentbase::ClassListFile& f : files) {
            auto* item = new QListWidgetItem(f.row, lstCB);
            item->setData(Qt::UserRole, f.fileName);
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": GetFileList"), e);
    }
}

void frmCB1BImport::ShowNoClassLists()
{
    const QSignalBlocker block(lstCB);
    lstCB->clear();
    lstCB->addItems({QStringLiteral("No Class Lists"), QStringLiteral("on this drive")});
    lstCB->setEnabled(false);
}

// ---- Choosing

void frmCB1BImport::lstCB_Change()
{
    try {
        const QList<QListWidgetItem*> chosen = lstCB->selectedItems();
        if (chosen.isEmpty() || ImportCB != 2)
            return;
        OV = chosen.first()->text();
        OVFile = chosen.first()->data(Qt::UserRole).toString();
        cmdOK->setText(QStringLiteral("Use Class List: ") + OV);
        cmdOK->setEnabled(true);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstCB"), e);
    }
}

void frmCB1BImport::cmdOK_Action()
{
    try {
        if (OVFile.isEmpty() || Destfolder.IsNull())
            return;
        qormod::anons = Destfolder.Child(QStringLiteral("clist")).Child(OVFile).AbsolutePath();
        qormod::anon = QDir::cleanPath(Destfolder.AbsolutePath()).compare(QDir::cleanPath(qormod::QorPath),
                                                                           Qt::CaseInsensitive) == 0
                           ? 2
                           : 3;
        close();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdOK"), e);
    }
}
