/*
 * Turns the bytes of the schoolwide master file into candidates for a new class and writes the
 * chosen ones to a temporary class list. ReadStudents does the filtering and leaves the division
 * on each candidate; DivisionList, Roster and TeacherOf then work from those candidates without
 * reading the file again. ClassListStudent converts a candidate to the form WriteTempClassList
 * stores. No state is kept between calls, and the layout rules depend on the district passed in.
 */
#include "classfolder/masterclass.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <algorithm>

using namespace platform;
using newstudents::Candidate;

namespace masterclass {

namespace {

bool IsHrm(const QString& text)
{
    return SameText(Left(text, 3), QStringLiteral("Hrm"));
}

} // namespace

FolderItem MasterFile()
{
    if (qormod::DistrictMasterFile.isEmpty() || !IsSafeFileName(qormod::DistrictMasterFile))
        return FolderItem();
    return qormod::SchoolFile(qormod::DistrictMasterFile);
}

bool MasterFileFound()
{
    const FolderItem file = MasterFile();
    return !file.IsNull() && file.Exists() && !file.Directory();
}

MasterRead ReadStudents(const QByteArray& bytes, const QString& district, bool forOneDivision)
{
    const bool tvj = SameText(district, QStringLiteral("tvj"));
    // A separate reader takes only the first line to look for a header, so ReadMasterFile below
    // still gets the bytes from their start.
    TextInputStream first(bytes, Encoding::WindowsANSI);
    const bool header = IsHrm(first.ReadLine());
    MasterRead out;
    for (Candidate c : newstudents::ReadMasterFile(bytes, tvj, tvj || forOneDivision || header)) {
        if (c.fields < MasterFieldsNeeded) {
            out.badLines << c.line;
            continue;
        }
        // The TVJ layout carries its quotes into the values; a class list line cannot hold them.
        if (tvj) {
            CListStudent& s = c.student;
            for (QString* v : {&c.division, &s.ID, &s.Surname, &s.Firstname, &s.Used, &s.Gender, &s.Grade})
                *v = qormod::StripQuotes(*v);
            // Leading zeros go so that "04" becomes "4"; a grade made only of zeros ends up empty.
            while (s.Grade.startsWith(QLatin1Char('0')))
                s.Grade.remove(0, 1);
            // The test has to follow the removal of quotes, or a quoted heading or an empty quoted
            // division would pass as a student.
            if (c.division.isEmpty() || SameText(c.division, QStringLiteral("Division")))
                continue;
            c.row = c.division + QStringLiteral("- ") + s.Surname + QStringLiteral(", ") + s.Used;
        }
        out.students << c;
    }
    return out;
}

QStringList DivisionList(const QList<Candidate>& students)
{
    QStringList out;
    for (const Candidate& c : students)
        if (!c.division.isEmpty() && !IsHrm(c.division) && !out.contains(c.division, Qt::CaseInsensitive))
            out << c.division;
    // The order is that of text, not of numbers: division "10" comes before "2".
    std::sort(out.begin(), out.end());
    return out;
}

QList<Candidate> Roster(const QList<Candidate>& students, const QString& division)
{
    QList<Candidate> out;
    for (const Candidate& c : students)
        if (SameText(c.division, division))
            out << c;
    return out;
}

QString TeacherOf(const Candidate& first, const QString& district)
{
    if (SameText(district, QStringLiteral("tvj")))
        return QString();
    if (SameText(district, QStringLiteral("fenmark")))
        return qormod::MixedCase(first.teacher);
    // Section 1 is the second word, counted from 0: "Ann Lee" gives "Lee", and a field of one word
    // gives an empty surname.
    const QString surname = first.teacher.section(QLatin1Char(' '), 1, 1);
    if (SameText(district, QStringLiteral("westhaven")))
        return Left(Trim(first.room), 1) + QStringLiteral(". ") + surname;
    return surname;
}

QString BadLinesMessage(const QList<int>& lines)
{
    if (lines.isEmpty())
        return QString();
    constexpr int shown = 10;
    QStringList numbers;
    for (int i = 0; i < lines.size() && i < shown; ++i)
        numbers << QString::number(lines[i]);
    QString text = QStringLiteral("These lines of the school master file do not have the fields of a student and "
                                  "were left out: ")
        + numbers.join(QStringLiteral(", "));
    // With 12 bad lines the text lists the first ten numbers and ends in " and 2 more".
    if (lines.size() > shown)
        text += QStringLiteral(" and ") + QString::number(lines.size() - shown) + QStringLiteral(" more");
    return text + QStringLiteral(".\r\rCheck the school master file with the school office.");
}

CListStudent ClassListStudent(const Candidate& c, bool mixed)
{
    CListStudent s = c.student;
    if (mixed) {
        s.Surname = qormod::MixedCase(s.Surname);
        s.Firstname = qormod::MixedCase(s.Firstname);
        s.Used = qormod::MixedCase(s.Used);
    }
    s.CBase.clear();
    return s;
}

FolderItem WriteTempClassList(const FolderItem& clistFolder, const QList<CListStudent>& students)
{
    // The folder is tested before the list is composed, so a missing one throws with nothing
    // written.
    if (clistFolder.IsNull() || !clistFolder.Directory())
        throw NilObjectException(QStringLiteral("No class list folder at ") + clistFolder.AbsolutePath());
    ClassList list;
    list.signature = CListSignature;
    list.students = students;
    const FolderItem file = clistFolder.Child(QStringLiteral("temp.txt"));
    WriteFileAtomic(file, ComposeClassList(list));
    return file;
}

} // namespace masterclass
