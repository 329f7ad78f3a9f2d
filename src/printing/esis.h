#pragma once
#include "printing/attendance.h"
#include <QByteArray>
#include <QList>
#include <QString>

// The eSIS-derived attendance file eSISATTEND.dat: one quoted record per line, naming the
// student only by surname, preferred name, division and grade. A student is tied to a
// record by its identity or, where names repeat, by hand.
namespace printing {

struct ESISIdentity {
    QString surname;
    QString preferred;
    QString division;
    QString grade;
};
// Grades and divisions without leading zeros, every kindergarten grade "K".
ESISIdentity Normalised(ESISIdentity id);
// Both normalised: the four parts equal, letter case aside.
bool SameIdentity(const ESISIdentity& a, const ESISIdentity& b);

struct ESISRecord {
    ESISIdentity id; // as in the file, quotes removed
    AttendanceFigures figures;
};
// Every line of the file as a record, record n at index n - 1; an empty file is one empty record.
QList<ESISRecord> ReadESISFile(const QByteArray& bytes);

// A row of the record chooser: "001. Smith, Ann - Div. 5 Grade 7".
QString ChooserRow(int recordNumber, const ESISIdentity& id);

// Ties the current student to a record in its report settings entry (made when it has none)
// and saves ReportSettings.ini: by record number in pick mode, else by the record's identity.
void TieRecord(bool pickMode, int recordNumber, const ESISIdentity& id);
// Forgets the current student's tie and saves.
void ForgetTie();

} // namespace printing
