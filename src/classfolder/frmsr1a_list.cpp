/*
 * Fills a tick list with student candidates, read from the schoolwide master file or from a class
 * list file, and hands the ticked ones to AddStudents. The list and candidates run in parallel:
 * row r shows candidates[r], so both must be refilled together and in the same order. While code
 * sets rows or ticks, the listing flag keeps lstMaster_CellAction from counting. CountChecks runs
 * after such a change and decides whether cmdProceed can be pressed.
 */
#include "classfolder/frmsr1a.h"
#include "platform/exceptions.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

using namespace platform;
using namespace newstudents;

namespace {

const QString kNotFound = QStringLiteral("School master file NOT FOUND!");

FolderItem MasterFile()
{
    return qormod::SchoolFile(qormod::DistrictMasterFile);
}

bool IsTvj()
{
    return SameText(qormod::District, QStringLiteral("tvj"));
}

} // namespace

// Shows the message itself when the file is missing, so callers just return. An unset name is
// refused before a path is built from it.
bool frmSR1A::MasterFileFound()
{
    if (!qormod::DistrictMasterFile.isEmpty() && MasterFile().Exists())
        return true;
    MsgBox(kNotFound);
    return false;
}

void frmSR1A::ReadMaster()
{
    try {
        if (!MasterFileFound())
            return;
        // One line read proves the file can be opened and read.
        const FolderItem file = MasterFile();
        if (file.Directory())
            throw NilObjectException(kNotFound);
        ReadFileBytes(file, ClassFileMaxBytes);
        qormod::CheckMasterdatdate();
    } catch (const std::exception& e) {
        qormod::ShowError(kNotFound + QStringLiteral("    \r\r") + windowTitle() + QStringLiteral(": ReadMaster"), e);
    }
}

void frmSR1A::GetDivisions()
{
    cboSelectDiv->clear();
    if (!MasterFileFound())
        return;
    WaitCursor wait;
    QStringList divisions = Divisions(ReadMasterFile(ReadFileBytes(MasterFile(), ClassFileMaxBytes), IsTvj(), false));
    // Blank divisions and those starting with Hrm are left out: of "8A", "" and "Hrm2" only "8A"
    // stays.
    divisions.removeIf([](const QString& d) { return d.isEmpty() || SameText(Left(d, 3), QStringLiteral("Hrm")); });
    // The sort compares characters, not numbers, so "10A" comes before "8A".
    std::sort(divisions.begin(), divisions.end());
    // Adding the first entry selects it, which runs the division change.
    cboSelectDiv->addItems(divisions);
}

// On false the candidates and the rows are left as they were. On true the ticks are gone, because
// ListCandidates builds new rows; the caller has to refresh the count.
bool frmSR1A::FillFromMaster(bool mixed)
{
    if (!MasterFileFound())
        return false;
    candidates = ReadMasterFile(ReadFileBytes(MasterFile(), ClassFileMaxBytes), IsTvj(), !FromTemStudent);
    ListCandidates(mixed);
    return true;
}

void frmSR1A::CreateCLStudentList()
{
    try {
        WaitCursor wait;
        const FolderItem file(CLPath);
        if (CLPath.isEmpty() || !file.Exists() || file.Directory()) {
            MsgBox(QStringLiteral("Error creating student list"));
            return;
        }
        candidates = ReadClassListCandidates(ReadFileBytes(file, ClassFileMaxBytes));
        ListCandidates(false);
    } catch (const TypeMismatchException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("CreateCLStudentList"), e);
    }
}

// One unticked row per candidate, in the order of the file.
void frmSR1A::ListCandidates(bool mixed)
{
    // Each setCheckState and setText below changes an item, and without the flag each could set
    // off a count over a half-built list.
    listing = true;
    lstMaster->clear();
    for (const Candidate& c : candidates) {
        auto* item = new QTreeWidgetItem(lstMaster);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // Mixed text is built from the parts, as in "8A- " followed by the surname, ", " and the
        // name used. Otherwise the row text from the file is shown unchanged.
        item->setText(1, mixed ? c.division + QStringLiteral("- ") + qormod::MixedCase(c.student.Surname) +
                                     QStringLiteral(", ") + qormod::MixedCase(c.student.Used)
                               : c.row);
        // Column 0 holds only the tick box, so it gets the row's text for screen readers.
        item->setData(0, Qt::AccessibleTextRole, item->text(1));
    }
    listing = false;
}

