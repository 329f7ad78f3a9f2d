/*
 * Lets the teacher pick one class folder and copies that class's Term 1 codes into the open class.
 * Event_Open fills the list, a change of selection keeps the folder name in Tclass and shows it on
 * the large button, and OK hands Tclass to psr::CopyTerm1Codes. The outcome goes out through
 * qormod::anon, since the dialog is accepted whether or not the copy worked.
 */
#include "psr/frmcopyterm1psr.h"
#include "platform/designfont.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "psr/term1copy.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace platform;

frmCopyTerm1PSR::frmCopyTerm1PSR()
{
    // The window deletes itself once closed, so its fields cannot be read for the outcome
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Fenmark: Copy Term 1 PSR Comments"));
    setFixedSize(582, 461);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));

    label1 = new QLabel(QStringLiteral("label1"), this);
    label1->setGeometry(14, 14, 554, 120);
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lstFolders = new QListWidget(this);
    lstFolders->setAccessibleName(QStringLiteral("Class Folders"));
    lstFolders->setGeometry(140, 146, 313, 193);
    lstFolders->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFolders->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(140, 351, 313, 45);
    cmdOK->setFont(DesignFont(QStringLiteral("Helvetica"), 14));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(140, 395, 313, 22);
    // With no automatic default, Enter in the list does not press a button, and a mouse click
    // leaves the keyboard focus where it was.
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }

    connect(lstFolders, &QListWidget::itemSelectionChanged, this, guarded([this] { lstFolders_Change(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
}

void frmCopyTerm1PSR::Event_Open()
{
    label1->setText(QStringLiteral("Fenmark Term 2 classes folders created using the Template method did not carry "
                                   "over the Term 1 PSR information. While these comments are not necessary for your "
                                   "second term reports, you may wish to have them available.\n\n"
                                   "Instructions: 1. From the list below, select your Term One class folder.\n"
                                   "2. Then click on the large button below to complete the operation."));
    // Emptied first, so that a second call does not list each folder twice.
    lstFolders->clear();
    for (const FolderItem& item : FolderItem(qormod::ClassPath).Children())
        if (!IsLeftover(item.Name()))
            lstFolders->addItem(item.Name());
    lstFolders->sortItems(Qt::AscendingOrder);
}

void frmCopyTerm1PSR::lstFolders_Change()
{
    const QList<QListWidgetItem*> chosen = lstFolders->selectedItems();
    // A cleared choice leaves nothing to copy from.
    Tclass = chosen.isEmpty() ? QString() : chosen.first()->text();
    cmdOK->setText(Tclass.isEmpty() ? QStringLiteral("OK") : QStringLiteral("Get Term1 PSR data from ") + Tclass);
}

// On failure anon keeps the value it had, so a caller that tests for 88 needs some other value
// there before the window opens.
void frmCopyTerm1PSR::cmdOK_Action()
{
    // 88 tells the class folder window the file is there now.
    if (GetPSR())
        qormod::anon = 88;
    accept();
}

void frmCopyTerm1PSR::cmdCancel_Action() { reject(); }

// OK stays enabled without a selection, so Tclass can be empty here.
bool frmCopyTerm1PSR::GetPSR() { return psr::CopyTerm1Codes(Tclass); }
