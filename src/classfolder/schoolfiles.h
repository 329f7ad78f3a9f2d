#pragma once
// The school's and district's own files in the program folder: the district attendance file
// and the schoolwide master file. Taking them in from a picked file or from an e-mailed
// archive, packing them for e-mail and copying them to another disk. Every name is checked
// before anything is written, and a file is replaced only by a whole copy.
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace schoolfiles {

// The district's attendance file (found without regard to letter case) as qormod::SchoolFile
// takes it, or a null item for a district that has none. In "westhaven" it is eSISATTEND.dat
// when useESIS, else Attlabel.dat. One table serves the classes utilities window's buttons,
// the copy and the e-mail.
platform::FolderItem AttendanceFile(const QString& district, bool useESIS);
// As the window's opening and the e-mail choose: in "westhaven" eSISATTEND.dat when it is there.
platform::FolderItem AttendanceFileFound(const QString& district);

// What the attendance import asks and accepts in one district.
struct AttendanceRule {
    QString title;      // of the file dialog
    QString extensions; // ".csv", ".dat;.txt"
    QStringList names;  // accepted names, upper case; empty: any name
    bool endsWith = false;
    QString refusal;  // shown for a name that is not accepted
    QString replaced; // the name the file takes in the program folder; empty: its own name
};
// No rule for a district without an attendance file.
std::optional<AttendanceRule> AttendanceImportRule(const QString& district);
// The Qt name filter for a dialog file type named name with an extension list like ".dat;.txt"
// or "dat;csv", matched without regard to case.
QString NameFilter(const QString& name, const QString& extensions);

// Takes the picked attendance file into the program folder (qormod::QorPath) as the
// district qormod::District asks, converting an eSIS label printout, and sets the Westhaven
// attendance flags; every outcome is told to the teacher.
void ImportAttendance(const platform::FolderItem& picked);

// The schoolwide import's dialog title and name test in a district.
QString SchoolwideTitle(const QString& district);
bool SchoolwideNameAccepted(const QString& district, const QString& name);
// Takes the picked schoolwide master file into the program folder and records its name in
// qormod::DistrictMasterFile; every outcome is told to the teacher.
void ImportSchoolwide(const platform::FolderItem& picked);

// The three kinds of e-mailed archive.
enum class Mailed { ClassList, Attendance, Schoolwide };
// Takes in an e-mailed archive of kind: checks its name, its entries (bare names of that
// kind of file only, within the archive limits), unpacks it aside and copies each file into
// the class list folder or the program folder, then deletes the archive. Tells the outcome.
void ReceiveMailed(Mailed kind, const platform::FolderItem& picked);

// Packs file alone into a fresh archive archiveName in the program folder (an archive left
// over from an earlier sending is replaced, not added to). Empty on success, else the reason.
QString PackForMail(const platform::FolderItem& file, const QString& archiveName);

// Copies file into folder under its own name, replacing a file of that name there. Empty on
// success, else the message for the teacher.
QString CopyToFolder(const platform::FolderItem& file, const platform::FolderItem& folder);

} // namespace schoolfiles
