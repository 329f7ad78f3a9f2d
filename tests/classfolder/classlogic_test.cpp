/*
 * Checks how a class's starting settings are chosen and how a class folder is backed up, restored,
 * received, imported and replaced, with real files in a sandbox. The fixtures reset the globals in
 * qormod first and then set the paths below which class and backup folders are built. The
 * operations tested return an empty string on success and a message on failure, and most tests
 * then compare the folder listing and file bytes with what should be there. The kill tests fork a
 * child that dies partway, then run RemoveLeftovers in the parent in place of the next program
 * start. For some of them the file replaces unlinkat and the rename calls with versions that count
 * or kill.
 */
#include "classfolder/classarchive.h"
#include "classfolder/classbackup.h"
#include "classfolder/classdefaults.h"
#include "classfolder/classimport.h"
#include "platform/shell.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>
#include <tuple>
#include <sys/stat.h>
#include <QDirIterator>
#include <algorithm>
#include <fstream>
#include <csignal>
#include <sys/wait.h>
#include <sys/resource.h>

using platform::FolderItem;

namespace {

// ------------------------------------------------------------------ default custom settings

TEST(ClassDefaults, SchoolYearTurnsOnTheFirstOfJuly)
{
    // The year turns between these two dates: 30 June 2025 still belongs to 2024 - 2025, and 1
    // July 2025 opens 2025 - 2026.
    EXPECT_EQ(SchoolYear(QDate(2025, 6, 30)), QStringLiteral("2024 - 2025"));
    EXPECT_EQ(SchoolYear(QDate(2025, 7, 1)), QStringLiteral("2025 - 2026"));
    EXPECT_EQ(SchoolYear(QDate(2025, 1, 1)), QStringLiteral("2024 - 2025"));
    EXPECT_EQ(SchoolYear(QDate(2025, 12, 31)), QStringLiteral("2025 - 2026"));
    // Both years are written with four digits, so the turn of the century gives 1999 - 2000.
    EXPECT_EQ(SchoolYear(QDate(1999, 9, 1)), QStringLiteral("1999 - 2000"));
}

class DefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        // Set after ResetState so that the reset cannot replace it. The second fenmark subject is
        // later expected to start with this character.
        qormod::BULLET = QString(QChar(0x00B7));
    }
    void TearDown() override { qormod::ResetState(); }
};

TEST_F(DefaultsTest, SubjectsByDistrict)
{
    // One row for each district name tried. The two spellings of fenmark must give the same list,
    // and kvb shows a district that has no subjects of its own yet still turns qormod::Custom on,
    // while an empty name leaves it off.
    struct Case {
        const char* district;
        // How many slots from 1 upward are filled. For pemra it is 4, so slots 1 to 4 hold a
        // subject and 5 to 14 must be empty.
        int count;
        const char* first;
        const char* last;
        // An empty string here is checked too: the school of the class read before must be gone,
        // not merely left unchanged.
        const char* school;
    } cases[] = {
        {"fenmark", 11, "Language Arts", "Fine Arts", ""},
        {"FenMark", 11, "Language Arts", "Fine Arts", ""},
        {"westhaven", 8, "English Language Arts", "Fine Arts", ""},
        {"alderbrook", 9, "English Language Arts", "Health and Career Ed.", ""},
        {"hrna", 8, "Language Arts", "Fine Arts", ""},
        {"pellow", 10, "Reading", "Core French", ""},
        {"pemra", 4, "Language Arts", "Math", ""},
        {"TVJ", 9, "Language Arts", "Music", "Tarnvale Christian Academy"},
        {"band", 8, "Posture", "Rhythm reading", ""},
        {"kvb", 0, "", "", ""},
        {"", 0, "", "", ""},
    };
    for (const Case& c : cases) {
        qormod::District = QString::fromLatin1(c.district);
        // A class read before held fourteen subjects and a school.
        for (int i = 1; i <= 14; ++i)
            qormod::CustomSubject(i) = QStringLiteral("Old %1").arg(i);
        qormod::CustomSchool = QStringLiteral("Old School");
        qormod::CustomPrincipal = QStringLiteral("Ms Head");
        qormod::CommentStyle = QStringLiteral("Bullets");
        // 4 March lies before July, so the year expected below is 2024 - 2025. The date is passed
        // in, which keeps the result the same on whatever day the test runs.
        SetDefaultCustomSettings(QDate(2025, 3, 4));
        SCOPED_TRACE(c.district);
        // One comparison covers both sides of the limit. With a count of 4, slot 4 gives 4 > 4,
        // false, and must be filled; slot 5 gives true and must be empty, although it held an old
        // subject before the call.
        for (int i = 1; i <= 14; ++i)
            EXPECT_EQ(qormod::CustomSubject(i).isEmpty(), i > c.count) << i;
        // With a count of 0 there is no first or last subject, and the last line would ask for
        // slot 0, outside the 1 to 14 used here.
        if (c.count > 0) {
            EXPECT_EQ(qormod::CustomSubject(1), QString::fromLatin1(c.first));
            EXPECT_EQ(qormod::CustomSubject(c.count), QString::fromLatin1(c.last));
        }
        EXPECT_EQ(qormod::CustomSchool, QString::fromLatin1(c.school));
        // Without a district there is no district format to start in.
        EXPECT_EQ(qormod::Custom, c.district[0] != '\0');
        EXPECT_EQ(qormod::CustomDefault, QStringLiteral("Intermediate"));
        EXPECT_EQ(qormod::CustomTerm, QStringLiteral("1"));
        EXPECT_EQ(qormod::CustomYear, QStringLiteral("2024 - 2025"));
        EXPECT_EQ(qormod::CustomReportFont, QStringLiteral("Times"));
        EXPECT_EQ(qormod::CustomReportFontSize, QStringLiteral("10"));
        // Settings outside the defaults keep what they held.
        EXPECT_EQ(qormod::CustomPrincipal, QStringLiteral("Ms Head"));
        EXPECT_EQ(qormod::CommentStyle, QStringLiteral("Bullets"));
    }
    // The table compares the text of the first and last subject alone, so a few entries in between
    // are checked by their exact text, including the bullet and the three spaces that follow it.
    qormod::District = QStringLiteral("fenmark");
    SetDefaultCustomSettings(QDate(2025, 3, 4));
    EXPECT_EQ(qormod::CustomSubject(2), QString(QChar(0x00B7)) + QStringLiteral("   Reading"));
    EXPECT_EQ(qormod::CustomSubject(9), QStringLiteral("Core French Gr. 5-7"));
    qormod::District = QStringLiteral("pemra");
    SetDefaultCustomSettings(QDate(2025, 3, 4));
    EXPECT_EQ(qormod::CustomSubject(2), QStringLiteral("Math"));
}

// ------------------------------------------------------------------ final fine arts

TEST(FineArts, Table)
{
    // Each row gives the subject slots before the call and what must come of them. Slots the map
    // does not name stay empty, so a row tells which slots are free by leaving them out.
    struct Case {
        const char* name;
        std::map<int, const char*> subjects;
        FineArtsResult result;
        int fineArtsAt; // 0: nowhere among 1 to 14
    } cases[] = {
        {"default westhaven list", {{1, "ELA"}, {7, "Health"}, {8, "Fine Arts"}}, FineArtsResult::Found, 8},
        {"lower case at 10", {{8, "A"}, {9, "B"}, {10, "fine arts"}}, FineArtsResult::Found, 10},
        {"only at 12, 9 free", {{8, "A"}, {12, "Fine Arts"}}, FineArtsResult::Added, 9},
        {"8 free", {{1, "A"}}, FineArtsResult::Added, 8},
        {"8 to 10 full, 3 free", {{1, "A"}, {8, "B"}, {9, "C"}, {10, "D"}, {11, "Fine Arts"}}, FineArtsResult::Full, 0},
    };
    for (const Case& c : cases) {
        platform::Array<QString> subjects(14);
        for (const auto& [i, name] : c.subjects)
            subjects(i) = QString::fromLatin1(name);
        SCOPED_TRACE(c.name);
        // Slots 8 to 10 are where the subject may end up. With A at 8 and Fine Arts at 12, slot 9
        // is the first free one, so the result is Added at 9. With 8, 9 and 10 taken the result is
        // Full, even though slot 3 is free.
        EXPECT_EQ(ApplyFinalFineArts(subjects), c.result);
        // Slots 11 to 14 must come out empty whatever the result, so a Fine Arts entry that stood
        // at 11 or 12 is gone even when no place was found for it.
        for (int i = 11; i <= 14; ++i)
            EXPECT_TRUE(subjects(i).isEmpty()) << i;
        // Compared in lower case because an entry already in place may keep its own spelling, as
        // "fine arts" at 10 does.
        if (c.fineArtsAt > 0) {
            EXPECT_EQ(subjects(c.fineArtsAt).toLower(), QStringLiteral("fine arts"));
        }
        if (c.result == FineArtsResult::Full) {
            for (int i = 1; i <= 10; ++i)
                EXPECT_NE(subjects(i), QStringLiteral("Fine Arts"));
        }
    }
}

