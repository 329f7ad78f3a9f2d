/*
 * Turns lines of a class list or schoolwide master file, or typed data, into students of the open
 * class. The readers produce Candidates with their pick-list text; AddStudents puts each one
 * through Problem, composes its report with NewReportFile, and writes reports, CList.txt and
 * ReportSettings.ini through one Undo. The module arrays in qormod are the shared state: they tell
 * which students are there already, and they change after the files are on disk, so a failed write
 * leaves memory as it was. CopyTemplates follows the same order but replaces the class list
 * instead of extending it.
 */
#include "classfolder/newstudents.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/reportsettings.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include "studentreport/reportloader.h"
#include "studentreport/stufile.h"
#include <optional>

using namespace platform;

namespace newstudents {

namespace {

// "07" becomes "7" and "K" stays as it is; a grade of zeros alone, such as "0", becomes empty.
QString withoutLeadingZeros(QString grade)
{
    while (grade.startsWith(QLatin1Char('0')))
        grade.remove(0, 1);
    return grade;
}

// Files as they were before a write, so a failure part-way can put them back.
class Undo {
public:
    void write(const FolderItem& file, const QByteArray& bytes)
    {
        std::optional<QByteArray> before;
        if (file.Exists())
            before = ReadFileBytes(file);
        // The old state is noted before the write, so a write that throws has its own file put
        // back too. An empty optional means the file did not exist.
        saved.append({file, before});
        WriteFileAtomic(file, bytes);
    }
    void restore()
    {
        // Goes from the last write to the first: if one file was written twice, its oldest bytes
        // are put back last and remain.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            // Each file has its own try, so one that cannot be restored does not keep the rest
            // from being restored. A file that had no earlier bytes is deleted.
            try {
                if (it->second)
                    WriteFileAtomic(it->first, *it->second);
                else
                    FolderItem(it->first.AbsolutePath()).Delete();
            } catch (const std::exception&) {
                // Put back what can be put back.
            }
        }
    }

private:
    QList<std::pair<FolderItem, std::optional<QByteArray>>> saved;
};

// A file of the open class folder; a class folder gone since the class was opened counts
// as a path that names nothing.
FolderItem ClassItem(const QString& name, const QString& failure)
{
    // The parent folder is looked up at each call, so a folder that vanishes between the naming
    // checks and the writes still ends in the caller's own message.
    const FolderItem file = qormod::ClassFile(name);
    if (file.IsNull() || !file.Parent().Directory())
        throw NilObjectException(failure);
    return file;
}

} // namespace

// The last value makes AddStudents look at CList.txt before the report files, which decides the
// message shown when the class folder has gone.
const FileTexts TypedFileTexts{QStringLiteral("Unable to create student file."),
                               QStringLiteral("Unable to create CList.txt file."), true};
const FileTexts SchoolwideFileTexts{QStringLiteral("Cannot create student folder"),
                                    QStringLiteral("Cannot create CList file"), false};
const FileTexts ClassListFileTexts{QStringLiteral("Cannot create student file"),
                                   QStringLiteral("Cannot create class list file."), false};

QString TypedDuplicate(const QString& id, const QString& used, const QString& surname)
{
    // The module's students count from 1. The first match is reported, with the ID as the class
    // holds it, which may differ in letter case from the typed one.
    for (int i = 1; i <= qormod::StudentCount; ++i)
        if (SameText(qormod::StudentID(i), id))
            return QStringLiteral("The new student, ") + used + QStringLiteral(" ") + surname +
                   QStringLiteral(", and the existing student, ") + qormod::StudentFirstname(i) + QStringLiteral(" ") +
                   qormod::StudentSurname(i) + QStringLiteral(", both have the same student ID number (") +
                   qormod::StudentID(i) + QStringLiteral("). Identical student IDs are not allowed.");
    return QString();
}

