/*
 * Turns the performance codes or grades of a class into comma-separated lines, one per student and
 * subject, and saves them to a division file and a term file. FenmarkClassText walks the class
 * list in qormod and, by the kind of class, takes codes from each student's own file or grades
 * from the class's shared records. The line builders work only from their arguments and return
 * text, empty when there is nothing to export. SaveFenmarkFiles writes text it is given, so a
 * caller gathers first and saves second.
 */
#include "psr/fenmarkexport.h"
#include "platform/strings.h"
#include "psr/psrcodes.h"

using namespace platform;

namespace psr {

namespace {

// Ends each exported line, the last one too, so one text can be put straight after another, as
// SaveFenmarkFiles does in the term file.
const QString kEnd = QStringLiteral("\r");

// A code packs two values: code % 4 picks the level and code / 4 the plan named at the end. Code 6
// gives level 2 and plan 1, "is meeting expectations in ... as outlined on the IEP"; code 11 gives
// level 3 with the AIP.
QString Statement(int code, const QString& S, bool kChild, bool final)
{
    // The range is tested before the code is used as an index: -1 % 4 is -1 in C++, which would
    // read before the array. With kChild, codes 0, 4 and 8, the lowest level, have no statement.
    if (code < 0 || code > 11 || (kChild && code % 4 == 0))
        return QString();
    static const char* levels[4] = {"is not yet meeting expectations in ", "is approaching expectations in ",
                                    "is meeting expectations in ", "is exceeding expectations in "};
    // Only the plain code 2 has a term wording of its own; 6 and 10, the same level under a plan,
    // keep the general one, as does a final statement.
    if (code == 2 && !final)
        return QStringLiteral("is meeting the learning outcomes in ") + S;
    const QString text = QString::fromLatin1(levels[code % 4]) + S;
    switch (code / 4) {
    case 1:
        return text + QStringLiteral(" as outlined on the IEP");
    case 2:
        return text + QStringLiteral(" as outlined on the AIP");
    default:
        return text;
    }
}

// Gives 0 to 11 for the digits and A or B in either case; -1 stands for any other character, and
// the caller then writes no line.
int Code(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    const QChar u = c.toUpper();
    return u == QLatin1Char('A') ? 10 : u == QLatin1Char('B') ? 11 : -1;
}

} // namespace

QString FenmarkTermStatement(int code, const QString& subject, bool kChild) { return Statement(code, subject, kChild, false); }
QString FenmarkFinalStatement(int code, const QString& subject, bool kChild) { return Statement(code, subject, kChild, true); }

// School 12, division 4 gives "12Term1Div4.txt" in term 1 and "12Term3PSRDiv4.txt" in term 3.
QString FenmarkDivisionFileName(const QString& schoolCode, const QString& term, const QString& division)
{
    if (term == QLatin1String("3"))
        return schoolCode + QStringLiteral("Term3PSRDiv") + division + QStringLiteral(".txt");
    return schoolCode + QStringLiteral("Term") + term + QStringLiteral("Div") + division + QStringLiteral(".txt");
}

// Without the division in the name, all divisions of a school share one file per term.
QString FenmarkTermFileName(const QString& schoolCode, const QString& term)
{
    if (term == QLatin1String("3"))
        return schoolCode + QStringLiteral("Term3PSR.txt");
    return schoolCode + QStringLiteral("Term") + term + QStringLiteral(".txt");
}

bool FenmarkPrimaryClass(const QString& customDefault, const QString& altSubHeading)
{
    // The resource room needs both settings to match; the same default with another subheading is
    // exported from the grade records instead.
    return SameText(customDefault, QStringLiteral("Primary")) ||
           (SameText(customDefault, QStringLiteral("CustomFenmarkEnrolling")) &&
            SameText(altSubHeading, QStringLiteral("Primary Resource Room")));
}

QString FenmarkPrimaryLines(const FenmarkStudent& s, const QString& term, const QString& psrComment3,
                            const QString& psrComment4, bool* corrupted)
{
    if (corrupted)
        *corrupted = psrComment3.size() > 31;
    // The last block read from psrComment3 starts at 23 and holds nine codes, so it ends at 23 + 9
    // - 1 = 31. The length is tested before the term, so a longer text stops the export in term 3
    // as well.
    if (psrComment3.size() > 31)
        return QString();
    const bool kChild = InStr(s.grade, QStringLiteral("K")) > 0;
    const QString prefix = s.id + QLatin1Char(',') + s.surname + QLatin1Char(',') + s.preferred;
    QString text;
    const auto lines = [&](const QString& codes, int count, bool final) {
        for (int k = 0; k < count; ++k) {
            // A code string shorter than count is treated as having no choice in the places it
            // lacks.
            const int code = k < codes.size() ? Code(codes.at(k)) : -1;
            if (code < 0)
                continue;
            const QString subject = final ? psrcodes::PsrSubject(k) : psrcodes::TermSubject(k);
            const QString statement = Statement(code, subject, kChild, final);
            // Both kinds of line have six fields: the fifth holds the term statement and the sixth
            // the final one, the other staying empty. The commas keep that place.
            text += prefix + QLatin1Char(',') + Uppercase(subject) +
                    (final ? QStringLiteral(",,") + statement : QLatin1Char(',') + statement + QLatin1Char(',')) + kEnd;
        }
    };
    if (term == QLatin1String("3")) {
        if (!psrcodes::IsSecondHalf(psrComment4))
            return QString();
        // The nine term subjects come first, then the five final ones, each with its own subject
        // list.
        lines(Mid(psrComment4, 7, 9), 9, false);
        lines(Mid(psrComment4, 23, 5), 5, true);
    } else {
        if (!psrcodes::IsFirstHalf(psrComment3))
            return QString();
        // Any term other than "1" and "3" reads the second block.
        lines(term == QLatin1String("1") ? Mid(psrComment3, 7, 9) : Mid(psrComment3, 23, 9), 9, false);
    }
    return text;
}

namespace {

QString TermSubjectName(const platform::Array<QString>& subjects, int i, bool french)
{
    const QString name = subjects.ubound() >= i ? subjects(i) : QString();
    // Looks n slots up for the French heading; i - n >= 1 keeps the look-up inside the list. With
    // the heading in slot 5, Writing in slot 7 looks two up and becomes "FR WRITING".
    const auto frenchAbove = [&](int n) {
        return french && i - n >= 1 && SameText(subjects(i - n), QStringLiteral("French Language Arts"));
    };
    const QString bullet = QString(QChar(0x00B7)) + QStringLiteral("   ");
    if (SameText(name, QStringLiteral("Core French Gr. 5-7")))
        return QStringLiteral("CORE FRENCH");
    if (SameText(name, bullet + QStringLiteral("Reading")))
        return frenchAbove(1) ? QStringLiteral("FR READING") : QStringLiteral("READING");
    if (SameText(name, bullet + QStringLiteral("Writing")))
        return frenchAbove(2) ? QStringLiteral("FR WRITING") : QStringLiteral("WRITING");
    if (SameText(name, bullet + QStringLiteral("Oral Language")))
        return frenchAbove(3) ? QStringLiteral("FR ORAL LANGUAGE") : QStringLiteral("ORAL LANGUAGE");
    if (SameText(name, QStringLiteral("Health and Career Ed.")))
        return QStringLiteral("HEALTH AND CAREER ED");
    return Uppercase(name);
}

// Compares after the name is put in capitals, so the literals here must be in capitals too.
QString FinalSubjectName(const platform::Array<QString>& subjects, int i)
{
    const QString name = Uppercase(subjects.ubound() >= i ? subjects(i) : QString());
    if (name == QLatin1String("ENGLISH LANGUAGE ARTS"))
        return QStringLiteral("LANGUAGE ARTS");
    if (name == QLatin1String("FRENCH LANGUAGE ARTS"))
        return QStringLiteral("FR LANGUAGE ARTS");
    if (name == QLatin1String("CORE FRENCH GR. 5-7"))
        return QStringLiteral("CORE FRENCH");
    if (name == QLatin1String("HEALTH AND CAREER ED."))
        return QStringLiteral("HEALTH AND CAREER ED");
    return name;
}

} // namespace

QString FenmarkIntermediateLines(const FenmarkStudent& s, const QString& term, bool french,
                                 const platform::Array<QString>& subjects, const Stugrades& record)
{
    // Picks the grade column once as a pointer to member, so one loop serves all three terms; an
    // unknown term leaves it null and exports nothing.
    const platform::Array<QString> Stugrades::*column = term == QLatin1String("1")   ? &Stugrades::T1Grade
                                                        : term == QLatin1String("2") ? &Stugrades::T2Grade
                                                        : term == QLatin1String("3") ? &Stugrades::T3Grade
                                                                                     : nullptr;
    if (!column)
        return QString();
    const int lastSlot = french ? 14 : 11;
    const QString prefix = s.id + QLatin1Char(',') + s.surname + QLatin1Char(',') + s.preferred;
    QString text;
    for (int i = 1; i <= lastSlot; ++i) {
        // A grade of blanks alone becomes empty and gives no line.
        const QString grade = RTrim((record.*column)(i));
        if (!grade.isEmpty())
            text += prefix + QLatin1Char(',') + TermSubjectName(subjects, i, french) + QLatin1Char(',') + grade +
                    QLatin1Char(',') + kEnd;
    }
    // Term 3 adds the final grades after all the term grades, in the sixth field.
    if (term == QLatin1String("3"))
        for (int i = 1; i <= lastSlot; ++i) {
            const QString grade = RTrim(record.FinalGrade(i));
            if (!grade.isEmpty())
                text += prefix + QLatin1Char(',') + FinalSubjectName(subjects, i) + QStringLiteral(",,") + grade + kEnd;
        }
    return text;
}

} // namespace psr

