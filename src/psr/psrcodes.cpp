/*
 * Translates between a student's two stored code lines and the positions of 32 pop-ups, and
 * supplies the lists and opening choices for those pop-ups. CompleteDefaults fills in lines
 * without their opening word, Decode turns both lines into positions, and Encode rebuilds the
 * lines from positions. Stored codes, the order of Statements and the row numbers in TermStep
 * depend on one another, so moving an entry changes what saved codes mean. Nothing is kept between
 * calls.
 */
#include "psr/psrcodes.h"
#include "platform/strings.h"
#include <algorithm>
#include <cmath>

using namespace platform;

namespace psrcodes {

namespace {

bool SameWord(const QString& text, int start, const QString& word)
{
    return SameText(Mid(text, start, word.size()), word);
}

// The code value of c, or -1 for "x" and anything outside the alphabet.
int CodeValue(QChar c)
{
    // "x" gets no test here and falls through to -1 like a stray character, which is why IsCode
    // tests for it separately.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    const QChar u = c.toUpper();
    if (u == QLatin1Char('A'))
        return 10;
    if (u == QLatin1Char('B'))
        return 11;
    return -1;
}

QChar CodeChar(int value)
{
    if (value == 10)
        return QLatin1Char('A');
    if (value == 11)
        return QLatin1Char('B');
    return QChar(u'0' + value);
}

} // namespace

bool IsCode(QChar c) { return c.toLower() == QLatin1Char('x') || CodeValue(c) >= 0; }

bool IsCodeGroup(const QString& text, int count)
{
    // The size test is needed because all_of is true for an empty text.
    return text.size() == count && std::all_of(text.begin(), text.end(), IsCode);
}

bool IsFirstHalf(const QString& line3)
{
    // The pieces adjoin, counted from 1: word at 1 to 6, codes at 7 to 15, word at 16 to 22, codes
    // at 23 to 31. The total of 31 rules out trailing text.
    return line3.size() == 31 && SameWord(line3, 1, QStringLiteral("TERM1 ")) && IsCodeGroup(Mid(line3, 7, 9), 9) &&
           SameWord(line3, 16, QStringLiteral(" TERM2 ")) && IsCodeGroup(Mid(line3, 23, 9), 9);
}

bool IsSecondHalf(const QString& line4)
{
    return line4.size() == 27 && SameWord(line4, 1, QStringLiteral("TERM3 ")) && IsCodeGroup(Mid(line4, 7, 9), 9) &&
           SameWord(line4, 16, QStringLiteral(" FINAL ")) && IsCodeGroup(Mid(line4, 23, 5), 5);
}

int ListLength(bool kChild) { return kChild ? 9 : 12; }

void CompleteDefaults(QString& line3, QString& line4)
{
    // Judges the first five letters alone. A line that has its word but is cut short or holds odd
    // codes stays as it is, and Decode gives -1 for those places.
    if (!SameText(Left(line3, 5), QStringLiteral("TERM1")))
        line3 = DefaultLine3;
    if (!SameText(Left(line4, 5), QStringLiteral("TERM3")))
        line4 = DefaultLine4;
}

QVector<int> Decode(const QString& line3, const QString& line4, bool kChild)
{
    // A kindergarten list starts one statement later, so code "1" is position 0 and "9" is
    // position 8. "0" becomes -1 and "A" becomes 9, past the nine entries; both end as no choice.
    const int offset = kChild ? 1 : 0;
    QVector<int> positions(AllCodes, -1);
    const auto group = [&](const QString& text, int start, int count, int first) {
        for (int k = 0; k < count; ++k) {
            const int pos = start - 1 + k;
            // The bounds test lets a short line decode to no choice instead of reading past its
            // end.
            const int value = pos < text.size() ? CodeValue(text.at(pos)) : -1;
            const int p = value < 0 ? -1 : value - offset;
            positions[first + k] = p >= 0 && p < ListLength(kChild) ? p : -1;
        }
    };
    group(line3, 7, 9, 0);
    group(line3, 23, 9, 9);
    group(line4, 7, 9, 18);
    group(line4, 23, 5, TermCodes);
    return positions;
}

Lines Encode(const QVector<int>& positions, bool kChild)
{
    const int offset = kChild ? 1 : 0;
    const auto codes = [&](int first, int count) {
        QString s;
        for (int i = first; i < first + count; ++i) {
            // The default covers a vector with fewer than 32 entries: its missing places become
            // "x", so both lines keep their full length.
            const int p = positions.value(i, -1);
            s += p < 0 || p >= ListLength(kChild) ? QChar(u'x') : CodeChar(p + offset);
        }
        return s;
    };
    return Lines{QStringLiteral("TERM1 ") + codes(0, 9) + QStringLiteral(" TERM2 ") + codes(9, 9),
                 QStringLiteral("TERM3 ") + codes(18, 9) + QStringLiteral(" FINAL ") + codes(TermCodes, FinalCodes)};
}

// Fifteen characters span the word and the whole Term 1 group, so a single chosen code makes this
// false.
bool NeedsEarlierCodes(const QString& line3) { return SameText(Left(line3, 15), QStringLiteral("TERM1 xxxxxxxxx")); }

void TakeTerm1Codes(QString& line3, const QString& codes)
{
    // The Term 1 group only: a second line for the student never reaches the Term 2 group.
    line3 = Left(line3, 6) + codes + line3.mid(15);
}

QString PsrSubject(int k)
{
    static const QStringList s = {QStringLiteral("Language Arts"), QStringLiteral("Fr Language Arts"),
                                  QStringLiteral("Mathematics"), QStringLiteral("Science"),
                                  QStringLiteral("Social Studies")};
    return s.value(k);
}

QString TermSubject(int row)
{
    // TermStep switches rows off by these numbers: 0 to 2 for language arts, 3 to 5 for French.
    static const QStringList s = {QStringLiteral("Reading"),        QStringLiteral("Writing"),
                                  QStringLiteral("Oral Language"),  QStringLiteral("Fr Reading"),
                                  QStringLiteral("Fr Writing"),     QStringLiteral("Fr Oral Language"),
                                  QStringLiteral("Mathematics"),    QStringLiteral("Science"),
                                  QStringLiteral("Social Studies")};
    return s.value(row);
}

QStringList Statements(const QString& subject, bool kChild)
{
    const QString& S = subject;
    // The index in this list is the stored code, so the order must stay. Plain statements take 0
    // to 3, the IEP ones 4 to 7 and the AIP ones 8 to 11 ("B").
    QStringList all = {QStringLiteral("is not yet meeting expectations in ") + S,
                       QStringLiteral("is approaching expectations in ") + S,
                       QStringLiteral("is meeting expectations in ") + S,
                       QStringLiteral("is exceeding expectations in ") + S};
    for (const QString& plan : {QStringLiteral("IEP"), QStringLiteral("AIP")}) {
        const QString tail = QStringLiteral(" as outlined on the ") + plan;
        all << QStringLiteral("is not yet meeting learning outcomes in ") + S + tail
            << QStringLiteral("is approaching the learning outcomes in ") + S + tail
            << QStringLiteral("is meeting the learning outcomes in ") + S + tail
            << QStringLiteral("is exceeding the learning outcomes in ") + S + tail;
    }
    // Removes the three "not yet meeting" entries from the back, so the lower indexes still point
    // at the right ones. Full index 1 becomes position 0, and Encode's offset turns it back into
    // "1": a code means the same statement for either kind of student.
    if (kChild)
        for (int full : {8, 4, 0})
            all.removeAt(full);
    return all;
}

namespace {
QStringList HrnaList(const QString& area)
{
    const QString g = QStringLiteral(" expectations for grade level in ") + area;
    const QString rt = QStringLiteral(", Resource Team support provided.");
    return {QStringLiteral("Exceeds") + g + QLatin1Char('.'),
            QStringLiteral("Fully meets") + g + QLatin1Char('.'),
            QStringLiteral("Meets") + g + QLatin1Char('.'),
            QStringLiteral("Meets") + g + rt,
            QStringLiteral("Approaching") + g + QLatin1Char('.'),
            QStringLiteral("Approaching") + g + rt,
            QStringLiteral("Does not yet meet") + g + QLatin1Char('.'),
            QStringLiteral("Does not yet meet") + g + rt,
            IEPComment,
            NoComment};
}
} // namespace

QStringList HrnaLiteracy() { return HrnaList(QStringLiteral("literacy")); }
QStringList HrnaNumeracy() { return HrnaList(QStringLiteral("numeracy")); }

QStringList TvjComments()
{
    // This text closes its sentence, so the support text can follow as a second one. The list has
    // 5 plain entries, 9 with support and 2 closing ones.
    const QString w = QStringLiteral(" widely held expectations of students in this age range.");
    const QString support = QStringLiteral(" Received Resource Centre support for ");
    QStringList list = {QStringLiteral("Exceeded") + w, QStringLiteral("Fully met") + w, QStringLiteral("Met") + w,
                        QStringLiteral("Minimally met") + w, QStringLiteral("Not yet meeting") + w};
    for (const QString& level : {QStringLiteral("Met"), QStringLiteral("Minimally met"), QStringLiteral("Not yet meeting")})
        for (const QString& area : {QStringLiteral("Language Arts."), QStringLiteral("Math."),
                                   QStringLiteral("Language Arts and Math.")})
            list << level + w + support + area;
    list << IEPComment << NoComment;
    return list;
}

int FindEntry(const QStringList& entries, const QString& text)
{
    for (int p = 0; p < entries.size(); ++p)
        if (SameText(entries.at(p), text))
            return p;
    return -1;
}

QString HrnaRefusal(const QString& literacy, const QString& numeracy)
{
    const auto is = [](const QString& a, const QString& b) { return SameText(a, b); };
    const QString& L = literacy;
    const QString& N = numeracy;
    // Has to come first, because the next test lets through any pair without NoComment, two IEP
    // entries included.
    if (is(L, IEPComment) && is(N, IEPComment))
        return QStringLiteral("Turbo School will not accept 'Continues to work towards the goals of the IEP' in both "
                              "Literacy and Numeracy.\rInstead, please select '----  no comment  ----' in the "
                              "Numeracy category.");
    if (!is(L, NoComment) && !is(N, NoComment))
        return QString();
    if (is(N, IEPComment) && is(L, NoComment))
        return QStringLiteral("The 'Continues to work towards the goals of the IEP' must be selected in Literacy, "
                              "not Numeracy.\rPlease select '----  no comment  ----' in the Numeracy category.");
    // With NoComment on at least one side by now, the one pair that gets past this test is IEP in
    // literacy and NoComment in numeracy.
    if (!is(L, IEPComment) && !is(N, IEPComment))
        return QStringLiteral("A literacy and a numeracy comment must be selected.");
    return QString();
}

int GradeChoice(const QString& psrGrade, const QString& studentGrade)
{
    if (psrGrade == QLatin1String("____"))
        return 9;
    // A stored grade is the entry's position itself: "4" gives 4, while "12" gives 9, the blank
    // entry.
    if (!psrGrade.isEmpty()) {
        const double v = std::trunc(Val(psrGrade));
        return v >= 0 && v <= 9 ? static_cast<int>(v) : 9;
    }
    // Without a stored grade, the entry one above the class-list grade is chosen: K gives 1, 3
    // gives 4, 7 gives 8. From grade 8 on it is the blank entry.
    if (InStr(studentGrade, QStringLiteral("K")) > 0)
        return 1;
    const double v = Val(studentGrade);
    if (v > 0 && v < 8)
        return static_cast<int>(std::trunc(v + 1));
    return 9;
}

namespace {
// The June that ends the class's school year, from its last two digits; 0 for none.
int ClassJune(const QString& customYear)
{
    // "2016-2017" gives 17 and so 2017; an ending of "00" counts as none.
    const double n = Val(Right(customYear, 2));
    return n >= 1 && n <= 99 ? 2000 + static_cast<int>(n) : 0;
}
} // namespace

QStringList YearEntries(const QString& customYear, const QDate& today)
{
    const int last = std::max({2017, today.year() + 2, ClassJune(customYear)});
    QStringList years;
    for (int y = 2006; y <= last; ++y)
        years << QString::number(y);
    return years;
}

int YearChoice(const QString& customYear, const QStringList& entries)
{
    const int june = ClassJune(customYear);
    // A June before 2006 has no entry, so indexOf gives -1 too.
    return june == 0 ? -1 : static_cast<int>(entries.indexOf(QString::number(june)));
}

Layout LayoutFor(const QString& district, const QString& customDefault, const QString& altSubHeading)
{
    // Tested before the district rules, so an Intermediate class gets Short in hrna or tvj as
    // well.
    if (SameText(customDefault, QStringLiteral("Intermediate")) ||
        (SameText(customDefault, QStringLiteral("CustomFenmarkEnrolling")) &&
         SameText(altSubHeading, QStringLiteral("Intermediate Resource Room"))))
        return Layout::Short;
    if (SameText(district, QStringLiteral("fenmark")) &&
        (SameText(customDefault, QStringLiteral("Primary")) ||
         SameText(altSubHeading, QStringLiteral("Primary Resource Room"))))
        return Layout::FenmarkPrimary;
    if (SameText(district, QStringLiteral("hrna")))
        return Layout::Hrna;
    if (SameText(district, QStringLiteral("tvj")))
        return Layout::Tvj;
    return Layout::None;
}

TermRows TermStep(const QString& customTerm, bool french, const QString& studentGrade)
{
    TermRows r;
    int term = 0;
    for (int t = 1; t <= 3; ++t)
        if (SameText(customTerm, QString::number(t)))
            term = t;
    if (term == 0)
        return r;
    r.page = term - 1;
    r.copyTerm1 = term == 2;
    r.copyTerm2 = term == 3;
    const int first = 9 * (term - 1);
    for (int i = first; i < first + 9; ++i)
        r.term[i] = true;
    if (term == 3)
        r.psr.fill(true);
    // The exclusions must follow the enabling above. For a French Term 3 student in grade 2, rows
    // 18 to 20 and PSR row 0 go off again; in grade 3 both languages stay on.
    if (!french) {
        for (int s = 3; s <= 5; ++s)
            r.term[first + s] = false;
        if (term == 3)
            r.psr[1] = false;
    } else if (!SameText(studentGrade, QStringLiteral("3"))) {
        for (int s = 0; s <= 2; ++s)
            r.term[first + s] = false;
        if (term == 3)
            r.psr[0] = false;
    }
    return r;
}

} // namespace psrcodes
