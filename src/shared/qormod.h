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
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QWidget;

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

// Every property of the module in one value, with its start value; the names below refer
// into the one instance, so resetting the module is one assignment.
struct State {
    // Built, copied and destroyed in qormod.cpp only: made inline, every source that
    // includes this header would compile the whole of it.
    State();
    State(const State&);
    State(State&&);
    State& operator=(const State&);
    State& operator=(State&&);
    ~State();

    // ---- Data paths, volumes and program files
    QString SEP;
    QString QorPath;
    QString DefClassPath;
    QString DefCommentsPath;
    QString DefOverPath;
    QString DefTextPath;
    QString DefClistPath;
    QString ClassPath;
    QString CommentsPath;
    QString OverPath;
    QString TextPath;
    QString CListPath;
    QString AlternatePath;
    bool AltPath = false;
    QString OFolder;
    QString Floppy;
    QString tempfloppy;
    QString DefaultPSRSaveDrive;
    qint32 numvolumes = 0;
    platform::FolderItem Dict; // none while IsNull()
    QString FenmarkLogo;
    QString DistrictMasterFile;

    // ---- The open class and its students
    QString QorClass;
    QString DefaultClass;
    qint32 StudentCount = 0;
    Array<QString> StudentID = Array<QString>(0);
    Array<QString> StudentSurname = Array<QString>(0);
    Array<QString> StudentFirstname = Array<QString>(0);
    Array<QString> StudentUsed = Array<QString>(0);
    Array<QString> StudentGender = Array<QString>(0);
    Array<QString> StudentGrade = Array<QString>(0);
    Array<QString> StudentPEN = Array<QString>(0);
    Array<QString> StudentCBase = Array<QString>(0);
    Array<QString> MasterList = Array<QString>(0);
    bool splitclass = false;
    bool SplitGrades = false;
    Array<Stugrades> RecordDB = Array<Stugrades>(0);

    // ---- The current student
    QString Student;
    qint32 WhichStudent = 0;
    QString StFile;
    QString StudentCommon;
    QString Sex;
    bool Tem = false;
    bool NewFromTemplate = false;
    bool IDNumberChanged = false;
    bool GradesOpen = false;
    bool ShowIt = false;
    bool ExitSafe = false;

    // ---- The loaded comment base and its topics
    QString CommentBase;
    qint32 CBVersion = 0;
    bool CBVersionInc = false;
    qint32 TopicCount = 0;
    qint32 TopicCountMax = 0;
    Array<QString> Stopic = Array<QString>(0);
    Array<qint32> StopicFile = Array<qint32>(0);
    Array<qint32> StopicSeq = Array<qint32>(0);
    Array<qint32> StopicCount = Array<qint32>(0);
    Array<bool> STOPICPRINT = Array<bool>(0);

    // ---- The open student report (slot k, position j)
    QString Shead;
    QString Sfoot;
    QString HeaderText;
    qint32 TextFormat = 0;
    qint32 EdTextType = 0;
    qint32 RptTopicMax = 0;
    qint32 SFilesUsed = 0;
    Array<qint32> SfilNum = Array<qint32>(0);
    Array<QString> STopicAlt = Array<QString>(0);
    Array<QString> Sopen = Array<QString>(0);
    Array<QString> Sclose = Array<QString>(0);
    Array<qint32> Scomments = Array<qint32>(75);
    Array2<qint32> ScomNum = MakeArray2<qint32>(30, 75);  // ScomNum(k)(j)
    Array2<QString> SComtxt = MakeArray2<QString>(30, 75); // SComtxt(k)(j)
    qint32 CBVersionStu = 0;
    qint32 badtopicsfound = 0;
    QString PSRGrade;
    QString PSRYear;
    QString PSRComment1;
    QString PSRComment2;
    QString PSRComment3;
    QString PSRComment4;
    QString LACESLdiv;
    QString LACESLClassroomTeacher;
    QString T1ReportOpen;
    QString T1ReportClose;
    QString T2ReportOpen;
    QString T2ReportClose;

