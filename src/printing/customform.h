#pragma once
// What the custom report settings window shows for each district, its default subject
// lists, and the copy of the class's custom settings it works on.
#include "platform/array.h"
#include <QDate>
#include <QString>
#include <QStringList>

namespace printing {

// The class's custom report settings that the settings window edits. The window works on
// a copy and puts it back into the module only when the teacher saves.
struct CustomSettings {
    QString Default;
    bool French = false;
    bool Alt = false;
    QString AltSubHeading;
    QString School;
    QString Teacher;
    QString Division;
    QString Grade;
    QString Term;
    QString Year;
    QString Principal;
    platform::Array<QString> Subject = platform::Array<QString>(14); // 1 to 14
    bool LACESL = false;
    QString Paper;
    bool ShowAdminSignatureLine = false;
    QString LACESLtitle;
    bool WhichLACESLformat = false;

    static CustomSettings FromModule();
    void ToModule() const;
};

// How the settings window looks in one district (compared without regard to case).
struct DistrictForm {
    QString key;   // empty for a district without rules of its own
    QString title; // empty keeps "Quorlane - Custom Report Settings"
    int lockedTo = 0;     // subject lines 1 to lockedTo are locked when the window opens
    int hiddenFrom = 15;  // lines hiddenFrom to 14 are hidden (15: none)
    bool customType = false;        // the custom heading and the third report type are shown
    QString customCaption;          // caption of the third report type; empty keeps "Custom"
    QString primaryCaption;         // captions of the first two report types; empty keeps the form's
    QString intermediateCaption;
    bool fenmarkFormats = false;    // the Fenmark report types stand in for the generic ones
    bool fixedPrimary = false;      // Alderbrook: primary reports, the start window's school for a class without one
    bool frenchHiddenAtOpen = false;    // the French boxes are hidden when the window opens
    bool altHiddenAtOpen = false;       // ... and so is the alternative sub-heading
    bool frenchAlwaysHidden = false;    // ... and whichever report type is chosen
    bool frenchHiddenForCustom = false; // ... when the third report type is chosen
    QString schoolName;             // fixed school name put in the school field
    QString note;                   // text under the subject lines
    QString defaultSubHeading;      // the sub-heading a class without one gets
};

const DistrictForm& FormFor(const QString& district);

inline const QString kFormTitle = QStringLiteral("Quorlane - Custom Report Settings");

// The generic report types, by the index of their option.
QString GenericType(int option);
// The option of a saved report type: 0 primary, 1 intermediate, 2 custom, -1 none.
int GenericOption(const QString& type);

// The Fenmark report types: option 0 to 5 saves this type and French flag.
struct FenmarkFormat {
    QString type;
    bool french;
};
const FenmarkFormat& FenmarkFormatOf(int option);
// The option a saved type and French flag select; -1 for a type no option saves.
int FenmarkOption(const QString& type, bool french);
// The sub-heading rows of Fenmark options 4 and 5 (none for the others).
QStringList FenmarkSubHeadings(int option);

// The fourteen subject lines a report type fills (entries 0 to 13 are lines 1 to 14).
QStringList FenmarkIntermediateSubjects(bool french);
QStringList WesthavenSubjects(bool french);
QStringList PellowIntermediateSubjects();

// The paper saved for the Fenmark format chosen (-1: not Fenmark); current is the paper
// chosen with "Change Page Size".
QString SavedPaper(int fenmarkOption, const QString& current);

// The school years the window offers: the years around today and always the stored one,
// oldest first.
QStringList SchoolYearRows(const QDate& today, const QString& stored);
// The row of the term list a stored term selects: "1" or empty 0, "2" 1, anything else 2.
int TermRow(const QString& term);

} // namespace printing
