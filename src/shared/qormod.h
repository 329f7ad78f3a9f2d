#pragma once
// The module every window shares: state that outlives a window, and the small routines
// nearly every window calls. Properties are plain globals, read and written directly.
#include "platform/array.h"
#include "platform/folderitem.h"
#include "settings/profile.h"
#include "settings/repsettings.h"
#include "shared/ref.h"
#include "shared/stugrades.h"
#include "shared/table.h"
#include <QCursor>
#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace qormod {

using platform::Array;

// A two-dimensional array indexed (slot)(position), both from 0 up to their bounds.
template <typename T>
using Array2 = Array<Array<T>>;
template <typename T>
Array2<T> MakeArray2(int upper1, int upper2)
{
    Array2<T> a(upper1);
    for (auto& row : a)
        row = Array<T>(upper2);
    return a;
}

// ---- Data paths, volumes and program files
inline QString SEP;
inline QString QorPath;
inline QString DefClassPath;
inline QString DefCommentsPath;
inline QString DefOverPath;
inline QString DefTextPath;
inline QString DefClistPath;
inline QString ClassPath;
inline QString CommentsPath;
inline QString OverPath;
inline QString TextPath;
inline QString CListPath;
inline QString AlternatePath;
inline bool AltPath = false;
inline QString OFolder;
inline QString Floppy;
inline QString tempfloppy;
inline QString DefaultPSRSaveDrive;
inline qint32 numvolumes = 0;
inline platform::FolderItem Dict; // none while IsNull()
inline QString FenmarkLogo;
inline QString DistrictMasterFile;

// ---- The open class and its students
inline QString QorClass;
inline QString DefaultClass;
inline qint32 StudentCount = 0;
inline Array<QString> StudentID = Array<QString>(0);
inline Array<QString> StudentSurname = Array<QString>(0);
inline Array<QString> StudentFirstname = Array<QString>(0);
inline Array<QString> StudentUsed = Array<QString>(0);
inline Array<QString> StudentGender = Array<QString>(0);
inline Array<QString> StudentGrade = Array<QString>(0);
inline Array<QString> StudentPEN = Array<QString>(0);
inline Array<QString> StudentCBase = Array<QString>(0);
inline Array<QString> MasterList = Array<QString>(0);
inline bool splitclass = false;
inline bool SplitGrades = false;
inline Array<Stugrades> RecordDB = Array<Stugrades>(0);

// ---- The current student
inline QString Student;
inline qint32 WhichStudent = 0;
inline QString StFile;
inline QString StudentCommon;
inline QString Sex;
inline bool Tem = false;
inline bool NewFromTemplate = false;
inline bool IDNumberChanged = false;
inline bool GradesOpen = false;
inline bool ShowIt = false;
inline bool ExitSafe = false;

// ---- The loaded comment base and its topics
inline QString CommentBase;
inline qint32 CBVersion = 0;
inline bool CBVersionInc = false;
inline qint32 TopicCount = 0;
inline qint32 TopicCountMax = 0;
inline Array<QString> Stopic = Array<QString>(0);
inline Array<qint32> StopicFile = Array<qint32>(0);
inline Array<qint32> StopicSeq = Array<qint32>(0);
inline Array<qint32> StopicCount = Array<qint32>(0);
inline Array<bool> STOPICPRINT = Array<bool>(0);

// ---- The open student report (slot k, position j)
inline QString Shead;
inline QString Sfoot;
inline QString HeaderText;
inline qint32 TextFormat = 0;
inline qint32 EdTextType = 0;
inline qint32 RptTopicMax = 0;
inline qint32 SFilesUsed = 0;
inline Array<qint32> SfilNum = Array<qint32>(0);
inline Array<QString> STopicAlt = Array<QString>(0);
inline Array<QString> Sopen = Array<QString>(0);
inline Array<QString> Sclose = Array<QString>(0);
inline Array<qint32> Scomments = Array<qint32>(75);
inline Array2<qint32> ScomNum = MakeArray2<qint32>(30, 75);  // ScomNum(k)(j)
inline Array2<QString> SComtxt = MakeArray2<QString>(30, 75); // SComtxt(k)(j)
inline qint32 CBVersionStu = 0;
inline qint32 badtopicsfound = 0;
inline QString PSRGrade;
inline QString PSRYear;
inline QString PSRComment1;
inline QString PSRComment2;
inline QString PSRComment3;
inline QString PSRComment4;
inline QString LACESLdiv;
inline QString LACESLClassroomTeacher;
inline QString T1ReportOpen;
inline QString T1ReportClose;
inline QString T2ReportOpen;
inline QString T2ReportClose;

// ---- The topic in the comment chooser and editor
inline qint32 SQ = 0;
inline qint32 SQQ = 0;
inline qint32 SPWhich = 0;
inline Array<QString> T = Array<QString>(0);
inline Array<bool> CK = Array<bool>(75);
inline qint32 TotalComments = 0;
inline qint32 QQ = 0;

