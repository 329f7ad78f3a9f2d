/*
 * Moves folder names between a visible and a hidden list and saves the hidden one as Hidden.txt in
 * the folder concerned. qormod::anon picks that folder and must be set before construction,
 * because the constructor ends by running Event_Open, which reads it. A choice in either list goes
 * through MoveChosen, which changes only the two lists on screen. The file is written in
 * cmdOK_Action alone, so Cancel and Escape simply drop the moves.
 */
#include "classfolder/frmhidden.h"
#include "classfolder/hiddenlist.h"
#include "platform/designfont.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QSignalBlocker>
#include <algorithm>

using namespace platform;

namespace {

// Returns copies of the texts in display order. They outlive the items, which SortRows relies on
// when it clears the list and fills it again.
QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

// Ascending without regard to case; names equal but for case keep one fixed order, so a name
// moved away and back lands where it was.
void SortRows(QListWidget* list)
{
    QStringList rows = Rows(list);
    std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        const int order = StrComp(a, b);
        // For Math and math StrComp gives 0; the plain comparison then puts Math first, since
        // capitals have lower character codes, whatever order the two came in.
        return order != 0 ? order < 0 : a < b;
    });
    // Rebuilding deletes the old items: QListWidgetItem pointers taken before a sort are invalid
    // after it, and the selection is lost.
    list->clear();
    list->addItems(rows);
}

QListWidget* FolderList(QWidget* parent, int left, int top, int width, int height)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(left, top, width, height);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

} // namespace

frmHidden::frmHidden()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(500, 287);
    setMinimumSize(64, 64);
    setFont(DesignFont(QStringLiteral("helvetica"), 12));

    Label2 = new QLabel(QStringLiteral("Visible Folders:"), this);
    Label2->setGeometry(16, 25, 105, 15);
    lstVisible = FolderList(this, 16, 43, 200, 170);
    Label3 = new QLabel(QStringLiteral("Hidden Folders:"), this);
    Label3->setGeometry(283, 25, 135, 15);
    lstHidden = FolderList(this, 279, 43, 200, 184);
    Label1 = new QLabel(QStringLiteral("Instructions: Click on a folder name to move it into the opposite category."),
                        this);
    Label1->setGeometry(12, 236, 208, 39);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOK = new QPushButton(QStringLiteral("Done"), this);
    cmdOK->setGeometry(282, 236, 200, 20);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(282, 255, 200, 20);
    for (QPushButton* b : {cmdOK, cmdCancel})
        b->setAutoDefault(false);
    lstVisible->setAccessibleName(QStringLiteral("Visible Folders"));
    lstHidden->setAccessibleName(QStringLiteral("Hidden Folders"));
    // Tab in reading order: the two lists, then the buttons under the second.
    setTabOrder(lstVisible, lstHidden);
    setTabOrder(lstHidden, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    // The keys browse the lists; a click, or Return, moves a class to the other list.
    BrowseThenOpen(lstHidden, RowOpens::OnSelectionChange, [this] { lstHidden_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    BrowseThenOpen(lstVisible, RowOpens::OnSelectionChange, [this] { lstVisible_Change(); });
    // Escape closes as Cancel does; Return does nothing.
    OnWindowKeyDown(this, WindowKeys::All);
    // Comes last because it fills both lists, which have to exist by then.
    Event_Open();
}

void frmHidden::Event_Open()
{
    try {
        switch (qormod::anon) {
        case 1:
            whichpath = qormod::CommentsPath;
            c = QStringLiteral("Comment Base folder");
            break;
        case 2:
            whichpath = qormod::ClassPath;
            c = QStringLiteral("Classes folder");
            break;
        case 3:
            whichpath = qormod::OverPath;
            c = QStringLiteral("Overviews folder");
            break;
        }
        setWindowTitle(QStringLiteral("Hide/Show Folders in ") + c);

        const FolderItem folder(whichpath);
        // Names from the file are listed without a check here that such a folder still exists, and
        // cmdOK_Action writes them back with the rest.
        lstHidden->addItems(ReadHiddenList(folder.Child(QStringLiteral("Hidden.txt"))));
        const QStringList hidden = Rows(lstHidden);
        for (const FolderItem& item : folder.Children()) {
            // From here on c holds the name at hand and no longer the title text. The lambda below
            // reads it through this, so it has to be set first.
            c = item.Name();
            const bool isHidden =
                std::any_of(hidden.begin(), hidden.end(), [this](const QString& name) { return SameText(name, c); });
            // Folders have no data of their own; files with content, the list among them, never show.
            if (!isHidden && item.Length() == 0)
                lstVisible->addItem(c);
        }
        SortRows(lstVisible);
        SortRows(lstHidden);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

void frmHidden::lstVisible_Change()
{
    MoveChosen(lstVisible, lstHidden);
}

void frmHidden::lstHidden_Change()
{
    MoveChosen(lstHidden, lstVisible);
}

void frmHidden::MoveChosen(QListWidget* from, QListWidget* to)
{
    const QList<QListWidgetItem*> chosen = from->selectedItems();
    // Losing the selection raises the same signal as making one, so an empty selection has to be a
    // normal case that moves nothing.
    if (chosen.isEmpty())
        return;
    // The text is copied over while the item still exists; the item itself is deleted below.
    to->addItem(chosen.first()->text());
    {
        // Qt would choose the next row once the chosen one is gone and move that too; here
        // the move leaves no row chosen.
        const QSignalBlocker quiet(from);
        const int row = from->row(chosen.first());
        // Current row and selection are dropped before the item is taken out, so that no neighbour
        // inherits them.
        from->setCurrentRow(-1);
        from->clearSelection();
        // takeItem() passes ownership to the caller, so without the delete the item would leak.
        delete from->takeItem(row);
    }
    // Sorting waits until the chosen item is no longer needed, since it destroys and rebuilds the
    // items of both lists.
    SortRows(lstVisible);
    SortRows(lstHidden);
}

void frmHidden::cmdOK_Action()
{
    try {
        // The complete hidden list is handed over, not just the changes. accept() is reached only
        // if nothing throws, so after a failure the window stays open with the moves still in
        // place.
        WriteHiddenList(FolderItem(whichpath).Child(QStringLiteral("Hidden.txt")), Rows(lstHidden));
        accept();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdOK"), e);
    }
}

void frmHidden::cmdCancel_Action()
{
    reject();
}

bool frmHidden::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        reject();
    return false;
}