QString Problem(const CListStudent& s, const QList<CListStudent>& taken)
{
    if (s.ID.trimmed().isEmpty())
        return QStringLiteral("A student ID is needed for ") + s.Used + QStringLiteral(" ") + s.Surname +
               QStringLiteral(". This student file will not be created.");
    // Both the ID and the file name made from it must pass, because the name is later joined to
    // the class folder's path.
    if (!IsSafeFileName(s.ID) || !IsSafeFileName(stufile::FileName(s.ID)))
        return QStringLiteral("The Student ID, ") + s.ID +
               QStringLiteral(", cannot name a student file. This student file will not be created.");
    // IDs are compared by their last 8 characters: 100012345678 and 200012345678 both give
    // 12345678 and so collide. The message then adds why two different IDs count as one.
    const QStringView file = QStringView(s.ID).right(8);
    for (const CListStudent& t : taken)
        if (QStringView(t.ID).right(8).compare(file, Qt::CaseInsensitive) == 0) {
            const QString same = SameText(t.ID, s.ID)
                                     ? QString()
                                     : QStringLiteral(" (IDs ending in the same 8 characters share one student file)");
            return QStringLiteral("The Student ID, ") + s.ID + QStringLiteral(", is already in use for ") + t.Used +
                   QStringLiteral(" ") + t.Surname + same + QStringLiteral(".\n") +
                   QStringLiteral("Identical Student IDs are not allowed. This student file will not be created.");
        }
    // Each value that goes into CList.txt is checked, and the first one that does not fit is
    // reported under the student's name.
    for (const QString* v : {&s.ID, &s.Surname, &s.Firstname, &s.Used, &s.Gender, &s.Grade, &s.PEN, &s.CBase}) {
        const QString p = CListValueProblem(*v);
        if (!p.isEmpty())
            return s.Used + QStringLiteral(" ") + s.Surname + QStringLiteral(": ") + p;
    }
    return QString();
}

TemplateName NextTemplateName(const QStringList& surnames, const QString& bullet)
{
    // Number 0 stands for the name without a number. With surnames BULLET "Template" and BULLET
    // "Template1", the first pass moves to 1, the second to 2, and the third finds no match and
    // returns "Template2" with number 2.
    TemplateName t{bullet + QStringLiteral("Template"), 0};
    bool found = true;
    while (found) {
        found = false;
        // The pass does not stop at a match, so a surname listed twice raises the number by two
        // and a number may be skipped. The name itself changes after the pass, and the loop ends
        // because the list is finite.
        for (const QString& s : surnames)
            if (SameText(s, t.name)) {
                ++t.number;
                found = true;
            }
        if (found)
            t.name = bullet + QStringLiteral("Template") + QString::number(t.number);
    }
    return t;
}

QList<Candidate> ReadClassListCandidates(const QByteArray& bytes)
{
    // Both the current and the previous list version are accepted; anything else throws before a
    // candidate is made.
    const ClassList list = ParseClassList(bytes);
    if (!list.IsCurrent() && !list.IsPreviousVersion())
        throw TypeMismatchException(QStringLiteral("Unable to create folder because this classlist file is not a "
                                                   "Quorlane classlist file. It cannot be loaded into Quorlane4."));
    QList<Candidate> out;
    for (int i = 0; i < list.students.size(); ++i) {
        Candidate c;
        c.student = list.students[i];
        c.student.Grade = withoutLeadingZeros(c.student.Grade);
        c.row = c.student.Surname + QStringLiteral(", ") + c.student.Used;
        c.line = i + 3;
        out.append(c);
    }
    return out;
}

QList<Candidate> ReadMasterFile(const QByteArray& bytes, bool tvj, bool plain)
{
    TextInputStream in(bytes, Encoding::WindowsANSI);
    QList<Candidate> out;
    int lineNo = 0;
    while (!in.EndOfFile()) {
        const QString line = in.ReadLine();
        // Counted before any line is skipped, so Candidate.line is the true line of the file,
        // headers and empty lines included.
        ++lineNo;
        if ((tvj && lineNo == 1) || line.trimmed().isEmpty() ||
            SameText(Left(line, 6), QStringLiteral("Hrm S1")))
            continue;
        Candidate c;
        c.line = lineNo;
        CListStudent& s = c.student;
        const QStringList fields = ClassListFields(line, !tvj);
        // Fields are numbered from 1 as in the file's layout. A field beyond the end of a short
        // line reads as empty instead of failing; Candidate.fields keeps the real count.
        const auto field = [&fields](int n) { return fields.value(n - 1); };
        // The two layouts share fields 2 to 5. TVJ has the ID in 1, the division in 6 and the
        // grade in 7; the other has the division in 1, the grade in 6 and the ID in 7, followed by
        // PEN, teacher and room.
        c.division = field(tvj ? 6 : 1);
        s.Surname = field(2);
        s.Firstname = field(3);
        s.Used = field(4);
        s.Gender = field(5);
        s.Grade = withoutLeadingZeros(field(tvj ? 7 : 6));
        s.ID = field(tvj ? 1 : 7);
        if (!tvj) {
            s.PEN = field(8);
            c.teacher = field(9);
            c.room = field(10);
        }
        c.fields = static_cast<int>(fields.size());
        // The template pick of other districts lists every line, one without a division too.
        if ((c.division.isEmpty() && (tvj || plain)) || (tvj && SameText(c.division, QStringLiteral("Division"))) ||
            (!tvj && plain && SameText(Left(c.division, 3), QStringLiteral("Hrm"))))
            continue;
        c.row = c.division + QStringLiteral("- ") + s.Surname + QStringLiteral(", ") + s.Used;
        out.append(c);
    }
    return out;
}

