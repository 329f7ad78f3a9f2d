#pragma once
// The Fenmark performance code line (PSR comments 3 and 4) and the fixed lists and rules of
// the PSR comment chooser, apart from its window.
//   PSR comment 3: "TERM1 " + 9 codes + " TERM2 " + 9 codes (31 characters)
//   PSR comment 4: "TERM3 " + 9 codes + " FINAL " + 5 codes (27 characters)
// A code is "x" (no statement), "0" to "9", "A" (10) or "B" (11): the statement's place in
// its list, plus one for a kindergarten student, whose lists lack the "not yet meeting" ones.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace psrcodes {

inline const QString DefaultLine3 = QStringLiteral("TERM1 xxxxxxxxx TERM2 xxxxxxxxx");
inline const QString DefaultLine4 = QStringLiteral("TERM3 xxxxxxxxx FINAL xxxxx");

// 27 term pop-ups (subject row + 9 x (term - 1)) and then the 5 PSR pop-ups.
constexpr int TermCodes = 27;
constexpr int FinalCodes = 5;
constexpr int AllCodes = TermCodes + FinalCodes;

// A code character of the alphabet, in either case.
bool IsCode(QChar c);
// count code characters and nothing else.
bool IsCodeGroup(const QString& text, int count);
// A whole PSR comment 3 in its layout (the words in any case).
bool IsFirstHalf(const QString& line3);
// A whole PSR comment 4 in its layout.
bool IsSecondHalf(const QString& line4);

// The statement lists' length for a kindergarten student or another.
int ListLength(bool kChild);

// Gives each text its default when it does not begin with its word.
void CompleteDefaults(QString& line3, QString& line4);

// The pop-ups' positions (-1: no choice) for the two texts. A code that is missing, outside
// the alphabet or beyond the student's list gives no choice.
QVector<int> Decode(const QString& line3, const QString& line4, bool kChild);

// The two texts for the pop-ups' positions; always 31 and 27 characters.
struct Lines {
    QString line3, line4;
};
Lines Encode(const QVector<int>& positions, bool kChild);

// Term 2: the student's Term 1 group from a T1PSR.txt line; Term 3: the whole PSR comment 3
// from a T2PSR.txt line. Only while the student's Term 1 group is all "x".
bool NeedsEarlierCodes(const QString& line3);
void TakeTerm1Codes(QString& line3, const QString& codes);

// ---- Statement lists

// The subject names the statements use: the 5 PSR subjects, then the 9 term subject rows.
QString PsrSubject(int k);
QString TermSubject(int row);
// The statement list of a subject: 12 statements, or 9 for a kindergarten student.
QStringList Statements(const QString& subject, bool kChild);

// The HRNA literacy and numeracy lists and the TVJ list; each ends in these two entries.
inline const QString IEPComment = QStringLiteral("Continues to work towards the goals of the IEP.");
inline const QString NoComment = QStringLiteral("----  no comment  ----");
QStringList HrnaLiteracy();
QStringList HrnaNumeracy();
QStringList TvjComments();
// The first entry equal to text (any case), or -1.
int FindEntry(const QStringList& entries, const QString& text);

// The HRNA pair check: empty when the pair may be stored, else the message refusing it.
QString HrnaRefusal(const QString& literacy, const QString& numeracy);

// ---- Opening rules

// The grade pop-up's position (0 "K", 1..8, 9 "____") for the stored grade and the student's
// class-list grade; a stored grade with no entry shows "____".
int GradeChoice(const QString& psrGrade, const QString& studentGrade);

// The year pop-up's entries: from 2006 up to two years past today and the class's June, so a
// current class always finds its year.
QStringList YearEntries(const QString& customYear, const QDate& today);
// The class's June (the last two digits of its school year), or -1 when not in entries.
int YearChoice(const QString& customYear, const QStringList& entries);

enum class Layout { Short, FenmarkPrimary, Hrna, Tvj, None };
Layout LayoutFor(const QString& district, const QString& customDefault, const QString& altSubHeading);

// The term step: the page in front (-1: none), and which term and PSR rows are enabled.
struct TermRows {
    int page = -1;
    bool copyTerm1 = false, copyTerm2 = false;
    QVector<bool> term = QVector<bool>(TermCodes, false);
    QVector<bool> psr = QVector<bool>(FinalCodes, false);
};
TermRows TermStep(const QString& customTerm, bool french, const QString& studentGrade);

} // namespace psrcodes