    // ---- The topic in the comment chooser and editor
    qint32 SQ = 0;
    qint32 SQQ = 0;
    qint32 SPWhich = 0;
    Array<QString> T = Array<QString>(0);
    Array<bool> CK = Array<bool>(75);
    qint32 TotalComments = 0;
    qint32 QQ = 0;

    // ---- Print formats 1 to 6, page set-ups and the report being printed
    qint32 PrintFormat = 0;
    qint32 defprintformat = 0;
    Array<QString> FormatName = Array<QString>(6);
    Array<QString> FormatComment = Array<QString>(6);
    Array<QString> RptPaper = Array<QString>(7);
    Array<double> Mar1Top = Array<double>(6);
    Array<double> Mar1Bottom = Array<double>(6);
    Array<double> Mar1Left = Array<double>(6);
    Array<double> Mar1Right = Array<double>(6);
    Array<double> Mar2Top = Array<double>(6);
    Array<double> Mar2Bottom = Array<double>(6);
    Array<double> Mar2Left = Array<double>(6);
    Array<double> Mar2Right = Array<double>(6);
    Array<QString> HdrFontFirst = Array<QString>(6);
    Array<qint32> HdrSizeFirst = Array<qint32>(6);
    Array<QString> HdrFont = Array<QString>(6);
    Array<qint32> HdrSize = Array<qint32>(6);
    Array<QString> NameFont = Array<QString>(6);
    Array<qint32> NameSize = Array<qint32>(6);
    Array<QString> RptFont = Array<QString>(6);
    Array<qint32> RptSize = Array<qint32>(6);
    Array<bool> RptTopicBold = Array<bool>(6);
    Array<bool> Page2a = Array<bool>(6);
    Array<QString> BdrStyle = Array<QString>(6);
    Array<QString> BdrLine = Array<QString>(6);
    Array<QString> PRsettings = Array<QString>(10);
    Ref<QPageLayout> PageSetup;   // reports and class lists
    Ref<QPageLayout> OVpagesetup; // overviews
    Ref<QPageLayout> CBpagesetup; // comment base topic printouts
    Ref<table> tbl;
    bool GraphicIncluded = false;
    QString TempReportFont;
    QString TempReportFontSize;
    bool TempReportBlanks = false;
    qint32 INIdex = 0;
    bool eSISAttendance = false;
    bool TurboAttendance = false;

    // ---- Custom report settings of the open class (Custom.txt)
    bool Custom = false;
    QString CustomDefault;
    bool CustomFrench = false;
    bool customAlt = false;
    QString CustomAltSubHeading;
    QString CustomSchool;
    QString CustomTeacher;
    QString CustomDivision;
    QString CustomGrade;
    QString CustomTerm;
    QString CustomYear;
    QString CustomPrincipal;
    Array<QString> CustomSubject = Array<QString>(14);
    QString CustomReportFont;
    QString CustomReportFontSize;
    bool LACESL = false;
    QString FenmarkCustomReportPaper;
    bool ShowAdminSignatureLine = false;
    QString LACESLtitle;
    bool WhichLACESLformat = false;
    QString ClassPW; // stored (salted) form only; empty when none is set
    QString CommentStyle;

    // ---- Settings objects, program settings and passwords
    Ref<profile> QorProfile;
    // The school's Qor.ini as the start read it, the lines the teacher's settings follow.
    QStringList SchoolSettingsAtStart;
    Ref<RepSettings> ReportSettings;
    QString District;
    QString AlderbrookSchool;
    qint32 AlderbrookSchoolID = 0;
    QString version;
    QString Qordate;
    bool AutoCheckforUpdate = false;
    bool BackupsEnabled = false;
    bool BAKreminder = false;
    bool Excalibur = false;
    Array<QString> gstrContacts = Array<QString>(0); // used from index 0
    QString AutoConverttoQor4; // "Convert", "NoConvert" or empty
    QString QorPW;             // stored (salted) form only; empty when none is set
    QString PW;
    qint32 Pass = 0;
    qint32 Passed = 0;

    // ---- Channels between windows
    qint32 anon = 0;
    QString anons;
    QString Anons2;
    QString ReturnValue;
    QString trash;

