/*
 * Gathers the nine Term 1 codes from each readable student report of another class and writes them
 * as one file into the open class folder. The class list sets which reports are read and in what
 * order. Problems with the list or the destination end the copy, while a bad student file costs
 * that student alone.
 */
#include "psr/term1copy.h"
#include "classfolder/clist.h"
#include "classfolder/termfiles.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"

using namespace platform;

namespace psr {

bool CopyTerm1Codes(const QString& sourceClass)
{
    const FolderItem classes(qormod::ClassPath);
    // A rejected name becomes a null folder, so it ends in the same message as a missing one.
    const FolderItem source = IsSafeFileName(sourceClass) ? classes.Child(sourceClass) : FolderItem();
    ClassList list;
    try {
        if (source.IsNull() || !source.Directory())
            throw NilObjectException("no class folder");
        list = ReadClassList(source.Child(QStringLiteral("CList.txt")));
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Cannot open Clist.txt file"));
        return false;
    }

    QList<termfiles::CodeLine> lines;
    for (const CListStudent& s : list.students) {
        const QString id = s.ID;
        // Report templates ("Tem" and a number) carry no codes; a missing line has no ID.
        if (id.isEmpty() || InStr(id, QStringLiteral("Tem")) > 0)
            continue;
        const QString name = stufile::FileName(id);
        const FolderItem file = IsSafeFileName(name) ? source.Child(name) : FolderItem();
        stufile::Report report;
        // The try sits inside the loop so that one unreadable report is announced and skipped
        // while the rest go on.
        try {
            if (file.IsNull() || !file.Exists() || file.Directory())
                throw NilObjectException("no student file");
            report = stufile::read(ReadFileBytes(file, ClassFileMaxBytes)).report;
        } catch (const std::exception&) {
            MsgBox(QStringLiteral("Cannot open student file: ") + id + QStringLiteral(", skipping it."));
            continue;
        }
        // Column 7 follows the six-character word, and nine characters stop before the Term 2
        // group. A group of all "x" still counts as a line.
        if (SameText(Left(report.psrComment3, 6), QStringLiteral("TERM1 ")))
            lines << termfiles::CodeLine{id, Mid(report.psrComment3, 7, 9)};
    }

    if (lines.isEmpty()) {
        MsgBox(QStringLiteral("No student of ") + sourceClass +
               QStringLiteral(" has Term 1 PSR codes. The class's T1PSR.txt file was not changed."));
        return false;
    }
    const FolderItem current = IsSafeFileName(qormod::QorClass) ? classes.Child(qormod::QorClass) : FolderItem();
    try {
        if (current.IsNull() || !current.Directory())
            throw NilObjectException("no class folder");
        // Runs after all reports are read, so the earlier file stays in place until the new
        // content is complete.
        WriteFileAtomic(current.Child(QStringLiteral("T1PSR.txt")), termfiles::WritePerformanceCodes(lines));
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Unable to open T1PSR.txt file in the class folder"));
        return false;
    }
    return true;
}

} // namespace psr
