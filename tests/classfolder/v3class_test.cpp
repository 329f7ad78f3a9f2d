/*
 * Converts a small version-3 class in a sandbox and compares every file with stored results, then
 * checks the parsers and the report conversion on bytes written in the tests. The class tests hold
 * the conversion to one rule: afterwards the folder is either wholly converted or wholly as it
 * was, with nothing left beside it. They break the input, make the final placing fail and kill the
 * conversion before each rename in turn. The parser tests cover short, damaged and impossible
 * input.
 */
#include "classfolder/v3class.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>
#include <fstream>

using platform::FolderItem;

namespace {

// The class list and its four reports. The same names exist in the version-3 fixture and in the
// converted one, so one loop can compare either state.
const QStringList kFiles{"CList.txt", "45678901.stu", "S2.stu", "STEM01.stu", "Tem1.stu"};

class V3ClassTest : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    void SetUp() override
    {
        // Some tests call SetUp() again in mid-test, after removing both folders, so it has to
        // build the whole starting state by itself.
        qormod::ResetState();
        sandbox.copyFixture(QStringLiteral("classfolder/v3/Room7"), QStringLiteral("Classes/Room7"));
        sandbox.copyFixture(QStringLiteral("classfolder/v3/Comments"), QStringLiteral("Comments"));
    }
    void TearDown() override { qormod::ResetState(); }
    FolderItem classFolder() const { return sandbox.program().Child("Classes").Child("Room7"); }
    v3class::Outcome convert(bool lacesl = false) const
    {
        return v3class::ConvertClass(classFolder(), sandbox.program().Child("Comments"), lacesl);
    }
    // The class folder holds exactly the version-3 files it was given.
    void expectUntouched() const
    {
        // The count includes hidden files, so a forgotten temporary shows up. It also catches a
        // lost file, which the loop below skips: without S2.stu there would be 4 files where 5 are
        // expected. Tem1.stu is the exception, as one test case removes it on purpose.
        EXPECT_EQ(QDir(sandbox.programPath() + "/Classes/Room7").entryList(QDir::Files | QDir::Hidden).size(),
                  kFiles.size() - (sandbox.exists("Classes/Room7/Tem1.stu") ? 0 : 1));
        for (const QString& f : kFiles) {
            if (sandbox.exists("Classes/Room7/" + f)) {
                EXPECT_EQ(sandbox.read("Classes/Room7/" + f), qortest::fixture("classfolder/v3/Room7/" + f)) << f.toStdString();
            }
        }
    }
};

TEST_F(V3ClassTest, ConvertsTheClassByteForByte)
{
    const v3class::Outcome out = convert();
    EXPECT_TRUE(out.converted) << out.message.toStdString();
    EXPECT_EQ(out.message, QString());
    for (const QString& f : kFiles)
        EXPECT_EQ(sandbox.read("Classes/Room7/" + f), qortest::fixture("classfolder/v3/converted/" + f)) << f.toStdString();
    // No temporary is left beside them, and the list now reads as a current one.
    EXPECT_EQ(QDir(sandbox.programPath() + "/Classes/Room7").entryList(QDir::Files | QDir::Hidden).size(),
              kFiles.size());
    // The list is read back through the ordinary reader, not the version-3 one.
    EXPECT_TRUE(ReadClassList(classFolder().Child("CList.txt")).IsCurrent());
}

// Entries named in another character set (copied from an old disk, Latin-1 here) and hidden
// ones stay with the converted class, and nothing of the version-3 class is left behind.
TEST_F(V3ClassTest, EntriesNamedInAnotherCharacterSetStayWithTheConvertedClass)
{
    qortest::DialogScript script; // "Cannot delete: …" would fail the test
    // Paths stay raw bytes from here on. A lone 0xE9 is not valid UTF-8, so a name holding it may
    // not survive a trip through QString.
    const QByteArray room = QFile::encodeName(sandbox.programPath()) + "/Classes/Room7/";
    // A closing slash marks a folder; it is listed for the comparison below but not written, as
    // the file inside it brings it along. A hex escape runs on while hex digits follow, so a name
    // with a to f or a digit right after \xe9 would have to be split into two literals.
    const std::vector<std::string> foreign{".hidden", "Dir\xe9/", "Dir\xe9/R\xe9sum\xe9.txt", "Notes\xe9.txt"};
    for (const std::string& entry : foreign)
        if (entry.back() != '/')
            qortest::WriteRaw(room + QByteArray::fromStdString(entry), QByteArray::fromStdString(entry));

    const v3class::Outcome out = convert();
    EXPECT_TRUE(out.converted) << out.message.toStdString();
    for (const QString& f : kFiles)
        EXPECT_EQ(sandbox.read("Classes/Room7/" + f), qortest::fixture("classfolder/v3/converted/" + f)) << f.toStdString();
    std::vector<std::string> expected{"Room7/"};
    for (const QString& f : kFiles)
        expected.push_back("Room7/" + f.toStdString());
    for (const std::string& entry : foreign)
        expected.push_back("Room7/" + entry);
    // The comparison below is exact, so this order has to be the one RawTree() gives.
    std::sort(expected.begin(), expected.end());
    // The tree starts at Classes, one level above the class, so a working folder left beside Room7
    // would fail here as well.
    EXPECT_EQ(qortest::RawTree(sandbox.programPath() + "/Classes"), expected);
    // Opened by its raw name. Each foreign file was written with its own name as content, which
    // shows that the bytes came along and not just the entry.
    std::ifstream notes((room + "Notes\xe9.txt").toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "Notes\xe9.txt");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(" | ").toStdString();
}

