// The open class's student list: its display order, the copy of CList.txt in the class
// list copies folder, and the age check of the schoolwide master file.
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/messages.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QLocale>
#include <algorithm>

using namespace platform;

namespace qormod {

bool IsTemplateStudent(qint32 i) { return InStr(StudentSurname(i), QStringLiteral("Template")) > 0; }

// Each entry is the display text, "~" and the student's index, so the index survives the sort and
// leads back to the student arrays. Student 3, Ann Lee, becomes "Ann Lee~3", or "4-Ann Lee~3" when
// the list is sorted by grade and hers is 4.
void MakeMasterList()
{
    MasterList.redim(-1);
    MasterList.redim(StudentCount);
    splitclass = false;

    // Templates are passed over, so their grade cannot make a class look split. If there are only
    // templates, firstGrade stays empty and splitclass stays false.
    QString firstGrade;
    for (int i = 1; i <= StudentCount; ++i) {
        if (!IsTemplateStudent(i)) {
            firstGrade = StudentGrade(i);
            break;
        }
    }
    for (int i = 2; i <= StudentCount; ++i) {
        if (!IsTemplateStudent(i) && !SameText(StudentGrade(i), firstGrade)) {
            splitclass = true;
            break;
        }
    }

    // splitclass is set whether or not SplitGrades is on; the setting decides only if the grade
    // leads the sort text.
    const bool byGrade = splitclass && SplitGrades;
    for (int i = 1; i <= StudentCount; ++i) {
        const QString index = QStringLiteral("~") + QString::number(i);
        QString entry = ListedName(i);
        if (byGrade && !IsTemplateStudent(i))
            entry = StudentGrade(i) + QStringLiteral("-") + entry;
        MasterList(i) = entry + index;
    }
    // Sorting starts after element 0, which keeps the students at 1 to StudentCount; with no
    // students the range is empty.
    std::stable_sort(MasterList.begin() + 1, MasterList.end(),
                     [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
}

// Any setting other than "Lastname" gives the used name first. QorProfile is read for every
// student who is not a template, so it must be set by then.
QString ListedName(int i)
{
    if (IsTemplateStudent(i))
        return StudentSurname(i);
    if (SameText(QorProfile->ClassListDisplay, QStringLiteral("Lastname")))
        return StudentSurname(i) + QStringLiteral(", ") + StudentUsed(i);
    return StudentUsed(i) + QStringLiteral(" ") + StudentSurname(i);
}

// Row 0 comes from MasterList(1), so a row's student index is found in the entry one position
// higher.
QStringList CListDisplayRows()
{
    QStringList rows;
    for (int i = 1; i <= MasterList.ubound(); ++i)
        rows << NthField(MasterList(i), QStringLiteral("~"), 1);
    return rows;
}

void MakeCListDisplay(const std::function<void(const QStringList& rows, bool split)>& show)
{
    try {
        MakeMasterList();
        // show runs inside the try, so a standard exception from the window's own code is reported
        // here too.
        show(CListDisplayRows(), splitclass);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: MakeCListDisplay"), e);
    }
}

void SaveCList()
{
    WaitCursor wait;
    try {
        // QorClass becomes part of both paths below, so it has to pass as a plain file name first.
        if (ClassPath.isEmpty() || !IsSafeFileName(QorClass))
            throw NilObjectException(QStringLiteral("No class folder"));
        FolderItem source = FolderItem(ClassPath).Child(QorClass).Child(QStringLiteral("Clist.txt"));
        // A missing source ends here with its own message, before the destination is touched.
        if (!source.Exists()) {
            MsgBox(QStringLiteral("File error ... Can't find Class List File in Class folder.  Looking for: ") +
                   source.AbsolutePath());
            return;
        }
        if (CListPath.isEmpty() || !FolderItem(CListPath).Directory())
            throw NilObjectException(QStringLiteral("No class list copies folder"));
        // The copy replaces the old one in one step; a failed copy keeps it and says so.
        FolderItem destination = FolderItem(CListPath).Child(QorClass + QStringLiteral(".txt"));
        if (!source.CopyFileTo(destination))
            throw IOException(QStringLiteral("Cannot copy the class list to ") + destination.AbsolutePath());
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: SaveCList"), e);
    }
}

// Counts calendar days and ignores the time of day: 30 April to 2 May gives 2. A modified date
// after today gives a negative number.
qint32 FileAgeDays(const QDate& modified, const QDate& today)
{
    return static_cast<qint32>(modified.daysTo(today));
}

void CheckMasterdatdate()
{
    try {
        // Age stays 0 when there is no path, no usable name or no file, so none of these brings up
        // the warning.
        qint32 age = 0;
        QDateTime modified;
        if (!QorPath.isEmpty() && IsSafeFileName(DistrictMasterFile)) {
            const FolderItem file = SchoolFile(DistrictMasterFile);
            if (file.Exists()) {
                modified = file.ModificationDate();
                age = FileAgeDays(modified.date(), QDate::currentDate());
            }
        }
        // 90 days is still silent and 91 warns. An age this high also means that modified was
        // filled in above.
        if (age > 90) {
            MsgBox(QStringLiteral("The ") + DistrictMasterFile + QStringLiteral(" file on this computer was created on ") +
                   QLocale().toString(modified, QLocale::ShortFormat) + QStringLiteral("\n") +
                   QStringLiteral("That was ") + QString::number(age) + QStringLiteral(" days ago.\n") +
                   QStringLiteral("\n") + QStringLiteral("Perhaps it's time to update the ") + DistrictMasterFile +
                   QStringLiteral(" file before QuorlaneXQ class folders are created.\n"));
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: CheckMasterDatDate"), e);
    }
}

} // namespace qormod
