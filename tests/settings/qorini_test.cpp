/*
 * Checks reading, saving and single-setting edits of Qor.ini, a file of 48 lines ended by CR, by
 * comparing both the values read and the bytes on disk. A typical test puts bytes in the settings
 * folder, calls QoriniGetItems, looks at QorProfile and at globals such as District, then calls
 * QoriniSaveItems and compares the file with a fixture. Those globals are shared state: QorPath is
 * set, and AlderbrookSchoolID copied from the profile, before a save that is compared with the
 * full fixture. Message boxes are announced to script before the call that shows them. The later
 * classes reuse QorIni's helpers for the district's master file, for changing one setting through
 * SetQorIniSetting and for files edited by hand.
 */
#include "platform/textstream.h"
#include "settings/passwords.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "settings/settingsfiles.h"
#include "settings_test.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>

using namespace settingstest;

namespace {

// The shipped default and the fixtures name this program folder on line 47.
const QString kFixtureProgramPath = QStringLiteral("/opt/quorlane/");

// Sets a file's modification time, by which the master file tests tell newer from older. Qt sets a
// file time only on an open file, hence the open first. A failed ASSERT returns from this helper
// alone, so the calling test runs on, though it is marked as failed.
void SetModTime(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

class QorIni : public SettingsTest {
protected:
    // Writes lines (each ended by CR) as Qor.ini and reads it.
    void readLines(const QList<QByteArray>& lines, const QByteArray& end = "\r")
    {
        QByteArray bytes;
        for (const QByteArray& l : lines)
            bytes += l + end;
        writeSettings(QStringLiteral("Qor.ini"), bytes);
        qormod::QoriniGetItems();
        // The tests dereference QorProfile right after this call. The ASSERT marks a nil profile
        // as a failure but leaves only this helper.
        ASSERT_FALSE(qormod::QorProfile.IsNil());
    }
    // The fixture with line n (from 1) replaced.
    static QList<QByteArray> fixtureWith(int n, const QByteArray& line)
    {
        QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/Qor.ini")));
        // n must lie within the fixture's 48 lines, since the index is not checked here. The new
        // text has no line end, which readLines adds.
        lines[n - 1] = line;
        return lines;
    }
};

TEST_F(QorIni, FirstRunWritesAllLinesAndReadsThemBack)
{
    // The program folder is part of what is written, so it must be the one the fixture names
    // before the first read, which here also writes the file.
    qormod::QorPath = kFixtureProgramPath;
    // No Qor.ini exists yet, so this read fills the profile with first-run values and writes them
    // out. An empty file that does exist is a different case: it is read but not written.
    qormod::QoriniGetItems();
    const profile& p = *qormod::QorProfile;
    EXPECT_EQ(p.FontName, "Times");
    EXPECT_EQ(p.FontSize, 12);
    EXPECT_EQ(p.DefaultZoom, 1);
    EXPECT_EQ(p.PrintPrefsFilename, "QorPrefs.txt");
    EXPECT_TRUE(p.AutoCorrect);
    EXPECT_FALSE(p.SplitGradesDisplay);
    EXPECT_EQ(p.MailServer, "");
    EXPECT_EQ(p.defPort, 25);
    EXPECT_TRUE(p.BackupsEnabled);
    EXPECT_TRUE(p.AutoUpdateCheck);
    EXPECT_EQ(p.PW, "");
    EXPECT_EQ(qormod::District, "");
    const QByteArray written = readSettings(QStringLiteral("Qor.ini"));
    EXPECT_EQ(written, qortest::fixture(QStringLiteral("settings/Qor-firstrun.ini")));
    // 48 is the full number of lines. Later tests rely on it to see that no value has added or
    // removed a line.
    EXPECT_EQ(CrLines(written).size(), 48);
    EXPECT_EQ(platform::FolderItem(settingsFile(QStringLiteral("Qor.ini"))).MacCreator(), "Qor2");

    // Read back and written again: the same bytes.
    qormod::QoriniGetItems();
    // The profile now comes from the file and not from the built-in values, so equal bytes show
    // that reading loses nothing that writing needs. The reference p is not used after this second
    // read.
    qormod::QoriniSaveItems();
    EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), written);
}