QStringList Divisions(const QList<Candidate>& candidates)
{
    QStringList out;
    // Letter case is ignored, so "12a" after "12A" adds nothing and the first spelling is kept.
    for (const Candidate& c : candidates)
        if (!out.contains(c.division, Qt::CaseInsensitive))
            out.append(c.division);
    return out;
}

int CommentBaseRevision(const QString& commentBase)
{
    const QString missing = QStringLiteral("Cannot open Comment Base Topics file for reading.");
    // The name is checked before it becomes part of a path, and a refused name gets the same
    // message as a missing file.
    if (!IsSafeFileName(commentBase))
        throw NilObjectException(missing);
    const FolderItem file = FolderItem(qormod::CommentsPath).Child(commentBase).Child(QStringLiteral("Topics.txt"));
    if (file.IsNull() || !file.Exists() || file.Directory())
        throw NilObjectException(missing);
    TextInputStream in(ReadFileBytes(file), Encoding::WindowsANSI);
    if (!SameText(in.ReadLine(), QStringLiteral("Quorlane 2.0")))
        throw NilObjectException(QStringLiteral("Cannot open the Comment Base file: ") + commentBase);
    return stufile::NumberOf(in.ReadLine());
}

QByteArray NewReportFile(const Candidate& c, const FileSource& source)
{
    stufile::Report r;
    if (source.fromTemplate) {
        // Starts from the module's report state, then empties the PSR fields so that the
        // template's own do not pass to the student. For Primary reports in fenmark one comment is
        // put back: the third in term 2, the fourth in term 3.
        r = studentreport::ReportFromState(QString());
        r.psrGrade = r.psrYear = r.psrComment1 = r.psrComment2 = r.psrComment3 = r.psrComment4 = QString();
        const bool primary = SameText(qormod::District, QStringLiteral("fenmark")) &&
                             SameText(qormod::CustomDefault, QStringLiteral("Primary"));
        if (primary && SameText(qormod::CustomTerm, QStringLiteral("2")))
            r.psrComment3 = qormod::PSRComment3;
        if (primary && SameText(qormod::CustomTerm, QStringLiteral("3")))
            r.psrComment4 = qormod::PSRComment4;
    }
    if (source.fromTemplate || source.markerLine) {
        r.nameLine = stufile::NewFromTemplateMarker;
        if (qormod::LACESL)
            r.nameLine += QStringLiteral("~") + c.division + QStringLiteral("~") + c.teacher;
    } else {
        r.nameLine = c.student.Used + QStringLiteral(" ") + c.student.Surname;
    }
    r.cbVersion = source.revision;
    return stufile::write(r);
}