#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"

namespace psr {

QString FenmarkClassText(bool* corrupted)
{
    if (corrupted)
        *corrupted = false;
    const bool primary = FenmarkPrimaryClass(qormod::CustomDefault, qormod::CustomAltSubHeading);
    // An unusable class name leaves the folder null, which both branches below handle as a file
    // that cannot be found.
    const FolderItem folder = IsSafeFileName(qormod::QorClass) ? FolderItem(qormod::ClassPath).Child(qormod::QorClass)
                                                               : FolderItem();
    std::optional<platform::Array<Stugrades>> records;
    bool gradesMissing = false;
    QString text;
    for (int row = 1; row <= qormod::StudentCount; ++row) {
        // The second "~" field is the student's index in the qormod arrays; one outside their
        // bounds is skipped before it is used.
        const int i = static_cast<int>(Val(NthField(qormod::MasterList(row), QStringLiteral("~"), 2)));
        if (i < 1 || i > qormod::StudentID.ubound())
            continue;
        if (InStr(qormod::StudentFirstname(i) + QLatin1Char(' ') + qormod::StudentSurname(i), QStringLiteral("Template")) > 0)
            continue;
        const FenmarkStudent s{qormod::StudentID(i), qormod::StudentSurname(i), qormod::StudentUsed(i),
                               qormod::StudentGrade(i)};
        if (primary) {
            const QString name = stufile::FileName(s.id);
            const FolderItem file = folder.IsNull() || !IsSafeFileName(name) ? FolderItem() : folder.Child(name);
            if (file.IsNull() || !file.Exists() || file.Directory()) {
                MsgBox(QStringLiteral("Cannot locate student file ... Unable to Export PSR data."));
                continue;
            }
            const stufile::Report r = stufile::read(ReadFileBytes(file, ClassFileMaxBytes)).report;
            // A flag per student, because FenmarkPrimaryLines also sets it to false; passing
            // corrupted itself would let a later good student wipe out an earlier true.
            bool damaged = false;
            text += FenmarkPrimaryLines(s, qormod::CustomTerm, r.psrComment3, r.psrComment4, &damaged);
            if (damaged) {
                if (corrupted)
                    *corrupted = true;
                MsgBox(QStringLiteral("IMPORTANT NOTICE\r\rThe Term 1 Performance Comments for this student, ") +
                       s.preferred + QLatin1Char(' ') + s.surname +
                       QStringLiteral(", have been corrupted.\r\rThe term 1 Performance Comments will have to be "
                                      "re-selected before the Performance Data for this class can be saved."));
            }
        } else {
            // The grade records are read once a run, and a missing file told once.
            if (!records && !gradesMissing) {
                const FolderItem file = folder.IsNull() ? FolderItem() : folder.Child(QStringLiteral("Grades.rec"));
                if (file.IsNull() || !file.Exists() || file.Directory()) {
                    gradesMissing = true;
                    MsgBox(QStringLiteral("Unable to locate Grades file for this class."));
                } else {
                    records = qormod::ReadGradeRecords(file);
                }
            }
            if (!records)
                continue;
            // Records are matched on the last eight characters of the student's ID, and the first
            // match ends the search.
            const QString gradesID = Right(s.id, 8);
            for (int r = 1; r <= records->ubound(); ++r)
                if (SameText((*records)(r).GradesID, gradesID)) {
                    text += FenmarkIntermediateLines(s, qormod::CustomTerm, qormod::CustomFrench, qormod::CustomSubject,
                                                     (*records)(r));
                    break;
                }
        }
    }
    return text;
}

// The division file is replaced, while the term file keeps its contents and gets the text added at
// its end.
bool SaveFenmarkFiles(const QString& folder, const QString& divisionName, const QString& termName, const QString& text)
{
    try {
        if (!MakeFolderPath(folder))
            throw IOException(QStringLiteral("no folder"));
        const FolderItem dir(folder);
        const QByteArray bytes = Encode(text, Encoding::WindowsANSI);
        const FolderItem termFile = dir.Child(termName);
        // Read before either file is written, so an exception here leaves both as they were.
        const QByteArray earlier = termFile.Exists() ? ReadFileBytes(termFile) : QByteArray();
        // If the term file then fails, this file has already been replaced although the result is
        // false.
        WriteFileAtomic(dir.Child(divisionName), bytes);
        WriteFileAtomic(termFile, earlier + bytes);
        return true;
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Cannot create PSRdata file"));
        return false;
    }
}

} // namespace psr
