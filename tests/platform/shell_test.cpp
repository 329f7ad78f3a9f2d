/*
 * Tests how the program runs other programs and how it makes, checks and unpacks zip archives,
 * with real files in temporary folders. Honest archives come from the program's own packing or
 * from common tools; misshapen ones are assembled byte by byte, and some are then altered at
 * positions the builder gives once it has built. Calls that pack, check or unpack return an empty
 * string for success and otherwise the reason in words, so tests compare that string and then the
 * files left behind. Fault hooks, file limits and locale changes are held by local objects or a
 * child process, so that they end with the test.
 */
#include "qt_print.h"
#include "platform/shell.h"
#include "platform/zipreader.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/support.h"
#include "walk_faults.h"
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fstream>
#include <optional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;
using qortest::Shell;
using qortest::Entries;

namespace {

// Writes a stored (uncompressed) zip archive entry by entry, so a test can hold names and
// modes no well-behaved zip program would write, and knows where each header lies to change it.
class ZipBuilder {
public:
    // mode is the whole Unix mode, type bits included: 0100644 is a regular file. Passing another
    // type, such as 020644 for a device, is how a test makes an entry that is neither file nor
    // folder.
    void file(const QByteArray& name, const QByteArray& data, quint32 mode = 0100644) { add(name, data, mode); }
    // The folder's type bits are added here, so callers give permissions alone: folder(name, 0)
    // writes mode 040000. The closing slash is not added; the caller puts it in the name.
    void folder(const QByteArray& name, quint32 mode = 0755) { add(name, QByteArray(), 040000 | mode); }
    // host: the system the entry says it was made on (3 Unix; 2 VMS, whose modes unzip lists in
    // its own form).
    void symlink(const QByteArray& name, const QByteArray& target, quint32 host = 3) { add(name, target, 0120777, -1, host); }
    // An empty entry whose listing claims size bytes unpacked, as a zip bomb's does.
    void claiming(const QByteArray& name, quint32 size) { add(name, QByteArray(), 0100644, size); }
    // An entry whose check sum and sizes follow its data, behind their mark, as makers that
    // stream write them; its local header leaves them zero.
    void described(const QByteArray& name, const QByteArray& data) { add(name, data, 0100644, -1, 3, true); }
    // The end record states this many entries, whatever the directory holds.
    void stating(quint32 entries) { stated = entries; }
    // Every directory entry gives its offset in the zip64 extra field.
    void wideOffsets() { wide = true; }
    // Goes behind the end record, so setting it after bytes() has run moves no entry: positions
    // already read from localAt and centralAt still hold. Its length is written in 16 bits, so
    // 65,535 bytes is the most it can state.
    void commented(const QByteArray& text) { comment = text; }

    // Where entry i's local header, its data and its directory entry begin, once built.
    qsizetype localAt(int i) const { return parts[i].local; }
    // A local header is 30 fixed bytes (4 for the mark, 24 from common, 2 for the extra field's
    // length), then the name. For a first entry named a.stu the data begins at 35.
    qsizetype dataAt(int i) const { return parts[i].local + 30 + parts[i].name.size(); }
    qsizetype centralAt(int i) const { return parts[i].central; }

    // Builds the local entries and the directory side by side, noting where each header falls,
    // then joins them and adds the end record. It must run before localAt, dataAt or centralAt are
    // read. It may run again: the positions are set afresh, so the same entries give the same
    // bytes.
    QByteArray bytes()
    {
        QByteArray locals;
        QByteArray central;
        for (Part& p : parts) {
            p.local = locals.size();
            // A claim replaces just the unpacked size; the packed size and check sum still come
            // from the data held. claiming(name, 60000000) thus states 0 bytes packed and
            // 60,000,000 unpacked.
            const quint32 unpacked = static_cast<quint32>(p.claimed >= 0 ? p.claimed : p.data.size());
            const quint32 crc = crc32(p.data);
            // The run of fields both headers share, made in one place so that the two copies agree
            // until a test changes one. They differ for a described entry alone, whose local copy
            // has zeros for check sum and sizes; flag 8 announces the descriptor in both. Date
            // 0x21 is 1 January 1980: year 0 counted from 1980, month 1 shifted by 5 bits, day 1.
            const auto common = [&](bool local) {
                const bool zero = local && p.described;
                return u16(10) + u16(p.described ? 8 : 0) + u16(0) + u16(0) + u16(0x21) + u32(zero ? 0 : crc)
                    + u32(zero ? 0 : static_cast<quint32>(p.data.size())) + u32(zero ? 0 : unpacked)
                    + u16(static_cast<quint32>(p.name.size()));
            };
            locals += u32(0x04034b50) + common(true) + u16(0) + p.name + p.data;
            // The descriptor is 16 bytes: mark, check sum, packed size, unpacked size. It is part
            // of locals, so the next entry's position, taken from locals.size(), falls behind it.
            if (p.described)
                locals += u32(0x08074b50) + u32(crc) + u32(static_cast<quint32>(p.data.size())) + u32(unpacked);
            p.central = central.size();
            // The high half of the external attributes is the file mode, as on Unix.
            const QByteArray extra = wide ? u16(1) + u16(8) + u32(static_cast<quint32>(p.local)) + u32(0) : QByteArray();
            // The host sits in the high byte of the maker's version and tells a reader how to take
            // the attributes. The fixed part is 46 bytes, its last four, at 42, being the local
            // header's offset. With wide set that offset is 0xFFFFFFFF, zip's sign that the true
            // one stands in the zip64 extra field behind the name. Mode 0100644 is stored as
            // 0x81A40000.
            central += u32(0x02014b50) + u16(p.host << 8 | 0x1E) + common(false) + u16(static_cast<quint32>(extra.size()))
                + u16(0) + u16(0) + u16(0) + u32(p.mode << 16) + u32(wide ? 0xFFFFFFFF : static_cast<quint32>(p.local))
                + p.name + extra;
        }
        const quint32 centralStart = static_cast<quint32>(locals.size());
        // Turns positions within the directory into positions in the archive: with 80 bytes of
        // local entries, an entry 51 bytes into the directory ends up at 131.
        for (Part& p : parts)
            p.central += centralStart;
        const quint32 count = static_cast<quint32>(parts.size());
        // The count appears twice, for this disk and for the whole archive, and both take the
        // stated value. The directory's size and start stay true whatever is stated.
        return locals + central + u32(0x06054b50) + u16(0) + u16(0) + u16(stated ? *stated : count)
            + u16(stated ? *stated : count) + u32(static_cast<quint32>(central.size())) + u32(centralStart)
            + u16(static_cast<quint32>(comment.size())) + comment;
    }

    // A failed ASSERT_TRUE returns from save alone, and the calling test goes on. The file closes
    // as f goes out of scope, so the archive can be read as soon as save returns.
    void save(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes());
    }

    // Low byte first, as zip stores numbers, whatever the machine's own order: 0x4b50 becomes the
    // letters PK. Bits above the sixteenth are dropped.
    static QByteArray u16(quint32 v)
    {
        const char bytes[2] = { char(v & 0xFF), char((v >> 8) & 0xFF) };
        return QByteArray(bytes, 2);
    }
    static QByteArray u32(quint32 v) { return u16(v & 0xFFFF) + u16(v >> 16); }
    // Zip's CRC-32, a bit at a time with no table. Starting from all ones and inverting at the end
    // makes the sum of no data 0, which is what an empty entry states.
    static quint32 crc32(const QByteArray& data)
    {
        quint32 crc = 0xFFFFFFFF;
        for (const char ch : data) {
            // Through unsigned char, so that a byte such as 0xE9 is not widened with its sign,
            // which would spill ones into the upper bits.
            crc ^= static_cast<unsigned char>(ch);
            // When the lowest bit is set, 0u - 1 is a mask of ones and the polynomial is mixed in;
            // otherwise the mask is 0 and the step is a plain shift.
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
        }
        return ~crc;
    }

private:
    struct Part {
        QByteArray name;
        QByteArray data;
        quint32 mode;
        // Wider than the 32-bit field it fills, so that -1 can mean no claim while a full 32-bit
        // size can still be claimed.
        qint64 claimed;
        quint32 host;
        bool described;
        qsizetype local = 0;
        qsizetype central = 0;
    };
    void add(const QByteArray& name, const QByteArray& data, quint32 mode, qint64 claimed = -1, quint32 host = 3,
             bool described = false)
    {
        parts.push_back(Part { name, data, mode, claimed, host, described });
    }
    std::vector<Part> parts;
    // Empty means the true count; a plain number could not tell that from a test stating 0
    // entries.
    std::optional<quint32> stated;
    bool wide = false;
    QByteArray comment;
};

// The test's locale comes back however the test ends.
struct LocaleRestored {
    // A null locale asks for the current setting and changes nothing. The answer is copied because
    // a later setlocale may overwrite the C library's string.
    const QByteArray locale = setlocale(LC_ALL, nullptr);
    const QByteArray env = qgetenv("LC_ALL");
    ~LocaleRestored()
    {
        setlocale(LC_ALL, locale.constData());
        // Null means LC_ALL was not set at all; putting it back as an empty variable would leave
        // programs started later with a different environment.
        if (env.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", env);
    }
};

} // namespace

// ---- Shell

TEST(Shell, ArgumentsReachTheProgramUnchanged)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));
    // What a command line would act on: spaces, quotes, a semicolon, command substitution, a
    // wildcard, a pipe and an empty word. The third and fourth would create marker if a shell read
    // them.
    const QStringList arguments = {
        QStringLiteral("two words"),
        QStringLiteral("\"double\" and 'single' quotes"),
        QStringLiteral("a; touch ") + marker,
        QStringLiteral("$(touch ") + marker + QStringLiteral(") `touch ") + marker + QStringLiteral("`"),
        QStringLiteral("*"),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("back\\slash | > < &"),
        QString(),
    };
    for (const QString& arg : arguments) {
        Shell sh;
        // The brackets make the ends visible: outer spaces stay countable, and the empty argument
        // must give []. printf puts the argument in for %s without reading its backslashes.
        EXPECT_EQ(sh.Execute(QStringLiteral("printf"), { QStringLiteral("[%s]"), arg }), 0);
        EXPECT_EQ(sh.Result(), QLatin1Char('[') + arg + QLatin1Char(']'));
    }
    EXPECT_FALSE(QFile::exists(marker)) << "an argument was run as a command";
}