TEST_F(QorIni, FixtureReadsAndWritesBackByteForByte)
{
    writeSettings(QStringLiteral("Qor.ini"), qortest::fixture(QStringLiteral("settings/Qor.ini")));
    qormod::QorPath = kFixtureProgramPath;
    qormod::QoriniGetItems();
    const profile& p = *qormod::QorProfile;
    EXPECT_EQ(p.FontName, "Palatino");
    EXPECT_EQ(p.FontSize, 10);
    EXPECT_EQ(p.PaperSize, "Legal");
    // The setup strings hold several lines in one, with ^ between them, because a real line break
    // would end the setting in the file.
    EXPECT_EQ(p.CBsetupstring, "Quorlane page setup 1^paper 612 1008^orientation portrait^margins 36 36 36 36");
    EXPECT_DOUBLE_EQ(p.DefaultZoom, 1.25);
    EXPECT_EQ(p.GraphicPath, "/home/teacher/logo.png");
    EXPECT_EQ(p.GraphicJust, "Centre");
    EXPECT_EQ(p.GraphicHeight, 3);
    EXPECT_EQ(p.PrintPrefsFilename, "MyPrefs.txt");
    EXPECT_EQ(p.ClassListDisplay, "Firstname");
    EXPECT_FALSE(p.AutoCorrect);
    EXPECT_EQ(p.district, "westhaven");
    EXPECT_TRUE(p.SplitGradesDisplay);
    // The profile holds the stored form of the password, never the plain text. CheckPassword
    // compares a typed password with it.
    EXPECT_EQ(p.PW, kMasterStored);
    EXPECT_TRUE(p.setupstring.contains(QStringLiteral("landscape")));
    EXPECT_EQ(p.FontName0, "Helvetica");
    EXPECT_EQ(p.FontSize0, 20);
    EXPECT_EQ(p.FontName1, "Courier");
    EXPECT_EQ(p.FontSize1, 13);
    EXPECT_EQ(p.FontName2, "Times");
    EXPECT_EQ(p.FontSize2, 11);
    EXPECT_DOUBLE_EQ(p.Margins0, 1.5);
    EXPECT_DOUBLE_EQ(p.Margins2, 2.25);
    EXPECT_DOUBLE_EQ(p.Margins3, 1);
    EXPECT_EQ(p.Paper, "Legal");
    EXPECT_EQ(p.OVsetupstring, "Quorlane page setup 1^paper 612 792^orientation portrait^margins 0 0 0 0");
    EXPECT_EQ(p.FontNameDef, "Arial");
    EXPECT_EQ(p.FontSizeDef, 9);
    EXPECT_EQ(p.SchoolCode, "04567");
    EXPECT_EQ(p.AlderbrookSchoolID, 3);
    // The accented letter shows that the file's bytes are decoded into characters on reading. The
    // byte comparison at the end shows that they are encoded back the same way.
    EXPECT_EQ(p.MailName, QStringLiteral("Pat B\u00e9langer"));
    EXPECT_EQ(p.MailFrom, "pat@school.example");
    EXPECT_EQ(p.MailServer, "smtp.school.example");
    EXPECT_EQ(p.MAPIwinsock, "Winsock");
    EXPECT_FALSE(p.BackupsEnabled);
    EXPECT_EQ(p.defPort, 587);
    EXPECT_FALSE(p.AutoUpdateCheck);
    // The read sets these two globals beside the profile's own district and SplitGradesDisplay, so
    // both places are checked.
    EXPECT_EQ(qormod::District, "westhaven");
    EXPECT_TRUE(qormod::SplitGrades);

    qormod::AlderbrookSchoolID = 3; // the start-up copies it from the profile
    qormod::QoriniSaveItems();
    EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), qortest::fixture(QStringLiteral("settings/Qor.ini")));
}

TEST_F(QorIni, ShippedDefaultHoldsTheFirstRunValues)
{
    // The start-up copies the program folder's Qor.ini on a first run.
    const QByteArray shipped = sandbox.read(QStringLiteral("Qor.ini"));
    ASSERT_FALSE(shipped.isEmpty());
    writeSettings(QStringLiteral("Qor.ini"), shipped);
    qormod::QoriniGetItems();
    EXPECT_EQ(qormod::QorProfile->FontNameDef, "Helvetica");
    EXPECT_EQ(qormod::QorProfile->defPort, 25);
    // With an empty QorPath the save must still give back the shipped bytes, including the program
    // folder that the shipped file names.
    qormod::QorPath = QString();
    qormod::QoriniSaveItems();
    EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), shipped);
}

TEST_F(QorIni, MissingLinesGetTheirFirstRunValues)
{
    const QList<QByteArray> all = CrLines(qortest::fixture(QStringLiteral("settings/Qor.ini")));
    readLines(all.mid(0, 10));
    const profile& p = *qormod::QorProfile;
    EXPECT_EQ(p.FontName, "Palatino"); // line 2, present
    EXPECT_EQ(p.GraphicJust, "Centre"); // line 10, present
    EXPECT_EQ(p.GraphicHeight, 2);      // line 11 on: first-run values
    EXPECT_EQ(p.PrintPrefsFilename, "QorPrefs.txt");
    EXPECT_TRUE(p.AutoCorrect);
    EXPECT_FALSE(p.SplitGradesDisplay);
    EXPECT_FALSE(qormod::SplitGrades);
    EXPECT_EQ(p.FontSizeDef, 11);
    EXPECT_EQ(p.defPort, 25);
    EXPECT_TRUE(p.BackupsEnabled);
    EXPECT_TRUE(p.AutoUpdateCheck);
    // Lines that are merely absent are filled in silently. Only lines that are there but cannot be
    // placed lead to a message.
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(QorIni, EmptyFileGivesFirstRunValues)
{
    // The file exists with no bytes at all, so no setting has a line to be read from and the whole
    // profile takes first-run values.
    writeSettings(QStringLiteral("Qor.ini"), QByteArray());
    qormod::QoriniGetItems();
    EXPECT_EQ(qormod::QorProfile->FontName, "Times");
    EXPECT_EQ(qormod::QorProfile->FontSize, 12);
    EXPECT_EQ(qormod::QorProfile->defPort, 25);
    // Reading never writes the file.
    EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), QByteArray());
}

// A file saved by an editor that writes LF or CR LF, or with a few lines added by one, keeps
// every setting; the next write gives back the program's own CR line ends.
TEST_F(QorIni, AnyLineEndKeepsEverySetting)
{
    const QByteArray fixture = qortest::fixture(QStringLiteral("settings/Qor.ini"));
    const struct {
        const char* name;
        QList<QByteArray> ends; // taken in turn, line by line
    } cases[] = {
        {"CR", {"\r"}},
        {"LF", {"\n"}},
        {"CR LF", {"\r\n"}},
        // A CR is never followed by an empty line that ends in LF: that pair is one CR LF.
        {"mixed", {"\r\n", "\n", "\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QByteArray> lines = CrLines(fixture);
        QByteArray bytes;
        for (int i = 0; i < lines.size(); ++i)
            bytes += lines[i] + c.ends[i % c.ends.size()];
        writeSettings(QStringLiteral("Qor.ini"), bytes);
        qormod::QorPath = kFixtureProgramPath;
        qormod::QoriniGetItems();
        EXPECT_EQ(qormod::QorProfile->PW, kMasterStored);
        EXPECT_EQ(qormod::District, "westhaven");
        // The last line is the most telling one: a line end counted twice or missed would push it
        // out of its place.
        EXPECT_FALSE(qormod::QorProfile->AutoUpdateCheck) << "the last line";
        EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), bytes) << "reading never writes the file";
        qormod::AlderbrookSchoolID = qormod::QorProfile->AlderbrookSchoolID;
        qormod::QoriniSaveItems();
        // Compared with the fixture and not with the bytes put in, because a save writes CR
        // whatever line ends it found.
        EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), fixture);
    }
}

