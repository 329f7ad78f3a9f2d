#pragma once
// The Fenmark PSR data files: one line per subject of a student, six comma-separated fields
// (ID, surname, preferred name, subject in capitals, term value, final value), each line
// ended by CR. The division file holds one export; the school's term file gathers them.
#include "shared/stugrades.h"
#include "platform/array.h"
#include <QString>

namespace psr {

// File names for a school code, term and division as stored.
QString FenmarkDivisionFileName(const QString& schoolCode, const QString& term, const QString& division);
QString FenmarkTermFileName(const QString& schoolCode, const QString& term);

// Primary classes export performance codes; every other class its grade records.
bool FenmarkPrimaryClass(const QString& customDefault, const QString& altSubHeading);

struct FenmarkStudent {
    QString id, surname, preferred, grade;
};

// The lines of a primary student from its PSR comments 3 and 4. A code "x" gives no line,
// and a comment not in its layout gives none at all, so a damaged line never exports a
// statement that was not chosen. corrupted is set (and nothing returned) for a comment 3 longer than 31.
QString FenmarkPrimaryLines(const FenmarkStudent& s, const QString& term, const QString& psrComment3,
                            const QString& psrComment4, bool* corrupted = nullptr);

// The lines of an intermediate student from its grade record, under the class's subjects
// (elements 1 to 14).
QString FenmarkIntermediateLines(const FenmarkStudent& s, const QString& term, bool french,
                                 const platform::Array<QString>& subjects, const Stugrades& record);

// The term and final statements of a code (0 to 11) for a subject; empty for the "not yet
// meeting" codes of a kindergarten student.
QString FenmarkTermStatement(int code, const QString& subject, bool kChild);
QString FenmarkFinalStatement(int code, const QString& subject, bool kChild);

} // namespace psr

namespace psr {

// The export text of the open class: every student of qormod::MasterList that is not a
// template, primary students from their report files, intermediate ones from Grades.rec.
// Tells the teacher of missing report files, damaged code lines (corrupted is then set) and,
// once, of a missing Grades.rec.
QString FenmarkClassText(bool* corrupted = nullptr);

// Saves a confirmed export in folder (made when missing): the division file replaced, the
// text added to the end of the term file, each file replaced whole so a failure leaves the
// earlier one. False, after "Cannot create PSRdata file", when either cannot be written.
bool SaveFenmarkFiles(const QString& folder, const QString& divisionName, const QString& termName, const QString& text);

} // namespace psr