    // ---- Text constants and cursors
    QString Qleft;
    QString Qright;
    QString BULLET;
    QString BigBULLET;
    Ref<QCursor> handcursopen;
    Ref<QCursor> handcursclosed;
};
inline State state;

// ---- Data paths, volumes and program files
inline QString& SEP = state.SEP;
inline QString& QorPath = state.QorPath;
inline QString& DefClassPath = state.DefClassPath;
inline QString& DefCommentsPath = state.DefCommentsPath;
inline QString& DefOverPath = state.DefOverPath;
inline QString& DefTextPath = state.DefTextPath;
inline QString& DefClistPath = state.DefClistPath;
inline QString& ClassPath = state.ClassPath;
inline QString& CommentsPath = state.CommentsPath;
inline QString& OverPath = state.OverPath;
inline QString& TextPath = state.TextPath;
inline QString& CListPath = state.CListPath;
inline QString& AlternatePath = state.AlternatePath;
inline bool& AltPath = state.AltPath;
inline QString& OFolder = state.OFolder;
inline QString& Floppy = state.Floppy;
inline QString& tempfloppy = state.tempfloppy;
inline QString& DefaultPSRSaveDrive = state.DefaultPSRSaveDrive;
inline qint32& numvolumes = state.numvolumes;
inline platform::FolderItem& Dict = state.Dict;
inline QString& FenmarkLogo = state.FenmarkLogo;
inline QString& DistrictMasterFile = state.DistrictMasterFile;

// ---- The open class and its students
inline QString& QorClass = state.QorClass;
inline QString& DefaultClass = state.DefaultClass;
inline qint32& StudentCount = state.StudentCount;
inline Array<QString>& StudentID = state.StudentID;
inline Array<QString>& StudentSurname = state.StudentSurname;
inline Array<QString>& StudentFirstname = state.StudentFirstname;
inline Array<QString>& StudentUsed = state.StudentUsed;
inline Array<QString>& StudentGender = state.StudentGender;
inline Array<QString>& StudentGrade = state.StudentGrade;
inline Array<QString>& StudentPEN = state.StudentPEN;
inline Array<QString>& StudentCBase = state.StudentCBase;
inline Array<QString>& MasterList = state.MasterList;
inline bool& splitclass = state.splitclass;
inline bool& SplitGrades = state.SplitGrades;
inline Array<Stugrades>& RecordDB = state.RecordDB;

// ---- The current student
inline QString& Student = state.Student;
inline qint32& WhichStudent = state.WhichStudent;
inline QString& StFile = state.StFile;
inline QString& StudentCommon = state.StudentCommon;
inline QString& Sex = state.Sex;
inline bool& Tem = state.Tem;
inline bool& NewFromTemplate = state.NewFromTemplate;
inline bool& IDNumberChanged = state.IDNumberChanged;
inline bool& GradesOpen = state.GradesOpen;
inline bool& ShowIt = state.ShowIt;
inline bool& ExitSafe = state.ExitSafe;

// ---- The loaded comment base and its topics
inline QString& CommentBase = state.CommentBase;
inline qint32& CBVersion = state.CBVersion;
inline bool& CBVersionInc = state.CBVersionInc;
inline qint32& TopicCount = state.TopicCount;
inline qint32& TopicCountMax = state.TopicCountMax;
inline Array<QString>& Stopic = state.Stopic;
inline Array<qint32>& StopicFile = state.StopicFile;
inline Array<qint32>& StopicSeq = state.StopicSeq;
inline Array<qint32>& StopicCount = state.StopicCount;
inline Array<bool>& STOPICPRINT = state.STOPICPRINT;

