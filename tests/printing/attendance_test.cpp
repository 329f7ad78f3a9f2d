/*
 * Checks the readers that turn comma-separated attendance lines into absences and lates, and the
 * lookup that uses such figures for the current student. A reader gets the bytes and an ID and
 * gives back either nothing or two arrays of 13 numbers, with the total in element 0 and the
 * months after it. The lookup takes the student and district from the shared qormod settings and
 * keeps its result in flags until it is cleared.
 */
#include "printing/attendance.h"
#include "studentreport/reportfixture.h"
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

using printing::AttendanceFigures;

TEST(AttendanceLabels, MonthsTotalsAndMarkers)
{
    // The quoted "007" must match the ID 7, so quotes and leading zeros do not count here.
    const QByteArray line = "\"007\",a,b,c,1,2,X,-,3,4,5,6,7,8,z,2.5,z,0,1,x,-,1,1,1,1,1,1,z,9\r\n";
    const auto a = printing::ReadAttendanceLabels(line, QStringLiteral("7"));
    ASSERT_TRUE(a);
    // Elements 1 to 12 are calendar months. September to December come first on the line, so its
    // 1, 2, X, - land in elements 9 to 12, and 3 to 8 land in January to June. A marker X, x or -
    // becomes -1, while July and August, which have no field, stay 0.
    const std::array<double, 13> absent = {2.5, 3, 4, 5, 6, 7, 8, 0, 0, 1, 2, -1, -1};
    const std::array<double, 13> late = {9, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, -1, -1};
    EXPECT_EQ(a->absent, absent);
    EXPECT_EQ(a->late, late);
}

TEST(AttendanceLabels, TotalsKnowNoMarkerAndShortLinesGiveZeros)
{
    const auto a = printing::ReadAttendanceLabels("7,,,, X,XX,,,,,,,,,,X\n", QStringLiteral("7"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->absent[9], 0);  // " X" is no marker
    EXPECT_EQ(a->absent[10], 0); // nor "XX"
    EXPECT_EQ(a->absent[0], 0);  // a total "X"
    // The line stops at field 16 and the lates begin at field 18, so they are all missing and read
    // 0.
    EXPECT_EQ(a->late, (std::array<double, 13>{}));
}

// The September absence tells which line of the file was matched.
struct IdCase {
    const char* file;
    const char* id;
    bool found;
    double september;
};

class LabelIds : public testing::TestWithParam<IdCase> {};

TEST_P(LabelIds, IdsMatchAsDigitStrings)
{
    const IdCase c = GetParam();
    const auto a = printing::ReadAttendanceLabels(QByteArray(c.file), QString::fromLatin1(c.id));
    ASSERT_EQ(a.has_value(), c.found);
    if (a) {
        EXPECT_EQ(a->absent[9], c.september);
    }
}

// The first case has two lines for the same number, 0012 and 12, and must give the 1 of the
// earlier one; its lines end in a bare carriage return. A letter after the digits on either side
// prevents a match. The 23-digit ID is beyond a 64-bit integer, so IDs cannot be compared as such
// numbers. A figure too large for a double, or one that is no number, reads 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelIds,
    testing::Values(IdCase{"ID,a,b,c,9\r0012,a,b,c,1\r12,a,b,c,2\r", "12", true, 1}, // first match wins
                    IdCase{"\r\nID,a,b,c,9\r\n", "Tem1", false, 0},                  // a template never matches
                    IdCase{",a,b,c,9\n", "", false, 0},                             // nor an empty ID
                    IdCase{"123A,a,b,c,9\n", "123", false, 0},
                    IdCase{"123,a,b,c,9\n", "123B", false, 0},
                    IdCase{"", "5", false, 0},
                    IdCase{"99999999999999999999999,a,b,c,4\n", "99999999999999999999999", true, 4},
                    IdCase{"5,a,b,c,1e999\n", "5", true, 0},
                    IdCase{"5,a,b,c,\x9f\xff\x81\n", "5", true, 0}));