// A line tool's edit that takes CR, LF and CR LF as line ends (sed -z) works on the file as the
// program writes it (CR alone, one line to sed) and as an editor may save it: the one value
// changes, every other setting reads as before. A plain password typed after "PW=" is taken
// for the older stored form, so only emptying it is offered there.
TEST_F(QorIni, ShellCommandChangesOneSettingAndKeepsTheRest)
{
    // Runs sed on the real file to change one key. With -z the records end at NUL, so the whole
    // file is one record and ^ matches only at its start. The group therefore also accepts a CR or
    // LF before the key, and \1 puts it back. For District the text "\rDistrict=westhaven" becomes
    // "\rDistrict=tvj". The value goes into the sed expression as it is, so it must hold no /, &
    // or backslash.
    const auto edit = [this](const QString& name, const QString& value) {
        QProcess sed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The C locale makes sed work on single bytes. The file holds accented letters in Windows
        // ANSI, which are not valid UTF-8 and might otherwise not be matched.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        sed.setProcessEnvironment(env);
        // QProcess passes the arguments straight to sed with no shell between, so the expression
        // needs no shell quoting, only the doubled backslashes of C++.
        sed.start(QStringLiteral("sed"), {QStringLiteral("-z"), QStringLiteral("-i"),
                                          QStringLiteral("s/\\(^\\|[\\r\\n]\\)%1=[^\\r\\n]*/\\1%1=%2/").arg(name, value),
                                          settingsFile(QStringLiteral("Qor.ini"))});
        // A wait of -1 has no time limit. The ASSERTs may stand in this lambda because it returns
        // nothing.
        ASSERT_TRUE(sed.waitForFinished(-1));
        ASSERT_EQ(sed.exitCode(), 0) << sed.readAllStandardError().toStdString();
    };
    const QByteArray fixture = qortest::fixture(QStringLiteral("settings/Qor.ini"));
    for (const QByteArray& end : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
        // The hex form, 0d, 0a or 0d0a, keeps control characters out of the failure text.
        SCOPED_TRACE(end.toHex().toStdString());
        const QList<QByteArray> lines = CrLines(fixture);
        QByteArray bytes;
        for (const QByteArray& line : lines)
            bytes += line + end;
        writeSettings(QStringLiteral("Qor.ini"), bytes);
        edit(QStringLiteral("District"), QStringLiteral("tvj"));
        edit(QStringLiteral("PW"), QString());
        qormod::QorPath = kFixtureProgramPath;
        qormod::QoriniGetItems();
        EXPECT_EQ(qormod::District, "tvj");
        EXPECT_EQ(qormod::QorProfile->PW, "");
        qormod::AlderbrookSchoolID = qormod::QorProfile->AlderbrookSchoolID;
        qormod::QoriniSaveItems();
        QByteArray expected = fixture;
        // The CR on both sides ties each replacement to a whole line, so the same text inside
        // another value would stay as it is.
        expected.replace("\rDistrict=westhaven\r", "\rDistrict=tvj\r");
        expected.replace("\rPW=" + kMasterStored.toLatin1() + "\r", "\rPW=\r");
        EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), expected);
    }

    // A password typed as it is meant is not the password.
    writeSettings(QStringLiteral("Qor.ini"), fixture);
    // The typed text is read as an older stored form, so the password that would match it is some
    // other one and the plain text itself must fail.
    edit(QStringLiteral("PW"), QStringLiteral("secret1"));
    qormod::QoriniGetItems();
    EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("secret1"), qormod::QorProfile->PW));
}