// ---- The open student report (slot k, position j)
inline QString& Shead = state.Shead;
inline QString& Sfoot = state.Sfoot;
inline QString& HeaderText = state.HeaderText;
inline qint32& TextFormat = state.TextFormat;
inline qint32& EdTextType = state.EdTextType;
inline qint32& RptTopicMax = state.RptTopicMax;
inline qint32& SFilesUsed = state.SFilesUsed;
inline Array<qint32>& SfilNum = state.SfilNum;
inline Array<QString>& STopicAlt = state.STopicAlt;
inline Array<QString>& Sopen = state.Sopen;
inline Array<QString>& Sclose = state.Sclose;
inline Array<qint32>& Scomments = state.Scomments;
inline Array2<qint32>& ScomNum = state.ScomNum;
inline Array2<QString>& SComtxt = state.SComtxt;
inline qint32& CBVersionStu = state.CBVersionStu;
inline qint32& badtopicsfound = state.badtopicsfound;
inline QString& PSRGrade = state.PSRGrade;
inline QString& PSRYear = state.PSRYear;
inline QString& PSRComment1 = state.PSRComment1;
inline QString& PSRComment2 = state.PSRComment2;
inline QString& PSRComment3 = state.PSRComment3;
inline QString& PSRComment4 = state.PSRComment4;
inline QString& LACESLdiv = state.LACESLdiv;
inline QString& LACESLClassroomTeacher = state.LACESLClassroomTeacher;
inline QString& T1ReportOpen = state.T1ReportOpen;
inline QString& T1ReportClose = state.T1ReportClose;
inline QString& T2ReportOpen = state.T2ReportOpen;
inline QString& T2ReportClose = state.T2ReportClose;

// ---- The topic in the comment chooser and editor
inline qint32& SQ = state.SQ;
inline qint32& SQQ = state.SQQ;
inline qint32& SPWhich = state.SPWhich;
inline Array<QString>& T = state.T;
inline Array<bool>& CK = state.CK;
inline qint32& TotalComments = state.TotalComments;
inline qint32& QQ = state.QQ;

// ---- Print formats 1 to 6, page set-ups and the report being printed
inline qint32& PrintFormat = state.PrintFormat;
inline qint32& defprintformat = state.defprintformat;
inline Array<QString>& FormatName = state.FormatName;
inline Array<QString>& FormatComment = state.FormatComment;
inline Array<QString>& RptPaper = state.RptPaper;
inline Array<double>& Mar1Top = state.Mar1Top;
inline Array<double>& Mar1Bottom = state.Mar1Bottom;
inline Array<double>& Mar1Left = state.Mar1Left;
inline Array<double>& Mar1Right = state.Mar1Right;
inline Array<double>& Mar2Top = state.Mar2Top;
inline Array<double>& Mar2Bottom = state.Mar2Bottom;
inline Array<double>& Mar2Left = state.Mar2Left;
inline Array<double>& Mar2Right = state.Mar2Right;
inline Array<QString>& HdrFontFirst = state.HdrFontFirst;
inline Array<qint32>& HdrSizeFirst = state.HdrSizeFirst;
inline Array<QString>& HdrFont = state.HdrFont;
inline Array<qint32>& HdrSize = state.HdrSize;
inline Array<QString>& NameFont = state.NameFont;
inline Array<qint32>& NameSize = state.NameSize;
inline Array<QString>& RptFont = state.RptFont;
inline Array<qint32>& RptSize = state.RptSize;
inline Array<bool>& RptTopicBold = state.RptTopicBold;
inline Array<bool>& Page2a = state.Page2a;
inline Array<QString>& BdrStyle = state.BdrStyle;
inline Array<QString>& BdrLine = state.BdrLine;
inline Array<QString>& PRsettings = state.PRsettings;
inline Ref<QPageLayout>& PageSetup = state.PageSetup;
inline Ref<QPageLayout>& OVpagesetup = state.OVpagesetup;
inline Ref<QPageLayout>& CBpagesetup = state.CBpagesetup;
inline Ref<table>& tbl = state.tbl;
inline bool& GraphicIncluded = state.GraphicIncluded;
inline QString& TempReportFont = state.TempReportFont;
inline QString& TempReportFontSize = state.TempReportFontSize;
inline bool& TempReportBlanks = state.TempReportBlanks;
inline qint32& INIdex = state.INIdex;
inline bool& eSISAttendance = state.eSISAttendance;
inline bool& TurboAttendance = state.TurboAttendance;

