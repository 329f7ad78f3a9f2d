#pragma once
// What a class carries into its next term: last term's report texts (Term1.txt, Term2.txt),
// read by the comment chooser and the text editor of the new class, and the Fenmark
// performance codes (T1PSR.txt, T2PSR.txt), read by the PSR chooser. Windows ANSI, lines
// ended by CR, every line of a comments file one quoted value.
#include "studentreport/stufile.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace termfiles {

// One student's lines of a comments file, from the key line to the line before "EndStudent".
QStringList StudentBlock(const QString& studentID, const stufile::Report& report);

// A whole comments file of term 1 or 2: the header line, then each block and "EndStudent".
QByteArray WriteTermComments(int term, const QList<QStringList>& blocks);

// The file names of a term ("1" or "2"); empty for any other term.
QString TermCommentsName(const QString& term);
QString PerformanceCodesName(const QString& term);

// The performance codes a student carries from term 1 or 2, taken from PSR comment 3
// ("TERM1 " + 9 codes + " TERM2 " + 9 codes); none when that term's codes are missing.
std::optional<QString> PerformanceCodes(const QString& term, const QString& psrComment3);

struct CodeLine {
    QString studentID;
    QString codes;
};
// A performance codes file: one line per student, the quoted ID and the quoted codes.
QByteArray WritePerformanceCodes(const QList<CodeLine>& lines);

// Reads a performance codes file of term "1" (nine codes a line) or "2" (a whole PSR
// comment 3). A line that holds anything else (a shifted, short or overlong field, a code
// outside the alphabet) is left out, so a damaged line never reaches a report.
QList<CodeLine> ReadPerformanceCodes(const QString& term, const QByteArray& bytes);

} // namespace termfiles