TEST_F(V3ClassTest, AClassThatCannotBeConvertedWholeIsLeftAsItWas)
{
    // One way to make the conversion fail: arrange does the damage, message is the beginning of
    // the expected text, and cancelled tells a missing comment base from the other failures.
    struct Case {
        const char* what;
        std::function<void(qortest::Sandbox&)> arrange;
        QString message;
        bool cancelled;
    };
    const QString lost = "The class Room7 could not be converted and was left as it was: ";
    const std::vector<Case> cases{
        {"report file missing", [](qortest::Sandbox& s) { QFile::remove(s.programPath() + "/Classes/Room7/Tem1.stu"); },
         lost + "the report file Tem1.stu of Template is missing.", false},
        {"comment base missing",
         [](qortest::Sandbox& s) { QDir(s.programPath() + "/Comments/Grade7").removeRecursively(); },
         "Before you can convert this class you must import the comment bases associated with it.  "
         "(The comment BaseGrade7 is missing.)",
         true},
        {"comment base index missing",
         [](qortest::Sandbox& s) { QFile::remove(s.programPath() + "/Comments/Grade7/Topics.txt"); },
         "The Comment Base Grade7 is missing, or some of the required files in the Grade7 folder cannot be located.",
         true},
        {"converted class cannot take its place",
         [](qortest::Sandbox&) { platform::SetFolderPlaceHook([](const char*) { return EIO; }); },
         lost + "the converted class cannot take its place.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages the folders, so both are removed and SetUp() lays them out afresh
        // before the next damage.
        QDir(sandbox.programPath() + "/Classes/Room7").removeRecursively();
        QDir(sandbox.programPath() + "/Comments").removeRecursively();
        SetUp();
        c.arrange(sandbox);
        const v3class::Outcome out = convert();
        EXPECT_FALSE(out.converted);
        EXPECT_EQ(out.cancelled, c.cancelled);
        EXPECT_TRUE(out.message.startsWith(c.message)) << out.message.toStdString();
        // The hook is global. It is taken off here so that the next case, or the next test, does
        // not meet a placing that fails.
        platform::SetFolderPlaceHook({});
        expectUntouched();
        EXPECT_EQ(qortest::Entries(sandbox.programPath() + "/Classes"), QStringList{"Room7"});
    }
}

TEST_F(V3ClassTest, AConversionKilledAtAnyStepLeavesTheVersion3ClassOrTheConvertedOne)
{
    // Runs everything twice, since a file system that cannot swap two folders in one step needs
    // more renames to put the converted class in place.
    for (const bool noSwap : {false, true}) {
        SCOPED_TRACE(noSwap ? "file system without a swap" : "");
        QStringList seen;
        for (int step = 0; step < 6; ++step) {
            // The whole Classes folder goes, not just Room7, so that nothing an earlier kill left
            // beside the class can affect this step.
            QDir(sandbox.programPath() + "/Classes").removeRecursively();
            QDir(sandbox.programPath() + "/Comments").removeRecursively();
            SetUp();
            // Kills the conversion before rename number step, counted from 0. False means that it
            // ran to its end because it has no such rename; that run is still checked and
            // recorded, and then ends the loop.
            const bool killed = qortest::KilledBeforeRename(step, [this] { convert(); }, noSwap);
            // The next start sweeps what the kill left; the class is then one thing or the other.
            platform::RemoveLeftovers(sandbox.program());
            EXPECT_EQ(qortest::Entries(sandbox.programPath() + "/Classes"), QStringList{"Room7"});
            // The class list decides which state the class claims to be in, and every other file
            // then has to agree with it. A mixture of old and new files fails in either branch.
            if (ReadClassList(classFolder().Child("CList.txt")).IsCurrent()) {
                seen << "converted";
                for (const QString& f : kFiles)
                    EXPECT_EQ(sandbox.read("Classes/Room7/" + f), qortest::fixture("classfolder/v3/converted/" + f))
                        << f.toStdString();
            } else {
                seen << "version 3";
                expectUntouched();
                // And a second conversion starts from it.
                EXPECT_TRUE(convert().converted);
                for (const QString& f : kFiles)
                    EXPECT_EQ(sandbox.read("Classes/Room7/" + f), qortest::fixture("classfolder/v3/converted/" + f))
                        << f.toStdString();
            }
            if (!killed)
                break;
        }
        // One entry for each step. With a swap, kills before renames 0 and 1 leave the old class,
        // a kill before rename 2 finds the new one in place, and the run for step 3 finishes,
        // which makes four entries. Without a swap the old class survives two kills more, and the
        // six entries fill the loop.
        EXPECT_EQ(seen.join(" / "), noSwap ? "version 3 / version 3 / version 3 / version 3 / converted / converted"
                                           : "version 3 / version 3 / converted / converted");
    }
}

TEST_F(V3ClassTest, StudentIDThatWouldNameAFileOutsideTheClassIsRefused)
{
    QByteArray list = qortest::fixture("classfolder/v3/Room7/CList.txt");
    // Joined to the class folder, this ID would name Classes/Tem1.stu, one level above Room7.
    list.replace("\"Tem1\"", "\"../Tem1\"");
    sandbox.write("Classes/Room7/CList.txt", list);
    const v3class::Outcome out = convert();
    EXPECT_FALSE(out.converted);
    EXPECT_TRUE(out.message.endsWith("the student ID ../Tem1 of Template cannot name a report file."))
        << out.message.toStdString();
    // Compared with the edited list, not with the fixture, which is why expectUntouched() does not
    // serve here.
    EXPECT_EQ(sandbox.read("Classes/Room7/CList.txt"), list);
    EXPECT_EQ(sandbox.read("Classes/Room7/S2.stu"), qortest::fixture("classfolder/v3/Room7/S2.stu"));
}

TEST(V3ClassList, FieldsAndGradeLevels)
{
    // A comma between quotes belongs to its field. The number is a minimum: missing fields are
    // filled with empty ones, as in the second line, but further fields are not cut off, as in the
    // third.
    EXPECT_EQ(v3class::SplitFields("\"a\",\"Smith, Jr.\",\"c\"", 3), (QStringList{"a", "Smith, Jr.", "c"}));
    EXPECT_EQ(v3class::SplitFields("\"a\"", 3), (QStringList{"a", "", ""}));
    EXPECT_EQ(v3class::SplitFields("a,b", 1), (QStringList{"a", "b"}));
    // Only zeros in front go, so "10" keeps its zero, and a grade of nothing but zeros becomes
    // empty.
    const std::vector<std::pair<QString, QString>> grades{{"07", "7"}, {"007", "7"}, {"0", ""}, {"00", ""},
                                                          {"10", "10"}, {"K", "K"}, {"", ""}};
    for (const auto& [in, out] : grades)
        EXPECT_EQ(v3class::StripLeadingZeros(in), out) << in.toStdString();

    // Count 0; fewer lines than the count; an impossible count.
    EXPECT_TRUE(v3class::ParseClassList("\"Q3\"\r0\r\"x\",\"y\"\r").students.isEmpty());
    // The count says two but one record follows. The second student is still there, with empty
    // fields.
    const ClassList shortList = v3class::ParseClassList("\"Q3\"\r2\r\"a\",\"b\"\r");
    ASSERT_EQ(shortList.students.size(), 2);
    EXPECT_EQ(shortList.students[1].ID, QString());
    EXPECT_EQ(ComposeClassList(ClassList{CListSignature, {}}), QByteArray("\"Quorlane\"\r0\r"));
    // A count this large is refused with an exception instead of being filled up with empty
    // students.
    EXPECT_THROW(v3class::ParseClassList("\"Q3\"\r99999999\r"), platform::TypeMismatchException);
}

TEST(V3Report, TruncatedFilesEndAndKeepWhatTheyHold)
{
    struct Case {
        QByteArray bytes;
        QString head;
        int topics;
    };
    // The first report ends inside its opening text, which is kept as far as it goes; in the
    // second that text is a lone quote and comes out empty. The third breaks off after the topic's
    // title, and the topic still counts. The fourth announces 2000000000 comments and holds next
    // to nothing, so reading has to stop at the end of the bytes and not at the count. The last is
    // an empty file and gives an empty report.
    const std::vector<Case> cases{
        {"\"N\"\r1\r\"\"\r\"\"\r\"\"\r\"\"\r\"Opening that never", "Opening that never", 0},
        {"\"N\"\r1\r\"\"\r\"\"\r\"\"\r\"\"\r\"\r", "", 0},
        {"\"N\"\r1\r\"\"\r\"\"\r\"\"\r\"\"\r\"H\"\r\"F\"\r4\r\"TX\"\r\"open\r", "H", 1},
        {"\"N\"\r1\r\"\"\r\"\"\r\"\"\r\"\"\r\"H\"\r\"F\"\r4\r\"TX\"\r\"\"\r2000000000\r1\r", "H", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const v3class::Report r = v3class::ReadReport(c.bytes);
        EXPECT_EQ(r.head, c.head) << c.bytes.toStdString();
        EXPECT_EQ(r.topics.size(), c.topics) << c.bytes.toStdString();
    }
}

TEST(V3Report, ConvertedReportsReadBackAsWritten)
{
    const topicstxt::Index base{"Quorlane 2.0", 3, {{"Reading", 4, 1, 3, true}, {"Science", 5, 2, 3, true}}};
    const QByteArray heading = "\"Ann Lee\"\r1\r\"\"\r\"\"\r\"\"\r\"\"\r\"Opening\"\r\"Closing\"\r";
    // Follows the Reading record in every case. If reading lost its place in Reading, this topic
    // would come out wrong, which the last checks of the loop would show.
    const QByteArray science = "5\r\"TScience\"\r\"\"\r1\r1\rScience one\r\"\"\r";
    // The Reading record as the old file holds it; the comment numbers the report keeps.
    const std::vector<std::pair<QByteArray, QList<qint32>>> cases{
        {"4\r\"TReading\"\r\"\"\r2\r0\rzero\r2\rtwo\r\"\"\r", {2}},
        {"4\r\"TReading\"\r\"\"\r3\r-3\rminus\r1\rone\r0\rzero\r\"\"\r", {1}},
        {"4\r\"TReading\"\r\"\"\r1\r0\r\r\"\"\r", {}},
        {"4\r\"TReading\"\r\"\"\r2\r0\ra\r-1\rb\r\"\"\r", {}},
        {"4\r\"TReading\"\r\"\"\r2\r3\rthree\r1\rone\r\"\"\r", {3, 1}},
    };
    // Comments numbered 0 or below are dropped and the others keep their order: -3, 1, 0 leaves 1,
    // while 3, 1 stays 3, 1. A topic that loses every comment remains in the report, so there are
    // two topics each time.
    for (const auto& [reading, kept] : cases) {
        SCOPED_TRACE(reading.toStdString());
        const QByteArray bytes = stufile::write(
            v3class::ConvertReport(v3class::ReadReport(heading + reading + science), "Ann Lee", false, base));
        const stufile::Report back = stufile::read(bytes).report;
        // Reading the written report and writing it again has to give the same bytes.
        EXPECT_EQ(stufile::write(back), bytes);
        EXPECT_EQ(back.head, "Opening");
        EXPECT_EQ(back.foot, "Closing");
        ASSERT_EQ(back.topics.size(), 2);
        QList<qint32> numbers;
        for (const stufile::Comment& c : back.topics[0].comments)
            numbers << c.number;
        EXPECT_EQ(numbers, kept);
        EXPECT_EQ(back.topics[1].title, "TScience");
        ASSERT_EQ(back.topics[1].comments.size(), 1);
        EXPECT_EQ(back.topics[1].comments[0].text, "Science one");
    }
}

TEST(V3Report, LacEslNameLinesKeepDivisionAndTeacher)
{
    const topicstxt::Index base{"Quorlane 2.0", 3, {}};
    // With one part after the name, that part is the teacher and the division stays empty, hence
    // the two tildes together. A bare name gets both parts empty.
    const std::vector<std::pair<QString, QString>> cases{
        {"Ann Smith~5~Mr X", "Ann Smith~5~Mr X"},
        {"Ann Smith~Mr X", "Ann Smith~~Mr X"},
        {"Ann Smith", "Ann Smith~~"},
    };
    for (const auto& [line, expected] : cases) {
        v3class::Report old;
        old.nameLine = line;
        EXPECT_EQ(v3class::ConvertReport(old, "Ann Smith", true, base).nameLine, expected);
        // Without the flag the name line is just the name passed in, and whatever the old line
        // held after it is dropped.
        EXPECT_EQ(v3class::ConvertReport(old, "Ann Smith", false, base).nameLine, "Ann Smith");
    }
}

} // namespace