// ---- Custom report settings of the open class (Custom.txt)
inline bool& Custom = state.Custom;
inline QString& CustomDefault = state.CustomDefault;
inline bool& CustomFrench = state.CustomFrench;
inline bool& customAlt = state.customAlt;
inline QString& CustomAltSubHeading = state.CustomAltSubHeading;
inline QString& CustomSchool = state.CustomSchool;
inline QString& CustomTeacher = state.CustomTeacher;
inline QString& CustomDivision = state.CustomDivision;
inline QString& CustomGrade = state.CustomGrade;
inline QString& CustomTerm = state.CustomTerm;
inline QString& CustomYear = state.CustomYear;
inline QString& CustomPrincipal = state.CustomPrincipal;
inline Array<QString>& CustomSubject = state.CustomSubject;
inline QString& CustomReportFont = state.CustomReportFont;
inline QString& CustomReportFontSize = state.CustomReportFontSize;
inline bool& LACESL = state.LACESL;
inline QString& FenmarkCustomReportPaper = state.FenmarkCustomReportPaper;
inline bool& ShowAdminSignatureLine = state.ShowAdminSignatureLine;
inline QString& LACESLtitle = state.LACESLtitle;
inline bool& WhichLACESLformat = state.WhichLACESLformat;
inline QString& ClassPW = state.ClassPW;
inline QString& CommentStyle = state.CommentStyle;

// ---- Settings objects, program settings and passwords
inline Ref<profile>& QorProfile = state.QorProfile;
inline QStringList& SchoolSettingsAtStart = state.SchoolSettingsAtStart;
inline Ref<RepSettings>& ReportSettings = state.ReportSettings;
inline QString& District = state.District;
inline QString& AlderbrookSchool = state.AlderbrookSchool;
inline qint32& AlderbrookSchoolID = state.AlderbrookSchoolID;
inline QString& version = state.version;
inline QString& Qordate = state.Qordate;
inline bool& AutoCheckforUpdate = state.AutoCheckforUpdate;
inline bool& BackupsEnabled = state.BackupsEnabled;
inline bool& BAKreminder = state.BAKreminder;
inline bool& Excalibur = state.Excalibur;
inline Array<QString>& gstrContacts = state.gstrContacts;
inline QString& AutoConverttoQor4 = state.AutoConverttoQor4;
inline QString& QorPW = state.QorPW;
inline QString& PW = state.PW;
inline qint32& Pass = state.Pass;
inline qint32& Passed = state.Passed;

// ---- Channels between windows
inline qint32& anon = state.anon;
inline QString& anons = state.anons;
inline QString& Anons2 = state.Anons2;
inline QString& ReturnValue = state.ReturnValue;
inline QString& trash = state.trash;

// ---- Text constants and cursors
inline QString& Qleft = state.Qleft;
inline QString& Qright = state.Qright;
inline QString& BULLET = state.BULLET;
inline QString& BigBULLET = state.BigBULLET;
inline Ref<QCursor>& handcursopen = state.handcursopen;
inline Ref<QCursor>& handcursclosed = state.handcursclosed;

// Puts every property back to its start value (tests call it).
void ResetState();

// The module's one catch block: stores context in anons and shows "Nil Object Exception: ",
// "Out of Bounds: ", "Type Mismatch: " or "Unknown error: " followed by context, and below them
// the exception's own message when it carries one.
void ShowError(const QString& context, const std::exception& e);
// The text ShowError shows (it stores context in anons as ShowError does).
QString ErrorText(const QString& context, const std::exception& e);
// The question a window asks before Escape or Cancel drops changed work ("Exit Witout
// Saving?", EXIT or Cancel), over parent; true when the teacher chose to leave.
bool ConfirmExitWithoutSaving(QWidget* parent);

// ---- Text helpers
QString Addquotes(const QString& text);
QString StripQuotes(const QString& text);
void checkquotes(const QString& text);
QString replacequotes(const QString& text);
QString retrievequotes(const QString& text);
QString CE(const QString& text);
// The student's name and the gendered words of the open student filled into text (case
// counts, also inside longer words); parse_it does it to anons.
QString FillNameAndPronouns(const QString& text);
void parse_it();
QString MixedCase(const QString& name);
QString countnames();
// The student files panel's caption for a class of that many students: "Room 7: 1 student
// file", "Room 7: 3 student files", "Room 7: Student Files" without students.
QString StudentFilesCaption(const QString& className, int students);
// The mount point of the volume that holds path.
QString StriptoVol(const QString& path);