TEST(Shell, ExitCodeAndCombinedOutput)
{
    Shell sh;
    EXPECT_EQ(sh.Execute(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3") }), 3);
    EXPECT_EQ(sh.ErrorCode(), 3);
    EXPECT_TRUE(sh.Result().contains(QLatin1String("out")));
    EXPECT_TRUE(sh.Result().contains(QLatin1String("err")));
    EXPECT_FALSE(sh.TimedOut());
    EXPECT_EQ(sh.FailureText(), QStringLiteral("Error code 3: out\nerr"));
}

TEST(Shell, WorkingFolderIsUsed)
{
    QTemporaryDir dir;
    Shell sh;
    EXPECT_EQ(sh.Execute(QStringLiteral("pwd"), {}, dir.path()), 0);
    // pwd may answer with links resolved, so the expected path is made canonical too; trimmed
    // takes off the line break pwd prints.
    EXPECT_EQ(sh.Result().trimmed(), QDir(dir.path()).canonicalPath());
}

TEST(Shell, MissingProgramGivesMinusOne)
{
    Shell sh;
    // A time-out gives -1 as well, so TimedOut is what tells the two apart: false here, true when
    // the limit ended the program.
    EXPECT_EQ(sh.Execute(QStringLiteral("/nonexistent/quorlane-no-such-program"), {}), -1);
    EXPECT_FALSE(sh.TimedOut());
}

// The program would run ten minutes: it is killed at the limit, not waited for nor left running.
TEST(Shell, TimeOutKillsTheProgram)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    Shell sh;
    sh.TimeoutMs = 300;
    // The argument after the -c script becomes $0, so the path needs no quoting inside the script.
    // exec turns the shell itself into sleep, so the number written, the shell's own, is that of
    // the process that must be killed.
    EXPECT_EQ(sh.Execute(QStringLiteral("sh"),
                         {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; exec sleep 600"), pidFile}),
              -1);
    EXPECT_TRUE(sh.TimedOut());
    // Started at all (a busy machine may take longer than the limit to start it), it is gone.
    const QByteArray pid = qortest::readAll(pidFile).trimmed();
    if (!pid.isEmpty()) {
        // Signal 0 delivers nothing and just asks whether the process exists. A killed child that
        // nobody has waited for still exists, so this also shows that it was collected.
        EXPECT_NE(::kill(pid.toInt(), 0), 0) << "still running";
    }
}

// A program that reads its input gets its end at once; the limit only guards the test.
TEST(Shell, ProgramReadingInputDoesNotHang)
{
    Shell sh;
    sh.TimeoutMs = qortest::kPatienceMs;
    EXPECT_EQ(sh.Execute(QStringLiteral("cat"), {}), 0);
    EXPECT_FALSE(sh.TimedOut());
}

// ---- archive check

struct ArchiveCase {
    // Also the test's name through the generator below, so it must be unique and hold letters,
    // digits and underscores alone.
    const char* label;
    std::function<void(ZipBuilder&)> build;
    const char* refusal; // a word of the reason given, or nullptr when the archive is safe
};

void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.label; }

class CheckArchiveTest : public ::testing::TestWithParam<ArchiveCase> {};

// CheckArchive answers an empty string for an archive it accepts and a reason otherwise. Matching
// a phrase of the reason, not merely that there is one, keeps a case from passing because its
// archive was refused for something else.
TEST_P(CheckArchiveTest, RefusesEntriesThatLeaveTheFolder)
{
    QTemporaryDir dir;
    ZipBuilder zip;
    GetParam().build(zip);
    const QString path = dir.filePath(QStringLiteral("test.zip"));
    zip.save(path);
    const QString reason = CheckArchive(FolderItem(path));
    if (!GetParam().refusal)
        EXPECT_EQ(reason, QString());
    else
        EXPECT_TRUE(reason.contains(QLatin1String(GetParam().refusal))) << qPrintable(reason);
}

// Dots count where they are a whole part of the path, so a..b.txt passes and Class/.. does not.
// Backslashes and drive letters are plain characters. Class//./a.txt is the same place as
// Class/a.txt, hence twice; Class/a and Class/a/b.txt clash because a would have to be both file
// and folder, while a folder listed again is accepted. Device and pipe come from the type bits
// 020000 and 010000. The last two cases state 1 for two entries and 2 for one.
INSTANTIATE_TEST_SUITE_P(
    Entries, CheckArchiveTest,
    ::testing::Values(
        ArchiveCase { "good", [](ZipBuilder& z) { z.folder("Class/"); z.file("Class/CList.txt", "x"); z.file("Class/a..b.txt", "y"); }, nullptr },
        ArchiveCase { "dotdot_first", [](ZipBuilder& z) { z.file("../evil.txt", "x"); }, "out of its folder" },
        ArchiveCase { "dotdot_inside", [](ZipBuilder& z) { z.file("Class/ok.txt", "x"); z.file("Class/../../evil.txt", "x"); }, "out of its folder" },
        ArchiveCase { "dotdot_last", [](ZipBuilder& z) { z.file("Class/..", "x"); }, "out of its folder" },
        ArchiveCase { "dotdot_backslash_is_a_name", [](ZipBuilder& z) { z.file("..\\evil.txt", "x"); z.file("x\\..", "x"); }, nullptr },
        ArchiveCase { "absolute", [](ZipBuilder& z) { z.file("/tmp/evil.txt", "x"); }, "absolute" },
        ArchiveCase { "drive_is_a_name", [](ZipBuilder& z) { z.file("C:/evil.txt", "x"); z.file("C:\\notes.txt", "x"); z.file("\\notes.txt", "x"); }, nullptr },
        ArchiveCase { "no_name", [](ZipBuilder& z) { z.file("", "x"); }, "usable name" },
        ArchiveCase { "only_dots", [](ZipBuilder& z) { z.file(".", "x"); }, "usable name" },
        ArchiveCase { "nul_in_name", [](ZipBuilder& z) { z.file(QByteArray("a\0b", 3), "x"); }, "usable name" },
        ArchiveCase { "twice", [](ZipBuilder& z) { z.file("Class/a.txt", "x"); z.file("Class//./a.txt", "y"); }, "twice" },
        ArchiveCase { "file_then_folder", [](ZipBuilder& z) { z.file("Class/a", "x"); z.file("Class/a/b.txt", "y"); }, "twice" },
        ArchiveCase { "folder_then_file", [](ZipBuilder& z) { z.folder("Class/a/"); z.file("Class/a", "y"); }, "twice" },
        ArchiveCase { "folder_twice", [](ZipBuilder& z) { z.folder("Class/"); z.folder("Class/"); z.file("Class/a", "y"); }, nullptr },
        ArchiveCase { "device", [](ZipBuilder& z) { z.file("Class/tty", "", 020644); }, "neither a file nor a folder" },
        ArchiveCase { "fifo", [](ZipBuilder& z) { z.file("Class/pipe", "", 010644); }, "neither a file nor a folder" },
        ArchiveCase { "name_not_utf8", [](ZipBuilder& z) { z.file("Class/\xae/notes.txt", "x"); }, nullptr },
        ArchiveCase { "symlink", [](ZipBuilder& z) { z.folder("Class/"); z.symlink("Class/link", "/etc"); }, "link" },
        ArchiveCase { "count_understated", [](ZipBuilder& z) { z.file("Class/a", "x"); z.file("Class/b", "y"); z.stating(1); }, "cannot be read" },
        ArchiveCase { "count_overstated", [](ZipBuilder& z) { z.file("Class/a", "x"); z.stating(2); }, "cannot be read" }),
    [](const ::testing::TestParamInfo<ArchiveCase>& info) { return std::string(info.param.label); });

TEST(CheckArchive, UnreadableEmptyAndMissingArchivesAreRefused)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.zip"));
    qortest::writeFile(junk, "this is not a zip archive");
    EXPECT_FALSE(CheckArchive(FolderItem(junk)).isEmpty());

    // An end record's mark too near the end of the file to hold one.
    const QString cut = dir.filePath(QStringLiteral("cut.zip"));
    qortest::writeFile(cut, QByteArray::fromBase64("UEsDjQQUVt0YAGBhAAAAAAAAAAAAAAAAAAAHAHR4dFBLLnR4dFBLBQYAAAAAfg=="));
    EXPECT_FALSE(CheckArchive(FolderItem(cut)).isEmpty());

    const QString empty = dir.filePath(QStringLiteral("empty.zip"));
    ZipBuilder().save(empty);
    EXPECT_FALSE(CheckArchive(FolderItem(empty)).isEmpty());

    EXPECT_FALSE(CheckArchive(FolderItem(dir.filePath(QStringLiteral("missing.zip")))).isEmpty());
}

// ---- zip and unzip

TEST(ZipFolder, ArchiveHoldsTheFolderByName)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("data/My Class/CList.txt")), "list");
    qortest::writeFile(dir.filePath(QStringLiteral("data/My Class/Sub/a.stu")), "report");
    const QString archive = dir.filePath(QStringLiteral("out/Q4Class_My Class.Q4"));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));

    ASSERT_EQ(ZipFolder(FolderItem(dir.filePath(QStringLiteral("data/My Class"))), FolderItem(archive)), QString());
    Shell sh;
    ASSERT_EQ(sh.Execute(QStringLiteral("unzip"), { QStringLiteral("-Z1"), archive }), 0);
    QStringList names = sh.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    EXPECT_EQ(names, QStringList({ QStringLiteral("My Class/"), QStringLiteral("My Class/CList.txt"),
                                   QStringLiteral("My Class/Sub/"), QStringLiteral("My Class/Sub/a.stu") }));
    // Nothing but the archive is left beside it.
    EXPECT_EQ(Entries(dir.filePath(QStringLiteral("out")), QDir::System), QStringList { QStringLiteral("Q4Class_My Class.Q4") });
}

TEST(ZipFolder, FolderNameLikeAnOptionIsZippedAsAName)
{
    QTemporaryDir dir;
    // A command-line zip program would take -T for an option. The listing must hold the folder
    // under that very name.
    qortest::writeFile(dir.filePath(QStringLiteral("-T/a.txt")), "a");
    const QString archive = dir.filePath(QStringLiteral("x.zip"));
    ASSERT_EQ(ZipFolder(FolderItem(dir.filePath(QStringLiteral("-T"))), FolderItem(archive)), QString());
    Shell sh;
    sh.Execute(QStringLiteral("unzip"), { QStringLiteral("-Z1"), archive });
    EXPECT_TRUE(sh.Result().contains(QLatin1String("-T/a.txt")));
}

TEST(ZipFolder, ExistingArchiveReplacedOnlyWhenTheNewOneIsWhole)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("old.zip"));
    // These bytes are no zip archive, so the CheckArchive call further down can pass only if the
    // file was truly replaced.
    qortest::writeFile(archive, "old archive");
    // A folder that is gone: nothing is made and the old archive stays.
    EXPECT_NE(ZipFolder(FolderItem(dir.filePath(QStringLiteral("gone"))), FolderItem(archive)), QString());
    EXPECT_EQ(qortest::readAll(archive), QByteArray("old archive"));

    qortest::writeFile(dir.filePath(QStringLiteral("Class/a.txt")), "a");
    ASSERT_EQ(ZipFolder(FolderItem(dir.filePath(QStringLiteral("Class"))), FolderItem(archive)), QString());
    EXPECT_EQ(CheckArchive(FolderItem(archive)), QString());
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral("Class"), QStringLiteral("old.zip") }));
}

TEST(ZipFolder, AFailingWriteIsToldAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString packed = dir.filePath(QStringLiteral("qt_temp-Work"));
    // 65,536 bytes that do not compress cannot fit in the 8,192 the limit allows, so the write
    // must fail partway.
    qortest::writeFile(packed + QStringLiteral("/Term 1/Attend.csv"), qortest::Incompressible(65536));
    const QString archive = dir.filePath(QStringLiteral("QorAttend.QXQ4"));
    // The archive cannot grow past a few bytes, as on a full disk.
    QString failure;
    {
        // The limit has a block of its own so that it is gone before the checks below; it applies
        // to the whole process, not to the archive alone.
        const qortest::ProcessLimit full(RLIMIT_FSIZE, 8192);
        failure = ZipFolder(FolderItem(packed), FolderItem(archive), true);
    }
    EXPECT_EQ(failure, QStringLiteral("The archive \"QorAttend.QXQ4\" could not be written: the disk holding %1 is full.")
                           .arg(QFileInfo(dir.path()).absoluteFilePath()));
    // Neither the archive nor its working file is left.
    EXPECT_EQ(Entries(dir.path(), QDir::System | QDir::Hidden), QStringList { QStringLiteral("qt_temp-Work") });
}

