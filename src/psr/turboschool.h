#pragma once
// The TurboSchool import files of the Westhaven PSR export: Rem2Turb.dat (one record per
// student, every line ended by CR LF), remote.id (school year and name) and the marker
// orbiter.exe. Fields have fixed widths: a value that does not fit is refused, never
// allowed to push the fields after it out of place.
#include "platform/folderitem.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace psr {

inline const QString kTurboEnd = QStringLiteral("\r\n");
inline const QString kNoComment = QStringLiteral("----  no comment  ----");
inline const QString kOrbiterText =
    QStringLiteral("This file exists only to convince Turbo that it can safely use the Rem2turb.dat file");

// The grade levels TurboSchool accepts.
inline const QStringList kPrimaryLevels = {QStringLiteral("KF"), QStringLiteral("KH"), QStringLiteral("01"),
                                           QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("EU")};
inline const QStringList kIntermediateLevels = {QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                                QStringLiteral("07"), QStringLiteral("EU")};

// A student's grade as the export first makes it: a leading "0" for a one-digit grade of
// the kind's range, "EU" for every student when eu is set, and (primary) "K" as "KH", with
// kToKH then set.
QString PrimaryGradeLevel(const QString& grade, bool eu, bool* kToKH = nullptr);
QString IntermediateGradeLevel(const QString& grade, bool eu);
// Is level one TurboSchool takes (any letter case)?
bool AcceptedLevel(const QString& level, bool primary);

// A subject's name as TurboSchool gets it: upper case, "LANGUAGE ARTS" for English
// language arts (and for subject 1 of "pellow"), at most 25 characters; cut is set when it
// had to be shortened.
QString TurboSubjectName(const QString& name, int subject, const QString& district, bool* cut = nullptr);

struct TurboStudent {
    QString id, surname, gradeLevel;
};

// A record, or why the student has none.
struct TurboRecord {
    QString text;  // empty: no record
    QString error; // a value that does not fit; the student gets no record
};

// The record of a primary student from PSR comments 1 and 2 as stored; none when both are empty.
TurboRecord TurboPrimaryRecord(const TurboStudent& s, const QString& comment1, const QString& comment2);

// The record of an intermediate student: one line per subject with a final grade, given as
// (subject name as exported, final grade); none without such a line.
TurboRecord TurboIntermediateRecord(const TurboStudent& s, const QList<QPair<QString, QString>>& subjects);

// Rem2Turb.dat of a primary class: the records with "for grade level" and "Resource Team
// support" shortened as TurboSchool expects.
QString AbbreviatePrimary(const QString& text);

// The one line of remote.id, with the line end added after it; an error (and no text) for a
// school name longer than its 40 characters.
TurboRecord RemoteIdText(const QString& year, const QString& school);

// Writes the export into folder: Rem2Turb.dat and remote.id replaced, orbiter.exe only when
// missing, each through a temporary file renamed into place. Throws IOException when a file
// cannot be written; the files not yet replaced keep what they held.
void SaveTurboSchoolFiles(const platform::FolderItem& folder, const QString& rem2turb, const QString& remoteId);

} // namespace psr