// ------------------------------------------------------------------ backup rotation

QStringList Archives(int from, int to)
{
    // Both ends are included, and a start above the end gives an empty list. The numbers are
    // padded to two digits, so the order by number is also the order by name, and the result can
    // be compared directly with a folder listing.
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << BackupArchiveName(n);
    return names;
}

TEST(BackupPlan, NumbersRunFromOneToNinetyKeepingFifteen)
{
    // The folder's item names go in and the planned step comes out. A dropNumber of 0 means that
    // nothing is dropped.
    struct Case {
        const char* name;
        QStringList items;
        // When this is true the loop below does not compare the two numbers, so the 1 and 0 in
        // that row have no effect. Fifteen items still rotate; the sixteenth, even a stray file,
        // brings the fresh start.
        bool startAgain;
        int newNumber;
        int dropNumber;
    } cases[] = {
        {"first", {}, false, 1, 0},
        {"fifteenth", Archives(1, 14), false, 15, 0},
        {"sixteenth drops 01", Archives(1, 15), false, 16, 1},
        {"steady state", Archives(40, 54), false, 55, 40},
        {"after 90 starts at 01, drops 76", Archives(76, 90), false, 1, 76},
        {"then 02 drops 77", Archives(77, 90) + Archives(1, 1), false, 2, 77},
        {"15 drops 90", Archives(90, 90) + Archives(1, 14), false, 15, 90},
        {"after the wrap 16 drops 01", Archives(1, 15), false, 16, 1},
        {"sixteen items start again", Archives(1, 15) + QStringList{"notes.txt"}, true, 1, 0},
        {"odd names count as 0", QStringList{"zz.txt"}, false, 1, 0},
        // Whatever else lies in the folder, the newest backup numbers the next.
        {"a stray name after the backups", QStringList{"15.4BU", "16.4BU", "notes.txt"}, false, 17, 2},
        {"a start again cut short", QStringList{"15.4BU", "16.4BU", "new.4BU.part"}, false, 17, 2},
        {"names like backups that are none", QStringList{"07.4BU", "7x.4BU", "99.4BU", "08.4BU.zip"}, false, 8, 0},
    };
    for (const Case& c : cases) {
        // The backup to drop lies fifteen behind the new one, counted round ninety: 55 - 15 = 40,
        // and 1 - 15 + 90 = 76. It need not exist: 15 and 16 alone give 17 and a drop of 02. In
        // the last row 99 is past ninety and 08.4BU.zip has another ending, so neither may count;
        // taking 08 as a backup would give 9 instead of 8.
        const BackupStep step = PlanClassBackup(c.items);
        EXPECT_EQ(step.startAgain, c.startAgain) << c.name;
        if (!c.startAgain) {
            EXPECT_EQ(step.newNumber, c.newNumber) << c.name;
            EXPECT_EQ(step.dropNumber, c.dropNumber) << c.name;
        }
    }
    // The number is read from the start of the name and is 0 when there is none. This reader is
    // looser than the plan above: it accepts 7x.4BU as 7 without judging whether the file is a
    // backup.
    EXPECT_EQ(BackupItemNumber(QStringLiteral("07.4BU")), 7);
    EXPECT_EQ(BackupItemNumber(QStringLiteral("7x.4BU")), 7);
    EXPECT_EQ(BackupItemNumber(QStringLiteral("ab.4BU")), 0);
    EXPECT_EQ(BackupArchiveName(7), QStringLiteral("07.4BU"));
}

// Gives each test a class "Room 1" of three files, one of them in a subfolder, and an empty backup
// folder for it. The backup tests call BackupClass with these two folders and then look at what
// names() lists.
class BackupTest : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;
    QString classes;
    FolderItem classFolder;
    FolderItem backupFolder;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        // Ends in a slash because ClassPath and the backup paths are made by appending to it
        // directly.
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), "Quorlane\r0\r");
        // A name no shell must see as anything but a name.
        sandbox.write(QStringLiteral("Classes/Room 1/a \"quoted\" $HOME `x`.stu"), "data");
        sandbox.write(QStringLiteral("Classes/Room 1/sub/inner.txt"), "inner");
        classFolder = FolderItem(qormod::ClassPath).Child(QStringLiteral("Room 1"));
        QDir().mkpath(qormod::QorPath + QStringLiteral("Q4BAK/BU-Room 1"));
        backupFolder = FolderItem(qormod::QorPath + QStringLiteral("Q4BAK/BU-Room 1"));
    }
    void TearDown() override { qormod::ResetState(); }

    // Lists the backup folder in the order Children gives, which the tests expect to be by name.
    // The last name is therefore the newest backup only as long as the numbers have not wrapped:
    // after 90 comes 01, which is listed first.
    QStringList names() const
    {
        QStringList n;
        for (const FolderItem& i : backupFolder.Children())
            n << i.Name();
        return n;
    }
    void fake(int from, int to)
    {
        for (const QString& n : Archives(from, to))
            sandbox.write(QStringLiteral("Q4BAK/BU-Room 1/") + n, "old");
    }
};

TEST_F(BackupTest, ArchiveHoldsEveryItemFlat)
{
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    EXPECT_EQ(names(), QStringList{QStringLiteral("01.4BU")});
    qortest::Shell list;
    // unzip -Z1 prints one entry name to a line. An entry from the subfolder would show as
    // sub/inner.txt if the archive kept paths, so the plain inner.txt below proves that it is
    // flat.
    ASSERT_EQ(list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), backupFolder.Child(QStringLiteral("01.4BU")).AbsolutePath()}), 0);
    QStringList entries = list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted because the order of entries inside the archive is not part of what is tested.
    entries.sort();
    EXPECT_EQ(entries, QStringList({QStringLiteral("CList.txt"), QStringLiteral("a \"quoted\" $HOME `x`.stu"),
                                    QStringLiteral("inner.txt")}));
}

TEST_F(BackupTest, RotationKeepsFifteenAndWrapsAfterNinety)
{
    // With 01 to 15 present the new backup is 16 and 01 is dropped, which leaves 02 to 16.
    fake(1, 15);
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    EXPECT_EQ(names(), Archives(2, 16));
    EXPECT_GT(backupFolder.Child(QStringLiteral("16.4BU")).Length(), 3);

    QDir(backupFolder.AbsolutePath()).removeRecursively();
    QDir().mkpath(backupFolder.AbsolutePath());
    // From 76 to 90 the next number wraps to 01 and 76 goes. The round after that adds 02 and
    // drops 77, so fifteen remain each time.
    fake(76, 90);
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    EXPECT_EQ(names(), Archives(1, 1) + Archives(77, 90));
    // Without a change to the class the second call would find it the same as its newest backup
    // and make no archive, and 02 would not appear.
    sandbox.write(QStringLiteral("Classes/Room 1/sub/inner.txt"), "changed");
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    EXPECT_EQ(names(), Archives(1, 2) + Archives(78, 90));
}

TEST_F(BackupTest, TooManyItemsStartAgainOnlyWithAGoodArchive)
{
    fake(1, 15);
    // The sixteenth item in the folder. It makes the backup start again: the fake archives and the
    // stray note all go, and the new archive becomes 01.
    sandbox.write(QStringLiteral("Q4BAK/BU-Room 1/notes.txt"), "stray");
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    EXPECT_EQ(names(), QStringList{QStringLiteral("01.4BU")});
    EXPECT_GT(backupFolder.Child(QStringLiteral("01.4BU")).Length(), 3);
}

// A start again the program was stopped in, as it emptied the folder (two old backups still
// there beside the new archive): the next backup finishes it, the new archive becoming 01, and
// numbers on from there, each backup of a class that changes kept.
TEST_F(BackupTest, AStartAgainCutShortIsFinishedAndTheRotationGoesOn)
{
    fake(15, 16);
    sandbox.write(QStringLiteral("Q4BAK/BU-Room 1/new.4BU.part"), "the newest");
    for (int i = 0; i < 3; ++i) {
        // Each round writes other content, so no round is skipped as unchanged. Round i must end
        // up in archive i + 2, because 01 is taken by the archive left from the start that was cut
        // short.
        sandbox.write(QStringLiteral("Classes/Room 1/a.stu"), QByteArray::number(i));
        ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    }
    // The first call removes 15 and 16, turns the working file into 01 and adds 02; the two rounds
    // after it add 03 and 04.
    EXPECT_EQ(names(), Archives(1, 4));
    EXPECT_EQ(qortest::readAll(backupFolder.Child(QStringLiteral("01.4BU")).AbsolutePath()), "the newest");
    for (int i = 0; i < 3; ++i) {
        qortest::Shell unzip;
        // unzip -p writes the entry's content to the output, so the result can be compared with
        // the number the round wrote.
        ASSERT_EQ(unzip.Execute(QStringLiteral("unzip"), {QStringLiteral("-p"),
                                                         backupFolder.Child(BackupArchiveName(i + 2)).AbsolutePath(),
                                                         QStringLiteral("a.stu")}),
                  0);
        EXPECT_EQ(unzip.Result(), QString::number(i));
    }
}