// A flat archive holds every file it can, dot-files at the top too. Left out, each named with
// why: a second file of a name (the one nearest the top keeps it, then the first by path), a
// link, what is neither file nor folder, a name holding a line break (shown with a mark, to keep
// one item a line), a path too long to open.
TEST(ZipFolder, AFlatArchiveHoldsEveryFileItCanAndNamesTheRest)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Room12"));
    // Both rules for a repeated name are here: Report.stu at the top beats Term2/Old/Report.stu by
    // depth, and Term1/Notes.txt beats Term2/Notes.txt, equally deep, by path order.
    for (const char* file : {".Comments draft.txt", "Term2/Old/Report.stu", "Report.stu", "Term1/Notes.txt",
                             "Term2/Notes.txt", "Line\nbreak.txt", "Carriage\rreturn.txt"})
        qortest::writeFile(folder + QLatin1Char('/') + QLatin1String(file), file);
    // Each level costs 101 bytes of path with its slash: 20 levels come to 2,020, which Linux
    // opens in one piece, and 45 to 4,545, past its limit of 4,096.
    const QByteArray level(100, 'd');
    qortest::WriteDeep(folder, 20, level, "Deep.txt", "deep");
    const QByteArray tooLong = qortest::WriteDeep(folder, 45, level, "Lost.txt", "lost");
    ASSERT_TRUE(QFile::link(QStringLiteral("Report.stu"), folder + QStringLiteral("/Same.stu")));
    // Nobody writes to this pipe, so an ordinary open for reading would block; the packer has to
    // go by its type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/Pipe")).constData(), 0600), 0);

    const QString archive = dir.filePath(QStringLiteral("flat.zip"));
    // Items left out do not fail the archive: ZipFolder still returns an empty string, and the
    // caller learns of them through this list.
    QList<LeftOutItem> leftOut;
    ASSERT_EQ(ZipFolder(FolderItem(folder), FolderItem(archive), true, &leftOut), QString());
    Shell list;
    ASSERT_EQ(list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}), 0);
    QStringList entries = list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    EXPECT_EQ(entries, QStringList({".Comments draft.txt", "Deep.txt", "Notes.txt", "Report.stu"}));
    // Paths run from inside the folder packed, without Room12 in front. A carriage return counts
    // as a line break, and both show as the same mark. A duplicate's line also names the file that
    // kept the name.
    EXPECT_EQ(LeftOutLines(leftOut), "Carriage⏎return.txt (a name holding a line break)\n"
                                     + QString::fromLatin1(tooLong) + " (its path is too long)\n"
                                     "Line⏎break.txt (a name holding a line break)\n"
                                     "Pipe (neither a file nor a folder)\n"
                                     "Same.stu (a link)\n"
                                     "Term2/Notes.txt (a second file of this name; the archive holds Term1/Notes.txt)\n"
                                     "Term2/Old/Report.stu (a second file of this name; the archive holds Report.stu)");
    EXPECT_EQ(CheckArchive(FolderItem(archive)), QString());
    EXPECT_EQ(RemoveTree(FolderItem(dir.path())), 0);
}

// A folder below the top that cannot be opened or listed is named and passed over with what it
// holds; the rest is packed, flat or with its folders.
TEST(ZipFolder, AFolderThatCannotBeReadIsNamedAndTheRestPacked)
{
    for (const int cause : {EACCES, EMFILE}) {
        for (const bool flat : {true, false}) {
            SCOPED_TRACE(std::string(std::strerror(cause)) + (flat ? " flat" : " with folders"));
            QTemporaryDir dir;
            const QString folder = dir.filePath(QStringLiteral("Room12"));
            for (const char* file : {"a.stu", "Term1/Locked/x.txt", "Term1/Locked/Inner/y.txt", "Term2/b.txt"})
                qortest::writeFile(folder + QLatin1Char('/') + QLatin1String(file), file);
            const QString archive = dir.filePath(QStringLiteral("out.zip"));
            QList<LeftOutItem> leftOut;
            {
                // The handler's return value is the error to give: cause makes the open of Locked
                // fail, 0 lets other opens through. This works whoever runs the test, where a real
                // mode of 0 would not stop root. The block ends the fault before unzip is started.
                const Fault fault(beforeOpenat, [&](int, const char* name) { return std::strcmp(name, "Locked") == 0 ? cause : 0; });
                ASSERT_EQ(ZipFolder(FolderItem(folder), FolderItem(archive), flat, &leftOut), QString());
            }
            // Locked is named once; what lies in it, Inner included, gets no lines of its own.
            EXPECT_EQ(LeftOutLines(leftOut), QStringLiteral("Term1/Locked (a folder that cannot be read)"));
            Shell list;
            ASSERT_EQ(list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}), 0);
            QStringList entries = list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            entries.sort();
            // Term1 itself could be read, so it keeps its folder entry though nothing in it was
            // packed; a flat archive has no folder entries.
            EXPECT_EQ(entries, flat ? QStringList({"a.stu", "b.txt"})
                                    : QStringList({"Room12/", "Room12/Term1/", "Room12/Term2/", "Room12/Term2/b.txt",
                                                   "Room12/a.stu"}));
        }
    }
}

// What changes in the folder while it is packed fails the archive, in words that name it, and
// leaves nothing beside the archive: a file that shrinks or grows as it is read (it would be
// packed as no moment of it was), a name that became a pipe after the listing (its read would
// wait forever) and an entry gone as the folder is listed.
struct ChangeCase {
    const char* name;
    // Acts on the file at path as it is opened (reads 0) and before each of its reads (1, 2, ...).
    std::function<void(const QByteArray& path, int reads)> act;
    const char* failure;
};

class ZipChangeTest : public ::testing::TestWithParam<ChangeCase> { };

TEST_P(ZipChangeTest, FailsTheArchiveByName)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Room12"));
    qortest::writeFile(folder + QStringLiteral("/a.stu"), "a");
    // Large enough to take more than one read, since two of the cases strike at the second.
    qortest::writeFile(folder + QStringLiteral("/Big.bin"), qortest::Incompressible(1000000));
    const QByteArray big = QFile::encodeName(folder + QStringLiteral("/Big.bin"));
    struct stat st;
    ASSERT_EQ(::stat(big.constData(), &st), 0);
    // Reads are recognised by inode, as the hook sees a descriptor and no name; reads of a.stu or
    // other files are not counted.
    const ino_t ino = st.st_ino;
    int reads = 0;
    const Fault reading(beforeRead, [&](int fd) {
        struct stat is;
        // It must still be a regular file: once the file is unlinked and a pipe made in its place,
        // the file system may give the pipe the same inode number.
        if (::fstat(fd, &is) == 0 && is.st_ino == ino && S_ISREG(is.st_mode))
            GetParam().act(big, ++reads);
    });
    // The name is matched as the packer passes it to openat, from the packed folder's name on. The
    // change comes before the real open, which then goes ahead on what is there now, as 0 reports
    // no error.
    const Fault opening(beforeOpenat, [&](int, const char* name) {
        if (std::strcmp(name, "Room12/Big.bin") == 0)
            GetParam().act(big, 0);
        return 0;
    });
    const QString archive = dir.filePath(QStringLiteral("01.4BU"));
    EXPECT_EQ(ZipFolder(FolderItem(folder), FolderItem(archive), true), QString::fromUtf8(GetParam().failure));
    EXPECT_EQ(Entries(dir.path(), QDir::System | QDir::Hidden), QStringList { QStringLiteral("Room12") });
}

// shrinks and grows strike before the second read, when the first piece has already been taken;
// the pipe appears at the open, after the listing saw a file. An assertion failing inside act
// returns from that lambda alone, not from the test.
INSTANTIATE_TEST_SUITE_P(
    WhileWritten, ZipChangeTest,
    ::testing::Values(
        ChangeCase { "shrinks",
                     [](const QByteArray& path, int reads) {
                         if (reads == 2) {
                             ASSERT_EQ(::truncate(path.constData(), 300000), 0);
                         }
                     },
                     "\"Room12/Big.bin\" changed while the archive \"01.4BU\" was written: it was not backed up as it "
                     "was at one moment." },
        ChangeCase { "grows",
                     [](const QByteArray& path, int reads) {
                         if (reads == 2) {
                             std::ofstream(path.constData(), std::ios::app) << "more";
                         }
                     },
                     "\"Room12/Big.bin\" changed while the archive \"01.4BU\" was written: it was not backed up as it "
                     "was at one moment." },
        ChangeCase { "becomes a pipe",
                     [](const QByteArray& path, int reads) {
                         if (reads == 0) {
                             ASSERT_EQ(::unlink(path.constData()), 0);
                             ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
                         }
                     },
                     "\"Room12/Big.bin\" could not be read for the archive \"01.4BU\": it is no longer a file." }),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        // GoogleTest takes letters, digits and underscores in a test's name: becomes a pipe turns
        // into becomes_a_pipe.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(ZipFolder, AnEntryGoneAsTheFolderIsListedIsNamed)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Room12"));
    qortest::writeFile(folder + QStringLiteral("/Term1/a.stu"), "a");
    // A dozen names, because the order of a folder's entries is the file system's choice and at
    // least one must come after Term1.
    for (int i = 0; i < 12; ++i)
        qortest::writeFile(folder + QStringLiteral("/Gone%1.txt").arg(i), "gone");
    // The names the listing meets after it stepped into Term1 go as it steps in: the first of
    // them is looked at gone.
    const QList<QByteArray> order = EntryNames(FolderItem(folder));
    // The place in the folder's own listing order, which the test needs ZipFolder to follow as
    // well. Names before Term1 have been looked at by the time it is opened, so they stay.
    const qsizetype term = order.indexOf("Term1");
    ASSERT_LT(term, order.size() - 1) << "Term1 is listed last: nothing is looked at after it";
    // Opening Term1 is the signal: the names after it go at that moment, already listed but not
    // yet looked at. With the order Gone3, Term1, Gone7, Gone1, the last two go and the message
    // must name Gone7.
    const Fault fault(beforeOpenat, [&](int, const char* name) {
        if (std::strcmp(name, "Term1") == 0)
            for (qsizetype i = term + 1; i < order.size(); ++i)
                ::unlink(QFile::encodeName(folder + QLatin1Char('/') + QString::fromLatin1(order[i])).constData());
        return 0;
    });
    EXPECT_EQ(ZipFolder(FolderItem(folder), FolderItem(dir.filePath(QStringLiteral("out.zip"))), true),
              QStringLiteral("\"%1\" in the folder \"Room12\" could not be read: No such file or directory.")
                  .arg(QString::fromLatin1(order[term + 1])));
}

