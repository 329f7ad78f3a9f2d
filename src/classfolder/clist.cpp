/*
 * Turns class list bytes into a ClassList and back, and moves that list to and from the program's
 * module arrays. Reading runs from ReadClassList through ParseClassList to ClassListFields; saving
 * runs from SaveModuleClassList through ModuleClassList and ComposeClassList to WriteClassList.
 * The reader, the writer and the array copies have to agree on the order of the eight fields.
 * Parsing keeps the signature without judging it, so a caller that cares has to ask IsCurrent or
 * IsPreviousVersion.
 */
#include "classfolder/clist.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"

using namespace platform;

bool ClassList::IsCurrent() const
{
    return SameText(signature, CListSignature);
}

bool ClassList::IsPreviousVersion() const
{
    return SameText(signature, QStringLiteral("Quorlane32"));
}

QStringList ClassListFields(const QString& line, bool stripQuotes)
{
    const qsizetype n = line.size();
    // Returns n when only blanks are left, so the result has to be compared with n before it is
    // used as an index.
    const auto blanksFrom = [&line, n](qsizetype i) {
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        return i;
    };
    QStringList fields;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = -1;
        const qsizetype first = blanksFrom(start);
        if (first < n && line.at(first) == QLatin1Char('"')) {
            // A quote closes the field only when a comma or the line's end follows it, blanks
            // aside. In "Lee, Ann" ,"5" the quote at index 9 is followed by a blank and the comma
            // at 11, so end is 11 and the comma inside the name is passed over.
            for (qsizetype k = first + 1; k < n && end < 0; ++k) {
                if (line.at(k) != QLatin1Char('"'))
                    continue;
                const qsizetype after = blanksFrom(k + 1);
                if (after == n || line.at(after) == QLatin1Char(','))
                    end = after;
            }
        } else {
            end = line.indexOf(QLatin1Char(','), start);
        }
        // With no closing quote or no further comma, the rest of the line is one field.
        if (end < 0)
            end = n;
        const QString field = line.mid(start, end - start);
        fields << (stripQuotes ? qormod::StripQuotes(field) : field);
        if (end >= n)
            return fields;
        // A comma at the very end puts start at n, and the next round adds one empty field: a,
        // gives "a" and "".
        start = end + 1;
    }
}

namespace {

CListStudent CurrentStudentLine(const QString& line)
{
    const QStringList fields = ClassListFields(line);
    // Numbers fields from 1. QStringList::value gives an empty text past the end, so a short line
    // leaves its last fields empty instead of failing.
    auto field = [&fields](int k) { return fields.value(k - 1); };
    return CListStudent{field(1), field(2), field(3), field(4), field(5), field(6), field(7), field(8)};
}

} // namespace

ClassList ParseClassList(const QByteArray& bytes, const StudentLineReader& student)
{
    TextInputStream in(bytes, Encoding::WindowsANSI);
    ClassList list;
    list.signature = qormod::StripQuotes(in.ReadLine());
    const double count = Val(in.ReadLine());
    // Compared while still a double, because converting a number too large for int is undefined.
    if (count > CListMaxStudents)
        throw TypeMismatchException(QStringLiteral("The class list holds an impossible student count."));
    // The fraction is cut off: 2.7 gives 2 students and 0.5 gives none.
    const int n = count >= 1 ? static_cast<int>(count) : 0;
    for (int x = 1; x <= n; ++x)
        list.students.append(student ? student(in.ReadLine()) : CurrentStudentLine(in.ReadLine()));
    return list;
}

ClassList ReadClassList(const FolderItem& file)
{
    if (file.IsNull() || !file.Exists() || file.Directory())
        throw NilObjectException(QStringLiteral("Can't find the class list ") + file.AbsolutePath());
    return ParseClassList(ReadFileBytes(file, ClassFileMaxBytes));
}