// Returns once the file system's clock has moved past every stamp in folder, as it has by the
// time a teacher leaves a class she changed.
void ClockPassed(const QString& folder, const QString& probe)
{
    // The latest status change time found under the folder. This stamp moves with a rename or a
    // change of mode as well as with a write, and programs cannot set it to a time of their
    // choosing as they can the modification time.
    timespec latest {};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    // Begins with the folder itself, which the iterator does not return, and then takes what the
    // iterator finds below it.
    for (QString path = folder; !path.isEmpty(); path = it.hasNext() ? it.next() : QString()) {
        struct stat st;
        // lstat reads the stamp of a link itself, not of what it points to, and so also works when
        // the target is gone.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        // The tuples compare seconds first and nanoseconds only when the seconds are equal.
        if (std::tie(st.st_ctim.tv_sec, st.st_ctim.tv_nsec) > std::tie(latest.tv_sec, latest.tv_nsec))
            latest = st.st_ctim;
    }
    // The probe is written anew on each try until its own stamp is strictly later than the latest
    // one found. It takes its time from the file system, whose clock can move in coarser steps
    // than the system clock. The probe must lie outside the folder, or writing it would change the
    // class.
    ASSERT_TRUE(qortest::WaitUntil([&] {
        qortest::writeFile(probe, "tick");
        struct stat st;
        return ::stat(QFile::encodeName(probe).constData(), &st) == 0
            && std::tie(st.st_ctim.tv_sec, st.st_ctim.tv_nsec) > std::tie(latest.tv_sec, latest.tv_nsec);
    }));
}

// A class as its newest backup holds it, byte for byte, is not packed again, whatever the files'
// times and the archive's say; each change to what the archive holds is: a file written again at
// its size, one added, one removed, one renamed, a mode changed, a backup that is not the
// class's (restored from elsewhere), and a change at its size while the newest backup's time is
// ahead of the clock (copied from another machine, or the clock set back).
TEST_F(BackupTest, AClassUnchangedSinceItsNewestBackupIsNotPackedAgain)
{
    const QString room = classFolder.AbsolutePath() + QLatin1Char('/');
    const QString probe = sandbox.programPath() + QStringLiteral("/tick");
    // Works the name out on each call, because the newest backup changes as the rows below run.
    const auto newest = [&] { return backupFolder.AbsolutePath() + QLatin1Char('/') + names().last(); };
    // The rows run in order on one class, and later rows need what earlier ones left. "Removed"
    // deletes the file that "added" made, the rewrite of all files uses inner.txt before it is
    // renamed, and it writes CList.txt before the mode row makes that file read-only. Moving a row
    // can break those after it.
    const struct {
        const char* what;
        std::function<void()> change;
        // Whether the change must lead to one more archive. It is added to the running count as 1
        // or 0.
        bool packed;
    } changes[] = {
        {"written again at its size", [&] { qortest::writeFile(room + QStringLiteral("sub/inner.txt"), "INNER"); }, true},
        {"written again with the same bytes", [&] { qortest::writeFile(room + QStringLiteral("sub/inner.txt"), "INNER"); }, false},
        {"every file written again with its own bytes",
         [&] {
             for (const QString& name : {QStringLiteral("CList.txt"), QStringLiteral("sub/inner.txt")})
                 qortest::writeFile(room + name, qortest::readAll(room + name));
         },
         false},
        {"added", [&] { qortest::writeFile(room + QStringLiteral("sub/more.txt"), "more"); }, true},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(room + QStringLiteral("sub/more.txt"))); }, true},
        {"renamed", [&] { ASSERT_TRUE(QFile::rename(room + QStringLiteral("sub/inner.txt"), room + QStringLiteral("sub/Inner.txt"))); }, true},
        {"mode", [&] { ASSERT_TRUE(QFile::setPermissions(room + QStringLiteral("CList.txt"), QFile::ReadOwner)); }, true},
        {"an empty folder added, which the archive does not hold", [&] { ASSERT_TRUE(QDir().mkpath(room + QStringLiteral("Term2"))); }, false},
        {"another backup", [&] {
             // Puts an archive of the subfolder alone under the newest backup's name. The number
             // of files stays the same, but the content no longer matches the class, so the next
             // backup must take a new number.
             const QString last = newest();
             ASSERT_TRUE(QFile::remove(last));
             ASSERT_EQ(platform::ZipFolder(FolderItem(room + QStringLiteral("sub")), FolderItem(last), true), QString());
         }, true},
        {"the newest backup's time ahead of the clock, and nothing changed",
         [&] {
             QFile archive(newest());
             ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
             // Puts the archive's time 400 days ahead. Code that trusted times would take any
             // later change for older than the backup; the last row makes such a change, with the
             // file's size unchanged, and expects it to be packed.
             ASSERT_TRUE(archive.setFileTime(QDateTime::currentDateTime().addDays(400), QFileDevice::FileModificationTime));
         },
         false},
        {"changed at its size under a backup ahead of the clock",
         [&] { qortest::writeFile(room + QStringLiteral("sub/Inner.txt"), "inneR"); }, true},
    };
    ClockPassed(room, probe);
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    // The second call finds nothing changed and succeeds without making an archive, so 01 stays
    // alone.
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    EXPECT_EQ(names(), Archives(1, 1));
    int made = 1;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
        // The count is raised inside the call, so the names are compared with the new total. The
        // total stays under fifteen throughout, so nothing is dropped and the names always run
        // from 01 to it.
        EXPECT_EQ(names(), Archives(1, made += c.packed));
        // A second call straight after shows that the archive just made, or the one kept, is
        // recognised as holding the class as it now is.
        ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
        EXPECT_EQ(names(), Archives(1, made));
    }
    // One backup before the loop and seven rows that change what an archive holds.
    EXPECT_EQ(made, 8);
}

TEST_F(BackupTest, FailedBackupLeavesEarlierBackups)
{
    fake(1, 15);
    // A class folder that does not exist. Fifteen backups are present, so a good backup would drop
    // 01; that it stays shows that nothing is dropped before the new archive is complete.
    const FolderItem gone = FolderItem(qormod::ClassPath).Child(QStringLiteral("Gone"));
    EXPECT_NE(BackupClass(gone, backupFolder), QString());
    EXPECT_EQ(names(), Archives(1, 15));

    // A failing write (no room for the archive): nothing is dropped and no partial archive stays.
    sandbox.write(QStringLiteral("Classes/Room 1/other/scan.jpg"), qortest::Incompressible(65536));
    // Caps each file this process writes at 8,192 bytes, far below the 65,536 bytes of the scan,
    // so the archive cannot be finished. The cap lasts as long as this object, to the end of the
    // test; the short note written further down still fits under it.
    const qortest::ProcessLimit full(RLIMIT_FSIZE, 8192);
    EXPECT_EQ(BackupClass(classFolder, backupFolder),
              QStringLiteral("The archive \"16.4BU\" could not be written: the disk holding %1 is full.")
                  .arg(backupFolder.AbsolutePath()));
    EXPECT_EQ(names(), Archives(1, 15));
    // The same failure on the other path: sixteen items ask for a start again, and a failed one
    // must leave all of them, the stray note included.
    sandbox.write(QStringLiteral("Q4BAK/BU-Room 1/notes.txt"), "stray");
    EXPECT_NE(BackupClass(classFolder, backupFolder), QString());
    EXPECT_EQ(names(), Archives(1, 15) + QStringList{QStringLiteral("notes.txt")});
}