// The archives written read back, names and bytes, with the zip readers a teacher or school
// has (unzip, bsdtar, 7z) and with the program's own reader: deflated where there is data,
// names unmarked whatever the locale, with its folder entries or flat, and one file on its own.
TEST(ZipFolder, ZipReadersReadTheArchiveBack)
{
    const LocaleRestored restored;
    // Both are set because they reach different code: the variable goes to unzip and the other
    // programs started, setlocale to this process, which does not look at the variable again by
    // itself.
    qputenv("LC_ALL", "C.UTF-8");
    setlocale(LC_ALL, "C.UTF-8");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Room 12"));
    QByteArray list;
    for (int i = 0; i < 400; ++i)
        list += "10234568\t\"Student " + QByteArray::number(i) + "\"\r";
    const std::vector<std::pair<QString, QByteArray>> files {
        {QStringLiteral("CList.txt"), list},
        {QStringLiteral("Empty.txt"), QByteArray()},
        {qortest::S("Term 1/R\xc3\xa9sum\xc3\xa9.stu"), qortest::Incompressible(70000)},
        // Stored, not deflated: a picture by its name's ending, one by its content alone.
        {QStringLiteral("Term 1/Photo.JPG"), list},
        {QStringLiteral("scan"), QByteArray("\x89PNG\r\n\x1A\n", 8) + qortest::Incompressible(70000)},
    };
    for (const auto& [name, bytes] : files)
        qortest::writeFile(folder + QLatin1Char('/') + name, bytes);
    QDir().mkpath(folder + QStringLiteral("/Empty folder"));
    const QString single = dir.filePath(QStringLiteral("QorCList_Room 12.QXQ4"));
    ASSERT_EQ(ZipFile(FolderItem(folder + QStringLiteral("/CList.txt")), FolderItem(single)), QString());

    // Runs a program, expects exit code 0 and gives its output as sorted lines. Calls that drop
    // the lines, as for unzip -tq and 7z t, want the exit code, by which those programs report a
    // damaged entry.
    const auto lines = [](const QString& program, const QStringList& arguments) {
        Shell run;
        EXPECT_EQ(run.Execute(program, arguments), 0) << program.toStdString() << ": " << run.Result().toStdString();
        QStringList found = run.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        found.sort();
        return found;
    };
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "by the folder's name");
        const QString archive = dir.filePath(flat ? QStringLiteral("flat.Q4") : QStringLiteral("tree.Q4"));
        ASSERT_EQ(ZipFolder(FolderItem(folder), FolderItem(archive), flat), QString());
        const QStringList names = flat ? QStringList {"CList.txt", "Empty.txt", "Photo.JPG", qortest::S("R\xc3\xa9sum\xc3\xa9.stu"), "scan"}
                                       : QStringList {"Room 12/", "Room 12/CList.txt", "Room 12/Empty folder/",
                                                      "Room 12/Empty.txt", "Room 12/Term 1/", "Room 12/Term 1/Photo.JPG",
                                                      qortest::S("Room 12/Term 1/R\xc3\xa9sum\xc3\xa9.stu"), "Room 12/scan"};
        EXPECT_EQ(lines(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}), names);
        EXPECT_EQ(lines(QStringLiteral("bsdtar"), {QStringLiteral("-tf"), archive}), names);
        lines(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
        lines(QStringLiteral("7z"), {QStringLiteral("t"), archive});
        ZipReader reader(archive, ArchiveMaxEntries);
        ASSERT_TRUE(reader.Readable());
        for (const ZipEntry& entry : reader.Entries()) {
            // Bit 0x0800 is zip's mark for a name in UTF-8. It must be clear even for the name
            // with accents and in a UTF-8 locale.
            EXPECT_EQ(entry.flags & 0x0800, 0) << entry.name.constData();
            // Three reasons to store: no data, an ending that stands for packed pictures
            // (Photo.JPG holds the list's text, which would deflate well), and content that begins
            // as a PNG does. Method 0 is stored, 8 deflated.
            const bool stored = entry.size == 0 || entry.name.endsWith("Photo.JPG") || entry.name.endsWith("scan");
            EXPECT_EQ(entry.method, stored ? 0 : 8) << entry.name.constData();
        }
        // Each reader unpacks every file as it was.
        const QString dest = dir.filePath(QStringLiteral("dest"));
        for (const char* reader : {"unzip", "bsdtar", "7z", "UnzipArchive"}) {
            SCOPED_TRACE(reader);
            QDir().mkpath(dest);
            const QString unpacker = QString::fromLatin1(reader);
            if (unpacker == QLatin1String("UnzipArchive"))
                ASSERT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)), QString());
            else
                lines(unpacker, unpacker == QLatin1String("unzip")    ? QStringList {QStringLiteral("-q"), archive, QStringLiteral("-d"), dest}
                                : unpacker == QLatin1String("bsdtar") ? QStringList {QStringLiteral("-xf"), archive, QStringLiteral("-C"), dest}
                                                                      : QStringList {QStringLiteral("x"), QStringLiteral("-o") + dest, archive});
            // Where the file should now lie: flat keeps what follows the last slash, so Term
            // 1/Photo.JPG is read at /Photo.JPG, otherwise at /Room 12/Term 1/Photo.JPG.
            for (const auto& [name, bytes] : files)
                EXPECT_EQ(qortest::readAll(dest + (flat ? QLatin1Char('/') + name.section(QLatin1Char('/'), -1)
                                                        : QStringLiteral("/Room 12/") + name)),
                          bytes)
                    << name.toStdString();
            RemoveTree(FolderItem(dest));
        }
    }
    EXPECT_EQ(lines(QStringLiteral("unzip"), {QStringLiteral("-Z1"), single}), QStringList {"CList.txt"});
    EXPECT_EQ(lines(QStringLiteral("bsdtar"), {QStringLiteral("-tf"), single}), QStringList {"CList.txt"});
    lines(QStringLiteral("unzip"), {QStringLiteral("-tq"), single});
    Shell unzip;
    // -p writes the file's bytes and nothing else to the output, which Shell returns as text; the
    // list is plain ASCII, so toLatin1 gives the same bytes back.
    ASSERT_EQ(unzip.Execute(QStringLiteral("unzip"), {QStringLiteral("-p"), single, QStringLiteral("CList.txt")}), 0);
    EXPECT_EQ(unzip.Result().toLatin1(), list);
    // Nothing but the archives and the folder packed is left.
    EXPECT_EQ(Entries(dir.path(), QDir::System | QDir::Hidden),
              QStringList({QStringLiteral("QorCList_Room 12.QXQ4"), QStringLiteral("Room 12"), QStringLiteral("flat.Q4"),
                           QStringLiteral("tree.Q4")}));
}

TEST(UnzipArchive, GoodArchiveUnpacked)
{
    QTemporaryDir dir;
    ZipBuilder zip;
    zip.folder("Class/");
    zip.file("Class/CList.txt", "list\r");
    // Sub has no entry of its own; unpacking has to make it from the file's path.
    zip.file("Class/Sub/a.stu", "report");
    zip.file("Loose.txt", "loose");
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    zip.save(archive);
    const QString dest = dir.filePath(QStringLiteral("Classes"));
    QDir().mkpath(dest);

    EXPECT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)), QString());
    EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Class/CList.txt")), QByteArray("list\r"));
    EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Class/Sub/a.stu")), QByteArray("report"));
    EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Loose.txt")), QByteArray("loose"));
    // No temporary folder stays beside the destination.
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral("Classes"), QStringLiteral("in.zip") }));
}

TEST(UnzipArchive, ZipFolderRoundTrip)
{
    QTemporaryDir dir;
    // Carriage returns and the bytes 0x93 and 0x94, which are not valid UTF-8 here, show that
    // contents are copied and not decoded.
    qortest::writeFile(dir.filePath(QStringLiteral("src/Base/Topics.txt")), QByteArray("\"Topics\"\r3\r\x93quoted\x94\r"));
    const QString archive = dir.filePath(QStringLiteral("QorCBaseBase.QXQ4"));
    ASSERT_EQ(ZipFolder(FolderItem(dir.filePath(QStringLiteral("src/Base"))), FolderItem(archive)), QString());
    QDir().mkpath(dir.filePath(QStringLiteral("dest")));
    EXPECT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dir.filePath(QStringLiteral("dest")))), QString());
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("dest/Base/Topics.txt"))),
              qortest::readAll(dir.filePath(QStringLiteral("src/Base/Topics.txt"))));
}

// Names written in another character set (Latin-1 here) keep their bytes through zip and
// unzip, packed flat or by the folder's name.
TEST(UnzipArchive, NamesThatAreNotUtf8SurviveARoundTrip)
{
    using Tree = std::vector<std::string>;
    // Each file's content is its own path, so one string serves for writing and for checking. The
    // byte E9 is é in Latin-1 and, standing alone, not valid UTF-8.
    const Tree packed { "Dir\xe9/R\xe9sum\xe9.txt", "Notes\xe9.txt", "Sub/In\xe9r.txt" };
    for (const bool flat : { false, true }) {
        SCOPED_TRACE(flat ? "flat" : "by the folder's name");
        QTemporaryDir dir;
        const QByteArray root = QFile::encodeName(dir.path());
        for (const std::string& entry : packed)
            qortest::WriteRaw(root + "/src/Room 1/" + QByteArray::fromStdString(entry), QByteArray::fromStdString(entry));
        const QString archive = dir.filePath(QStringLiteral("out.zip"));
        ASSERT_EQ(ZipFolder(FolderItem(dir.filePath(QStringLiteral("src/Room 1"))), FolderItem(archive), flat), QString());
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        EXPECT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)), QString());
        const Tree unpacked = flat ? Tree { "In\xe9r.txt", "Notes\xe9.txt", "R\xe9sum\xe9.txt" }
                                   : Tree { "Room 1/", "Room 1/Dir\xe9/", "Room 1/Dir\xe9/R\xe9sum\xe9.txt",
                                            "Room 1/Notes\xe9.txt", "Room 1/Sub/", "Room 1/Sub/In\xe9r.txt" };
        EXPECT_EQ(qortest::RawTree(dest), unpacked);
        std::ifstream in(dest.toStdString() + (flat ? "/" : "/Room 1/") + "Notes\xe9.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Notes\xe9.txt");
        // No working folder stays beside the archive or the destination.
        EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ "dest", "out.zip", "src" }));
        RemoveTree(FolderItem(dir.path()));
    }
}

TEST(UnzipArchive, ExistingItemInAnyCaseStopsItAndNothingIsMoved)
{
    QTemporaryDir dir;
    ZipBuilder zip;
    zip.file("Alpha.txt", "new alpha");
    zip.file("Beta.txt", "new beta");
    zip.file("Notes\xe9.txt", "a name in another character set");
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    zip.save(archive);
    const QString dest = dir.filePath(QStringLiteral("dest"));
    // beta.TXT differs from Beta.txt in case alone. Alpha.txt has no rival and comes first in the
    // archive, so it would arrive if items were checked and moved one by one.
    qortest::writeFile(dest + QStringLiteral("/beta.TXT"), "old beta");

    EXPECT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)), "\"Beta.txt\" already exists in \"" + dest + "\".");
    EXPECT_EQ(qortest::RawTree(dest), std::vector<std::string> { "beta.TXT" });
    EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/beta.TXT")), QByteArray("old beta"));
    EXPECT_EQ(qortest::RawTree(dir.path()), (std::vector<std::string> { "dest/", "dest/beta.TXT", "in.zip" }));
}

TEST(UnzipArchive, UnsafeArchiveWritesNothing)
{
    QTemporaryDir dir;
    ZipBuilder zip;
    // A harmless entry ahead of the bad one: it must not be written before the bad one is met.
    zip.file("ok.txt", "fine");
    zip.file("../escaped.txt", "bad");
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    zip.save(archive);
    const QString dest = dir.filePath(QStringLiteral("dest"));
    QDir().mkpath(dest);

    EXPECT_FALSE(UnzipArchive(FolderItem(archive), FolderItem(dest)).isEmpty());
    EXPECT_TRUE(Entries(dest, QDir::System).isEmpty());
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral("dest"), QStringLiteral("in.zip") }));
}

// Far beyond any class or comment base: refused from the listing, before anything unpacks.
TEST(UnzipArchive, ArchivesPastTheLimitsAreRefusedUnpacked)
{
    QTemporaryDir dir;
    const QString dest = dir.filePath(QStringLiteral("dest"));
    QDir().mkpath(dest);

    ZipBuilder bomb;
    bomb.file("Room12/CList.txt", "\"Quorlane\"\r0\r");
    // 150 and 60 million bytes: neither is past 200 MB, but their sum of 210 million is. The two
    // entries hold no data, so the refusal has to rest on the stated sizes.
    bomb.claiming("Room12/Grades.rec", 150u * 1000 * 1000);
    bomb.claiming("Room12/1.stu", 60u * 1000 * 1000);
    const QString big = dir.filePath(QStringLiteral("big.zip"));
    bomb.save(big);
    EXPECT_EQ(UnzipArchive(FolderItem(big), FolderItem(dest)),
              QStringLiteral("The archive \"big.zip\" was refused: it unpacks to more than 200 MB."));

    ZipBuilder many;
    // 0 to 5000 inclusive is 5,001 entries, one too many.
    for (int i = 0; i <= 5000; ++i)
        many.file(QByteArray("Room12/") + QByteArray::number(i), QByteArray());
    const QString crowded = dir.filePath(QStringLiteral("many.zip"));
    many.save(crowded);
    EXPECT_EQ(UnzipArchive(FolderItem(crowded), FolderItem(dest)),
              QStringLiteral("The archive \"many.zip\" was refused: it holds more than 5,000 entries."));
    EXPECT_TRUE(Entries(dest, QDir::System).isEmpty());

    // Just within both limits unpacks.
    ZipBuilder full;
    // 1 to 4999 is 4,999 entries, all empty, so neither the count nor the total size reaches its
    // limit.
    for (int i = 1; i < 5000; ++i)
        full.file(QByteArray("Room12/") + QByteArray::number(i), QByteArray());
    const QString fits = dir.filePath(QStringLiteral("fits.zip"));
    full.save(fits);
    EXPECT_EQ(CheckArchive(FolderItem(fits)), QString());
}

// Working files of saves and unpacks cut short never travel in an archive.
TEST(ZipFolder, LeftoversOfInterruptedWorkAreNotPacked)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Room12"));
    qortest::writeFile(folder + QStringLiteral("/CList.txt"), "list");
    qortest::writeFile(folder + QStringLiteral("/.qorsave-CList.txt-k3j9"), "half a list");
    qortest::writeFile(folder + QStringLiteral("/.unzip-Ab12Cd/Room12/CList.txt"), "unpacked");
    qortest::writeFile(folder + QStringLiteral("/Sub/.qorsave-1.stu-x1"), "half a report");
    qortest::writeFile(folder + QStringLiteral("/Sub/1.stu"), "report");

    for (bool flat : { false, true }) {
        const QString archive = dir.filePath(flat ? QStringLiteral("flat.zip") : QStringLiteral("tree.zip"));
        ASSERT_EQ(ZipFolder(FolderItem(folder), FolderItem(archive), flat), QString());
        Shell list;
        ASSERT_EQ(list.Execute(QStringLiteral("unzip"), { QStringLiteral("-Z1"), archive }), 0);
        EXPECT_FALSE(list.Result().contains(QStringLiteral(".qorsave-"))) << list.Result().toStdString();
        EXPECT_FALSE(list.Result().contains(QStringLiteral(".unzip-"))) << list.Result().toStdString();
        // Without this, an archive that left out too much would pass the two checks above.
        EXPECT_TRUE(list.Result().contains(QStringLiteral("CList.txt")));
    }
}