QByteArray ComposeClassList(const ClassList& list, bool quotedSignature)
{
    const QString cr = QStringLiteral("\r");
    QString text = (quotedSignature ? qormod::Addquotes(list.signature) : list.signature) + cr;
    text += QString::number(list.students.size()) + cr;
    for (const CListStudent& s : list.students) {
        // Each field quoted, joined by commas: appended in place, a class list may be long.
        bool first = true;
        // This order is the file format: it has to match field(1) to field(8) in
        // CurrentStudentLine.
        for (const QString* v : {&s.ID, &s.Surname, &s.Firstname, &s.Used, &s.Gender, &s.Grade, &s.PEN, &s.CBase}) {
            text += first ? QLatin1StringView("\"") : QLatin1StringView(",\"");
            // Only the written text is changed, not the list: the surname O"Neil, Jr goes out as
            // "O'Neil; Jr".
            text += CListSafeValue(*v);
            text += QLatin1Char('"');
            first = false;
        }
        text += cr;
    }
    return Encode(text, Encoding::WindowsANSI);
}

void WriteClassList(const FolderItem& file, const ClassList& list, bool quotedSignature)
{
    WriteFileAtomic(file, ComposeClassList(list, quotedSignature), QStringLiteral("Qor2"));
}

void LoadClassListIntoModule(const ClassList& list)
{
    const int n = static_cast<int>(list.students.size());
    for (auto* a : {&qormod::StudentID, &qormod::StudentSurname, &qormod::StudentFirstname, &qormod::StudentUsed,
                    &qormod::StudentGender, &qormod::StudentGrade, &qormod::StudentPEN, &qormod::StudentCBase})
        a->redim(n);
    for (int x = 1; x <= n; ++x) {
        // The module arrays are filled from 1 and the list counts from 0, so student 1 is
        // students[0].
        const CListStudent& s = list.students[x - 1];
        qormod::StudentID(x) = s.ID;
        qormod::StudentSurname(x) = s.Surname;
        qormod::StudentFirstname(x) = s.Firstname;
        qormod::StudentUsed(x) = s.Used;
        qormod::StudentGender(x) = s.Gender;
        qormod::StudentGrade(x) = s.Grade;
        qormod::StudentPEN(x) = s.PEN;
        qormod::StudentCBase(x) = s.CBase;
    }
    // ModuleClassList takes this count as the upper bound of all eight arrays, so it has to change
    // together with them.
    qormod::StudentCount = n;
}

ClassList ModuleClassList()
{
    ClassList list;
    // The module arrays hold no signature, so a list loaded with the previous version's signature
    // is saved with the current one.
    list.signature = CListSignature;
    for (int x = 1; x <= qormod::StudentCount; ++x)
        list.students.append(CListStudent{qormod::StudentID(x), qormod::StudentSurname(x),
                                          qormod::StudentFirstname(x), qormod::StudentUsed(x),
                                          qormod::StudentGender(x), qormod::StudentGrade(x), qormod::StudentPEN(x),
                                          qormod::StudentCBase(x)});
    return list;
}

void SaveModuleClassList()
{
    // The path below is built from these two values, so both are checked before anything is
    // written.
    if (qormod::ClassPath.isEmpty() || !IsSafeFileName(qormod::QorClass))
        throw NilObjectException(QStringLiteral("No class is open."));
    const FolderItem folder = FolderItem(qormod::ClassPath).Child(qormod::QorClass);
    WriteClassList(folder.Child(QStringLiteral("CList.txt")), ModuleClassList());
}

QString CListSafeValue(const QString& value)
{
    QString v = value;
    // Each replacement is one character for one, so the length stays the same; a CR LF pair
    // becomes two blanks.
    v.replace(QLatin1Char(','), QLatin1Char(';'));
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

QString CListValueProblem(const QString& value)
{
    if (value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')))
        return QStringLiteral("A name in the class list cannot contain a comma (,) or a double quote (\"). "
                              "Please type it without them.");
    return QString();
}
