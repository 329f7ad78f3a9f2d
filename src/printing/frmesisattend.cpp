/*
 * Lists the records of the attendance file in a modal dialog and ties the one selected to the
 * student being printed. Choose clears qormod::anon, shows the window and judges the outcome by
 * what anon holds afterwards, because OK and Cancel both end the dialog with the same result code.
 * Event_Open fills the list in file order, so a list row is also a record index, and cmdOK_Action
 * relies on that when it reads the file again. The mode comes in through qormod::anons and is kept
 * in picstudent, since opening in pick mode overwrites anons.
 */
#include "printing/frmesisattend.h"
#include "platform/designfont.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "printing/esis.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString FileName = QStringLiteral("eSISATTEND.dat");

platform::FolderItem AttendanceFile()
{
    return qormod::SchoolFile(FileName);
}

// Tells the teacher itself when the file is missing or is a folder of that name, so callers just
// return on false.
bool Readable(const platform::FolderItem& file)
{
    if (file.Exists() && !file.Directory())
        return true;
    platform::MsgBox(QStringLiteral("Error opening attendance file: eSISATTEND.dat"));
    return false;
}

} // namespace

bool frmeSISAttend::Choose()
{
    // Read before the window is shown: Event_Open replaces anons with the student's name in pick
    // mode, and the test below still needs the mode.
    const bool pick = platform::SameText(qormod::anons, QStringLiteral("picstudent"));
    // Cleared first, so that a 1 or 10 left from earlier use cannot pass for a record tied now.
    qormod::anon = 0;
    frmeSISAttend* chooser = instance();
    platform::ShowModal(*chooser);
    // The window is forgotten before its deletion is queued; deleteLater frees it only once
    // control is back in an event loop.
    chooser->forget(chooser);
    chooser->deleteLater();
    return qormod::anon == (pick ? 10 : 1);
}

frmeSISAttend::frmeSISAttend()
{
    setWindowTitle(QStringLiteral("QuorlaneXQ - eSIS Attendance"));
    setFixedSize(512, 400);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    lblI = new QLabel(QStringLiteral("Untitled"), this);
    lblI->setGeometry(13, 8, 487, 47);
    lblI->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    lblI->setWordWrap(true);
    lblI->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lstESIS = new QListWidget(this);
    lstESIS->setGeometry(13, 67, 485, 265);
    lstESIS->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 11));
    lstESIS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstESIS->setSelectionMode(QAbstractItemView::SingleSelection);
    lstESIS->setAccessibleName(QStringLiteral("Attendance records"));
    const QStringList captions = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    for (int i = 0; i <= 1; ++i) {
        cmdOK(i) = new QPushButton(captions.at(i), this);
        // The tops are 344 and 365 with a height of 22, so the two buttons share one pixel row.
        cmdOK(i)->setGeometry(13, 344 + 21 * i, 487, 22);
        cmdOK(i)->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
        // Without this, Return pressed in the list could press a button, as QDialog does with
        // auto-default ones.
        cmdOK(i)->setAutoDefault(false);
        cmdOK(i)->setFocusPolicy(Qt::TabFocus);
        connect(cmdOK(i), &QPushButton::clicked, this, platform::guarded([this, i] { cmdOK_Action(i); }));
    }
    // OK ties the selected record; nothing is selected yet.
    cmdOK(0)->setEnabled(false);
    connect(lstESIS, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstESIS_Change(); }));
}

void frmeSISAttend::Event_Open()
{
    platform::WaitCursor wait;
    picstudent = platform::SameText(qormod::anons, QStringLiteral("picstudent"));
    const qint32 w = qormod::WhichStudent;
    const QString names = qormod::StudentSurname(w) + QStringLiteral(", ") + qormod::StudentUsed(w);
    const QString classPart = QStringLiteral("Division ") + qormod::CustomDivision + QStringLiteral("  Grade: ")
                              + qormod::StudentGrade(w);
    if (picstudent) {
        qormod::anons = names + QLatin1Char(' ') + classPart;
        lblI->setText(qormod::anons + QStringLiteral("\nSelect the student number for whom you wish this student's "
                                                     "attendance record to be associated."));
    } else {
        lblI->setText(QStringLiteral("Click on the student from this eSIS generated attendance file who matches:\n")
                      + names + QLatin1Char('\n') + classPart);
    }
    const platform::FolderItem file = AttendanceFile();
    // With no readable file the list stays empty, so nothing can be selected, OK stays disabled,
    // and Cancel or Escape is the way out.
    if (!Readable(file))
        return;
    // Numbers shown start at 1 while records start at 0: the third record is shown as n = 3, read
    // from index 2 and stands in list row 2.
    const QList<printing::ESISRecord> records = printing::ReadESISFile(platform::ReadFileBytes(file));
    for (int n = 1; n <= records.size(); ++n)
        lstESIS->addItem(printing::ChooserRow(n, records.at(n - 1).id));
}

// Keeps the chosen row in checked. When the selection is cleared after a first choice, OK stays
// enabled and keeps the earlier row; before any choice there is no row to name, so it returns
// early.
void frmeSISAttend::lstESIS_Change()
{
    const QList<QListWidgetItem*> selected = lstESIS->selectedItems();
    if (!selected.isEmpty())
        checked = lstESIS->row(selected.first());
    else if (!cmdOK(0)->isEnabled())
        return;
    // The caption names the record without its number.
    const QString row = lstESIS->item(checked)->text();
    // Cuts after the first ". " only: in a row reading "12. 345" it is found at 2, so the caption
    // takes the text from position 4, "345".
    cmdOK(0)->setText(QStringLiteral("Use: ") + row.mid(row.indexOf(QLatin1String(". ")) + 2));
    cmdOK(0)->setEnabled(true);
}

void frmeSISAttend::cmdOK_Action(int index)
{
    if (index != 0) {
        Finish();
        return;
    }
    try {
        platform::WaitCursor wait;
        const platform::FolderItem file = AttendanceFile();
        if (!Readable(file))
            return;
        // The record as the file holds it now.
        const QList<printing::ESISRecord> records = printing::ReadESISFile(platform::ReadFileBytes(file));
        // The file may have shrunk since the list was filled. With 5 records, row 4 still passes
        // and row 5 is refused; the window then stays open.
        if (checked >= records.size()) {
            platform::MsgBox(QStringLiteral("Error opening attendance file: eSISATTEND.dat"));
            return;
        }
        // The tie gets the number counted from 1 and the id from this fresh reading, not from the
        // list's text. If it throws, Finish is not reached and the window stays open behind the
        // error.
        printing::TieRecord(picstudent, checked + 1, records.at(checked).id);
        Finish();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdOK"), e);
    }
}

// Used by OK, Cancel and Escape alike, so the dialog code says nothing about whether a record was
// tied.
void frmeSISAttend::Finish() { done(QDialog::Accepted); }

void frmeSISAttend::reject()
{
    // Escape is Cancel.
    Finish();
}