// The program's own leftovers are the entries whose own names begin with a working prefix; a
// teacher's file whose name holds such a word elsewhere, or lies in a folder that does, or in
// a class below such a folder, is packed like any other.
TEST(ZipFolder, OnlyTheProgramsOwnLeftoversStayOut)
{
    QTemporaryDir dir;
    // The folders above Room12 carry such words too, so a search of the whole path would leave
    // everything out. The decision has to rest on names from inside Room12.
    const QString folder = dir.filePath(QStringLiteral("Old.zip-2024/Term.qorsave-1/Room12"));
    // None of these names begins with a working prefix: Term1.zip-notes.txt has .zip- in the
    // middle, and so has the folder photos.zip-2024. The picture's length is given as 12 because a
    // NUL byte lies within it.
    const std::vector<std::pair<const char*, QByteArray>> files {
        {"a.stu", "report"},
        {"Term1.zip-notes.txt", "notes"},
        {"Smith.qorsave-draft.stu", "draft"},
        {"old.unzip-me.txt", "me"},
        {"Room.newclass-old-1.txt", "old"},
        {"photos.zip-2024/p.jpg", QByteArray("\xff\xd8\xff\x00 picture", 12)},
    };
    for (const auto& [name, bytes] : files)
        qortest::writeFile(folder + QLatin1Char('/') + QLatin1String(name), bytes);
    // The prefixes .qorsave-, .zip-, .unzip- and .newclass-old- at the start of a name, at the top
    // and inside a folder that is itself packed. Leftover folders must take their contents with
    // them.
    for (const char* leftover : {".qorsave-a.stu-k3j9", ".zip-Ab12Cd/archive.zip", ".unzip-Ef34/Room12/a.stu",
                                 "photos.zip-2024/.qorsave-p.jpg-copy", "photos.zip-2024/.newclass-old-x/x.stu"})
        qortest::writeFile(folder + QLatin1Char('/') + QLatin1String(leftover), "leftover");

    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat" : "by the folder's name");
        const QString archive = dir.filePath(flat ? QStringLiteral("flat.zip") : QStringLiteral("tree.zip"));
        ASSERT_EQ(ZipFolder(FolderItem(folder), FolderItem(archive), flat), QString());
        Shell list;
        ASSERT_EQ(list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}), 0);
        QStringList entries = list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        entries.sort();
        const QStringList expected = flat ? QStringList {"Room.newclass-old-1.txt", "Smith.qorsave-draft.stu",
                                                         "Term1.zip-notes.txt", "a.stu", "old.unzip-me.txt", "p.jpg"}
                                          : QStringList {"Room12/", "Room12/Room.newclass-old-1.txt",
                                                         "Room12/Smith.qorsave-draft.stu", "Room12/Term1.zip-notes.txt",
                                                         "Room12/a.stu", "Room12/old.unzip-me.txt",
                                                         "Room12/photos.zip-2024/", "Room12/photos.zip-2024/p.jpg"};
        EXPECT_EQ(entries, expected);

        // Unpacked, each file holds what it held.
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        ASSERT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)), QString());
        for (const auto& [name, bytes] : files) {
            const QString path = QString::fromLatin1(name);
            EXPECT_EQ(qortest::readAll(dest + (flat ? QLatin1Char('/') + path.section(QLatin1Char('/'), -1)
                                                    : QStringLiteral("/Room12/") + path)),
                      bytes)
                << name;
        }
        RemoveTree(FolderItem(dest));
    }
}

// A link in the folder is never followed: what it leads to (outside the folder, the folder's
// parent, a file of the folder, nothing) is not packed, nor is the link; the caller learns
// which links were left out.
TEST(ZipFolder, LinksAreNeitherFollowedNorPacked)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Classes/Room12"));
    qortest::writeFile(folder + QStringLiteral("/a.stu"), "report");
    qortest::writeFile(folder + QStringLiteral("/Sub/b.txt"), "notes");
    qortest::writeFile(dir.filePath(QStringLiteral("Private/secret.txt")), "secret");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Private")), folder + QStringLiteral("/Outside")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Private/secret.txt")), folder + QStringLiteral("/Sub/secret.txt")));
    // Followed, this would lead up to Classes and down into Room12 again, without end.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), folder + QStringLiteral("/Parent")));
    ASSERT_TRUE(QFile::link(QStringLiteral("a.stu"), folder + QStringLiteral("/Same.stu")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), folder + QStringLiteral("/Dangling.stu")));

    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat" : "by the folder's name");
        const QString archive = dir.filePath(flat ? QStringLiteral("flat.zip") : QStringLiteral("tree.zip"));
        // Filled beforehand, to show that ZipFolder empties the list it is given: the line from
        // before is absent from the result.
        QList<LeftOutItem> leftOut {{QStringLiteral("from before"), QString()}};
        ASSERT_EQ(ZipFolder(FolderItem(folder), FolderItem(archive), flat, &leftOut), QString());
        EXPECT_EQ(LeftOutLines(leftOut), "Dangling.stu (a link)\nOutside (a link)\nParent (a link)\nSame.stu (a link)\n"
                                         "Sub/secret.txt (a link)");
        Shell list;
        ASSERT_EQ(list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}), 0);
        QStringList entries = list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        entries.sort();
        EXPECT_EQ(entries, flat ? QStringList({"a.stu", "b.txt"})
                                : QStringList({"Room12/", "Room12/Sub/", "Room12/Sub/b.txt", "Room12/a.stu"}));
        EXPECT_EQ(CheckArchive(FolderItem(archive)), QString());
    }
}

// However the maker's system marks a link (a VMS maker's modes are listed in VMS's own form),
// and when zip itself stores one (-y), an archive that holds one is refused and nothing of it arrives.
TEST(UnzipArchive, ALinkIsRefusedHoweverItsMakerMarksIt)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    // Gives back a function that makes the archive when called, not now. host is copied because
    // the parameter is gone by then; dir and archive are taken by reference, as they outlive the
    // makers.
    const auto built = [&](quint32 host) {
        return [&, host] {
            ZipBuilder zip;
            zip.file("Room12/CList.txt", "list");
            zip.symlink("Room12/Private", QFile::encodeName(dir.filePath(QStringLiteral("Private"))), host);
            zip.save(archive);
        };
    };
    const std::vector<std::pair<const char*, std::function<void()>>> makers {
        {"Unix", built(3)},
        {"VMS", built(2)},
        {"zip -y", [&] {
             // zip runs in a folder of its own, so that the link is stored as Room12/Private. What
             // the link leads to does not exist; with -y zip stores the link itself and need not
             // follow it.
             QTemporaryDir from;
             qortest::writeFile(from.filePath(QStringLiteral("Room12/CList.txt")), "list");
             ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Private")), from.filePath(QStringLiteral("Room12/Private"))));
             Shell zip;
             ASSERT_EQ(zip.Execute(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-y"), archive,
                                                         QStringLiteral("Room12")}, from.path()),
                       0) << zip.Result().toStdString();
         }},
    };
    for (const auto& [maker, make] : makers) {
        SCOPED_TRACE(maker);
        make();
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        EXPECT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)),
                  QStringLiteral("The archive \"in.zip\" was refused: it holds a link (Room12/Private)."));
        EXPECT_TRUE(qortest::RawTree(dest).empty());
        EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({QStringLiteral("dest"), QStringLiteral("in.zip")}));
        // zip adds to an archive that is already there, so one maker's must be gone before the
        // next runs.
        QFile::remove(archive);
    }
}

// An archive may unpack folders no one may read; its working folder still goes.
TEST(UnzipArchive, RefusedUnpackWithUnreadableFoldersLeavesNoWorkingFolder)
{
    QTemporaryDir dir;
    ZipBuilder zip;
    zip.file("Room12/Locked/a.txt", "a");
    // Mode 0 for a folder that has something in it: applied as stated, it would keep an ordinary
    // user from listing the folder to clear it.
    zip.folder("Room12/Locked/", 0);
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    zip.save(archive);
    const QString dest = dir.filePath(QStringLiteral("dest"));
    // A Room12 already in dest is what stops the unpack; the archive itself is whole.
    qortest::writeFile(dest + QStringLiteral("/Room12/old.txt"), "old");

    EXPECT_FALSE(UnzipArchive(FolderItem(archive), FolderItem(dest)).isEmpty());
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral("dest"), QStringLiteral("in.zip") }));
}

TEST(UnzipArchive, DamagedArchiveLeavesNoTemporaryFolder)
{
    QTemporaryDir dir;
    ZipBuilder zip;
    zip.file("a.txt", "contents that will be damaged");
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    zip.save(archive);
    // Spoil the stored data so the listing still reads but the check sum fails.
    QByteArray bytes = qortest::readAll(archive);
    // Entries are stored, not deflated, so the text can be found in the archive as it stands,
    // while the headers keep the old check sum.
    const qsizetype at = bytes.indexOf("contents");
    bytes[at] = 'X';
    qortest::writeFile(archive, bytes);
    const QString dest = dir.filePath(QStringLiteral("dest"));
    QDir().mkpath(dest);

    EXPECT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)),
              QStringLiteral("The archive \"in.zip\" cannot be read: \"a.txt\" in it is damaged."));
    EXPECT_TRUE(Entries(dest, QDir::System).isEmpty());
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral("dest"), QStringLiteral("in.zip") }));
}

// ---- archives whose two copies of an entry's headers, or whose parts, do not agree

namespace {

// Overwrites two bytes in place, low byte first, so the archive keeps its length and positions
// read from the builder still hold. Both bytes must lie within the array; nothing here makes it
// grow.
void ZipPut16(QByteArray& bytes, qsizetype at, quint32 v) { qToLittleEndian<quint16>(static_cast<quint16>(v), bytes.data() + at); }
void ZipPut32(QByteArray& bytes, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, bytes.data() + at); }

const QByteArray kZipA = QByteArray("\"Ann Lee\"\r5\rShe reads with care and joy.\r").repeated(5);
const QByteArray kZipB = "\"Ben Ray\"\r5\rHe counts to a thousand.\r";

// An end record that states the directory holds entry a alone.
QByteArray ZipFalseEnd(const ZipBuilder& z)
{
    // Reads positions of a finished archive, so bytes() must have run on z with two entries. The
    // size is the distance between the two directory entries, thus the first entry alone; the
    // start is the true one. The closing 0 says that no comment follows.
    return ZipBuilder::u32(0x06054b50) + ZipBuilder::u16(0) + ZipBuilder::u16(0) + ZipBuilder::u16(1) + ZipBuilder::u16(1)
        + ZipBuilder::u32(static_cast<quint32>(z.centralAt(1) - z.centralAt(0))) + ZipBuilder::u32(static_cast<quint32>(z.centralAt(0)))
        + ZipBuilder::u16(0);
}

QByteArray ZipU64(quint64 v) { return ZipBuilder::u32(static_cast<quint32>(v)) + ZipBuilder::u32(static_cast<quint32>(v >> 32)); }

// A zip64 end record for the directory of entries entries and size bytes at directory.
QByteArray ZipWideRecord(quint64 entries, quint64 size, quint64 directory)
{
    // The record's own length, 44, leaves out its first 12 bytes, the mark and this length: 56
    // bytes in all, which zip64_two_directories counts on. The number of entries is given twice,
    // for the disk and the whole.
    return ZipBuilder::u32(0x06064b50) + ZipU64(44) + ZipBuilder::u16(45) + ZipBuilder::u16(45) + ZipBuilder::u32(0)
        + ZipBuilder::u32(0) + ZipU64(entries) + ZipU64(entries) + ZipU64(size) + ZipU64(directory);
}