TEST_F(QorIni, SwitchesAndNumbersReadAsSpecified)
{
    // One line of the fixture, the text put in its place and a check on the result. The check can
    // also look at globals, as the District cases do.
    struct Case {
        int line;
        QByteArray text;
        std::function<void(const profile&)> check;
    };
    // Unclear text follows a rule for its kind of setting. AutoCorrect is on only for "true" in
    // any letter case, while BackupsEnabled is off only for "false", so "maybe" leaves it on. A
    // number is read up to the first character that does not fit: 14pt gives 14, big gives 0, and
    // a whole number that is too large stops at 2147483647. CBSetup String is followed by two
    // equals signs, so "===abc" gives "=abc" and a single sign gives nothing.
    const Case cases[] = {
        {14, "AutoCorrect ON=TRUE", [](const profile& p) { EXPECT_TRUE(p.AutoCorrect); }},
        {14, "AutoCorrect ON=yes", [](const profile& p) { EXPECT_FALSE(p.AutoCorrect); }},
        {14, "AutoCorrect ON", [](const profile& p) { EXPECT_FALSE(p.AutoCorrect); }},
        {45, "BackupsEnabled=maybe", [](const profile& p) { EXPECT_TRUE(p.BackupsEnabled); }},
        {45, "BackupsEnabled=False", [](const profile& p) { EXPECT_FALSE(p.BackupsEnabled); }},
        {16, "SplitGradesDisplay=FALSE", [](const profile& p) { EXPECT_FALSE(p.SplitGradesDisplay); }},
        {48, "", [](const profile& p) { EXPECT_TRUE(p.AutoUpdateCheck); }},
        {3, "Font Size=14pt", [](const profile& p) { EXPECT_EQ(p.FontSize, 14); }},
        {3, "Font Size=big", [](const profile& p) { EXPECT_EQ(p.FontSize, 0); }},
        {3, "Font Size=99999999999999", [](const profile& p) { EXPECT_EQ(p.FontSize, 2147483647); }},
        {46, "Default Port=8025x", [](const profile& p) { EXPECT_EQ(p.defPort, 8025); }},
        {7, "Default Zoom=0.75x", [](const profile& p) { EXPECT_DOUBLE_EQ(p.DefaultZoom, 0.75); }},
        {5, "CBSetup String===abc", [](const profile& p) { EXPECT_EQ(p.CBsetupstring, "=abc"); }},
        {5, "CBSetup String=abc", [](const profile& p) { EXPECT_EQ(p.CBsetupstring, ""); }},
        {2, "Font Name", [](const profile& p) { EXPECT_EQ(p.FontName, ""); }},
        {15, "District=WestHaven", [](const profile&) { EXPECT_EQ(qormod::District, "westhaven"); }},
        {15, "District=TVJ", [](const profile&) { EXPECT_EQ(qormod::District, "tvj"); }},
        {15, "District=", [](const profile&) { EXPECT_EQ(qormod::District, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Clears what the case before left in the globals, so that a District of "tvj" cannot
        // carry over into the next check. QorPath is set again afterwards for the same reason.
        qormod::ResetState();
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        readLines(fixtureWith(c.line, c.text));
        c.check(*qormod::QorProfile);
    }
}

// A number past the range of any keeps its first-run value, and is written back as that.
TEST_F(QorIni, ANumberThatOverflowsKeepsItsFirstRunValue)
{
    struct Case {
        int line;
        QByteArray text;
        // A pointer to a member lets one loop check different fields of the profile.
        double profile::*field;
        double firstRun;
        QByteArray written;
    };
    // A double ends near 1.8e308, so 1e309 and the others cannot be held. Unlike the whole numbers
    // in the test above, which stop at their largest value, these fall back to the first-run
    // value: 1 for the zoom and 2 for the margin.
    const Case cases[] = {
        {7, "Default Zoom=1e309", &profile::DefaultZoom, 1, "Default Zoom=1"},
        {7, "Default Zoom=-1E400", &profile::DefaultZoom, 1, "Default Zoom=1"},
        {27, "Margins0=99e99999", &profile::Margins0, 2, "Margins0=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        readLines(fixtureWith(c.line, c.text));
        // An exact comparison is right here because 1 and 2 are held exactly in a double.
        EXPECT_EQ((*qormod::QorProfile).*c.field, c.firstRun);
        qormod::QoriniSaveItems();
        // value() gives an empty entry for an index past the end, so a file that came out too
        // short fails the comparison and does not stop the program.
        EXPECT_EQ(CrLines(readSettings(QStringLiteral("Qor.ini"))).value(c.line - 1), c.written);
    }
}

TEST_F(QorIni, ValuesWithSeparatorsOrLineBreaksCannotShiftLaterLines)
{
    qormod::QoriniGetItems(); // first run
    profile& p = *qormod::QorProfile;
    // Only the first = after the key separates, so the later ones belong to the value.
    p.MailName = QStringLiteral("a=b==c");
    // In a setup string a line break is written as ^, which stays ^ when it is read back.
    p.setupstring = QStringLiteral("Quorlane page setup 1\npaper 612 792");
    // In other text a line break becomes one blank, and CR LF counts as a single break:
    // "first\r\nsecond" gives "first second", not two blanks.
    p.MailFrom = QStringLiteral("first\r\nsecond\rthird\nfourth");
    p.GraphicPath = QStringLiteral("=lead");
    qormod::QoriniSaveItems();
    const QByteArray written = readSettings(QStringLiteral("Qor.ini"));
    EXPECT_EQ(CrLines(written).size(), 48);
    // With 48 lines split at CR and no LF anywhere, no break from the values has reached the file.
    EXPECT_FALSE(written.contains('\n'));

    qormod::QoriniGetItems();
    // Takes the profile afresh after the second read and does not reuse p, because the read may
    // have put another object behind QorProfile.
    const profile& q = *qormod::QorProfile;
    EXPECT_EQ(q.MailName, "a=b==c");
    EXPECT_EQ(q.setupstring, "Quorlane page setup 1^paper 612 792");
    EXPECT_EQ(q.MailFrom, "first second third fourth");
    EXPECT_EQ(q.GraphicPath, "=lead");
    // Server, Default Port and the last line stand below the changed settings, so a single extra
    // line break above them would show up here.
    EXPECT_EQ(q.MailServer, "");
    EXPECT_EQ(q.defPort, 25);
    EXPECT_TRUE(q.AutoUpdateCheck);
}

TEST_F(QorIni, OlderMasterPasswordIsUpgradedOnDisk)
{
    // In this case the read itself rewrites the file: no save is called, yet the file compared
    // below holds the new form of the password.
    readLines(fixtureWith(17, "PW=" + OldForm(QStringLiteral("Apple9")).toLatin1()));
    const QString stored = qormod::QorProfile->PW;
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Apple9"), stored));
    // The upgraded form still tells capital from small letters.
    EXPECT_FALSE(qormod::CheckPassword(QStringLiteral("apple9"), stored));
    const QList<QByteArray> lines = CrLines(readSettings(QStringLiteral("Qor.ini")));
    ASSERT_EQ(lines.size(), 48);
    EXPECT_EQ(lines[16], "PW=" + stored.toLatin1());
    // This test does not set the AlderbrookSchoolID global as the save tests do, so the write
    // during the read has to take the 3 from the file.
    EXPECT_EQ(lines[38], "School=3") << "the school read from the file is kept";
}

TEST_F(QorIni, LargeFileReadsItsFirst48Lines)
{
    QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/Qor.ini")));
    lines[40] = "Name=" + QByteArray(500000, 'x');
    for (int i = 0; i < 20000; ++i)
        lines.append("Extra=" + QByteArray::number(i));
    readLines(lines);
    EXPECT_EQ(qormod::QorProfile->MailName.size(), 500000);
    EXPECT_EQ(qormod::QorProfile->defPort, 587);
    EXPECT_FALSE(qormod::QorProfile->AutoUpdateCheck);
}

TEST_F(QorIni, UnreadableFileLeavesAUsableProfile)
{
    // A folder of that name makes the file exist and yet impossible to open for reading, which is
    // not the same as a first run.
    QDir().mkpath(settingsFile(QStringLiteral("Qor.ini"))); // a folder where the file should be
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: QorIniGetItems\n\n"), true);
    qormod::QoriniGetItems();
    ASSERT_FALSE(qormod::QorProfile.IsNil());
    // After the message the profile still holds first-run values, so callers can go on using it.
    EXPECT_EQ(qormod::QorProfile->FontName, "Times");
    EXPECT_EQ(qormod::anons, "QorMod: QorIniGetItems");
}

TEST_F(QorIni, WritingWithoutTheSettingsFolderReportsIt)
{
    QDir(settingsPath()).removeRecursively();
    // No read has filled the profile in this test, so one is made by hand. The save then fails for
    // want of the folder and not for want of a profile.
    qormod::QorProfile = qormod::New<profile>();
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: QorIniSaveItems: Step 1\n\n"), true);
    qormod::QoriniSaveItems();
    EXPECT_FALSE(settingsExists(QStringLiteral("Qor.ini")));
}

// ---- The schoolwide master file of the district

class QorIniMaster : public QorIni {
protected:
    // Puts a file of a given age in the program folder. The time is set after the write because
    // writing sets it to the present.
    void file(const QString& name, const QDateTime& when)
    {
        sandbox.write(name, "x");
        SetModTime(sandbox.programPath() + u'/' + name, when);
    }
    // The read chooses the master file as a side effect and leaves its name in DistrictMasterFile.
    // Each call writes and reads Qor.ini again, so it sees the files as they are at that moment.
    QString readWithDistrict(const QByteArray& district)
    {
        readLines(fixtureWith(15, "District=" + district));
        return qormod::DistrictMasterFile;
    }
    const QDateTime t0 = QDateTime::currentDateTime().addDays(-2);
    // Uses t0, which is safe only because members are initialised in the order of their
    // declaration. The hour between them is far more than the rounding of file times.
    const QDateTime t1 = t0.addSecs(3600);
};

TEST_F(QorIniMaster, FenmarkTakesTheNewestMasterFile)
{
    EXPECT_EQ(readWithDistrict("fenmark"), "");
    file(QStringLiteral("MASTER1.dat"), t0);
    // The names differ in their capitals on purpose: a file is found whatever its letter case, and
    // its name is returned as it stands on disk.
    file(QStringLiteral("master2.csv"), t0);
    EXPECT_EQ(readWithDistrict("Fenmark"), "master2.csv") << "equally new: the later in the list";
    // Master0.dat wins by its time alone, an hour after the two others.
    file(QStringLiteral("Master0.dat"), t1);
    EXPECT_EQ(readWithDistrict("fenmark"), "Master0.dat");
}

TEST_F(QorIniMaster, OtherDistrictsChooseMasterOrTurbo)
{
    EXPECT_EQ(readWithDistrict(""), "");
    file(QStringLiteral("Turbo.dat"), t0);
    EXPECT_EQ(readWithDistrict(""), "Turbo.dat");
    // Both files now have the same time, and Master.dat is preferred. Turbo.dat is taken only when
    // it is alone or newer, as the next step shows by moving it to t1.
    file(QStringLiteral("Master.dat"), t0);
    EXPECT_EQ(readWithDistrict("westhaven"), "Master.dat");
    SetModTime(sandbox.programPath() + QStringLiteral("/Turbo.dat"), t1);
    EXPECT_EQ(readWithDistrict(""), "Turbo.dat");
}

TEST_F(QorIniMaster, TheSchoolsMasterDatInItsSettingsFolderIsTaken)
{
    // The program folder has no master file in this test, so the name found can only come from the
    // school's folder, and SchoolFile must lead back to that same path.
    const QString school = platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/Master.dat");
    qortest::writeFile(school, "the school's");
    // The three go through the different rules: tvj has its own, while westhaven and an empty
    // district share one.
    for (const char* district : {"westhaven", "tvj", ""}) {
        EXPECT_EQ(readWithDistrict(district), "Master.dat") << district;
        EXPECT_EQ(qormod::SchoolFile(qormod::DistrictMasterFile).AbsolutePath(), school) << district;
    }
}

TEST_F(QorIniMaster, TvjKeepsTheNewerExportAsMasterDat)
{
    // With neither file there, tvj gives a lone apostrophe where the other districts give an empty
    // name.
    EXPECT_EQ(readWithDistrict("tvj"), "'");

    file(QStringLiteral("Master.dat"), t0);
    // The export is an hour newer than Master.dat, so its content takes over under the name
    // Master.dat and the .csv is gone afterwards.
    sandbox.write(QStringLiteral("Master.csv"), "newer");
    SetModTime(sandbox.programPath() + QStringLiteral("/Master.csv"), t1);
    EXPECT_EQ(readWithDistrict("tvj"), "Master.dat");
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Master.csv")));
    EXPECT_EQ(sandbox.read(QStringLiteral("Master.dat")), "newer");

    sandbox.write(QStringLiteral("Master.csv"), "older");
    // Three days old, and so older than Master.dat. It is removed without being used, and the
    // content "newer" stays.
    SetModTime(sandbox.programPath() + QStringLiteral("/Master.csv"), t0.addDays(-1));
    EXPECT_EQ(readWithDistrict("tvj"), "Master.dat");
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Master.csv")));
    EXPECT_EQ(sandbox.read(QStringLiteral("Master.dat")), "newer");

    // Without a Master.dat there is nothing to compare with, so the export becomes Master.dat
    // whatever its age.
    QFile::remove(sandbox.programPath() + QStringLiteral("/Master.dat"));
    sandbox.write(QStringLiteral("Master.csv"), "alone");
    EXPECT_EQ(readWithDistrict("tvj"), "Master.dat");
    EXPECT_EQ(sandbox.read(QStringLiteral("Master.dat")), "alone");
}

// One setting set by its line, on the program's own Qor.ini (as shipped, and as written with
// a master password and settings of a school): the file comes back byte for byte with that
// one line changed, and the program reads the value as given, whatever characters it holds.
struct SetCase {
    // The whole text as a user gives it, key and value together. The letter case of the key does
    // not matter.
    const char* setting;
    // Empty when the key stands only once in the file. Otherwise it names the section, with or
    // without brackets and in any letter case.
    const char* section;
    int line;
    const char* written; // the line as it now stands in the file
    // Fetches the setting from the profile as text, so that numbers can be compared with the new
    // value as well.
    std::function<QString(const profile&)> read;
};

class SetSetting : public QorIni, public testing::WithParamInterface<SetCase> {};

TEST_P(SetSetting, ChangesOnlyItsLineAndReadsBackAsGiven)
{
    const SetCase c = GetParam();
    // Two starting files are used so that the result cannot depend on what the line held before,
    // such as a stored password in the PW= case.
    for (const QByteArray& original : {sandbox.read(QStringLiteral("Qor.ini")), qortest::fixture(QStringLiteral("settings/Qor.ini"))}) {
        writeSettings(QStringLiteral("Qor.ini"), original);
        const qormod::SettingChange change = qormod::SetQorIniSetting(
            platform::FolderItem(settingsFile(QStringLiteral("Qor.ini"))), QString::fromUtf8(c.setting), QString::fromUtf8(c.section));
        ASSERT_TRUE(change.error.isEmpty()) << change.error.toStdString();
        EXPECT_EQ(change.line, c.line);
        QList<QByteArray> lines = CrLines(original);
        // The old value is what stands behind change.key on that line. It is compared in the
        // file's Windows ANSI bytes, since an accented letter takes one byte there and two in
        // UTF-8.
        EXPECT_EQ(platform::Encode(change.oldValue, platform::Encoding::WindowsANSI), lines[c.line - 1].mid(change.key.size()));
        lines[c.line - 1] = platform::Encode(QString::fromUtf8(c.written), platform::Encoding::WindowsANSI);
        // join puts a CR between the lines only, so the one after the last line is added by hand.
        EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), lines.join('\r') + '\r');
        qormod::QoriniGetItems();
        // Compared with newValue and not with the text given, so the report to the user and what
        // the program reads must agree.
        EXPECT_EQ(c.read(*qormod::QorProfile), change.newValue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, SetSetting,
    testing::Values(
        SetCase{"Name=Ray & Bo Elementary", "", 41, "Name=Ray & Bo Elementary", [](const profile& p) { return p.MailName; }},
        SetCase{"Graphic Path=/srv/school/crest & seal.png", "", 9, "Graphic Path=/srv/school/crest & seal.png",
                [](const profile& p) { return p.GraphicPath; }},
        SetCase{"School Code=\\\\server\\share\\1", "", 38, "School Code=\\\\server\\share\\1",
                [](const profile& p) { return p.SchoolCode; }},
        SetCase{"From=\"Ray's Office\" <office@ray.example> =x", "", 42, "From=\"Ray's Office\" <office@ray.example> =x",
                [](const profile& p) { return p.MailFrom; }},
        SetCase{"district=tvj", "", 15, "District=tvj", [](const profile& p) { return p.district; }},
        SetCase{"Name=École Sainte-Thérèse", "", 41, "Name=École Sainte-Thérèse", [](const profile& p) { return p.MailName; }},
        SetCase{"Font Name=Courier", "Comment Base Print Preferences", 2, "Font Name=Courier",
                [](const profile& p) { return p.FontName; }},
        SetCase{"Font Name=Liberation Sans", "PrintOut Defaults", 34, "Font Name=Liberation Sans",
                [](const profile& p) { return p.FontNameDef; }},
        SetCase{"FONT SIZE=14", "[printout defaults]", 35, "Font Size=14",
                [](const profile& p) { return QString::number(p.FontSizeDef); }},
        SetCase{"PW=", "", 17, "PW=", [](const profile& p) { return p.PW; }},
        SetCase{"Setup String==Quorlane page setup 1^paper 612 792", "", 18,
                "Setup String==Quorlane page setup 1^paper 612 792", [](const profile& p) { return p.setupstring; }}),
    [](const auto& info) { return "Line" + std::to_string(info.param.line) + "_" + std::to_string(info.index); });

// What cannot be set as asked changes nothing and says why: a key that stands twice (naming
// both lines), one unknown or not in the section named, and a value its line cannot hold.
TEST_F(QorIni, SetSettingRefusesWhatItCannotSetAsAsked)
{
    const QByteArray original = qortest::fixture(QStringLiteral("settings/Qor.ini"));
    // The value is refused whenever reading it back would give something else, and the message
    // quotes that result: "twelve" would be 0 and "b:" would be "a:\". "%1 %2" must appear
    // unchanged in the message, although it looks like a placeholder of QString::arg. "Setup
    // String=x" is unknown because that key ends in two equals signs. PW= may only be emptied,
    // since a plain password there would be taken for a stored form.
    const struct {
        const char* setting;
        const char* section;
        const char* error;
    } cases[] = {
        {"Font Name=Arial", "", "\"Font Name\" stands 2 times in Qor.ini: line 2 in [Comment Base Print Preferences], "
                                "line 34 in [PrintOut Defaults]. Name the one to change by its section (--section "
                                "'PrintOut Defaults')."},
        {"Font Size=12", "", "\"Font Size\" stands 2 times in Qor.ini: line 3 in [Comment Base Print Preferences], "
                             "line 35 in [PrintOut Defaults]. Name the one to change by its section (--section "
                             "'PrintOut Defaults')."},
        {"Distrct=tvj", "", "Qor.ini has no setting \"Distrct\"."},
        {"Font Name=Arial", "MailConfig", "Qor.ini has no setting \"Font Name\" in [MailConfig]."},
        {"Setup String=x", "", "Qor.ini has no setting \"Setup String\"."},
        {"Font Size=twelve", "PrintOut Defaults", "Line 35 (Font Size=) cannot hold \"twelve\": Quorlane would read it as \"0\"."},
        {"Font Size=%1 %2", "PrintOut Defaults", "Line 35 (Font Size=) cannot hold \"%1 %2\": Quorlane would read it as \"0\"."},
        {"AutoCorrect ON=yes", "", "Line 14 (AutoCorrect ON=) cannot hold \"yes\": Quorlane would read it as \"false\"."},
        {"Name=Ray\nBo", "", "Line 41 (Name=) cannot hold \"Ray\nBo\": Quorlane would read it as \"Ray Bo\"."},
        {"Floppy=b:", "", "Line 8 (Floppy=) cannot hold \"b:\": Quorlane would read it as \"a:\\\"."},
        {"Name=Łódź", "", "Qor.ini is kept in Windows ANSI characters, which cannot hold \"Łódź\"."},
        {"PW=secret1", "", "PW= holds the master password only in its stored form: set the password in Quorlane's "
                           "Utilities, or empty PW= to remove it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Written anew for each case, so a change let through by one cannot affect the next.
        writeSettings(QStringLiteral("Qor.ini"), original);
        const qormod::SettingChange change = qormod::SetQorIniSetting(
            platform::FolderItem(settingsFile(QStringLiteral("Qor.ini"))), QString::fromUtf8(c.setting), QString::fromUtf8(c.section));
        EXPECT_EQ(change.error, QString::fromUtf8(c.error));
        // Lines count from 1, so 0 means that none was changed.
        EXPECT_EQ(change.line, 0);
        EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), original);
    }
}

// A line of the teacher's own file (not a copy of the school's) that cannot be placed: she is
// told, and its setting takes the school's value, not the first-run one.
TEST_F(QorIni, ALineLeftOutOfTheTeachersOwnFileTakesTheSchoolsValue)
{
    QDir().mkpath(platform::SchoolSettingsFolder().AbsolutePath());
    QList<QByteArray> schools = CrLines(qortest::fixture(QStringLiteral("settings/Qor.ini")));
    // Three different values tell the sources apart: tvj is the school's, westhaven stands on the
    // line that cannot be placed, and the first-run value is empty.
    schools[14] = "District=tvj";
    qortest::writeFile(platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/Qor.ini"), schools.join('\r') + '\r');
    script.expectMsgBox(QStringLiteral("Quorlane left out lines of the settings file %1 that it cannot place:\n"
                                       "- line 15, \"Distrct=westhaven\", is no setting Quorlane knows\n"
                                       "The settings they were to hold take your school's values.")
                            .arg(settingsFile(QStringLiteral("Qor.ini"))),
                        true);
    qormod::QorPath = kFixtureProgramPath;
    readLines(fixtureWith(15, "Distrct=westhaven"));
    // True once the expected message has been shown, which ties the report to this read.
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::District, "tvj");
}

// A Qor.ini edited by hand, in the school's folder (every new teacher gets a copy) or in a
// teacher's own: each setting is read from the line its key begins, wherever that line moved,
// never from another setting's line (a switch's "false" is no password). A line Quorlane cannot
// place is left out, and the start-up and --set-setting say which, in the same words.
struct HandEdit {
    // Also used as the name of the test, so it may hold only letters and digits and must differ
    // from case to case.
    const char* what;
    // Changes the list of lines in place, before the line ends are added.
    std::function<void(QList<QByteArray>&)> edit;
    QByteArray end;      // each line's end
    int unset;           // the line whose setting the edit lost (its first-run value is written), or 0
    const char* leftOut; // what is said of the line left out, or ""
    bool cut = false;    // the last line has no line end: the file was cut short in it
};

class QorIniByHand : public QorIni, public testing::WithParamInterface<HandEdit> {
protected:
    // The fixture's lines as Quorlane writes them after the edit c.
    static QByteArray expected(const HandEdit& c)
    {
        QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/Qor.ini")));
        if (c.unset)
            lines[c.unset - 1] = lines[c.unset - 1].left(lines[c.unset - 1].indexOf('=') + 1);
        return lines.join('\r') + '\r';
    }
    static QByteArray edited(const HandEdit& c)
    {
        QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/Qor.ini")));
        c.edit(lines);
        QByteArray bytes;
        for (const QByteArray& l : lines)
            bytes += l + c.end;
        // Takes off exactly the last line end, which may be one byte or two, so that the file
        // stops in the middle of its last line.
        return c.cut ? bytes.chopped(c.end.size()) : bytes;
    }
    QString schoolFile() const { return platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/Qor.ini"); }
};

TEST_P(QorIniByHand, TheTeachersCopyReadsEverySettingFromItsOwnLine)
{
    const HandEdit c = GetParam();
    // The school's file, copied for a new teacher.
    QDir().mkpath(platform::SchoolSettingsFolder().AbsolutePath());
    qortest::writeFile(schoolFile(), edited(c));
    // The same bytes as the school's file mark this as a copy, so the message speaks of the
    // school's mistakes. A file that differs is treated as the teacher's own and its lines are
    // listed.
    writeSettings(QStringLiteral("Qor.ini"), edited(c));
    // The school's mistakes are not hers to mend: she is told in one line, once for this file.
    if (*c.leftOut)
        script.expectMsgBox(QStringLiteral("Your school's settings file %1 has mistakes, which Quorlane works around: "
                                           "please tell your school's administrator (quorlane --check-settings lists them).")
                                .arg(schoolFile()));
    qormod::QorPath = kFixtureProgramPath;
    qormod::QoriniGetItems();
    EXPECT_TRUE(script.done());
    // No second message is announced to script, so this read has to pass without one.
    qormod::QoriniGetItems();
    EXPECT_TRUE(script.done()) << "told once";
    // If settings were taken by position, the stray "false" or the swapped switch would end up
    // here as the password.
    EXPECT_EQ(qormod::QorProfile->PW, c.unset == 17 ? QString() : kMasterStored);
    EXPECT_EQ(qormod::District, c.unset == 15 ? "" : "westhaven");
    qormod::AlderbrookSchoolID = qormod::QorProfile->AlderbrookSchoolID;
    qormod::QoriniSaveItems();
    // The save puts the settings back in their 48 places and drops blank lines, comments and lines
    // left out.
    EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), expected(c));
}

TEST_P(QorIniByHand, SettingOneSettingOfTheSchoolsFileKeepsEveryOther)
{
    const HandEdit c = GetParam();
    QDir().mkpath(platform::SchoolSettingsFolder().AbsolutePath());
    qortest::writeFile(schoolFile(), edited(c));
    const qormod::SettingChange change =
        qormod::SetQorIniSetting(platform::FolderItem(schoolFile()), QStringLiteral("Server=mail.school.example"), QString());
    ASSERT_TRUE(change.error.isEmpty()) << change.error.toStdString();
    EXPECT_EQ(change.line, 43);
    QList<QByteArray> lines = CrLines(expected(c));
    lines[42] = "Server=mail.school.example";
    // Unlike a change to a file in good order, which touches one line, this one also brings the
    // other lines back to their places.
    EXPECT_EQ(qortest::readAll(schoolFile()), lines.join('\r') + '\r');
    // Only the beginning of the report is compared, as more text may follow the list of lines.
    if (*c.leftOut)
        EXPECT_TRUE(change.leftOut.startsWith(QStringLiteral("The school's settings file %1, which every teacher's "
                                                             "settings follow, has mistakes:\n- %2\n")
                                                  .arg(schoolFile(), QString::fromUtf8(c.leftOut))))
            << change.leftOut.toStdString();
    else
        EXPECT_EQ(change.leftOut, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, QorIniByHand,
    testing::Values(
        HandEdit{"BlankLineAtTheTop", [](QList<QByteArray>& l) { l.prepend(QByteArray()); }, "\r", 0, ""},
        HandEdit{"DistrictLineRemoved", [](QList<QByteArray>& l) { l.removeAt(14); }, "\r", 15, ""},
        HandEdit{"PasswordLineRemoved", [](QList<QByteArray>& l) { l.removeAt(16); }, "\r", 17, ""},
        HandEdit{"SwitchAndPasswordSwapped", [](QList<QByteArray>& l) { l.swapItemsAt(15, 16); }, "\r", 0, ""},
        HandEdit{"PrintOutFontsSwapped", [](QList<QByteArray>& l) { l.swapItemsAt(33, 34); }, "\r", 0, ""},
        HandEdit{"WindowsLineEndsAndABlankLineAtTheTop", [](QList<QByteArray>& l) { l.prepend(QByteArray()); }, "\r\n", 0, ""},
        HandEdit{"StrayLineBeforeThePassword", [](QList<QByteArray>& l) { l.insert(16, "false"); }, "\r", 0,
                 "line 17, \"false\", is no setting Quorlane knows"},
        HandEdit{"MisspeltDistrict", [](QList<QByteArray>& l) { l[14] = "Distrct=tvj"; }, "\r", 15,
                 "line 15, \"Distrct=tvj\", is no setting Quorlane knows"},
        HandEdit{"DistrictTwice", [](QList<QByteArray>& l) { l.insert(40, "District=tvj"); }, "\r", 0,
                 "line 41, \"District=tvj\", repeats the \"District=\" of line 15, which Quorlane reads"},
        // The line at the key's own place holds, not the first of the two.
        HandEdit{"DistrictTwiceTheOtherAboveItsPlace", [](QList<QByteArray>& l) { l[7] = "District=tvj"; }, "\r", 0,
                 "line 8, \"District=tvj\", repeats the \"District=\" of line 15, which Quorlane reads"},
        HandEdit{"CommentsAndBlankLines",
                 [](QList<QByteArray>& l) {
                     // Lines that begin with ; or #, even after blanks, count as comments and are
                     // passed over without a message, as blank lines are. This one moves all the
                     // settings down by one.
                     l.insert(0, "; the school's settings, see the README");
                     l.insert(21, "");
                     // Goes in at the same index as the blank line before it, so the comment ends
                     // up above that blank line.
                     l.insert(21, "  # overviews");
                 },
                 "\n", 0, ""},
        HandEdit{"BlanksAfterTheDistrict", [](QList<QByteArray>& l) { l[14] += " \t"; }, "\r", 0,
                 "line 15, \"District=westhaven \t\", ends in blanks or tabs, which are not part of its value"},
        HandEdit{"CutShortInTheLastLine", [](QList<QByteArray>& l) { l.append(l.takeAt(40).left(8)); }, "\r", 41,
                 "line 48, \"Name=Pat\", has no line end: the file was cut short there, so Quorlane leaves that line out",
                 true}),
    [](const testing::TestParamInfo<HandEdit>& info) { return std::string(info.param.what); });