// Killed (SIGKILL) halfway through writing its archive, a backup leaves no archive under a
// backup's name and every earlier backup as it was, in a rotation as in a start again; the next
// start takes away the half-written file, and the next backup numbers on as if none had begun.
TEST_F(BackupTest, AKillHalfwayThroughTheArchiveLeavesTheBackupsAsTheyWere)
{
    // Two megabytes that do not compress make the archive long enough for the progress call to
    // come in the middle of it, which is where the child is killed.
    sandbox.write(QStringLiteral("Classes/Room 1/Photo.jpg"), qortest::Incompressible(2 * 1024 * 1024));
    const struct {
        const char* name;
        int from, to;
        // Files that are no backups. One of them beside fifteen archives makes sixteen items and
        // so turns the case into a start again.
        QStringList stray;
        QStringList after; // once the next backup is made
    } cases[] = {
        {"rotation", 1, 15, {}, Archives(2, 16)},
        {"start again", 1, 15, {QStringLiteral("notes.txt")}, Archives(1, 1)},
    };
    for (const auto& c : cases) {
        QDir(backupFolder.AbsolutePath()).removeRecursively();
        QDir().mkpath(backupFolder.AbsolutePath());
        fake(c.from, c.to);
        for (const QString& stray : c.stray)
            sandbox.write(QStringLiteral("Q4BAK/BU-Room 1/") + stray, "stray");
        const auto entries = [&] { return qortest::Entries(backupFolder.AbsolutePath()).join(QLatin1Char(' ')).toStdString(); };
        const std::string before = entries();
        const pid_t child = ::fork();
        // The child works on a copy of the memory but on the same files. It leaves by the kill or
        // by _exit, which skips destructors and exit handlers, so it cannot clean up the sandbox
        // the parent still uses.
        if (child == 0) {
            const rlimit noCore { 0, 0 };
            ::setrlimit(RLIMIT_CORE, &noCore);
            // The progress callback ends the process at the first report strictly between nothing
            // and everything done. SIGKILL cannot be caught, so no clean-up code runs.
            BackupClass(classFolder, backupFolder, nullptr, [](qulonglong done, qulonglong total) {
                if (done > 0 && done < total)
                    ::kill(::getpid(), SIGKILL);
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << c.name;
        // A child that ended normally got through the backup without a report in the middle, and
        // the checks below would then prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.name << " " << status;
        // Only the half-written file beside them, under a working name.
        QStringList left = qortest::Entries(backupFolder.AbsolutePath());
        ASSERT_FALSE(left.isEmpty()) << c.name;
        // takeFirst also removes the working file from the list, so this line must come before the
        // comparison with the earlier listing. It relies on the working name being sorted ahead of
        // the backups.
        EXPECT_TRUE(platform::IsLeftover(left.takeFirst())) << c.name;
        EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), before) << c.name;
        for (const QString& name : Archives(c.from, c.to))
            EXPECT_EQ(sandbox.read(QStringLiteral("Q4BAK/BU-Room 1/") + name), QByteArray("old")) << c.name;

        // Stands for the next program start. It is run over the whole program folder and must find
        // the half-written file down in the backup folder.
        platform::RemoveLeftovers(FolderItem(qormod::QorPath));
        EXPECT_EQ(entries(), before) << c.name;
        // The class has not changed since the kill, but the newest backup is a fake, so an archive
        // is made: 16 in the rotation, 01 in the start again.
        ASSERT_EQ(BackupClass(classFolder, backupFolder), QString()) << c.name;
        EXPECT_EQ(entries(), c.after.join(QLatin1Char(' ')).toStdString()) << c.name;
        EXPECT_EQ(platform::CheckArchive(backupFolder.Child(c.after.last())), QString()) << c.name;
    }
}

// Backed up and restored, a class comes back with every file byte for byte: names that hold a
// working word, a folder named with one, a parent folder of the class named with one too, a
// dot-file at the top and a file deep in folders. None of the program's own leftovers comes
// back, and nothing a link in the class leads to; what the archive cannot hold (links, a second
// file of one name, a name holding a line break) is named to the caller with why.
TEST_F(BackupTest, BackupAndRestoreKeepEveryFileAndNothingElse)
{
    const QString room = QStringLiteral("Term.zip-2024/Room 2/");
    // All 256 byte values, zero and both line ending characters among them, so any treatment of
    // the content as text would show as a difference.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    // Files that must come back. Several names hold a working word in the middle and must not be
    // taken for leftovers. The last one lies 300 folders deep, with a relative path of 608
    // characters.
    const std::vector<std::pair<QString, QByteArray>> files {
        {QStringLiteral("a.stu"), "\"Ann Lee\"\r1\r"},
        {QStringLiteral("Term1.zip-notes.txt"), "notes"},
        {QStringLiteral("Smith.qorsave-draft.stu"), "draft"},
        {QStringLiteral("old.unzip-me.txt"), everyByte},
        {QStringLiteral("photos.zip-2024/p.jpg"), everyByte + everyByte},
        {QStringLiteral(".Comments draft.txt"), "draft comments"},
        {QStringLiteral("Term1/Notes.txt"), "term one"},
        {QStringLiteral("d/").repeated(300) + QStringLiteral("Deep.txt"), "deep"},
    };
    for (const auto& [name, bytes] : files)
        sandbox.write(room + name, bytes);
    // The flat archive has room for one Notes.txt. The one in Term1 is kept, and this one must be
    // reported as left out.
    sandbox.write(room + QStringLiteral("Term2/Notes.txt"), "term two");
    sandbox.write(room + QStringLiteral("Line\nbreak.txt"), "line break");
    // Real working names, which begin with a dot, at the top and inside a folder. They are skipped
    // without a word: none of them appears in the list of left-out items below.
    for (const char* leftover : {".qorsave-a.stu-k3j9", ".zip-Ab12Cd/archive.zip", "photos.zip-2024/.unzip-x1/p.jpg"})
        sandbox.write(room + QLatin1String(leftover), "leftover");
    sandbox.write(QStringLiteral("Private/secret.txt"), "secret");
    const QString path = sandbox.programPath() + QLatin1Char('/') + room;
    // A link to a folder outside the class. Following it would put secret.txt into the backup.
    ASSERT_TRUE(QFile::link(sandbox.programPath() + QStringLiteral("/Private"), path + QStringLiteral("Private")));
    // Points back up to the class folder itself, so a walk that followed links would go round in a
    // circle.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), path + QStringLiteral("photos.zip-2024/Up")));

    QList<platform::LeftOutItem> leftOut;
    // Items left out do not make the backup fail: the result is empty, and the caller learns of
    // them through the list.
    ASSERT_EQ(BackupClass(FolderItem(path), backupFolder, &leftOut), QString());
    // The line break inside a name is shown as a sign, so that each item still takes one line of
    // the text.
    EXPECT_EQ(platform::LeftOutLines(leftOut),
              "Line⏎break.txt (a name holding a line break)\nphotos.zip-2024/Up (a link)\nPrivate (a link)\n"
              "Term2/Notes.txt (a second file of this name; the archive holds Term1/Notes.txt)");
    qortest::Shell list;
    ASSERT_EQ(list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), backupFolder.Child(QStringLiteral("01.4BU")).AbsolutePath()}), 0);
    QStringList entries = list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    EXPECT_EQ(entries, QStringList({".Comments draft.txt", "Deep.txt", "Notes.txt", "Smith.qorsave-draft.stu",
                                    "Term1.zip-notes.txt", "a.stu", "old.unzip-me.txt", "p.jpg"}));
    ASSERT_EQ(RestoreClassBackup(backupFolder.Child(QStringLiteral("01.4BU")), FolderItem(qormod::ClassPath),
                                 QStringLiteral("Room 2"), false),
              QString());
    // The class archive holds no folder paths: a file from a folder comes back at the top.
    EXPECT_EQ(qortest::RawTree(qormod::ClassPath + QStringLiteral("/Room 2")),
              (std::vector<std::string> {".Comments draft.txt", "Deep.txt", "Notes.txt", "Smith.qorsave-draft.stu",
                                         "Term1.zip-notes.txt", "a.stu", "old.unzip-me.txt", "p.jpg"}));
    // Compares by the last part of each path, since the restored class has no folders:
    // Term1/Notes.txt is looked for as Notes.txt.
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 2/") + name.section(QLatin1Char('/'), -1)), bytes)
            << name.toStdString();
    EXPECT_TRUE(script.messages().isEmpty());
}

} // namespace

namespace {
// Counted while set.
int* renamed = nullptr;
// In a child process, how many more changes to the file system (a rename, a removal) it makes
// before it is killed, just after one, as a power cut would; -1 for no end.
int changesLeft = -1;
// Called with the result of a change that has already been made, and passes it on. The counter is
// compared before it is lowered: 0 kills after the first change, and 2 goes to 1, then 0, and
// kills after the third. At -1 the first test fails and nothing is counted. Calls that failed
// count as well.
int Changed(int result)
{
    if (changesLeft >= 0 && changesLeft-- == 0)
        ::kill(::getpid(), SIGKILL);
    return result;
}
} // namespace

// The asm label gives this function the symbol name of the C library's unlinkat, so calls to that
// name in the test program come here. The different C++ name avoids a clash with the system
// header's declaration.
extern "C" int KilledUnlinkat(int folder, const char* name, int flags) __asm__("unlinkat");
int KilledUnlinkat(int folder, const char* name, int flags)
{
    // Looked up once, at the first call, and kept. Calling unlinkat by name here would only lead
    // back to this function.
    static const auto next = qortest::NextDefinition<int (*)(int, const char*, int)>("unlinkat");
    return Changed(next(folder, name, flags));
}