// The locator of the zip64 end record at record, and an end record that leaves every value to it.
QByteArray ZipWideTail(quint64 record)
{
    // The locator is 20 bytes and the end record 22. In the latter, 0xFFFF and 0xFFFFFFFF mean
    // that count, size and start are to be taken from the zip64 record. record is a position in
    // the finished archive.
    return ZipBuilder::u32(0x07064b50) + ZipBuilder::u32(0) + ZipU64(record) + ZipBuilder::u32(1) + ZipBuilder::u32(0x06054b50)
        + ZipBuilder::u16(0) + ZipBuilder::u16(0) + ZipBuilder::u16(0xFFFF) + ZipBuilder::u16(0xFFFF)
        + ZipBuilder::u32(0xFFFFFFFF) + ZipBuilder::u32(0xFFFFFFFF) + ZipBuilder::u16(0);
}

// The same name and first lines with another remark: following the wrong directory shows in the
// content unpacked, not in the file's name.
const QByteArray kZipFailed = "\"Amy Fox\"\r5\rAmy: failed every test\r";
const QByteArray kZipExcellent = "\"Amy Fox\"\r5\rAmy: excellent term\r";

// Two entries a.stu, one failing Amy and one praising her, each with a directory of its own
// (d1 and d2); layout puts the directories and records after the entries' data.
std::function<QByteArray()> ZipTwoDirectories(
    const std::function<QByteArray(const QByteArray& d1, const QByteArray& d2, qsizetype at)>& layout)
{
    // Captured by copy, since the layout passed in may be a temporary that is gone when the case
    // is run.
    return [=] {
        ZipBuilder z;
        z.file("a.stu", kZipFailed);
        z.file("a.stu", kZipExcellent);
        const QByteArray bytes = z.bytes();
        const qsizetype end = bytes.lastIndexOf("PK\5\6");
        // layout gets the two directory entries as separate pieces, and at, the position where its
        // result will begin, from which it works out positions for the records. The entries' own
        // offsets stay right because the local part is kept unchanged in front; the builder's end
        // record is cut off.
        return bytes.left(z.centralAt(0))
            + layout(bytes.mid(z.centralAt(0), z.centralAt(1) - z.centralAt(0)), bytes.mid(z.centralAt(1), end - z.centralAt(1)),
                     z.centralAt(0));
    };
}

const char* const kZipMisplaced = "The archive \"in.zip\" cannot be read: its directory does not lie where its end records say.";

struct ZipLieCase {
    const char* label;
    std::function<QByteArray()> make;
    // What it unpacks to (folders end in "/"), or the refusal's words for "in.zip".
    std::vector<std::pair<std::string, QByteArray>> unpacked;
    // Null means the archive must unpack as listed in unpacked; with a refusal given, that list is
    // not looked at.
    const char* refusal = nullptr;
};

void PrintTo(const ZipLieCase& c, std::ostream* os) { *os << c.label; }

class ZipLieTest : public ::testing::TestWithParam<ZipLieCase> {};

const char* const kZipDamagedA = "The archive \"in.zip\" cannot be read: \"a.stu\" in it is damaged.";
const char* const kZipDamagedB = "The archive \"in.zip\" cannot be read: \"b.stu\" in it is damaged.";

// The two entries a.stu and b.stu, stored; change lets a case change the archive made.
std::function<QByteArray()> ZipTwo(const std::function<void(ZipBuilder&, QByteArray&)>& change,
                                   const std::function<void(ZipBuilder&)>& first = {})
{
    // first, when given, adds the entries in place of the usual two. change comes after bytes()
    // because it needs the positions that building sets; it edits the finished bytes and can thus
    // make one header contradict another.
    return [=] {
        ZipBuilder z;
        if (first)
            first(z);
        else {
            z.file("a.stu", kZipA);
            z.file("b.stu", kZipB);
        }
        QByteArray bytes = z.bytes();
        change(z, bytes);
        return bytes;
    };
}

} // namespace

// An archive unpacks only when each entry's local header says what the directory says, its
// bytes are its own and lie before the directory, and it unpacks to the size and check sum
// stated; otherwise it is refused whole and nothing is written. Honest archives of the same
// shapes unpack.
TEST_P(ZipLieTest, RefusedWholeOrUnpackedAsTheDirectoryStates)
{
    const ZipLieCase& c = GetParam();
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    qortest::writeFile(archive, c.make());
    const QString dest = dir.filePath(QStringLiteral("dest"));
    qortest::writeFile(dest + QStringLiteral("/keep.txt"), "kept");

    const QString result = UnzipArchive(FolderItem(archive), FolderItem(dest));
    // Starts with the file already there. A refusal adds nothing, so the comparison below then
    // demands an untouched folder.
    std::vector<std::string> tree { "keep.txt" };
    if (c.refusal) {
        EXPECT_EQ(result, QString::fromUtf8(c.refusal));
    } else {
        EXPECT_EQ(result, QString());
        for (const auto& [name, bytes] : c.unpacked) {
            tree.push_back(name);
            if (!name.ends_with('/')) {
                EXPECT_EQ(qortest::readAll(dest + QLatin1Char('/') + QString::fromStdString(name)), bytes) << name;
            }
        }
        std::sort(tree.begin(), tree.end());
    }
    EXPECT_EQ(qortest::RawTree(dest), tree);
    EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/keep.txt")), QByteArray("kept"));
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral("dest"), QStringLiteral("in.zip") }));
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ZipLieTest,
    ::testing::Values(
        ZipLieCase { "two_entries_on_one_block",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut32(b, z.centralAt(1) + 42, static_cast<quint32>(z.localAt(0))); }),
                     {}, kZipDamagedB },
        // b's local header and data whole inside a's data: every header agrees, only the bytes are shared.
        ZipLieCase { "entry_inside_another",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut32(b, z.centralAt(1) + 42, static_cast<quint32>(z.dataAt(0))); },
                            [](ZipBuilder& z) {
                                // The inner archive is cut before its directory, leaving b's local
                                // header and data, and these become a's content. The offset in b's
                                // directory entry is then pointed at dataAt(0), where they begin.
                                // The second b.stu gives the directory an entry that matches them.
                                ZipBuilder inner;
                                inner.file("b.stu", "forged");
                                z.file("a.stu", inner.bytes().left(inner.centralAt(0)));
                                z.file("b.stu", "forged");
                            }),
                     {}, kZipDamagedB },
        ZipLieCase { "zip64_offset_inside_another",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut32(b, z.centralAt(1) + 46 + 5 + 4, static_cast<quint32>(z.dataAt(0))); },
                            [](ZipBuilder& z) {
                                ZipBuilder inner;
                                inner.file("b.stu", "forged");
                                // With the offset in the zip64 extra field, the 32-bit one is
                                // 0xFFFFFFFF, so looking at that alone would miss that b's header
                                // lies in a's data.
                                z.wideOffsets();
                                z.file("a.stu", inner.bytes().left(inner.centralAt(0)));
                                z.file("b.stu", "forged");
                            }),
                     {}, kZipDamagedB },
        ZipLieCase { "offset_on_a_descriptor_mark",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut32(b, z.centralAt(0) + 42, static_cast<quint32>(z.dataAt(0) + kZipA.size())); },
                            [](ZipBuilder& z) {
                                // a's descriptor follows its data, so dataAt(0) plus the data's
                                // length is the descriptor's mark. The directory then leads to a
                                // zip mark, but not to that of a local header.
                                z.described("a.stu", kZipA);
                                z.file("b.stu", kZipB);
                            }),
                     {}, kZipDamagedA },
        ZipLieCase { "local_header_states_fewer_bytes",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) {
                         // The local header is made consistent in itself: five bytes, with the
                         // check sum those five truly have. It disagrees with the directory, which
                         // still states 205.
                         ZipPut32(b, z.localAt(0) + 14, ZipBuilder::crc32(kZipA.left(5)));
                         ZipPut32(b, z.localAt(0) + 18, 5);
                         ZipPut32(b, z.localAt(0) + 22, 5);
                     }),
                     {}, kZipDamagedA },
        ZipLieCase { "local_header_names_a_folder",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { b[z.localAt(0) + 30 + 4] = '/'; }), {}, kZipDamagedA },
        ZipLieCase { "local_header_other_method",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut16(b, z.localAt(0) + 8, 8); }), {}, kZipDamagedA },
        ZipLieCase { "local_header_drops_the_descriptor_flag",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut16(b, z.localAt(0) + 6, 0); },
                            [](ZipBuilder& z) {
                                // The local header of a described entry states 0 for check sum and
                                // sizes, and flag 8 is what explains that. With the flag cleared
                                // there, it claims an empty file, while the directory still has
                                // the flag.
                                z.described("a.stu", kZipA);
                                z.file("b.stu", kZipB);
                            }),
                     {}, kZipDamagedA },
        ZipLieCase { "descriptor_disagrees",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut32(b, z.dataAt(0) + kZipA.size() + 8, 5); },
                            [](ZipBuilder& z) {
                                // Eight bytes into the descriptor, past mark and check sum, is the
                                // packed size: 5 is written over 205. The two headers still agree
                                // with one another.
                                z.described("a.stu", kZipA);
                                z.file("b.stu", kZipB);
                            }),
                     {}, kZipDamagedA },
        ZipLieCase { "mode_says_folder_for_data",
                     ZipTwo([](ZipBuilder&, QByteArray&) {}, [](ZipBuilder& z) {
                         // The type bits of a folder on an entry with 205 bytes of data and no
                         // closing slash: name and mode contradict each other.
                         z.file("a.stu", kZipA, 040644);
                         z.file("b.stu", kZipB);
                     }),
                     {}, kZipDamagedA },
        ZipLieCase { "data_past_the_directory",
                     ZipTwo([](ZipBuilder& z, QByteArray& b) { ZipPut32(b, z.centralAt(1) + 20, 5000); ZipPut32(b, z.centralAt(1) + 24, 5000); },
                            [](ZipBuilder& z) {
                                z.file("a.stu", kZipA);
                                // Described, so b's local header states no sizes that could
                                // contradict the 5,000 put in the directory. What gives it away is
                                // that 5,000 bytes counted from its data would run past the
                                // directory's start.
                                z.described("b.stu", kZipB);
                            }),
                     {}, kZipDamagedB },
        ZipLieCase { "false_end_record_in_the_comment",
                     ZipTwo([](ZipBuilder&, QByteArray&) {}, [](ZipBuilder& z) {
                         z.file("a.stu", kZipA);
                         z.file("b.stu", kZipB);
                         // Called for the positions it sets, which ZipFalseEnd reads; the result
                         // is dropped. ZipTwo builds again with the comment, and the positions
                         // stay the same because a comment comes after the directory.
                         z.bytes();
                         // Behind the false record stand 13 letters, yet it states a comment of 0
                         // bytes, so it does not end where the file does. The true record does,
                         // and is the one to follow.
                         z.commented(ZipFalseEnd(z) + "class of 2024");
                     }),
                     { { "a.stu", kZipA }, { "b.stu", kZipB } } },
        ZipLieCase { "two_end_records_reach_the_end",
                     ZipTwo([](ZipBuilder&, QByteArray&) {}, [](ZipBuilder& z) {
                         z.file("a.stu", kZipA);
                         z.file("b.stu", kZipB);
                         z.bytes();
                         // Here the false record comes last and states no comment, so it ends with
                         // the file; the true one, whose comment is 13 + 22 = 35 bytes, does too.
                         // Nothing tells which to follow, so the archive must be refused.
                         z.commented("class of 2024" + ZipFalseEnd(z));
                     }),
                     {}, "The archive \"in.zip\" cannot be read." },
        // Stored data holding a descriptor's mark, with the check sum and size of what comes before it.
        ZipLieCase { "false_descriptor_mark_in_stored_data",
                     ZipTwo([](ZipBuilder&, QByteArray&) {}, [](ZipBuilder& z) {
                         const QByteArray head = "\"Ann Lee\"\r5\r";
                         QByteArray data = head + ZipBuilder::u32(0x08074b50) + ZipBuilder::u32(ZipBuilder::crc32(head))
                             + ZipBuilder::u32(13) + ZipBuilder::u32(13);
                         // 12 bytes of text and 16 of the mark and its fields leave 37 letters to
                         // fill up to 65.
                         data += QByteArray(65 - data.size(), 'x');
                         z.described("a.stu", data);
                         z.file("b.stu", kZipB);
                     }),
                     { { "a.stu", QByteArray("\"Ann Lee\"\r5\r") + ZipBuilder::u32(0x08074b50)
                                      + ZipBuilder::u32(ZipBuilder::crc32("\"Ann Lee\"\r5\r")) + ZipBuilder::u32(13)
                                      + ZipBuilder::u32(13) + QByteArray(65 - 12 - 16, 'x') },
                       { "b.stu", kZipB } } },
        ZipLieCase { "honest_descriptors", ZipTwo([](ZipBuilder&, QByteArray&) {}, [](ZipBuilder& z) {
                         z.described("a.stu", kZipA);
                         z.described("b.stu", kZipB);
                     }),
                     { { "a.stu", kZipA }, { "b.stu", kZipB } } },
        ZipLieCase { "honest_zip64_offsets", ZipTwo([](ZipBuilder&, QByteArray&) {}, [](ZipBuilder& z) {
                         z.wideOffsets();
                         z.file("a.stu", kZipA);
                         z.file("b.stu", kZipB);
                     }),
                     { { "a.stu", kZipA }, { "b.stu", kZipB } } },
        // The locator leads to a record that leads to the directory failing Amy; another record,
        // just before the locator, leads to the directory praising her.
        ZipLieCase { "zip64_two_directories",
                     ZipTwoDirectories([](const QByteArray& d1, const QByteArray& d2, qsizetype at) {
                         // The order is d1, its record, d2, its record, locator. Each record
                         // directly follows the directory it describes and is right about it. The
                         // locator names record1; a reader that steps back 56 bytes from the
                         // locator finds the other.
                         const qsizetype record1 = at + d1.size();
                         const qsizetype d2At = record1 + 56;
                         return d1 + ZipWideRecord(1, d1.size(), at) + d2 + ZipWideRecord(1, d2.size(), d2At) + ZipWideTail(record1);
                     }),
                     {}, kZipMisplaced },
        ZipLieCase { "zip64_record_apart_from_its_directory",
                     ZipTwoDirectories([](const QByteArray& d1, const QByteArray& d2, qsizetype at) {
                         // The record describes d1 truly, but d2 lies between the two, so the
                         // directory does not end where its record begins.
                         return d1 + d2 + ZipWideRecord(1, d1.size(), at) + ZipWideTail(at + d1.size() + d2.size());
                     }),
                     {}, kZipMisplaced },
        ZipLieCase { "zip64_record_and_end_record_disagree",
                     ZipTwoDirectories([](const QByteArray& d1, const QByteArray& d2, qsizetype at) {
                         QByteArray tail = d1 + d2 + ZipWideRecord(1, d2.size(), at + d1.size()) + ZipWideTail(at + d1.size() + d2.size());
                         // The last six bytes of the tail are the directory's start and the
                         // comment's length. Writing at there replaces 0xFFFFFFFF, so the end
                         // record now points to d1 while the zip64 record describes d2.
                         ZipPut32(tail, tail.size() - 6, static_cast<quint32>(at));
                         return tail;
                     }),
                     {}, kZipMisplaced },
        // Readers that find the directory by where it ends read the one praising Amy.
        ZipLieCase { "end_record_leads_back_past_a_directory",
                     ZipTwoDirectories([](const QByteArray& d1, const QByteArray& d2, qsizetype at) {
                         // d1 and d2 are equally long, 46 + 5 bytes, so stepping back d1's size
                         // from the end record lands on d2, while the stated start leads to d1.
                         return d1 + d2 + ZipBuilder::u32(0x06054b50) + ZipBuilder::u16(0) + ZipBuilder::u16(0)
                             + ZipBuilder::u16(1) + ZipBuilder::u16(1) + ZipBuilder::u32(static_cast<quint32>(d1.size()))
                             + ZipBuilder::u32(static_cast<quint32>(at)) + ZipBuilder::u16(0);
                     }),
                     {}, kZipMisplaced },
        ZipLieCase { "honest_zip64_records",
                     ZipTwoDirectories([](const QByteArray&, const QByteArray& d2, qsizetype at) {
                         // One directory, one record and one locator in a row. The data of the
                         // first a.stu still lies in front with no directory entry, and that alone
                         // must not lead to a refusal.
                         return d2 + ZipWideRecord(1, d2.size(), at) + ZipWideTail(at + d2.size());
                     }),
                     { { "a.stu", kZipExcellent } } },
        ZipLieCase { "honest_folder_and_empty_file", ZipTwo([](ZipBuilder&, QByteArray&) {}, [](ZipBuilder& z) {
                         z.folder("Sub/");
                         z.file("Sub/a.stu", QByteArray());
                         z.file("b.stu", kZipB);
                     }),
                     { { "Sub/", {} }, { "Sub/a.stu", {} }, { "b.stu", kZipB } } }),
    [](const ::testing::TestParamInfo<ZipLieCase>& info) { return std::string(info.param.label); });