// ---- Print formats 1 to 6, page set-ups and the report being printed
inline qint32 PrintFormat = 0;
inline qint32 defprintformat = 0;
inline Array<QString> FormatName = Array<QString>(6);
inline Array<QString> FormatComment = Array<QString>(6);
inline Array<QString> RptPaper = Array<QString>(7);
inline Array<double> Mar1Top = Array<double>(6);
inline Array<double> Mar1Bottom = Array<double>(6);
inline Array<double> Mar1Left = Array<double>(6);
inline Array<double> Mar1Right = Array<double>(6);
inline Array<double> Mar2Top = Array<double>(6);
inline Array<double> Mar2Bottom = Array<double>(6);
inline Array<double> Mar2Left = Array<double>(6);
inline Array<double> Mar2Right = Array<double>(6);
inline Array<QString> HdrFontFirst = Array<QString>(6);
inline Array<qint32> HdrSizeFirst = Array<qint32>(6);
inline Array<QString> HdrFont = Array<QString>(6);
inline Array<qint32> HdrSize = Array<qint32>(6);
inline Array<QString> NameFont = Array<QString>(6);
inline Array<qint32> NameSize = Array<qint32>(6);
inline Array<QString> RptFont = Array<QString>(6);
inline Array<qint32> RptSize = Array<qint32>(6);
inline Array<bool> RptTopicBold = Array<bool>(6);
inline Array<bool> Page2a = Array<bool>(6);
inline Array<QString> BdrStyle = Array<QString>(6);
inline Array<QString> BdrLine = Array<QString>(6);
inline Array<QString> PRsettings = Array<QString>(10);
inline Ref<QPageLayout> PageSetup;   // reports and class lists
inline Ref<QPageLayout> OVpagesetup; // overviews
inline Ref<QPageLayout> CBpagesetup; // comment base topic printouts
inline Ref<table> tbl;
inline bool GraphicIncluded = false;
inline QString TempReportFont;
inline QString TempReportFontSize;
inline bool TempReportBlanks = false;
inline qint32 INIdex = 0;
inline bool eSISAttendance = false;
inline bool TurboAttendance = false;

// ---- Custom report settings of the open class (Custom.txt)
inline bool Custom = false;
inline QString CustomDefault;
inline bool CustomFrench = false;
inline bool customAlt = false;
inline QString CustomAltSubHeading;
inline QString CustomSchool;
inline QString CustomTeacher;
inline QString CustomDivision;
inline QString CustomGrade;
inline QString CustomTerm;
inline QString CustomYear;
inline QString CustomPrincipal;
inline Array<QString> CustomSubject = Array<QString>(14);
inline QString CustomReportFont;
inline QString CustomReportFontSize;
inline bool LACESL = false;
inline QString FenmarkCustomReportPaper;
inline bool ShowAdminSignatureLine = false;
inline QString LACESLtitle;
inline bool WhichLACESLformat = false;
inline QString ClassPW; // stored (salted) form only; empty when none is set
inline QString CommentStyle;

// ---- Settings objects, program settings and passwords
inline Ref<profile> QorProfile;
inline Ref<RepSettings> ReportSettings;
inline QString District;
inline QString AlderbrookSchool;
inline qint32 AlderbrookSchoolID = 0;
inline QString version;
inline QString Qordate;
inline bool AutoCheckforUpdate = false;
inline bool BackupsEnabled = false;
inline bool BAKreminder = false;
inline bool Excalibur = false;
inline Array<QString> gstrContacts = Array<QString>(0); // used from index 0
inline QString AutoConverttoQor4; // "Convert", "NoConvert" or empty
inline QString QorPW;             // stored (salted) form only; empty when none is set
inline QString PW;
inline qint32 Pass = 0;
inline qint32 Passed = 0;

// ---- Channels between windows
inline qint32 anon = 0;
inline QString anons;
inline QString Anons2;
inline QString ReturnValue;
inline QString trash;

// ---- Text constants and cursors
inline QString Qleft;
inline QString Qright;
inline QString BULLET;
inline QString BigBULLET;
inline Ref<QCursor> handcursopen;
inline Ref<QCursor> handcursclosed;

// Puts every property back to its start value (tests call it).
void ResetState();

// The module's one catch block: stores context in anons and shows "Nil Object Exception: ",
// "Out of Bounds: ", "Type Mismatch: " or "Unknown error: " followed by context.
void ShowError(const QString& context, const std::exception& e);

// ---- Text helpers
QString Addquotes(const QString& text);
QString StripQuotes(const QString& text);
void checkquotes(const QString& text);
QString replacequotes(const QString& text);
QString retrievequotes(const QString& text);
QString CE(const QString& text);
void parse_it();
QString MixedCase(const QString& name);
QString countnames();
QString StriptoVol(const QString& path);

// ---- Comment base index (Topics.txt)
void LdCBase();
void SVCBase();
void TopicCountCheck();
void RptTopicCountCheck();

// ---- Grade records (Grades.rec)
void SaveRecordDB();
QString Pad(const QString& text, qint32 length);
// Reads a Grades.rec file: element 0 empty, record i at element i. Throws NilObjectException
// when the file cannot be read.
Array<Stugrades> ReadGradeRecords(const platform::FolderItem& file);
// Empties RecordDB and reads the open class's Grades.rec into it (throws as above).
void LoadRecordDB();

// ---- Class list display and class list copy
// Fills MasterList and splitclass, then hands the display rows and splitclass to show
// (the class folder window fills its student list with them).
void MakeCListDisplay(const std::function<void(const QStringList& rows, bool split)>& show);
// The part of MakeCListDisplay that touches no window: MasterList and splitclass.
void MakeMasterList();
// The display rows of MasterList (text before the first "~"), in list order.
QStringList CListDisplayRows();
void SaveCList();
void CheckMasterdatdate();
// Age in days of a file as the out-of-date warnings count it (every year 365 days).
qint32 FileAgeDays(const QDate& modified, const QDate& today);

// ---- Folder, disk and font helpers
void makefolder(const QString& path);
// Deletes a folder strictly inside a data folder (or the system's temporary folder), never a
// data folder itself; links are removed, not followed; stops at the first item that stays.
void DeleteFolder(const QString& path);
// The same for a folder strictly inside root, a folder the user chose (an export destination).
void DeleteFolder(const QString& path, const QString& root);
void checkdiskspace(const QString& volume);
bool CheckFloppy();
bool FontAvailable(const QString& fontName);

} // namespace qormod
