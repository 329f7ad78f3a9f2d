/*
 * Brings attendance, schoolwide and class list files into the program folder, from a picked file
 * or a mailed archive, and copies files out again. The district in qormod decides which names are
 * accepted and what the copy is called. Each import checks the name first, then copies through
 * CopyOver, and sets the module's flags or master file name after the copy has succeeded. Archives
 * are checked entry by entry and unpacked in a temporary folder before anything reaches the
 * program folder. Imports report to the teacher themselves, while PackForMail and CopyToFolder
 * return their result as text.
 */
#include "classfolder/schoolfiles.h"
#include "classfolder/esisconvert.h"
#include "platform/exceptions.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/zipreader.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>

using namespace platform;

namespace schoolfiles {

namespace {

bool Is(const QString& district, const char* key) { return district.compare(QLatin1String(key), Qt::CaseInsensitive) == 0; }

FolderItem Program() { return FolderItem(QFileInfo(qormod::QorPath).absoluteFilePath()); }

// Gives two spellings of one folder the same form by resolving links and relative parts. For a
// path that does not exist Qt returns an empty string, and the path without its trailing slashes
// is used instead; a lone "/" is kept.
QString Canonical(const QString& path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const QString c = QFileInfo(p).canonicalFilePath();
    return c.isEmpty() ? p : c;
}

// The picked file lies in the program folder itself.
bool InProgramFolder(const FolderItem& picked)
{
    return Canonical(picked.Parent().AbsolutePath()) == Canonical(qormod::QorPath);
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Copies picked over target (a whole copy or nothing); empty on success, else the reason.
QString CopyOver(FolderItem picked, const FolderItem& target)
{
    // Looked at first, because a folder with the target's name cannot be replaced by a file.
    if (target.Directory())
        return QStringLiteral("a folder named %1 is in the way").arg(target.Name());
    if (!picked.Exists() || picked.Directory())
        return QStringLiteral("%1 was not found").arg(picked.AbsolutePath());
    // The error code is read from the same object that made the copy, before it is used for
    // anything else.
    if (!picked.CopyFileTo(target))
        return Reason(picked.LastErrorCode());
    return QString();
}

// Written in capitals because EntryOfKind compares them with the capitalised entry name; a name
// added in small letters would not match. ATTENDLABEL.TXT is not among them, so a mailed label
// printout is refused.
const QString AttendanceNames[] = {QStringLiteral("ATTLABEL.DAT"),   QStringLiteral("ESISATTEND.DAT"),
                                   QStringLiteral("ATTENDANCE.CSV"), QStringLiteral("ATTEND.CSV"),
                                   QStringLiteral("TVJATTENDANCE.CSV"), QStringLiteral("BANDATTEND.DAT")};

} // namespace

// The name each district's attendance file has in the program folder. A district without one gets
// a null item, so callers must test for that before using it. The useESIS flag matters for
// westhaven alone.
FolderItem AttendanceFile(const QString& district, bool useESIS)
{
    QString name;
    if (Is(district, "westhaven"))
        name = useESIS ? QStringLiteral("eSISATTEND.dat") : QStringLiteral("Attlabel.dat");
    else if (Is(district, "hrna") || Is(district, "pellow"))
        name = QStringLiteral("Attlabel.dat");
    else if (Is(district, "fenmark"))
        name = QStringLiteral("Attendance.csv");
    else if (Is(district, "pemra") || Is(district, "mirt"))
        name = QStringLiteral("Attend.csv");
    else if (Is(district, "tvj"))
        name = QStringLiteral("TVJattendance.csv");
    else if (Is(district, "band"))
        name = QStringLiteral("bandAttend.dat");
    return name.isEmpty() ? FolderItem() : qormod::SchoolFile(name);
}

FolderItem AttendanceFileFound(const QString& district)
{
    // Chooses by what is on disk, not by the module's flags: if eSISATTEND.dat exists, it is
    // preferred to Attlabel.dat in westhaven.
    return AttendanceFile(district, qormod::SchoolFile(QStringLiteral("eSISATTEND.dat")).Exists());
}

// What the file dialog offers and ImportAttendance accepts for a district. The names are in
// capitals, since they are compared with the capitalised picked name. An empty name list accepts
// any name, and an empty last value means there is no fixed name for the copy. Without a rule the
// result is nullopt, and ImportAttendance then accepts any name as well.
std::optional<AttendanceRule> AttendanceImportRule(const QString& district)
{
    AttendanceRule r;
    const QString proper = QStringLiteral("The selected file is not a proper attendance file.");
    if (Is(district, "fenmark")) {
        r = {QStringLiteral("Get Attendance File (attendance.csv):"), QStringLiteral(".csv"), {QStringLiteral("ATTENDANCE.CSV")},
             true, QStringLiteral("The selected file is not a Fenmark attendance file."), QStringLiteral("Attendance.csv")};
    } else if (Is(district, "hrna") || Is(district, "pellow")) {
        r = {QStringLiteral("Get Attendance File (Attlabel.dat):"), QStringLiteral(".dat"), {QStringLiteral("ATTLABEL.DAT")},
             false, proper, QStringLiteral("Attlabel.dat")};
    } else if (Is(district, "westhaven")) {
        // The fixed name is left empty because it depends on which of the three files is picked;
        // ImportAttendance works it out.
        r = {QStringLiteral("Get Attendance File (Attlabel.dat, attendlabel.txt, eSISattend.dat):"), QStringLiteral(".dat;.txt"),
             {QStringLiteral("ATTLABEL.DAT"), QStringLiteral("ATTENDLABEL.TXT"), QStringLiteral("ESISATTEND.DAT")}, false, proper,
             QString()};
    } else if (Is(district, "pemra")) {
        r = {QStringLiteral("Get Attendance File (attend.csv):"), QStringLiteral(".csv"), {QStringLiteral("ATTEND.CSV")}, false,
             QStringLiteral("The selected file is not a PEMRA attendance file."), QStringLiteral("Attend.csv")};
    } else if (Is(district, "mirt")) {
        // No names and no fixed name: any picked file is accepted and keeps its own name.
        r = {QStringLiteral("Get Attendance File (attend.csv):"), QStringLiteral(".csv"), {}, false, QString(), QString()};
    } else if (Is(district, "tvj")) {
        r = {QStringLiteral("Get Attendance File (TVJattendance.csv):"), QStringLiteral(".csv"), {QStringLiteral("TVJATTENDANCE.CSV")},
             false, QStringLiteral("The selected file is not a TVJ attendance file."), QStringLiteral("TVJattendance.csv")};
    } else {
        return std::nullopt;
    }
    return r;
}

QString NameFilter(const QString& name, const QString& extensions)
{
    QStringList patterns;
    for (QString ext : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        ext = ext.trimmed();
        if (ext.startsWith(QLatin1Char('.')))
            ext.remove(0, 1);
        // Qt's filters heed letter case: offer both.
        patterns << QStringLiteral("*.") + ext.toLower() << QStringLiteral("*.") + ext.toUpper();
    }
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    // An extension without letters is the same in both cases and would otherwise appear twice.
    patterns.removeDuplicates();
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace {

// The eSIS label printout converted into eSISATTEND.dat in the program folder; false, with
// the old file kept and the teacher told why, when there is nothing sound to write.
bool GeteSISAttendance(const FolderItem& labels)
{
    if (labels.IsNull() || !labels.Exists() || labels.Directory()) {
        MsgBox(QStringLiteral("Unable to open attendlabel.txt file"));
        return false;
    }
    // The size limit applies to reading the printout. The conversion is held in memory, so the old
    // file is not touched until the outcome is known.
    const esis::Conversion c = esis::ConvertLabels(ReadFileBytes(labels, ClassFileMaxBytes));
    // With no usable label the old file stays. The skipped labels, if any, are listed so the
    // teacher can see why nothing came of the printout.
    if (c.labels == 0) {
        MsgBox(QStringLiteral("No attendance labels were found in ") + labels.Name() +
               QStringLiteral(", so eSISATTEND.dat has not been changed.") +
               (c.skipped.isEmpty() ? QString() : QStringLiteral("\n\n") + c.skipped.join(QLatin1Char('\n'))));
        return false;
    }
    try {
        WriteFileAtomic(Program().Child(QStringLiteral("eSISATTEND.dat")), c.file);
    } catch (const IOException& e) {
        MsgBox(QStringLiteral("Unable to create eSISAttend.dat file") + QStringLiteral("\n\n") + e.Message());
        return false;
    }
    // Skipped labels do not undo the conversion: the file is written with the labels that fit, the
    // teacher gets the list of the others, and the result is still true.
    if (!c.skipped.isEmpty())
        MsgBox(QStringLiteral("These labels of ") + labels.Name() +
               QStringLiteral(" do not fit the eSIS layout and have been left out of eSISATTEND.dat:\n\n") +
               c.skipped.join(QLatin1Char('\n')));
    return true;
}

} // namespace

void ImportAttendance(const FolderItem& picked)
{
    WaitCursor wait;
    const QString district = qormod::District;
    const std::optional<AttendanceRule> rule = AttendanceImportRule(district);
    const QString name = picked.Name();
    const QString upper = Uppercase(name);
    if (rule && !rule->names.isEmpty()) {
        // The fenmark rule compares the last 14 characters, the length of "ATTENDANCE.CSV", so
        // "Div12Attendance.csv" is accepted. A rule of this kind with a name of another length
        // would not match. The other rules need the whole name.
        const bool accepted = rule->endsWith ? Uppercase(Right(name, 14)) == rule->names.first() : rule->names.contains(upper);
        if (!accepted) {
            MsgBox(rule->refusal);
            return;
        }
    }
    const FolderItem program = Program();
    const bool westhaven = Is(district, "westhaven");
    // The label printout is converted instead of copied, so it leaves before the target name is
    // chosen.
    if (westhaven && upper == QLatin1String("ATTENDLABEL.TXT")) {
        if (!GeteSISAttendance(picked))
            return;
        MsgBox(QStringLiteral("The eSIS attendance file (attendlabel.txt) has been successfully converted and saved into your "
                              "Quorlane folder as eSISATTEND.dat.\n\nThe attendance data may be included on report cards."));
        // The two flags are set as a pair, one true and the other false, to tell which westhaven
        // attendance file is in use.
        qormod::eSISAttendance = true;
        qormod::TurboAttendance = false;
        return;
    }
    QString target;
    // The name check and the return above leave two westhaven files here, so whatever is not
    // Attlabel.dat is the eSIS file.
    if (westhaven)
        target = upper == QLatin1String("ATTLABEL.DAT") ? QStringLiteral("Attlabel.dat") : QStringLiteral("eSISAttend.dat");
    else if (rule && !rule->replaced.isEmpty())
        target = rule->replaced;
    else
        target = name;
    const FolderItem destination = program.Child(target);
    // The file is already where it belongs, and copying it would mean copying it onto itself. A
    // file in the program folder under another accepted name goes on and is copied to the fixed
    // name.
    if (InProgramFolder(picked) && destination.Name() == name) {
        MsgBox(QStringLiteral("The attendance file is in your Quorlane folder.\n\nThe attendance may be included on the report "
                              "cards."));
        return;
    }
    // A district without a file of its own keeps the picked name: it never replaces a file of
    // the program folder.
    if (target == name && (!rule || rule->replaced.isEmpty()) && !westhaven && destination.Exists()) {
        MsgBox(QStringLiteral("A file named ") + destination.Name() +
               QStringLiteral(" is already in your Quorlane folder, so the attendance file has not been copied."));
        return;
    }
    const QString failure = CopyOver(picked, destination);
    if (!failure.isEmpty()) {
        MsgBox(QStringLiteral("The attendance file could not be copied into your Quorlane folder (") + failure +
               QStringLiteral(").\n\nThe attendance file there has not been changed."));
        return;
    }
    if (westhaven) {
        // The flags follow the file just copied, and a failed copy has returned before this, so
        // they do not point to a file that never arrived.
        qormod::eSISAttendance = target != QLatin1String("Attlabel.dat");
        qormod::TurboAttendance = !qormod::eSISAttendance;
    }
    MsgBox(QStringLiteral("The attendance file has successfully been copied into your Quorlane folder.\n\nThe attendance may "
                          "be included on the report cards."));
}

QString SchoolwideTitle(const QString& district)
{
    if (Is(district, "tvj"))
        return QStringLiteral("Get Schoolwide Data File (Master.csv  or  Master.dat):");
    if (Is(district, "fenmark"))
        return QStringLiteral("Get Schoolwide Data File (Master*.dat):");
    return QStringLiteral("Get Schoolwide Data File (Turbo.dat  or  Master.dat):");
}

// Letter case is ignored. Westhaven and tvj need one of two exact names; elsewhere the first six
// letters decide, so "Master2.dat" passes whatever its extension.
bool SchoolwideNameAccepted(const QString& district, const QString& name)
{
    const QString upper = Uppercase(name);
    if (Is(district, "westhaven"))
        return upper == QLatin1String("TURBO.DAT") || upper == QLatin1String("MASTER.DAT");
    if (Is(district, "tvj"))
        return upper == QLatin1String("MASTER.CSV") || upper == QLatin1String("MASTER.DAT");
    return Left(upper, 6) == QLatin1String("MASTER");
}

void ImportSchoolwide(const FolderItem& picked)
{
    const QString name = picked.Name();
    if (!SchoolwideNameAccepted(qormod::District, name)) {
        MsgBox(QStringLiteral("The selected file is not a Schoolwide Master file."));
        return;
    }
    // Nothing is copied here; the module is just told which file to use.
    if (InProgramFolder(picked)) {
        MsgBox(QStringLiteral("The Schoolwide Data file is in your Quorlane folder and can be used to create Quorlane classes."));
        qormod::DistrictMasterFile = name;
        return;
    }
    const FolderItem program = Program();
    // The tvj master file in csv form is stored as Master.dat; other files keep their picked name.
    const bool tvjCsv = Is(qormod::District, "tvj") && Uppercase(name) == QLatin1String("MASTER.CSV");
    const FolderItem destination = program.Child(tvjCsv ? QStringLiteral("Master.dat") : name);
    const QString failure = CopyOver(picked, destination);
    if (!failure.isEmpty()) {
        MsgBox(QStringLiteral("The Schoolwide Data file could not be copied into your Quorlane folder (") + failure +
               QStringLiteral(").\n\nThe Schoolwide Data file there has not been changed."));
        return;
    }
    if (tvjCsv) {
        // The copy takes the name Master.dat; an older Master.csv would otherwise be read instead.
        FolderItem oldCsv = program.Child(QStringLiteral("Master.csv"));
        // Done after the copy has succeeded, so a failed copy leaves the older Master.csv in use.
        if (oldCsv.Exists() && !oldCsv.Directory())
            oldCsv.Delete();
    }
    qormod::DistrictMasterFile = destination.Name();
    MsgBox(QStringLiteral("The Schoolwide Data file has successfully been copied into your Quorlane folder and can be used to "
                          "create Quorlane classes."));
}

namespace {

// The wording for one kind of mailed file. The failure text goes on the line below a more exact
// reason, and the last text, article included, ends the sentence "which is not ...".
struct MailedTexts {
    QString refusal, missing, success, failure, what;
};

MailedTexts Texts(Mailed kind)
{
    switch (kind) {
    case Mailed::ClassList:
        return {QStringLiteral("The selected file is not an emailed Quorlane classlist file."),
                QStringLiteral("Can't find the emailed ClassList File file."),
                QStringLiteral("The ClassList File has been copied into your Quorlane folder and is now ready for use."),
                QStringLiteral("- The ClassList File could not be unzipped."), QStringLiteral("a class list file")};
    case Mailed::Attendance:
        return {QStringLiteral("The selected file is not an emailed Quorlane attendance file."),
                QStringLiteral("Can't find the emailed attendance file."),
                QStringLiteral("The attendance file has been copied into your Quorlane folder and is now ready for use."),
                QStringLiteral("- The attendance file could not be unzipped."), QStringLiteral("an attendance file")};
    case Mailed::Schoolwide:
        break;
    }
    // Schoolwide leaves the switch for this return, which also gives the function a result for a
    // value outside the enum.
    return {QStringLiteral("The selected file is not an emailed Quorlane Schoolwide Data file."),
            QStringLiteral("Can't find the emailed Schoolwide Data File."),
            QStringLiteral("The Schoolwide Data File has been copied into your Quorlane folder and is now ready for use."),
            QStringLiteral("- The Schoolwide Data File could not be unzipped."), QStringLiteral("a Schoolwide Data File")};
}

// Tells by the bare file name whether an archive entry may be taken in for this kind. A class list
// is a .txt file other than hidden.txt, attendance needs one of the listed names, and schoolwide
// data is Turbo.dat or a name beginning with "Master".
bool EntryOfKind(Mailed kind, const QString& entry)
{
    const QString upper = Uppercase(entry);
    switch (kind) {
    case Mailed::ClassList:
        return Right(upper, 4) == QLatin1String(".TXT") && upper != QLatin1String("HIDDEN.TXT");
    case Mailed::Attendance:
        for (const QString& n : AttendanceNames)
            if (upper == n)
                return true;
        return false;
    case Mailed::Schoolwide:
        break;
    }
    return upper == QLatin1String("TURBO.DAT") || Left(upper, 6) == QLatin1String("MASTER");
}

} // namespace

// Goes from cheap checks to costly ones: the name, the file's presence, the archive, then its
// entries. Each failure shows one message and returns, and the mailed archive is kept.
void ReceiveMailed(Mailed kind, const FolderItem& picked)
{
    const MailedTexts t = Texts(kind);
    if (Uppercase(Right(picked.Name(), 4)) != QLatin1String("QXQ4")) {
        MsgBox(t.refusal);
        return;
    }
    if (!picked.Exists() || picked.Directory()) {
        MsgBox(t.missing);
        return;
    }
    WaitCursor wait;
    const QString archiveName = picked.Name();
    const QString fault = CheckArchive(picked);
    if (!fault.isEmpty()) {
        MsgBox(fault + QLatin1Char('\n') + t.failure);
        return;
    }
    // Only bare files of the kind asked for are taken in: nothing else of the program folder
    // can be replaced by a received archive.
    QStringList entries;
    const ZipReader listing(picked.AbsolutePath(), ArchiveMaxEntries);
    for (const ZipEntry& stored : listing.Entries()) {
        // The readable form of the stored name serves for the check, the message and later the
        // copy, so all three speak of the same file.
        const QString entry = ShownName(stored.name);
        entries << entry;
        // One entry that does not fit refuses the whole archive; the others are not taken in
        // without it. The slash test rules out entries inside folders.
        if (!stored.name.isValidUtf8() || entry.contains(QLatin1Char('/')) || !IsSafeFileName(entry) || IsLeftover(entry)
            || !EntryOfKind(kind, entry)) {
            MsgBox(QStringLiteral("The archive \"%1\" was refused: it holds %2, which is not %3.").arg(archiveName, entry, t.what) +
                   QLatin1Char('\n') + t.failure);
            return;
        }
    }
    FolderItem target = Program();
    // Class lists go to the Clist folder, made on first use. The test below also catches a folder
    // that could not be made and a plain file that has its name.
    if (kind == Mailed::ClassList) {
        target = target.Child(QStringLiteral("Clist"));
        if (!target.Exists())
            target.CreateAsFolder();
    }
    // Unpacking here first means that a damaged archive fails before the program folder is
    // touched. Qt removes the folder when this object goes out of scope, on the early returns as
    // well.
    QTemporaryDir work;
    if (!work.isValid() || !target.Directory()) {
        MsgBox(QStringLiteral("The folder %1 cannot be written.").arg(target.AbsolutePath()) + QLatin1Char('\n') + t.failure);
        return;
    }
    const QString unpacked = UnzipArchive(picked, FolderItem(work.path()));
    if (!unpacked.isEmpty()) {
        MsgBox(unpacked + QLatin1Char('\n') + t.failure);
        return;
    }
    QStringList failed;
    // Copying goes on after a failure, so the message can name each file that did not arrive;
    // those already copied stay in place.
    for (const QString& entry : entries) {
        const QString why = CopyOver(FolderItem(work.path() + QLatin1Char('/') + entry), target.Child(entry));
        if (!why.isEmpty())
            failed << entry + QStringLiteral(": ") + why;
    }
    if (!failed.isEmpty()) {
        MsgBox(QStringLiteral("These files could not be copied into ") + target.AbsolutePath() + QStringLiteral(":\n") +
               failed.join(QLatin1Char('\n')) + QLatin1Char('\n') + t.failure);
        return;
    }
    MsgBox(t.success);
    // The archive is deleted last, once its files have all been copied; after a failure it is
    // still there for another try.
    FolderItem(picked).Delete();
}

QString PackForMail(const FolderItem& file, const QString& archiveName)
{
    // The archive is made in the program folder, and the text ZipFile returns is handed on
    // unchanged.
    return ZipFile(file, Program().Child(archiveName));
}

// Copies the file under its own name. The result is empty on success and otherwise a full message
// for the caller to show, with the reason CopyOver gave in brackets.
QString CopyToFolder(const FolderItem& file, const FolderItem& folder)
{
    if (folder.IsNull() || !folder.Directory())
        return QStringLiteral("The destination folder cannot be found.  Please select another");
    const QString failure = CopyOver(file, folder.Child(file.Name()));
    if (!failure.isEmpty())
        return file.Name() + QStringLiteral(" could not be copied to ") + folder.AbsolutePath() + QStringLiteral(" (") + failure +
               QStringLiteral(").");
    return QString();
}

} // namespace schoolfiles