// The row numbers come back in ascending order and serve as indexes into candidates.
QList<int> frmSR1A::Ticked(const QTreeWidget* list)
{
    QList<int> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->checkState(0) == Qt::Checked)
            rows << r;
    return rows;
}

void frmSR1A::lstMaster_CellAction()
{
    if (!listing)
        CountChecks();
}

// The chosen division replaces the earlier ticks: going from 8A to 8B unticks the 8A rows,
// including those ticked by hand.
void frmSR1A::cboSelectDiv_Change()
{
    const QString division = cboSelectDiv->currentText();
    listing = true;
    for (int r = 0; r < lstMaster->topLevelItemCount() && r < candidates.size(); ++r) {
        // A class list row has no division: its whole text is compared.
        const QString rowDivision = candidates[r].division.isEmpty() ? lstMaster->topLevelItem(r)->text(1)
                                                                     : candidates[r].division;
        lstMaster->topLevelItem(r)->setCheckState(0, SameText(rowDivision, division) ? Qt::Checked : Qt::Unchecked);
    }
    listing = false;
    CountChecks();
}

// Index 0 ticks every row; another index unticks them all.
void frmSR1A::cmdSelect_Action(int index)
{
    listing = true;
    for (int r = 0; r < lstMaster->topLevelItemCount(); ++r)
        lstMaster->topLevelItem(r)->setCheckState(0, index == 0 ? Qt::Checked : Qt::Unchecked);
    listing = false;
    CountChecks();
}

void frmSR1A::chkMixed_Action()
{
    if (firsttime)
        return;
    // Only this mode rebuilds the rows in the new spelling, which drops the ticks. In other modes
    // the box just changes its caption, and its state is read when cmdProceed_Action runs.
    if (!IsMode(QStringLiteral("NewStudentFromTemplate-Schoolwide"))) {
        chkMixed->setText(QStringLiteral("Apply 'Mixed Case feature' to student names WHEN FILES ARE SAVED"));
        CountChecks();
        return;
    }
    lstMaster->clear();
    candidates.clear();
    if (FillFromMaster(chkMixed->isChecked()))
        CountChecks();
}

void frmSR1A::CountChecks()
{
    const auto n = Ticked(lstMaster).size();
    lblNumStudents->setText(QStringLiteral("Number of students selected: ") + QString::number(n));
    cmdProceed->setEnabled(n >= 1);
}

void frmSR1A::cmdProceed_Action()
{
    try {
        WaitCursor wait;
        const bool schoolwide = IsMode(QStringLiteral("NewStudentOnly-Schoolwide")) ||
                                IsMode(QStringLiteral("NewStudentFromTemplate-Schoolwide"));
        FileSource source{FromTemStudent, 0, schoolwide};
        source.revision = FromTemStudent ? qormod::CBVersion : CommentBaseRevision(NewCommentBase);
        const FolderItem master = MasterFile();
        // Tested again here because the file can disappear between filling the list and
        // proceeding.
        if (schoolwide && (qormod::DistrictMasterFile.isEmpty() || !master.Exists() || master.Directory())) {
            MsgBox(QStringLiteral("Cannot open Schoolwide Data File for reading."));
            return;
        }
        QList<Candidate> ticked;
        for (int r : Ticked(lstMaster))
            if (r < candidates.size())
                ticked << candidates[r];
        const AddResult result = AddStudents(ticked, NewCommentBase, chkMixed->isChecked(), source,
                                             schoolwide ? SchoolwideFileTexts : ClassListFileTexts);
        // Refusals are shown one at a time, and Finish runs afterwards even if there were some.
        for (const QString& m : result.refusals)
            MsgBox(m);
        Finish();
    } catch (const NilObjectException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdProceed"), e);
    }
}
