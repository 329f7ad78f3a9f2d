// The school's files that the program only reads are taken from the school's settings folder
// when it holds them, in place of the program folder's.
#include "classfolder/schoolfiles.h"
#include "platform/textstream.h"
#include "printing/attendance.h"
#include "printing/printsettings.h"
#include "settings/qorini.h"
#include "settings/settingsfiles.h"
#include "studentreport/reportfixture.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// Where the program took a file from: the school's copy holds 1, the program folder's 2.
enum Copy { None = 0, School = 1, Program = 2 };

int CopyIn(const platform::FolderItem& file)
{
    return file.IsNull() || !file.Exists() ? None : platform::ReadFileBytes(file).toInt();
}

// A card's attendance as read for Pete (ID 55512345): the figure of the month a line carries.
int CardAttendance(const char* district, int month)
{
    qormod::District = QString::fromLatin1(district);
    qormod::TurboAttendance = true;
    qormod::WhichStudent = Pete;
    qormod::Student = QStringLiteral("Peter Olsen");
    printing::Attendance att;
    att.GetAttendance(QStringLiteral("test"));
    return static_cast<int>(att.days.absent[month]);
}

struct SchoolFileCase {
    const char* kind;
    const char* file; // as it lies in the folders
    std::function<QByteArray(int copy)> content;
    std::function<int()> taken; // the Copy taken; a probe that only finds gives School when found
    bool tellsWhich = true;
};

void PrintTo(const SchoolFileCase& c, std::ostream* os) { *os << c.kind; }

QByteArray Plain(int copy) { return QByteArray::number(copy); }

const SchoolFileCase kCases[] = {
    {"CardAttlabel", "Attlabel.dat", [](int n) { return "55512345,a,b,c," + QByteArray::number(n) + "\r\n"; },
     [] { return CardAttendance("westhaven", 9); }},
    {"CardFenmark", "Attendance.csv", [](int n) { return "x,55512345,,,," + QByteArray::number(n) + "\r\n"; },
     [] { return CardAttendance("fenmark", 1); }},
    {"CardTVJ", "TVJattendance.csv", [](int n) { return ",,,,55512345," + QByteArray::number(n) + "\r\n"; },
     [] { return CardAttendance("tvj", 1); }},
    {"PrintWindowPemra", "Attend.csv", Plain,
     [] { return printing::AttendanceFileFound(printing::DistrictFormatFor(QStringLiteral("pemra"), false)) ? School : None; },
     false},
    {"UtilitiesBand", "bandAttend.dat", Plain,
     [] { return CopyIn(schoolfiles::AttendanceFile(QStringLiteral("band"), false)); }},
    {"UtilitiesESIS", "eSISATTEND.dat", Plain,
     [] { return CopyIn(schoolfiles::AttendanceFileFound(QStringLiteral("westhaven"))); }},
    {"FenmarkMaster", "MASTER7.dat", Plain,
     [] {
         QList<QByteArray> lines = qortest::fixture(QStringLiteral("settings/Qor.ini")).split('\r');
         lines[14] = "District=fenmark";
         qortest::writeFile(platform::PreferencesFolder().AbsolutePath() + QStringLiteral("/Quorlane4/Qor.ini"),
                            lines.join('\r'));
         qormod::QoriniGetItems();
         return qormod::DistrictMasterFile.isEmpty() ? None : CopyIn(qormod::SchoolFile(qormod::DistrictMasterFile));
     }},
};

class SchoolFolderFile : public testing::TestWithParam<SchoolFileCase> {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    QString school = platform::SchoolSettingsFolder().AbsolutePath();
};

TEST_P(SchoolFolderFile, TakenFromTheSchoolFolderWhenThereElseFromTheProgramFolder)
{
    const SchoolFileCase& c = GetParam();
    const QString name = QString::fromLatin1(c.file);
    f.sandbox.write(name, c.content(Program));
    EXPECT_EQ(c.taken(), c.tellsWhich ? Program : School) << "the program folder's alone";
    qortest::writeFile(school + u'/' + name, c.content(School));
    EXPECT_EQ(c.taken(), School) << "both";
    QFile::remove(f.sandbox.programPath() + u'/' + name);
    EXPECT_EQ(c.taken(), School) << "the school's alone";
    EXPECT_TRUE(script.done());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SchoolFolderFile, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.kind); });

} // namespace