// A rename can reach the system through any of these three functions, so all three are replaced; a
// count taken from one alone could miss some.
extern "C" int CountedRename(const char* from, const char* to) __asm__("rename");
extern "C" int CountedRenameat(int fromFolder, const char* from, int toFolder, const char* to) __asm__("renameat");
extern "C" int CountedRenameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
    __asm__("renameat2");
int CountedRename(const char* from, const char* to)
{
    static const auto next = qortest::NextDefinition<int (*)(const char*, const char*)>("rename");
    if (renamed)
        ++*renamed;
    // The rename is carried out before Changed is entered, so a kill leaves it done. The count
    // above, in contrast, is raised before the call.
    return Changed(next(from, to));
}
int CountedRenameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto next = qortest::NextDefinition<int (*)(int, const char*, int, const char*)>("renameat");
    if (renamed)
        ++*renamed;
    return Changed(next(fromFolder, from, toFolder, to));
}
int CountedRenameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    // The flags are handed on unchanged, since they can turn the call into something else, such as
    // an exchange of two names.
    static const auto next = qortest::NextDefinition<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (renamed)
        ++*renamed;
    return Changed(next(fromFolder, from, toFolder, to, flags));
}

namespace {

// Killed just after any step of its rotation (each rename and removal it makes), a backup leaves
// the folder so that the next backup keeps every backup the rotation keeps: it numbers on, and
// never starts the folder again for one backup too many.
TEST_F(BackupTest, AKillAtAnyStepOfTheRotationLosesNoBackup)
{
    const struct {
        const char* name;
        int from, to;
        // The interrupted backup and the next one each add an archive and drop one. From 01 to 15
        // they add 16 and 17, and 03 to 15 stay; from 76 to 90 they add 01 and 02, and 78 to 90
        // stay.
        QStringList kept; // the old ones still there once the next backup is made
    } cases[] = {
        {"rotation", 1, 15, Archives(3, 15)},
        {"round 90", 76, 90, Archives(78, 90)},
    };
    for (const auto& c : cases) {
        bool ended = false;
        // Each pass kills one change later than the pass before. The first child that gets through
        // the whole backup ends the loop, so the number of steps need not be known here.
        for (int step = 0; !ended; ++step) {
            SCOPED_TRACE(std::string(c.name) + " killed after step " + std::to_string(step));
            QDir(backupFolder.AbsolutePath()).removeRecursively();
            QDir().mkpath(backupFolder.AbsolutePath());
            fake(c.from, c.to);
            const pid_t child = ::fork();
            if (child == 0) {
                const rlimit noCore { 0, 0 };
                ::setrlimit(RLIMIT_CORE, &noCore);
                // Set in the child alone. The parent's copy stays at -1, so its own clean-up and
                // the next backup run to the end.
                changesLeft = step;
                BackupClass(classFolder, backupFolder);
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            ASSERT_TRUE(ended || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
            platform::RemoveLeftovers(FolderItem(qormod::QorPath));
            // The killed backup may already have put its archive in place. The class must differ
            // from it, or the next call would make none and the numbers expected here would not
            // fit.
            sandbox.write(QStringLiteral("Classes/Room 1/sub/inner.txt"), "changed " + QByteArray::number(step));
            ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
            const QStringList after = names();
            EXPECT_EQ(after.size(), 15) << after.join(QLatin1Char(' ')).toStdString();
            for (const QString& name : after)
                if (c.kept.contains(name))
                    EXPECT_EQ(sandbox.read(QStringLiteral("Q4BAK/BU-Room 1/") + name), QByteArray("old")) << name.toStdString();
                else
                    EXPECT_EQ(platform::CheckArchive(backupFolder.Child(name)), QString()) << name.toStdString();
            // Thirteen old ones and two new ones make the fifteen that are kept.
            EXPECT_EQ(QSet<QString>(after.begin(), after.end()).intersect({c.kept.begin(), c.kept.end()}).size(), 13);
            // A bound for the case that the child is killed at each step tried, which would
            // otherwise keep the loop going for ever.
            ASSERT_LT(step, 10) << "the backup never ended";
        }
    }
}

// A restore unpacks each file where it stays: however many files the class holds, only the
// class folder is moved, once, as it takes its name.
TEST_F(BackupTest, RestoreMovesTheClassFolderAloneOnce)
{
    for (int i = 0; i < 40; ++i)
        sandbox.write(QStringLiteral("Classes/Room 1/%1.stu").arg(10234500 + i), "report " + QByteArray::number(i));
    ASSERT_EQ(BackupClass(classFolder, backupFolder), QString());
    int moves = 0;
    // Counting starts after the backup, so the renames made by the backup are not in the total.
    renamed = &moves;
    const QString result = RestoreClassBackup(backupFolder.Child(QStringLiteral("01.4BU")), FolderItem(qormod::ClassPath),
                                              QStringLiteral("Room 2"), false);
    // Cleared before the first check that can leave the test, because the pointer refers to a
    // local variable that is gone afterwards.
    renamed = nullptr;
    ASSERT_EQ(result, QString());
    EXPECT_EQ(moves, 1);
    // The 40 reports and the three files from SetUp, with inner.txt now at the top.
    EXPECT_EQ(qortest::Entries(qormod::ClassPath + QStringLiteral("/Room 2")).size(), 43);
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 2/10234539.stu")), QByteArray("report 39"));
    // Hidden entries are listed too, so a working folder left behind would show.
    EXPECT_EQ(qortest::Entries(qormod::ClassPath, QDir::Hidden | QDir::System),
              QStringList({QStringLiteral("Room 1"), QStringLiteral("Room 2")}));
}

// Names that are plain on this system come back from a backup byte for byte: drive letters and
// backslashes are no paths, and control characters, letters beyond ASCII and bytes that are
// not UTF-8 are kept.
TEST_F(BackupTest, BackupAndRestoreKeepEveryName)
{
    // Byte strings, since the last name is not valid UTF-8 and could not pass through a QString
    // unharmed. Code that treated a drive letter or a backslash as part of a path would shorten or
    // refuse several of these.
    std::vector<std::string> names {"A: list.txt", "a:b", "Q:", "\\notes.txt", "C:\\notes.txt", "x\\..", "tab\tname.txt",
                                    "ctl\x01.txt", "del\x7f.txt", "\xc3\xa9t\xc3\xa9.txt", "\xc3\x9e", "x\xff.txt"};
    const QByteArray room = QFile::encodeName(sandbox.programPath()) + "/Room 3/";
    for (const std::string& name : names)
        qortest::WriteRaw(room + QByteArray::fromStdString(name), QByteArray::fromStdString(name));
    ASSERT_EQ(BackupClass(FolderItem(QFile::decodeName(room)), backupFolder), QString());
    ASSERT_EQ(RestoreClassBackup(backupFolder.Child(QStringLiteral("01.4BU")), FolderItem(qormod::ClassPath),
                                 QStringLiteral("Room 3"), false),
              QString());
    // The tree is compared as a sorted list of raw bytes, so the names are put in that order
    // first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(qortest::RawTree(qormod::ClassPath + QStringLiteral("/Room 3")), names);
    EXPECT_TRUE(script.messages().isEmpty());
}

// No backup is one its own restore refuses: what would pass its limits is left out and named,
// the rest is backed up and comes back.
TEST_F(BackupTest, NoBackupIsOneItsRestoreRefuses)
{
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> fill;
        QString leftOut;
        // How many entries the restored class must have, that is, what was there without the item
        // left out.
        qsizetype restored;
    };
    const std::vector<Case> cases {
        {"5,001 files",
         [](const QString& folder) {
             // The loop includes 5000 and so makes 5,001 files. Padded to four digits, they sort
             // by number, and the one past the limit is 5000.stu.
             for (int i = 0; i <= 5000; ++i)
                 qortest::writeFile(folder + QStringLiteral("/%1.stu").arg(i, 4, 10, QLatin1Char('0')), QByteArray());
         },
         QStringLiteral("5000.stu (the archive would hold more than 5,000 items)"), 5000},
        {"a 201 MB scan",
         [](const QString& folder) {
             qortest::writeFile(folder + QStringLiteral("/CList.txt"), "Quorlane\r0\r");
             QFile scan(folder + QStringLiteral("/Scans/scan.pdf"));
             QDir().mkpath(folder + QStringLiteral("/Scans"));
             // The size is set without writing the data. At 201,000,000 bytes the file passes a
             // limit counted in millions of bytes; 200 times 1,048,576 would still have let it
             // through. The zeros would pack very small, so it is the unpacked size that counts.
             ASSERT_TRUE(scan.open(QIODevice::WriteOnly) && scan.resize(201LL * 1000 * 1000));
         },
         QStringLiteral("Scans/scan.pdf (the archive would unpack to more than 200 MB)"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = qormod::ClassPath + QStringLiteral("/Big");
        c.fill(folder);
        QList<platform::LeftOutItem> leftOut;
        ASSERT_EQ(BackupClass(FolderItem(folder), backupFolder, &leftOut), QString());
        EXPECT_EQ(platform::LeftOutLines(leftOut), c.leftOut);
        const FolderItem archive = backupFolder.Child(BackupArchiveName(1));
        ASSERT_EQ(RestoreClassBackup(archive, FolderItem(qormod::ClassPath), QStringLiteral("Restored"), false), QString());
        EXPECT_EQ(qortest::Entries(qormod::ClassPath + QStringLiteral("/Restored")).size(), c.restored);
        // Clears what this case made. The next case expects its backup to be 01 again and restores
        // to the same name without permission to replace.
        for (const QString& done : {folder, qormod::ClassPath + QStringLiteral("/Restored"), archive.AbsolutePath()})
            ASSERT_EQ(platform::RemoveTree(FolderItem(done)), 0);
    }
}

// A backup changed by one bit anywhere in its headers (each local header, the directory, the
// end record) is refused and leaves the classes as they were, or restores the class as it was
// backed up, byte for byte.
TEST_F(BackupTest, ABackupChangedInAnyHeaderBitIsRefusedOrRestoresTheSameClass)
{
    const QString room = qormod::ClassPath + QStringLiteral("/Room 5");
    const QString restored = qormod::ClassPath + QStringLiteral("/Restored");
    const QByteArray report = QByteArray("\"Lee, Ann\"\r\"5\"\r\"Reading\"\r\"Ann reads with care and joy every day.\"\r").repeated(5);
    sandbox.write(QStringLiteral("Classes/Room 5/CList.txt"), "\"Quorlane\"\r2\r\"10234567\",\"Lee\",\"Ann\"\r\"10234568\",\"Ray\",\"Ben\"\r");
    sandbox.write(QStringLiteral("Classes/Room 5/10234567.stu"), report.left(330));
    sandbox.write(QStringLiteral("Classes/Room 5/10234568.stu"), report.left(250) + "Ben");
    sandbox.write(QStringLiteral("Classes/Room 5/Grades.rec"), qortest::Incompressible(64));
    sandbox.write(QStringLiteral("Classes/Room 5/Custom.txt"), "1");
    // Pairs each name with the file's bytes, so one comparison finds missing files, extra files
    // and changed content.
    const auto tree = [](const QString& folder) {
        std::vector<std::pair<std::string, QByteArray>> files;
        for (const std::string& name : qortest::RawTree(folder))
            files.emplace_back(name, qortest::readAll(folder + QLatin1Char('/') + QString::fromStdString(name)));
        return files;
    };
    const auto before = tree(room);

    ASSERT_EQ(before.size(), 5u);
    ASSERT_EQ(BackupClass(FolderItem(room), backupFolder), QString());
    const FolderItem archive = backupFolder.Child(BackupArchiveName(1));
    const QByteArray whole = qortest::readAll(archive.AbsolutePath());

    // The header bytes: the end record (no comment), each directory entry and each local header it leads to.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(whole.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(whole.constData() + at); };
    // The end record of a ZIP archive takes 22 bytes when it has no comment, so it begins that far
    // from the end. The signature check on the next line confirms it.
    const qsizetype end = whole.size() - 22;
    ASSERT_EQ(u32(end), 0x06054b50u);
    // Positions of the bytes to be changed. The packed file data is not among them, only the
    // records that describe it.
    std::vector<qsizetype> headers;
    for (qsizetype at = end; at < whole.size(); ++at)
        headers.push_back(at);
    // The end record holds the offset of the directory at 16 and the number of entries at 10. From
    // there the loop walks the directory, one entry for each file.
    qsizetype central = u32(end + 16);
    for (int i = 0; i < u16(end + 10); ++i) {
        ASSERT_EQ(u32(central), 0x02014b50u);
        // A directory entry has 46 fixed bytes, then the name, an extra field and a comment, whose
        // lengths stand at 28, 30 and 32. CList.txt with neither extra field nor comment takes 46
        // + 9 = 55 bytes.
        const qsizetype length = 46 + u16(central + 28) + u16(central + 30) + u16(central + 32);
        const qsizetype local = u32(central + 42);
        for (qsizetype at = central; at < central + length; ++at)
            headers.push_back(at);
        // The local header has 30 fixed bytes and its own lengths for name and extra field. They
        // are read from here because they can differ from those in the directory.
        for (qsizetype at = local; at < local + 30 + u16(local + 26) + u16(local + 28); ++at)
            headers.push_back(at);
        central += length;
    }
    // The directory must run right up to the end record; if it does not, the walk above misread a
    // length.
    ASSERT_EQ(central, end);

    // Writes the given bytes over the archive, restores it, and returns whether that worked. A
    // refusal must leave the two classes and no hidden working folder; a success must add
    // "Restored" with the very files of before. The restored class is then removed, so each call
    // starts alike.
    const auto restore = [&](const QByteArray& bytes, const char* what, qsizetype at = 0, int bit = 0) {
        qortest::writeFile(archive.AbsolutePath(), bytes);
        const QString result = RestoreClassBackup(archive, FolderItem(qormod::ClassPath), QStringLiteral("Restored"), false);
        QStringList classes { QStringLiteral("Room 1"), QStringLiteral("Room 5") };
        if (result.isEmpty())
            classes.prepend(QStringLiteral("Restored"));
        EXPECT_EQ(qortest::Entries(qormod::ClassPath, QDir::Hidden | QDir::System), classes) << what << at << ", bit " << bit;
        if (result.isEmpty()) {
            EXPECT_EQ(tree(restored), before) << what << at << ", bit " << bit;
            EXPECT_EQ(platform::RemoveTree(FolderItem(restored)), 0);
        }
        return result.isEmpty();
    };
    // The unchanged archive has to restore first. Otherwise a refusal further down could have a
    // cause other than the changed bit.
    ASSERT_TRUE(restore(whole, "unchanged"));
    int refused = 0;
    for (const qsizetype at : headers) {
        // Stops trying once any check has failed, so one fault does not print a message for each
        // of the remaining bits.
        for (int bit = 0; bit < 8 && !HasFailure(); ++bit) {
            QByteArray changed = whole;
            // Flips one bit in a fresh copy, so changes do not add up. For bit 3, a byte of 4
            // becomes 4 xor 8 = 12.
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            refused += restore(changed, "byte ", at, bit) ? 0 : 1;
        }
    }
    // If no change were refused, the archive read might not be the one written here.
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(script.messages().isEmpty());
}

// ------------------------------------------------------------------ received class archives

// A program folder in a sandbox with its Classes folder named (made by those that need it).
class ClassesTest : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    FolderItem classes;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        // Names the folder without making it. The tests that need it create it themselves or
        // through the files they write.
        classes = FolderItem(qormod::ClassPath);
    }
    void TearDown() override { qormod::ResetState(); }
};

class ReceiveTest : public ClassesTest {
protected:
    qortest::DialogScript script;

    void SetUp() override
    {
        ClassesTest::SetUp();
        QDir().mkpath(qormod::ClassPath);
    }

    // Makes a new copy on each call. A received archive is deleted once it has been unpacked, so a
    // test that receives it twice must ask for it twice.
    FolderItem received(const QString& fixture)
    {
        sandbox.copyFixture(QStringLiteral("classfolder/") + fixture, QStringLiteral("Desktop/") + fixture);
        return FolderItem(sandbox.programPath() + QStringLiteral("/Desktop/") + fixture);
    }
};

TEST(ClassArchiveName, FromTheNinthCharacterWithoutQ4)
{
    // The first eight characters are skipped without a look at what they are, as the row of X
    // shows. Then .Q4 is taken off the end in either case and as often as it occurs. "short.Q4"
    // has just eight characters, so nothing is left and the name is empty.
    EXPECT_EQ(ClassNameFromArchive(QStringLiteral("Q4Class_Room12.Q4")), QStringLiteral("Room12"));
    EXPECT_EQ(ClassNameFromArchive(QStringLiteral("Q4Class_Room12 (2).q4")), QStringLiteral("Room12 (2)"));
    EXPECT_EQ(ClassNameFromArchive(QStringLiteral("XXXXXXXXRoom.Q4.Q4")), QStringLiteral("Room"));
    EXPECT_EQ(ClassNameFromArchive(QStringLiteral("short.Q4")), QString());
}

TEST_F(ReceiveTest, UnpacksIntoANewClassFolder)
{
    const FolderItem file = received(QStringLiteral("Q4Class_Room12.Q4"));
    EXPECT_EQ(ReceiveClassArchive(file, classes, QStringLiteral("Room12"), false), QString());
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12/CList.txt")), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room12/10234567.stu")));
    // After a good unpack the archive is gone. After a refusal it stays, which a test below
    // checks.
    EXPECT_FALSE(file.Exists());
}