AddResult AddStudents(const QList<Candidate>& candidates, const QString& commentBase, bool mixedCase,
                      const FileSource& source, const FileTexts& texts)
{
    AddResult result;
    // A working copy of the class list. Accepted candidates join it at once, so Problem also
    // catches two candidates of the same batch with clashing IDs.
    ClassList list = ModuleClassList();
    QList<std::pair<QString, QByteArray>> files;
    for (Candidate c : candidates) {
        CListStudent& s = c.student;
        // Trimmed before the check, so the ID that is compared, stored and used for the file name
        // is the same one.
        s.ID = s.ID.trimmed();
        if (mixedCase) {
            s.Surname = qormod::MixedCase(s.Surname);
            s.Firstname = qormod::MixedCase(s.Firstname);
            s.Used = qormod::MixedCase(s.Used);
        }
        if (!commentBase.isEmpty())
            s.CBase = commentBase;
        const QString problem = Problem(s, list.students);
        if (!problem.isEmpty()) {
            result.refusals.append(problem);
            continue;
        }
        list.students.append(s);
        files.append({stufile::FileName(s.ID), NewReportFile(c, source)});
    }

    if (files.isEmpty())
        return result;
    // Changes are made to a copy, so the module's settings stay untouched if a write fails.
    RepSettings settings = qormod::ReportSettings.IsNil() ? RepSettings() : *qormod::ReportSettings;
    // Settings without student entries are first sized for the present students and given their
    // IDs, so that the new entries are appended behind them in class list order.
    if (settings.StuID.ubound() == 0) {
        settings.redimAll(qormod::StudentCount);
        for (int i = 1; i <= qormod::StudentCount; ++i)
            settings.StuID(i) = qormod::StudentID(i);
    }
    // The list counts from 0 and the module from 1: with 20 students in the class, indexes 0 to 19
    // are theirs and 20 is the first new one.
    for (int i = qormod::StudentCount; i < list.students.size(); ++i)
        qormod::AppendReportEntry(settings, list.students[i].ID);

    // Every file is named before any is written, in the order the way of adding checks them.
    const auto classListItem = [&texts] { return ClassItem(QStringLiteral("CList.txt"), texts.classList); };
    if (texts.classListFirst)
        classListItem();
    for (const auto& file : files)
        ClassItem(file.first, texts.studentFile);
    classListItem();

    Undo undo;
    try {
        for (const auto& [name, bytes] : files)
            undo.write(ClassItem(name, texts.studentFile), bytes);
        undo.write(classListItem(), ComposeClassList(list));
        undo.write(ClassItem(QStringLiteral("ReportSettings.ini"), texts.classList),
                   qormod::ComposeReportSettings(settings));
    } catch (...) {
        // The error is passed on after the files are put back, so the module updates below are not
        // reached.
        undo.restore();
        throw;
    }
    result.added = static_cast<int>(files.size());
    LoadClassListIntoModule(list);
    qormod::ReportSettings = qormod::New<RepSettings>(settings);
    return result;
}

QList<CListStudent> TemplatesOf(const ClassList& list)
{
    QList<CListStudent> out;
    // The word may stand anywhere in the surname, so a bullet before it or a number behind it does
    // not matter.
    for (const CListStudent& s : list.students)
        if (s.Surname.contains(QStringLiteral("Template"), Qt::CaseInsensitive))
            out.append(s);
    return out;
}

void CopyTemplates(const QList<CListStudent>& templates, const FolderItem& sourceClassFolder)
{
    // Starts empty, not from the module's list, because the templates given become the whole class
    // list.
    ClassList list;
    list.signature = CListSignature;
    QList<std::pair<QString, QByteArray>> files;
    for (const CListStudent& t : templates) {
        // Only the ID, surname and comment base are taken over; the personal fields stay empty.
        const CListStudent entry{t.ID, t.Surname, QString(), QString(), QString(), QString(), QString(), t.CBase};
        const QString problem = Problem(entry, list.students);
        if (!problem.isEmpty())
            throw TypeMismatchException(problem);
        const QString name = stufile::FileName(t.ID);
        const FolderItem source = sourceClassFolder.Child(name);
        if (source.IsNull() || !source.Exists() || source.Directory())
            throw NilObjectException(QStringLiteral("The template file ") + name +
                                     QStringLiteral(" could not be found in the class ") + sourceClassFolder.Name() +
                                     QStringLiteral(". No template was copied."));
        list.students.append(entry);
        // The reports are read into memory before the first write, so a missing source file stops
        // the copy while the open class is still unchanged.
        files.append({name, ReadFileBytes(source)});
    }
    const FolderItem clist = ClassItem(QStringLiteral("CList.txt"), QStringLiteral("Error creating CList.txt file"));
    Undo undo;
    try {
        undo.write(clist, ComposeClassList(list));
        for (const auto& [name, bytes] : files)
            undo.write(ClassItem(name, QStringLiteral("Unable to create student file.")), bytes);
    } catch (...) {
        undo.restore();
        throw;
    }
    LoadClassListIntoModule(list);
}

} // namespace newstudents