// ---- Comment base index (Topics.txt)
void LdCBase();
// The loaded topics 1 to TopicCount in report order, each once: by sequence number, topics
// with equal numbers in index order. The report window lists them so, the report stores and
// the cards print them so, and the index is written so.
QList<qint32> TopicsInReportOrder();
void SVCBase();
void TopicCountCheck();
void RptTopicCountCheck();

// ---- Grade records (Grades.rec)
// Writes RecordDB to the open class's Grades.rec; false (after its message) when it could not.
// Given failure, the message is left there instead of shown, for a caller that says more.
bool SaveRecordDB(QString* failure = nullptr);
QString Pad(const QString& text, qint32 length);
// Reads a Grades.rec file: element 0 empty, record i at element i. Throws NilObjectException
// when the file cannot be read.
Array<Stugrades> ReadGradeRecords(const platform::FolderItem& file);
// The open class's Grades.rec; null when no class is open.
platform::FolderItem GradesFile();
// Empties RecordDB and reads the open class's Grades.rec into it (throws as above).
void LoadRecordDB();

// ---- Class list display and class list copy
// A report template rather than a student: its surname holds "Template".
bool IsTemplateStudent(qint32 i);
// Fills MasterList and splitclass, then hands the display rows and splitclass to show
// (the class folder window fills its student list with them).
void MakeCListDisplay(const std::function<void(const QStringList& rows, bool split)>& show);
// The part of MakeCListDisplay that touches no window: MasterList and splitclass.
void MakeMasterList();
// Student i's name as the class list shows it, without the grade it may be sorted by.
QString ListedName(int i);
// The display rows of MasterList (text before the first "~"), in list order.
QStringList CListDisplayRows();
void SaveCList();
void CheckMasterdatdate();
// Age in days of a file as the out-of-date warnings count it (every year 365 days).
qint32 FileAgeDays(const QDate& modified, const QDate& today);

// ---- Folder, disk and font helpers
void makefolder(const QString& path);
// Makes the named folders inside root (a Quorlane4 folder) where missing, and tightens those
// made before (TightenFolder; the program's Graphics is left as it is); false when root is no
// folder or one of them is not a folder afterwards.
bool MakeDataFolders(const platform::FolderItem& root, const QStringList& names);
// Makes root's data folders Classes, Comments, Clist, Text and Overview where missing and
// points ClassPath, CommentsPath, CListPath, TextPath and OverPath at them; false, with the
// paths unchanged, when that cannot be done.
bool UseDataTree(const platform::FolderItem& root);
// Deletes a folder strictly inside a data folder (or the system's temporary folder), never a
// data folder itself; links are removed, not followed; stops at the first item that stays.
void DeleteFolder(const QString& path);
// The same for a folder strictly inside root, a folder the user chose (an export destination).
void DeleteFolder(const QString& path, const QString& root);
// The second form for a job beside the window, on a working folder of its own inside root: no
// cursor, no message and no module state; it returns what DeleteFolder would show, empty when
// the folder is gone, and throws where DeleteFolder shows an error.
QString RemoveFolderWithin(const QString& path, const QString& root);
// What the teacher deletes in the program (shown as what, "the class Room 1"): a folder
// DeleteFolder may delete, or a file, goes to the Trash; where none can take it the teacher is
// asked first (platform::Discard). A message then says where it went. False when it stayed.
bool DiscardFolder(const QString& path, const QString& what);
// The same for a folder strictly inside root (DeleteFolder's second form).
bool DiscardFolder(const QString& path, const QString& what, const QString& root);
// first, when given, runs just before the file goes (platform::Discard).
bool DiscardFile(const QString& path, const QString& what, const std::function<void()>& first = {});
void checkdiskspace(const QString& volume);
bool CheckFloppy();
bool FontAvailable(const QString& fontName);

} // namespace qormod