TEST_F(ReceiveTest, ReplacingKeepsTheOldClassUntilTheNewOneIsWhole)
{
    sandbox.write(QStringLiteral("Classes/Room12/old.stu"), "old");
    // An archive that cannot be unpacked must leave the class it was to replace untouched, and no
    // folder under the name used for setting a class aside.
    EXPECT_EQ(ReceiveClassArchive(received(QStringLiteral("Q4Class_Broken.Q4")), classes, QStringLiteral("Room12"), true)
                  .endsWith(QStringLiteral("- The class folder has not been created.")),
              true);
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12/old.stu")), QByteArray("old"));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room12-O-L-D")));

    EXPECT_EQ(ReceiveClassArchive(received(QStringLiteral("Q4Class_Room12.Q4")), classes, QStringLiteral("Room12"), true),
              QString());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room12/old.stu")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room12/CList.txt")));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room12-O-L-D")));

    // A class whose own name ends in -O-L-D is not replaced: the archive is refused, and the class
    // keeps its file.
    sandbox.write(QStringLiteral("Classes/A-O-L-D/x.stu"), "x");
    EXPECT_TRUE(ReceiveClassArchive(received(QStringLiteral("Q4Class_Room12.Q4")), classes, QStringLiteral("A-O-L-D"), true)
                    .startsWith(QStringLiteral("Quorlane cannot Unzip this class folder")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/A-O-L-D/x.stu")));
}

TEST_F(ReceiveTest, HostileArchivesAreRefusedWholeAndLeaveNothing)
{
    sandbox.write(QStringLiteral("Classes/Keep/CList.txt"), "Quorlane\r0\r");
    for (const char* name : {"Q4Class_Climb.Q4", "Q4Class_Rooted.Q4", "Q4Class_Linked.Q4", "Q4Class_Broken.Q4"}) {
        SCOPED_TRACE(name);
        const FolderItem file = received(QString::fromLatin1(name));
        // Asks to replace an existing class, so that a refusal that came too late would show as
        // damage to "Keep".
        const QString failure = ReceiveClassArchive(file, classes, QStringLiteral("Keep"), true);
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_TRUE(file.Exists());
        EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Keep/CList.txt")), QByteArray("Quorlane\r0\r"));
        QStringList left = QDir(qormod::ClassPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Taken out of the listing, so that its presence does not affect the comparison.
        left.removeAll(QStringLiteral("hidden.txt"));
        EXPECT_EQ(left, QStringList{QStringLiteral("Keep")});
    }
    // These places lie outside the Classes folder; no entry of the archives may have been written
    // there.
    EXPECT_FALSE(QFile::exists(qormod::QorPath + QStringLiteral("escaped.txt")));
    EXPECT_FALSE(QFile::exists(sandbox.programPath() + QStringLiteral("/escaped.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/rooted-by-quorlane.txt")));
}

// ------------------------------------------------------------------ a replace cut short

class ReplaceTest : public ClassesTest {
protected:
    void SetUp() override
    {
        ClassesTest::SetUp();
        sandbox.write(QStringLiteral("New/Room 1/CList.txt"), "Quorlane\r1\r");
        sandbox.write(QStringLiteral("New/Room 1/new.stu"), "new");
        QDir().mkpath(qormod::QorPath + QStringLiteral("Q4BAK"));
        // Makes 01.4BU straight in Q4BAK. The tests below restore it as a backup and also copy it
        // to serve as an e-mailed class.
        ASSERT_EQ(BackupClass(newClass(), FolderItem(qormod::QorPath + QStringLiteral("Q4BAK"))), QString());
    }

    FolderItem newClass() const { return FolderItem(sandbox.programPath() + QStringLiteral("/New/Room 1")); }
    void arrangeOldClass() const
    {
        // Removes the whole Classes folder, so nothing left over from the previous kill can
        // influence the next try.
        QDir(qormod::ClassPath).removeRecursively();
        sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), "Quorlane\r0\r");
        sandbox.write(QStringLiteral("Classes/Room 1/old.stu"), "old");
    }
    // "old" or "new" when the Classes folder holds that class whole and nothing else once the
    // start-up sweep has run, "new" only with the old class whole in the Trash; otherwise what
    // it holds. The Trash is emptied for the next try.
    QString afterNextStart() const
    {
        // The order matters: whichClass runs the sweep, and the sweep may still change what is in
        // the Trash. The Trash is therefore read afterwards, and emptied only once it has been
        // read.
        const QString classes = whichClass();
        const QStringList trashed = qortest::Entries(sandbox.trashPath() + QStringLiteral("/files/Room 1"));
        const bool oldKept = sandbox.trashed().contains(QStringLiteral("Room 1 from Classes/Room 1")) &&
                             trashed == QStringList({QStringLiteral("CList.txt"), QStringLiteral("old.stu")}) &&
                             qortest::readAll(sandbox.trashPath() + QStringLiteral("/files/Room 1/old.stu")) == "old";
        platform::RemoveTree(FolderItem(sandbox.trashPath()));
        // "old" is returned as it is. "new" stands only if the old class was found whole in the
        // Trash; otherwise the text says that it was lost.
        return classes != QLatin1String("new") || oldKept ? classes : QStringLiteral("new, the old class lost");
    }
    QString whichClass() const
    {
        platform::RemoveLeftovers(FolderItem(qormod::QorPath));
        QStringList names = qortest::Entries(qormod::ClassPath);
        names.removeAll(QStringLiteral("hidden.txt"));
        if (names != QStringList{QStringLiteral("Room 1")})
            return QStringLiteral("classes: ") + names.join(QStringLiteral(", "));
        const QStringList files = qortest::Entries(qormod::ClassPath + QStringLiteral("/Room 1"));
        for (const char* which : {"old", "new"}) {
            const QString stu = QString::fromLatin1(which) + QStringLiteral(".stu");
            // Needs exactly these two files with the right content. A mixture of both classes
            // falls through to the list of files below.
            if (files == QStringList{QStringLiteral("CList.txt"), stu} &&
                sandbox.read(QStringLiteral("Classes/Room 1/") + stu) == QByteArray(which))
                return QString::fromLatin1(which);
        }
        return QStringLiteral("files: ") + files.join(QStringLiteral(", "));
    }
};