TEST(FenmarkAttendance, CalendarMonthsAndTotals)
{
    // Five fields stand before the months, with the ID second. Month m then has its absences in
    // field 2m + 4 and its lates in 2m + 5, so March uses 10 and 11, and the totals are fields 30
    // and 31.
    QStringList fields = {QStringLiteral("x"), QStringLiteral("\"000123\""), {}, {}, {}};
    for (int m = 1; m <= 12; ++m)
        fields << QString::number(m) << (m == 3 ? QString() : QString::number(m * 10));
    fields << QStringLiteral("40") << QStringLiteral("50");
    const auto a = printing::ReadFenmarkAttendance(fields.join(QLatin1Char(',')).toLatin1(), QStringLiteral("123"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->absent[1], 1);
    EXPECT_EQ(a->late[12], 120);
    EXPECT_EQ(a->late[3], 0); // empty is 0, never -1
    EXPECT_EQ(a->absent[0], 40);
    EXPECT_EQ(a->late[0], 50);
    // 29 fields: the totals read 0.
    const auto shortLine = printing::ReadFenmarkAttendance(fields.mid(0, 29).join(QLatin1Char(',')).toLatin1(),
                                                           QStringLiteral("123"));
    ASSERT_TRUE(shortLine);
    EXPECT_EQ(shortLine->absent[0], 0);
}

TEST(TVJAttendance, EmptyAbsenceHasNoFigureAndQuotesStay)
{
    // The ID is field 5, and each school month follows as a pair of absences and lates, from field
    // 6 on.
    QStringList fields = {{}, {}, {}, {}, QStringLiteral("0123")};
    fields << QString() << QStringLiteral("2") << QStringLiteral("0") << QString();
    while (fields.size() < 25)
        fields << QStringLiteral("1");
    fields << QString() << QStringLiteral("7");
    const QByteArray line = fields.join(QLatin1Char(',')).toLatin1();
    const auto a = printing::ReadTVJAttendance(line, QStringLiteral("123"));
    ASSERT_TRUE(a);
    // September has an empty absence and 2 lates: the empty absence makes both figures -1 and the
    // 2 is dropped.
    EXPECT_EQ(a->absent[1], -1);
    EXPECT_EQ(a->late[1], -1);
    // An absence of 0 is a real figure, and the empty late beside it reads 0, not -1.
    EXPECT_EQ(a->absent[2], 0);
    EXPECT_EQ(a->late[2], 0);
    // An empty total reads 0, unlike an empty month.
    EXPECT_EQ(a->absent[0], 0);
    EXPECT_EQ(a->late[0], 7);
    // This reader keeps quotes as part of the ID, so "123" in quotes is no match. The replacement
    // works on a copy, as replace changes the array it is called on.
    EXPECT_FALSE(printing::ReadTVJAttendance(QByteArray(line).replace("0123", "\"123\""), QStringLiteral("123")));
}

// Every field of the line holds its own number (field n holds 100 + n), so a figure taken from
// any field but its own shows: the absences and lates of each month and the two totals.
struct FieldCase {
    const char* name;
    // The three readers share this signature, so one test body can run them all.
    std::optional<AttendanceFigures> (*read)(const QByteArray&, const QString&);
    int idField;
    std::function<int(int)> absentField, lateField; // by array element, 0 for the total; 0: none
};

class FieldsOfTheirOwn : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldsOfTheirOwn, EachFigureComesFromItsField)
{
    const FieldCase c = GetParam();
    QStringList fields;
    // Thirty-one fields reach the furthest one read, Fenmark's total of lates.
    for (int n = 1; n <= 31; ++n)
        fields << (n == c.idField ? QStringLiteral("4242") : QString::number(100 + n));
    const auto a = c.read(fields.join(QLatin1Char(',')).toLatin1(), QStringLiteral("4242"));
    ASSERT_TRUE(a);
    for (int m = 0; m <= 12; ++m) {
        SCOPED_TRACE(m);
        // For March in the Labels case the absences are in field 11 and the lates in 24, so 111
        // and 124 are expected. A month without a field must be 0.
        EXPECT_EQ(a->absent[m], c.absentField(m) ? 100 + c.absentField(m) : 0);
        EXPECT_EQ(a->late[m], c.lateField(m) ? 100 + c.lateField(m) : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, FieldsOfTheirOwn,
    testing::Values(
        // Attlabel.dat: September to December, then January to June; July and August none.
        FieldCase{"Labels", printing::ReadAttendanceLabels, 1,
                  [](int m) { return m == 0 ? 16 : m >= 9 ? m - 4 : m <= 6 ? m + 8 : 0; },
                  [](int m) { return m == 0 ? 29 : m >= 9 ? m + 9 : m <= 6 ? m + 21 : 0; }},
        FieldCase{"Fenmark", printing::ReadFenmarkAttendance, 2, [](int m) { return m == 0 ? 30 : 2 * m + 4; },
                  [](int m) { return m == 0 ? 31 : 2 * m + 5; }},
        // TVJ: school months 1 (September) to 10 (June).
        FieldCase{"TVJ", printing::ReadTVJAttendance, 5, [](int s) { return s == 0 ? 26 : s <= 10 ? 2 * s + 4 : 0; },
                  [](int s) { return s == 0 ? 27 : s <= 10 ? 2 * s + 5 : 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test gets a new Attendance, so no flag or figure carries over from another test.
class Lookup : public testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    printing::Attendance att;
    void SetUp() override
    {
        qormod::WhichStudent = Pete;
        qormod::Student = QStringLiteral("Peter Olsen");
        qormod::District = QStringLiteral("Westhaven");
        qormod::TurboAttendance = true;
    }
};

TEST_F(Lookup, MissingFileTellsOnceAndPrintsNoAttendance)
{
    script.expectMsgBox(QStringLiteral("Can't find attendance file."));
    att.GetAttendance(QStringLiteral("Print: GetAttendance"));
    EXPECT_TRUE(att.AttNotFound);
    EXPECT_FALSE(att.GotAttendance);
    // The script holds one message only; the not-found flag is still set, and this call has to be
    // silent.
    att.GetAttendance(QStringLiteral("Print: GetAttendance")); // no second message
}

TEST_F(Lookup, FoundOnceThenNotFoundForTheNextStudent)
{
    f.sandbox.write(QStringLiteral("Attlabel.dat"), "55512345,a,b,c,3\r\n");
    att.GetAttendance(QStringLiteral("ctx"));
    EXPECT_TRUE(att.GotAttendance);
    EXPECT_EQ(att.days.absent[9], 3);
    // Clearing comes before the change of student, so the next call looks up Zoe instead of
    // keeping Pete's result.
    att.Clear();
    qormod::WhichStudent = Zoe;
    qormod::Student = QStringLiteral("Zoe Brown");
    script.expectMsgBox(QStringLiteral("Attendance Data for Zoe Brown not found."));
    att.GetAttendance(QStringLiteral("ctx"));
    EXPECT_TRUE(att.AttNotFound);
    EXPECT_EQ(att.days.absent[9], 0); // nothing of the previous student remains
}

TEST_F(Lookup, DistrictsWithoutASourceReadNothing)
{
    qormod::District = QStringLiteral("alderbrook");
    // A leftover figure is planted here to show that the lookup zeroes the days even where it has
    // nothing to read. It still counts as done, with no message.
    att.days.absent[1] = 5;
    att.GetAttendance(QStringLiteral("ctx"));
    EXPECT_TRUE(att.GotAttendance);
    EXPECT_FALSE(att.AttNotFound);
    EXPECT_EQ(att.days.absent[1], 0);
}

} // namespace