// What other makers write unpacks: deflated, sizes after the data, zip64, bzip2 and lzma, a
// stub in front of the archive.
TEST(UnzipArchive, WhatOtherMakersWriteUnpacks)
{
    QTemporaryDir dir;
    const QByteArray text = QByteArray("\"Ann Lee\"\r5\rShe reads with care and joy.\r").repeated(80);
    const QByteArray scan = qortest::Incompressible(3000);
    qortest::writeFile(dir.filePath(QStringLiteral("Room/a.stu")), text);
    qortest::writeFile(dir.filePath(QStringLiteral("Room/scan.jpg")), scan);
    qortest::writeFile(dir.filePath(QStringLiteral("Room/empty.txt")), QByteArray());
    qortest::writeFile(dir.filePath(QStringLiteral("Room/Sub/c.txt")), "c");
    // Walks Room in sorted order and writes to the path given, or to standard output for a dash.
    // On a pipe zipfile cannot go back to fill in sizes, so it puts them after the data.
    const char* python = "import os, sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.stdout.buffer if sys.argv[1] == '-' else sys.argv[1], 'w', "
                         "zipfile.ZIP_LZMA if sys.argv[2] == 'lzma' else zipfile.ZIP_BZIP2)\n"
                         "for top, folders, files in sorted(os.walk('Room')):\n"
                         "    z.write(top)\n"
                         "    for f in sorted(files): z.write(os.path.join(top, f))\n"
                         "z.close()\n";
    // -fd forces descriptors and -fz zip64 fields. The stub case puts a script in front and lets
    // zip -A correct the offsets for it. In the two python commands $0 is the script above, passed
    // as the argument after the command, so its quotes need no escaping.
    const std::vector<std::pair<const char*, QString>> makers {
        {"zip -r", "zip -q -r in.zip Room"},
        {"zip -fd", "zip -q -r -fd in.zip Room"},
        {"zip to a pipe", "zip -q -r - Room | cat > in.zip"},
        {"zip -fz", "zip -q -r -fz in.zip Room"},
        {"zip -Z bzip2", "zip -q -r -Z bzip2 in.zip Room"},
        {"a stub in front, zip -A", "zip -q -r a.zip Room && printf '#!/bin/sh\\nexit 0\\n' > in.zip && cat a.zip >> in.zip "
                                    "&& rm a.zip && zip -q -A in.zip"},
        {"lzma to a pipe", QStringLiteral("python3 -c \"$0\" - lzma | cat > in.zip")},
        {"bzip2", QStringLiteral("python3 -c \"$0\" in.zip bzip2")},
    };
    for (const auto& [maker, command] : makers) {
        SCOPED_TRACE(maker);
        Shell sh;
        ASSERT_EQ(sh.Execute(QStringLiteral("sh"), {QStringLiteral("-c"), command, QString::fromLatin1(python)}, dir.path()), 0)
            << sh.Result().toStdString();
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        EXPECT_EQ(UnzipArchive(FolderItem(dir.filePath(QStringLiteral("in.zip"))), FolderItem(dest)), QString());
        EXPECT_EQ(qortest::RawTree(dest), (std::vector<std::string> {"Room/", "Room/Sub/", "Room/Sub/c.txt", "Room/a.stu",
                                                                     "Room/empty.txt", "Room/scan.jpg"}));
        EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Room/a.stu")), text);
        EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Room/scan.jpg")), scan);
        EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Room/Sub/c.txt")), QByteArray("c"));
        ASSERT_EQ(RemoveTree(FolderItem(dest)), 0);
        // Removed between makers, as zip would otherwise update the last archive instead of
        // writing a new one.
        ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("in.zip"))));
    }
}

// A refusal says why: an entry locked with a password (zip's own and 7z's AES), one packed by a
// method not read (7z's Deflate64), something after the archive's end. Zeros after the end, as
// bsdtar writes to a pipe, are no fault. A refused archive writes nothing.
TEST(UnzipArchive, RefusalsSayWhyAndZerosAfterTheEndAreRead)
{
    QTemporaryDir dir;
    const QByteArray text = QByteArray("\"Ann Lee\"\r5\rShe reads with care and joy.\r").repeated(80);
    qortest::writeFile(dir.filePath(QStringLiteral("Room/a.stu")), text);
    const QString locked = QStringLiteral("The archive \"in.zip\" cannot be read: \"Room/a.stu\" in it is locked with a password.");
    // An empty second string means the archive must unpack. 5,000 zeros ended by an x show that
    // zeros must not hide what follows them. The bsdtar command also tests that the length is a
    // multiple of 10,240, so the case stops if the padding is missing. 300,000 zeros are more than
    // the 65,557 bytes an end record with the longest comment takes, so looking back that far from
    // the file's end does not find it.
    const std::vector<std::pair<QString, QString>> cases {
        {"zip -q -P secret in.zip Room/a.stu", locked},
        {"7z a -tzip -psecret -mem=AES256 in.zip Room/a.stu >/dev/null", locked},
        {"7z a -tzip -psecret -mem=ZipCrypto in.zip Room/a.stu >/dev/null", locked},
        {"7z a -tzip -mm=Deflate64 in.zip Room/a.stu >/dev/null",
         "The archive \"in.zip\" cannot be read: \"Room/a.stu\" in it is packed by a method Quorlane does not read (Deflate64)."},
        {"zip -q in.zip Room/a.stu && printf 'PK' >> in.zip",
         "The archive \"in.zip\" cannot be read: something that is not part of it follows its end."},
        {"zip -q in.zip Room/a.stu && head -c 5000 /dev/zero >> in.zip && printf x >> in.zip",
         "The archive \"in.zip\" cannot be read: something that is not part of it follows its end."},
        {"bsdtar --format zip -cf - Room/a.stu | cat > in.zip && test $(($(stat -c %s in.zip) % 10240)) -eq 0", ""},
        {"zip -q in.zip Room/a.stu && head -c 300000 /dev/zero >> in.zip", ""},
    };
    for (const auto& [command, refusal] : cases) {
        SCOPED_TRACE(command.toStdString());
        Shell sh;
        ASSERT_EQ(sh.Execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}, dir.path()), 0) << sh.Result().toStdString();
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        EXPECT_EQ(UnzipArchive(FolderItem(dir.filePath(QStringLiteral("in.zip"))), FolderItem(dest)), refusal);
        if (refusal.isEmpty())
            EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Room/a.stu")), text);
        else
            EXPECT_TRUE(Entries(dest, QDir::System).isEmpty());
        ASSERT_EQ(RemoveTree(FolderItem(dest)), 0);
        ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("in.zip"))));
    }
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList{QStringLiteral("Room")});
}