TEST_F(ReplaceTest, AKillAtAnyRenameLeavesTheOldClassOrTheNewOneWithTheOldInTheTrash)
{
    const std::vector<std::pair<const char*, std::function<QString()>>> operations{
        {"import", [&] { return ImportClassFolder(newClass(), classes, QStringLiteral("Room 1"), true); }},
        {"backup restore",
         [&] {
             return RestoreClassBackup(FolderItem(qormod::QorPath + QStringLiteral("Q4BAK/01.4BU")), classes,
                                       QStringLiteral("Room 1"), true);
         }},
        {"e-mailed class",
         [&] {
             // The same archive layout as a backup; a received archive goes once it is unpacked.
             const QString mailed = sandbox.programPath() + QStringLiteral("/Q4Class_Room 1.Q4");
             // QFile::copy does not overwrite, and a run that was killed before the end can leave
             // the earlier copy in place.
             QFile::remove(mailed);
             QFile::copy(qormod::QorPath + QStringLiteral("Q4BAK/01.4BU"), mailed);
             return ReceiveClassArchive(FolderItem(mailed), classes, QStringLiteral("Room 1"), true);
         }},
    };
    for (const auto& [what, replace] : operations) {
        // Each operation is tried where two folders can change places in one step and where they
        // cannot, because the second way needs more renames.
        for (const bool noSwap : {false, true}) {
            SCOPED_TRACE(std::string(what) + (noSwap ? ", file system without a swap" : ""));
            QStringList seen;
            for (int step = 0; step < 6; ++step) {
                arrangeOldClass();
                const bool killed = qortest::KilledBeforeRename(step, [&] { replace(); }, noSwap);
                // Noted before the loop can end, so the run that was not killed gives the last
                // entry.
                seen << afterNextStart();
                if (!killed)
                    break;
            }
            // Killed before each rename in turn, then run to the end.
            EXPECT_EQ(seen.join(QStringLiteral(" / ")).toStdString(),
                      noSwap ? "old / old / old / old / new / new" : "old / old / new / new");
        }
    }
}

