/*
 * Reads a text file into a list, one row per line, and adds the rows the user picks to the end of
 * the open topic. CmdA_Action() receives every button click and passes it on by index;
 * GetTextFile() fills the list and enables the append button, and AppendSelected() copies the
 * picked rows into the shared qormod arrays and closes. The topic changes only in memory here. The
 * window's exits lead to Close(), which also arranges its deletion.
 */
#include "commentbase/frmcb5.h"
#include "platform/colours.h"
#include "platform/strings.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "commentbase/topicfile.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using platform::FolderItem;

frmCB5::frmCB5()
{
    setFixedSize(620, 480);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    LABEL1 = new QLabel(QStringLiteral("Append Comments from Text File"), this);
    LABEL1->setGeometry(20, 10, 580, 24);
    LABEL1->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 16));
    lblInstructions = new QLabel(this);
    lblInstructions->setGeometry(20, 38, 580, 70);
    lblInstructions->setStyleSheet(platform::LegibleColourStyle(QColor(200, 0, 0), lblInstructions->palette().color(QPalette::Window)));
    lblInstructions->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setGeometry(20, 112, 580, 18);
    lstText = new QTreeWidget(this);
    lstText->setGeometry(20, 134, 580, 250);
    // The columns are named for a screen reader, the header being hidden.
    lstText->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Comment")});
    lstText->setHeaderHidden(true);
    lstText->setRootIsDecorated(false);
    lstText->setColumnWidth(0, 20);
    lstText->setColumnWidth(1, 554);
    lstText->setAccessibleName(QStringLiteral("Comments"));
    lstText->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Captions and places are matched by position, and the same index is what CmdA_Action()
    // switches on. Reordering one of the three without the others would give a button the wrong
    // action.
    const char* captions[] = { "Get Text File", "Append Selected Comments to the Topic Area", "Select All",
                               "Clear Selections", "Cancel" };
    const QRect places[] = { QRect(20, 394, 140, 24), QRect(170, 394, 300, 24), QRect(20, 426, 140, 24),
                             QRect(170, 426, 140, 24), QRect(480, 426, 120, 24) };
    for (int i = 0; i <= 4; ++i) {
        CmdA(i) = new QPushButton(QString::fromLatin1(captions[i]), this);
        // Keeps Return from pressing a button that merely has the focus or comes first.
        CmdA(i)->setAutoDefault(false);
        CmdA(i)->setGeometry(places[i]);
        connect(CmdA(i), &QPushButton::clicked, this, platform::guarded([this, i] { CmdA_Action(i); }));
    }
    CmdA(1)->setEnabled(false);
    chkBullet = new QCheckBox(QStringLiteral("Add bullets to each comment"), this);
    // On a line of its own: beside the buttons its caption had no room.
    chkBullet->setGeometry(20, 452, 290, 22);
    platform::OnWindowKeyDown(this, platform::WindowKeys::Answered);
}

// Calls the base class reject() by name, because this class's own reject() leads back here and
// would recurse without end. deleteLater() waits for the event loop, so the button handler that
// led here can finish first.
void frmCB5::Close()
{
    forget(this);
    QDialog::reject();
    deleteLater();
}

void frmCB5::Event_Open()
{
    setWindowTitle(QStringLiteral("Quorlane - Append Comments from Text File to ") + qormod::Stopic(qormod::SQ));
    // The text is built in the shared string anons, replacing whatever it held, and goes through
    // DisplayText() because its lines are parted by carriage returns.
    qormod::anons = QStringLiteral("Instructions:\r1. Use 'Get Text File' to open a text file.\r")
        + QStringLiteral("2. Select the comments to be appended. \r")
        + QStringLiteral("3. Click on 'Append Selected Comments' to add the selected comments to the end of this topic area.");
    lblInstructions->setText(platform::DisplayText(qormod::anons));
    Label2->setText(QStringLiteral("Topic: ") + qormod::Stopic(qormod::SQ));
}

void frmCB5::CmdA_Action(int index)
{
    try {
        switch (index) {
        case 0:
            GetTextFile();
            break;
        case 1:
            AppendSelected();
            break;
        case 2:
        case 3:
            // Select All and Clear Selections share this loop; only index 2 ticks the rows.
            for (int r = 0; r < lstText->topLevelItemCount(); ++r)
                lstText->topLevelItem(r)->setCheckState(0, index == 2 ? Qt::Checked : Qt::Unchecked);
            break;
        case 4:
            Close();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": CmdA"), e);
    }
}

void frmCB5::GetTextFile()
{
    const FolderItem file = platform::GetOpenFolderItem(QString(), QStringLiteral("Select a Text file"),
                                                        FolderItem(qormod::ClassPath).Parent().Child(QStringLiteral("Text")));
    // A cancelled choice or a missing or empty file leaves the present list alone. Ruling out an
    // empty file also lets the loop below read a line before it tests for the end.
    if (file.IsNull() || !file.Exists() || file.Length() == 0)
        return;
    platform::WaitCursor wait;
    // Opened before the list is cleared: if opening throws, the old rows remain and CmdA_Action()
    // shows the error.
    auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::ClassFileMaxBytes);
    lstText->clear();
    do {
        temptext = qormod::retrievequotes(in->ReadLine());
        auto* item = new QTreeWidgetItem(lstText);
        item->setText(0, QStringLiteral(" "));
        item->setText(1, temptext);
        item->setCheckState(0, Qt::Unchecked);
        // The tick cell shows no text; a screen reader names it by its line.
        item->setData(0, Qt::AccessibleTextRole, QStringLiteral("Tick line ") + QString::number(lstText->topLevelItemCount()));
    } while (!in->EndOfFile());
    in->Close();
    CmdA(1)->setEnabled(true);
}

void frmCB5::AppendSelected()
{
    bool tooLong = false;
    for (int r = 0; r < lstText->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = lstText->topLevelItem(r);
        // A row counts as picked if it is ticked or highlighted; one that is both is still added
        // once.
        if (item->checkState(0) != Qt::Checked && !item->isSelected())
            continue;
        const QString text = chkBullet->isChecked() ? qormod::BULLET + QStringLiteral(" ") + item->text(1) : item->text(1);
        // Measured with the bullet and space in front, so a line that fits without them may be
        // refused with them. Such a line is left out whole, and one message after the loop covers
        // them all.
        if (text.size() > topicfile::MaxCommentLength) {
            tooLong = true;
            continue;
        }
        // The arrays count from 1 and must grow before the new slot is written. With 5 comments,
        // the total becomes 6, T and CK are both resized to 6, and the text goes into T(6).
        qormod::TotalComments += 1;
        qormod::T.redim(qormod::TotalComments);
        qormod::CK.redim(qormod::TotalComments);
        qormod::T(qormod::TotalComments) = text;
    }
    if (tooLong)
        platform::MsgBox(topicfile::TooLongMessage());
    Close();
}

bool frmCB5::Event_KeyDown(const QString& key)
{
    if (key != QChar(27))
        return false;
    Close();
    return true;
}

void frmCB5::reject()
{
    Close();
}