// Every name a file can have here comes back byte for byte, through our own packing and through
// zip itself, whatever the locale the archive was made and read in: ":" and "\\" are plain name
// characters, and neither control characters, letters beyond ASCII (composed or not) nor bytes
// that are not UTF-8 are rewritten.
TEST(UnzipArchive, EveryNameComesBackByteForByte)
{
    // Each name is also the file's content, so a mix-up between two files would show. The bytes C3
    // A9 are é as one letter, while e with CC 81 builds it from a letter and a combining accent:
    // normalising names would change one of the two forms. FF cannot occur in UTF-8.
    const std::vector<std::string> names { "A: list.txt", "a:b", "Q:", "\\notes.txt", "C:\\notes.txt", "x\\..",
                                           "tab\tname.txt", "ctl\x01.txt", "del\x7f.txt", "\xc3\xa9t\xc3\xa9.txt",
                                           "\xc3\x9e", "e\xcc\x81 apart.txt", "x\xff.txt" };
    const LocaleRestored restored;
    for (const char* locale : {"C", "C.UTF-8"}) {
        // zip runs in the locale too, and marks names by it.
        qputenv("LC_ALL", locale);
        setlocale(LC_ALL, locale);
        for (const char* maker : {"ZipFolder", "ZipFolder flat", "zip -r"}) {
            SCOPED_TRACE(std::string(locale) + ", " + maker);
            QTemporaryDir dir;
            const QByteArray root = QFile::encodeName(dir.path());
            for (const std::string& name : names)
                qortest::WriteRaw(root + "/src/Room 1/" + QByteArray::fromStdString(name), QByteArray::fromStdString(name));
            const QString archive = dir.filePath(QStringLiteral("out.zip"));
            // std::string makes this compare the text; two char pointers would be compared by
            // address.
            const bool flat = maker == std::string("ZipFolder flat");
            if (maker == std::string("zip -r")) {
                Shell zip;
                ASSERT_EQ(zip.Execute(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), archive, QStringLiteral("Room 1")},
                                      dir.filePath(QStringLiteral("src"))),
                          0);
            } else {
                ASSERT_EQ(ZipFolder(FolderItem(dir.filePath(QStringLiteral("src/Room 1"))), FolderItem(archive), flat), QString());
            }
            const QString dest = dir.filePath(QStringLiteral("dest"));
            QDir().mkpath(dest);
            ASSERT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)), QString());
            const std::string inside = flat ? "" : "Room 1/";
            std::vector<std::string> expected;
            if (!flat)
                expected.push_back(inside);
            for (const std::string& name : names)
                expected.push_back(inside + name);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(qortest::RawTree(dest), expected);
            for (const std::string& name : names) {
                std::ifstream in(dest.toStdString() + "/" + inside + name, std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), name);
            }
            RemoveTree(FolderItem(dir.path()));
        }
    }
}

// An archive whose headers understate what it holds (1,000 bytes stated, 300 MB of data) is
// stopped as it is written, at the size stated: no file may grow past the limit and a block
// here, and nothing stays.
TEST(UnzipArchive, UnderstatedSizesAreStoppedAtTheLimit)
{
    QTemporaryDir dir;
    {
        // Zeros the file system need not store, which zip packs small.
        QFile scan(dir.filePath(QStringLiteral("scan.pdf")));
        ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
        ASSERT_TRUE(scan.resize(300LL * 1000 * 1000));
    }
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    Shell zip;
    zip.TimeoutMs = -1;
    ASSERT_EQ(zip.Execute(QStringLiteral("zip"), {QStringLiteral("-q"), archive, QStringLiteral("scan.pdf")}, dir.path()), 0);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("scan.pdf"))));
    QByteArray bytes = qortest::readAll(archive);
    const qsizetype local = bytes.indexOf("PK\3\4");
    const qsizetype central = bytes.lastIndexOf("PK\1\2");
    ASSERT_TRUE(local >= 0 && central > local);
    // Offset 22 of the local header and 24 of the directory entry are the unpacked size. Both now
    // say 1,000, so the headers agree, and the packed size is still true; it takes unpacking to
    // find the difference.
    qToLittleEndian<quint32>(1000, bytes.data() + local + 22);
    qToLittleEndian<quint32>(1000, bytes.data() + central + 24);
    qortest::writeFile(archive, bytes);
    ASSERT_EQ(CheckArchive(FolderItem(archive)), QString());
    const QString dest = dir.filePath(QStringLiteral("dest"));
    QDir().mkpath(dest);

    // Runs in the child process EXPECT_EXIT starts, so the file limit and the ignored signal do
    // not touch other tests. With SIGXFSZ ignored, a write past the limit fails with an error
    // instead of killing the child.
    const auto unpackWithinTheLimit = [&] {
        const rlimit most { ArchiveMaxBytes + 64 * 1024, ArchiveMaxBytes + 64 * 1024 };
        ::setrlimit(RLIMIT_FSIZE, &most);
        ::signal(SIGXFSZ, SIG_IGN);
        const QString result = UnzipArchive(FolderItem(archive), FolderItem(dest));
        std::fprintf(stderr, "%s\n", qPrintable(result));
        // The child reports by exit code, so the comparison is made here and the text goes to
        // standard error for whoever reads a failure. _Exit skips destructors and exit handlers,
        // so the child does not remove the temporary folder the parent still has to look at.
        std::_Exit(result == QStringLiteral("The archive \"in.zip\" cannot be read: \"scan.pdf\" in it is damaged.") ? 0 : 1);
    };
    EXPECT_EXIT(unpackWithinTheLimit(), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(Entries(dest, QDir::System).isEmpty());
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({QStringLiteral("dest"), QStringLiteral("in.zip")}));
}

namespace {

// Counted while set.
int* foldersMade = nullptr;

// The read system calls this process made so far.
qint64 ReadCalls()
{
    // Seven characters, syscr: and a space, are skipped to reach the number. Reading this file
    // costs read calls too, but at both ends of a measure alike, so differences can be compared.
    // Without such a line the answer is -1.
    for (const QByteArray& line : qortest::readAll(QStringLiteral("/proc/self/io")).split('\n'))
        if (line.startsWith("syscr: "))
            return line.mid(7).toLongLong();
    return -1;
}

} // namespace

// The label gives the function the C library's own symbol, so the program's calls to mkdirat
// arrive here. It stands on a separate declaration because GCC does not take it on a definition.
extern "C" int CountedMkdirat(int folder, const char* name, mode_t mode) __asm__("mkdirat");
int CountedMkdirat(int folder, const char* name, mode_t mode)
{
    static const auto next = qortest::NextDefinition<int (*)(int, const char*, mode_t)>("mkdirat");
    // Counts the call before its outcome is known, so a second attempt at a folder that already
    // exists is counted too.
    if (foldersMade)
        ++*foldersMade;
    return next(folder, name, mode);
}

// Unpacking does no more work for each entry than writing it: the directory is read in one
// piece, however many entries it lists, and each folder is made once, however many entries
// lie in it and in whatever order they come.
TEST(UnzipArchive, ReadsTheDirectoryAtOnceAndMakesEachFolderOnce)
{
    const std::vector<QByteArray> folders { "Room12/", "Room12/Term1/", "Room12/Term2/", "Room12/Term2/Notes/" };
    std::vector<qint64> reads;
    for (const int files : { 8, 400 }) {
        SCOPED_TRACE(files);
        QTemporaryDir dir;
        ZipBuilder zip;
        zip.folder(folders[0]);
        // i % 3 spreads the files in turn over Term1, Term2 and Notes, so neighbours in the
        // archive lie in different folders. File 5 goes to folders[1 + 2], Notes, where it is read
        // back below. Of the folders, Room12 alone has an entry.
        for (int i = 0; i < files; ++i)
            zip.file(folders[1 + i % 3] + QByteArray::number(i) + ".txt", "note " + QByteArray::number(i));
        const QString archive = dir.filePath(QStringLiteral("in.zip"));
        zip.save(archive);
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        int made = 0;
        // Set for this call and cleared before the first assertion that may leave the test, since
        // made is a local of this round and the pointer must not outlive it.
        foldersMade = &made;
        const qint64 before = ReadCalls();
        const QString result = UnzipArchiveInto(FolderItem(archive), FolderItem(dest));
        reads.push_back(ReadCalls() - before);
        foldersMade = nullptr;
        ASSERT_EQ(result, QString());
        // Exactly the four folders listed above: none made twice, and no working folder besides.
        EXPECT_EQ(made, 4);
        EXPECT_EQ(qortest::readAll(dest + QStringLiteral("/Room12/Term2/Notes/5.txt")), "note 5");
        EXPECT_EQ(ListTree(FolderItem(dest), false).files.size(), files);
    }
    // The first unpacking also reads what a process reads once.
    EXPECT_LE(reads[1], reads[0]);
}

// Folders hundreds of levels deep, past the longest path the system takes in one piece, unpack;
// refused, they leave no working folder behind.
TEST(UnzipArchive, DeepFoldersUnpackAndGoWhole)
{
    // Each level adds 10 bytes, such as level-007 and its slash: 4,500 for 450 levels, 4,512 with
    // Room12/ and a.txt, past the 4,096 bytes Linux takes in one path.
    QByteArray deep = "Room12/";
    for (int i = 0; i < 450; ++i)
        deep += "level-" + QByteArray::number(i).rightJustified(3, '0') + '/';
    deep += "a.txt";
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "whole");
        QTemporaryDir dir;
        ZipBuilder zip;
        zip.file(deep, "deep");
        // Comes after the deep file, so when it proves damaged the deep folders may already exist
        // in the working folder and must be cleared.
        zip.file("Room12/b.txt", "contents that may be damaged");
        const QString archive = dir.filePath(QStringLiteral("in.zip"));
        zip.save(archive);
        if (damaged) {
            QByteArray bytes = qortest::readAll(archive);
            bytes[bytes.indexOf("contents")] = 'X';
            qortest::writeFile(archive, bytes);
        }
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        const QString result = UnzipArchive(FolderItem(archive), FolderItem(dest));
        EXPECT_EQ(result.isEmpty(), !damaged) << result.toStdString();
        // The deep file arrives with the rest or not at all, even though it is not the damaged
        // one.
        EXPECT_EQ(ListTree(FolderItem(dest), false).files.contains(deep), !damaged);
        EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({QStringLiteral("dest"), QStringLiteral("in.zip")}));
        EXPECT_EQ(RemoveTree(FolderItem(dir.path())), 0);
    }
}

// What an archive says of modes cannot lock us out: folders open to us, files readable and
// writable. Otherwise a file keeps its permissions (private stays private) and its time.
TEST(UnzipArchive, ModesAreOursAndTimesKept)
{
    QTemporaryDir dir;
    ZipBuilder zip;
    zip.folder("Room12/Locked/", 0);
    zip.file("Room12/Locked/a.txt", "a", 0100000);
    zip.file("Room12/run", "#!/bin/sh\n", 0100700);
    zip.file("Room12/private.stu", "p", 0100600);
    zip.file("Room12/readonly.txt", "r", 0100444);
    const QString archive = dir.filePath(QStringLiteral("in.zip"));
    zip.save(archive);
    // The system gives the old mask only in exchange for a new one, so 022 is set for a moment and
    // the old one put back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // The setting outlasts the test, so it goes back however the test ends, a failed ASSERT
    // included.
    const auto restore = qScopeGuard([] { SetDataReaders(DataReaders::Teacher); });
    // The teacher's alone unless the school lets everyone read them, as before.
    const struct {
        DataReaders readers;
        // plain is for a.txt, whose stated permissions are 0: it becomes 0600 or 0644. readOnly
        // gains its owner's write bit: 0444 becomes 0644 for everyone and 0600 for the teacher.
        // run stays 0700 in both rows, as the archive gave nobody else a right.
        mode_t folder, plain, run, readOnly;
    } cases[] = {{DataReaders::Teacher, 0700, 0600, 0700, 0600}, {DataReaders::Everyone, 0755, 0644, 0700, 0644}};
    for (const auto& c : cases) {
        SetDataReaders(c.readers);
        // A folder for each setting, named by its number, so the second unpack does not meet the
        // Room12 of the first.
        const QString dest = dir.filePath(QStringLiteral("dest%1").arg(int(c.readers)));
        QDir().mkpath(dest);
        ASSERT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest)), QString());
        for (const auto& [path, mode] : std::vector<std::pair<const char*, mode_t>> {
                 {"Room12/Locked", c.folder}, {"Room12/Locked/a.txt", c.plain}, {"Room12/run", c.run},
                 {"Room12/private.stu", 0600}, {"Room12/readonly.txt", c.readOnly}}) {
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(dest + QLatin1Char('/') + QLatin1String(path)).constData(), &st), 0) << path;
            // 07777 drops the type bits and leaves the permissions. The process's mask may take
            // rights away: with a mask of 077, 0755 is expected as 0700.
            EXPECT_EQ(st.st_mode & 07777, mode & ~mask) << path;
        }
    }
    const QString dest = dir.filePath(QStringLiteral("dest0"));
    // The archive's entries are dated 1 January 1980.
    EXPECT_EQ(QFileInfo(dest + QStringLiteral("/Room12/run")).lastModified().date().year(), 1980);
}