// A restore killed while it unpacks, its files half written where they would stay, leaves the
// class it would replace as it was; the next start removes what it had unpacked.
TEST_F(ReplaceTest, ARestoreKilledWhileItUnpacksLeavesTheOldClass)
{
    // Four times the size the child may write, so the restore is stopped inside this file, while
    // the short CList.txt fits.
    sandbox.write(QStringLiteral("New/Room 1/Scan.jpg"), qortest::Incompressible(256 * 1024));
    const FolderItem backups(qormod::QorPath + QStringLiteral("Q4BAK/Scanned"));
    QDir().mkpath(backups.AbsolutePath());
    ASSERT_EQ(BackupClass(newClass(), backups), QString());
    arrangeOldClass();
    const pid_t child = ::fork();
    if (child == 0) {
        // Writing past the limit ends the process as a kill does, partway through the scan.
        const rlimit noCore { 0, 0 };
        // Going past this size raises SIGXFSZ, whose default action ends the process. The limit is
        // set in the child alone, so the parent can go on writing.
        const rlimit small { 64 * 1024, 64 * 1024 };
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &small);
        RestoreClassBackup(backups.Child(QStringLiteral("01.4BU")), classes, QStringLiteral("Room 1"), true);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const QStringList left = qortest::Entries(qormod::ClassPath, QDir::Hidden);
    // Just the working folder and the class. The working folder is expected first in the listing.
    ASSERT_EQ(left.size(), 2) << left.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(left[1], QStringLiteral("Room 1"));
    EXPECT_TRUE(left[0].startsWith(platform::NewClassWorkPrefix));
    // The count of 1 marks the new class's list, so the files are unpacked in the working folder
    // itself while the old class keeps its name.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/") + left[0] + QStringLiteral("/CList.txt")), QByteArray("Quorlane\r1\r"));
    EXPECT_EQ(afterNextStart(), QStringLiteral("old"));
}

TEST_F(ReplaceTest, AClassSetAsideGetsItsNameBackWithoutTheWholeSweep)
{
    arrangeOldClass();
    // Before the new class takes the name, the old one stands aside.
    ASSERT_TRUE(qortest::KilledBeforeRename(3, [&] { ImportClassFolder(newClass(), classes, "Room 1", true); }, true));
    EXPECT_FALSE(classes.Child(QStringLiteral("Room 1")).Exists());
    // Works on the Classes folder alone. The later call to afterNextStart then runs the whole
    // sweep and must find nothing more to put right.
    platform::RestoreSetAside(classes);
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 1/old.stu")), QByteArray("old"));
    EXPECT_EQ(afterNextStart(), QStringLiteral("old"));
}

// ------------------------------------------------------------------ names in another character set

// A class copied from an old disk can hold names in another character set (Latin-1 here): each
// way a class is rebuilt takes them along, and nothing of the class it replaces stays behind.
class ForeignNamesTest : public ClassesTest {
protected:
    using Tree = std::vector<std::string>;
    qortest::DialogScript script; // "Cannot delete: …" would fail the test
    // The byte e9 is an accented e in Latin-1 but is not valid UTF-8 where it stands here, so
    // these names have to be kept as bytes.
    const Tree newClassFiles{"CList.txt", "Dir\xe9/R\xe9sum\xe9.txt", "Notes\xe9.txt", "new.stu"};
    // Written as the tree listing gives it, in byte order and with a slash after each folder.
    const Tree oldClass{"Room 1/", "Room 1/CList.txt", "Room 1/Old\xe9 Dir/", "Room 1/Old\xe9 Dir/Old.txt", "Room 1/Old\xe9.stu"};

    void SetUp() override
    {
        ClassesTest::SetUp();
        // Each file's content is its own relative path, which lets a test tell later which file it
        // is reading.
        for (const std::string& file : newClassFiles)
            qortest::WriteRaw(raw("/New/Room 1/" + file), QByteArray::fromStdString(file));
        QDir().mkpath(qormod::QorPath + QStringLiteral("Q4BAK"));
    }
    QByteArray raw(const std::string& relative) const
    {
        return QFile::encodeName(sandbox.programPath()) + QByteArray::fromStdString(relative);
    }
    FolderItem newClass() const { return FolderItem(sandbox.programPath() + QStringLiteral("/New/Room 1")); }
    void arrangeOldClass() const
    {
        platform::RemoveTree(classes);
        // Entries ending in a slash are skipped, as the folders come into being with the files
        // written in them.
        for (const std::string& entry : oldClass)
            if (entry.back() != '/')
                qortest::WriteRaw(raw("/Classes/" + entry), "old");
    }

    // One way of putting the new class in the old one's place. The functions hold a pointer to the
    // fixture, so they must run while the test does, and they are written to be run again and
    // again.
    struct Rebuild {
        const char* what;
        std::function<QString()> run;
        Tree expected; // the Classes folder afterwards
    };
    std::vector<Rebuild> rebuilds()
    {
        // An import copies the folders too, so the accented folder is expected here; the flat list
        // below has its file at the top instead.
        const Tree whole{"Room 1/", "Room 1/CList.txt", "Room 1/Dir\xe9/", "Room 1/Dir\xe9/R\xe9sum\xe9.txt",
                         "Room 1/Notes\xe9.txt", "Room 1/new.stu"};
        // Backups and e-mailed classes are flat archives: files in folders arrive at the top.
        const Tree flat{"Room 1/", "Room 1/CList.txt", "Room 1/Notes\xe9.txt", "Room 1/R\xe9sum\xe9.txt", "Room 1/new.stu"};
        return {
            {"import", [this] { return ImportClassFolder(newClass(), classes, QStringLiteral("Room 1"), true); }, whole},
            {"backup restore",
             [this] {
                 const FolderItem backups(qormod::QorPath + QStringLiteral("Q4BAK"));
                 // Removes the backup of an earlier run, so that the archive is made anew and is
                 // again numbered 01.
                 platform::RemoveTree(backups.Child(QStringLiteral("01.4BU")));
                 if (const QString failure = BackupClass(newClass(), backups); !failure.isEmpty())
                     return failure;
                 return RestoreClassBackup(backups.Child(QStringLiteral("01.4BU")), classes, QStringLiteral("Room 1"),
                                           true);
             },
             flat},
            {"e-mailed class",
             [this] {
                 // Packed as the class folder window packs a class for e-mail.
                 const FolderItem mailed(sandbox.programPath() + QStringLiteral("/Q4Class_Room 1.Q4"));
                 if (const QString failure = platform::ZipFolder(newClass(), mailed, true); !failure.isEmpty())
                     return failure;
                 return ReceiveClassArchive(mailed, classes, QStringLiteral("Room 1"), true);
             },
             flat},
        };
    }
};

TEST_F(ForeignNamesTest, EveryRebuildOfAClassCarriesThemAndLeavesNoneOfTheOldClass)
{
    Tree source = newClassFiles;
    // The listing names folders as well as files, so the folder is added and the list sorted to
    // match it.
    source.push_back("Dir\xe9/");
    std::sort(source.begin(), source.end());
    for (const Rebuild& rebuild : rebuilds()) {
        SCOPED_TRACE(rebuild.what);
        arrangeOldClass();
        EXPECT_EQ(rebuild.run(), QString());
        EXPECT_EQ(qortest::RawTree(qormod::ClassPath), rebuild.expected);
        // Opened through the standard library with the raw bytes of the path, so the check does
        // not depend on how Qt converts names.
        std::ifstream notes(raw("/Classes/Room 1/Notes\xe9.txt").toStdString(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "Notes\xe9.txt");
        // The class rebuilt from is as it was.
        EXPECT_EQ(qortest::RawTree(newClass().AbsolutePath()), source);
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ForeignNamesTest, AKillAtAnyRenameLeavesTheOldClassOrTheNewOneWholeAfterTheNextStart)
{
    for (const Rebuild& rebuild : rebuilds()) {
        for (const bool noSwap : {false, true}) {
            SCOPED_TRACE(std::string(rebuild.what) + (noSwap ? ", file system without a swap" : ""));
            QStringList seen;
            for (int step = 0; step < 6; ++step) {
                arrangeOldClass();
                const bool killed = qortest::KilledBeforeRename(step, [&] { rebuild.run(); }, noSwap);
                // Run after each try, whether killed or not, since a half-done replace may be put
                // right only at the next start.
                platform::RemoveLeftovers(FolderItem(qormod::QorPath));
                const Tree now = qortest::RawTree(qormod::ClassPath);
                // Both whole trees are compared, folders included. One file too many or too few,
                // or a name changed on the way, gives "something else".
                seen << (now == oldClass ? "old" : now == rebuild.expected ? "new" : "something else");
                if (!killed)
                    break;
            }
            // The same order of results as for plain names, so names in another character set must
            // not change at which rename the new class takes over.
            EXPECT_EQ(seen.join(QStringLiteral(" / ")),
                      noSwap ? "old / old / old / old / new / new" : "old / old / new / new");
        }
    }
}

} // namespace
