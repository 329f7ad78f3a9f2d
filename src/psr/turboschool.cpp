/*
 * Builds the text TurboSchool imports, one record per student, and writes the export files. A
 * record is a header, the comment or grade lines and a trailer with the same student number.
 * Record builders answer in three ways: text for a record, error for a refused student, and both
 * empty when there is nothing to export. Callers should therefore look at error before taking
 * empty text as nothing to do.
 */
#include "psr/turboschool.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"

using namespace platform;

namespace psr {

namespace {

// The line end the program's text writers put after a line.
const QString kLineEnd = QStringLiteral("\r");

// value filled out to width; false when it is longer.
bool Fit(const QString& value, int width, QString& out)
{
    // Refuses a long value instead of cutting it, since one extra character would shift the
    // columns after it.
    if (Len(value) > width)
        return false;
    out += qormod::Pad(value, width);
    return true;
}

// At most six characters, so in Header the number cannot fail to fit and the error can name the
// grade level.
QString StudentNumber(const QString& id) { return Right(id, 6); }

// The header line, or the error that keeps the student out.
bool Header(const TurboStudent& s, QString& text, QString& error)
{
    text = QStringLiteral("##");
    const QString level = Uppercase(s.gradeLevel);
    if (!Fit(StudentNumber(s.id), 6, text) || !Fit(level, 3, text)) {
        error = QStringLiteral("The grade level ") + level + QStringLiteral(" of ") + s.surname +
                QStringLiteral(" does not fit the 3 characters TurboSchool allows. This student was not exported.");
        return false;
    }
    text += Uppercase(s.surname) + kTurboEnd;
    return true;
}

QString Trailer(const TurboStudent& s) { return QStringLiteral("END OF ") + qormod::Pad(StudentNumber(s.id), 6) + kTurboEnd; }

// One line of a record may hold no line end of its own.
QString OneLine(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

} // namespace

// The steps run in order: "2" becomes "02", eu replaces any level, and a "K" still left becomes
// "KH". kToKH is set to true but not cleared, so the caller must start it at false.
QString PrimaryGradeLevel(const QString& grade, bool eu, bool* kToKH)
{
    QString level = grade;
    if (Len(level) == 1 && InStr(QStringLiteral("123"), level) > 0)
        level = QStringLiteral("0") + level;
    if (eu)
        level = QStringLiteral("EU");
    if (SameText(level, QStringLiteral("K"))) {
        level = QStringLiteral("KH");
        if (kToKH)
            *kToKH = true;
    }
    return level;
}

QString IntermediateGradeLevel(const QString& grade, bool eu)
{
    QString level = grade;
    // The length test keeps "45", which is also found in "4567", from getting a zero.
    if (Len(level) == 1 && InStr(QStringLiteral("4567"), level) > 0)
        level = QStringLiteral("0") + level;
    if (eu)
        level = QStringLiteral("EU");
    return level;
}

bool AcceptedLevel(const QString& level, bool primary)
{
    for (const QString& l : primary ? kPrimaryLevels : kIntermediateLevels)
        if (SameText(l, level))
            return true;
    return false;
}

QString TurboSubjectName(const QString& name, int subject, const QString& district, bool* cut)
{
    QString s = Uppercase(name);
    if (InStr(s, QStringLiteral("ENGLISH LANGUAGE ARTS")) > 0)
        s = QStringLiteral("LANGUAGE ARTS");
    if (subject == 1 && SameText(district, QStringLiteral("pellow")))
        s = QStringLiteral("LANGUAGE ARTS");
    // Measured after the replacements, so a long name that became LANGUAGE ARTS is not reported as
    // cut. The 25 matches the name column in TurboIntermediateRecord.
    if (cut)
        *cut = Len(s) > 25;
    return Left(s, 25);
}

TurboRecord TurboPrimaryRecord(const TurboStudent& s, const QString& comment1, const QString& comment2)
{
    TurboRecord r;
    // Tests the comments as given: a student whose comment is just kNoComment still gets a record,
    // with an empty first line.
    if (comment1.isEmpty() && comment2.isEmpty())
        return r;
    QString text;
    if (!Header(s, text, r.error))
        return r;
    const QString c1 = OneLine(ReplaceAll(comment1, kNoComment, QString()));
    const QString c2 = OneLine(ReplaceAll(comment2, kNoComment, QString()));
    // The first line is written even when empty, so the second comment keeps its place.
    text += c1 + kTurboEnd;
    if (!c2.isEmpty())
        text += c2 + kTurboEnd;
    r.text = text + Trailer(s);
    return r;
}

TurboRecord TurboIntermediateRecord(const TurboStudent& s, const QList<QPair<QString, QString>>& subjects)
{
    TurboRecord r;
    QString body;
    for (const auto& [name, grade] : subjects) {
        // Trailing blanks go first, so a blank grade skips the subject and "B " fits the
        // two-character column.
        const QString g = RTrim(grade);
        if (g.isEmpty())
            continue;
        if (!Fit(name, 25, body) || !Fit(g, 2, body)) {
            r.error = QStringLiteral("The subject ") + name + QStringLiteral(" of ") + s.surname +
                      QStringLiteral(" does not fit the record TurboSchool reads. This student was not exported.");
            return r;
        }
        body += kTurboEnd;
    }
    // Comes before Header, so a student without grades yields no error over the grade level.
    if (body.isEmpty())
        return r;
    QString text;
    if (!Header(s, text, r.error))
        return r;
    r.text = text + body + Trailer(s);
    return r;
}

QString AbbreviatePrimary(const QString& text)
{
    // Exact, case-sensitive matches only.
    QString out = text;
    // "Meets expectations for grade level in literacy, Resource Team support provided." becomes
    // "Meets expectations FGL in literacy, RTS provided."
    out.replace(QStringLiteral("for grade level"), QStringLiteral("FGL"));
    out.replace(QStringLiteral("Resource Team support"), QStringLiteral("RTS"));
    return out;
}

TurboRecord RemoteIdText(const QString& year, const QString& school)
{
    TurboRecord r;
    QString text = QString(year).remove(QLatin1Char(' '));
    if (!Fit(school, 40, text)) {
        r.error = QStringLiteral("The school name ") + school +
                  QStringLiteral(" is longer than the 40 characters TurboSchool accepts. Shorten it in the class's "
                                 "custom report settings and export again.");
        return r;
    }
    r.text = text + kTurboEnd + kLineEnd;
    return r;
}

void SaveTurboSchoolFiles(const FolderItem& folder, const QString& rem2turb, const QString& remoteId)
{
    if (folder.IsNull() || !folder.Directory())
        throw IOException(QStringLiteral("The destination folder is missing."));
    // The data first: a failure after it leaves the new data beside the earlier remote.id,
    // whose year and school rarely differ; a failure before it leaves the earlier export whole.
    WriteFileAtomic(folder.Child(QStringLiteral("Rem2Turb.dat")), Encode(rem2turb, Encoding::WindowsANSI));
    WriteFileAtomic(folder.Child(QStringLiteral("remote.id")), Encode(remoteId, Encoding::WindowsANSI));
    const FolderItem orbiter = folder.Child(QStringLiteral("orbiter.exe"));
    // Written when absent; one already in the folder is left alone.
    if (!orbiter.Exists())
        WriteFileAtomic(orbiter, Encode(kOrbiterText + kLineEnd, Encoding::WindowsANSI));
}

} // namespace psr
