/*
 * Checks code page conversion, line reading, all-or-nothing file writing and the clearing of
 * leftover temporary files, by comparing results with exact bytes and folder listings. The
 * encoding cases convert literals in both directions, and the reading cases run a TextInputStream
 * over bytes in memory or over a file. The writing cases go through Create or Append, then the
 * writes, then Close, the step that puts the new contents in place. Cases that write to disk each
 * work in a QTemporaryDir of their own, so they share no files. A few change state of the whole
 * process for a while, such as the locale, the message handler or the file size limit.
 */
#include "qt_print.h"
#include "platform/exceptions.h"
#include "platform/textstream.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <clocale>
#include <csignal>
#include "support/support.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;
using qortest::Entries;

namespace {

// Ascending order makes the index of a character in the decoded text equal to the byte it came
// from.
QByteArray allBytes()
{
    QByteArray bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

} // namespace

// ---- code pages

TEST(Encoding, EveryByteRoundTrips)
{
    // UTF8 is left out since a lone byte from 0x80 up is not valid UTF-8 and could not round-trip.
    for (const Encoding enc : { Encoding::WindowsANSI, Encoding::MacRoman }) {
        const QString text = Decode(allBytes(), enc);
        // One UTF-16 unit per byte, so no byte may vanish or turn into a surrogate pair.
        ASSERT_EQ(text.size(), 256);
        EXPECT_EQ(Encode(text, enc), allBytes());
        // No two bytes become the same character.
        QSet<QChar> seen(text.begin(), text.end());
        EXPECT_EQ(seen.size(), 256);
    }
}

// Pairs one byte with one UTF-16 unit, which limits the cases to characters that need no surrogate
// pair.
struct ByteCase {
    Encoding enc;
    unsigned char byte;
    char16_t code;
};

// GoogleTest finds this overload through the type's namespace and prints it in place of the raw
// bytes of the struct. The cast makes 0x41 show as 65 and not as the letter A.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << "byte " << int(c.byte); }

class ByteMapping : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ByteMapping, MapsBothWays)
{
    const ByteCase c = GetParam();
    const QByteArray byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(Decode(byte, c.enc), QString(QChar(c.code)));
    EXPECT_EQ(Encode(QString(QChar(c.code)), c.enc), byte);
}

// The same character sits at different bytes in the two tables: U+00E9 is 0xE9 in Windows ANSI but
// 0x8E in Mac Roman, and the bullet is 0x95 against 0xA5. Mixing up the tables therefore fails
// these cases.
INSTANTIATE_TEST_SUITE_P(
    CodePages, ByteMapping,
    ::testing::Values(
        // Windows ANSI: the curly quotes, bullets, euro, and the five undefined bytes as themselves.
        ByteCase { Encoding::WindowsANSI, 0x41, u'A' }, ByteCase { Encoding::WindowsANSI, 0x80, u'\u20AC' },
        ByteCase { Encoding::WindowsANSI, 0x93, u'\u201C' }, ByteCase { Encoding::WindowsANSI, 0x94, u'\u201D' },
        ByteCase { Encoding::WindowsANSI, 0x95, u'\u2022' }, ByteCase { Encoding::WindowsANSI, 0xB7, u'\u00B7' },
        ByteCase { Encoding::WindowsANSI, 0xE9, u'\u00E9' }, ByteCase { Encoding::WindowsANSI, 0x81, u'\u0081' },
        ByteCase { Encoding::WindowsANSI, 0x8D, u'\u008D' }, ByteCase { Encoding::WindowsANSI, 0x8F, u'\u008F' },
        ByteCase { Encoding::WindowsANSI, 0x90, u'\u0090' }, ByteCase { Encoding::WindowsANSI, 0x9D, u'\u009D' },
        // Mac Roman.
        ByteCase { Encoding::MacRoman, 0x41, u'A' }, ByteCase { Encoding::MacRoman, 0x8E, u'\u00E9' },
        ByteCase { Encoding::MacRoman, 0xD2, u'\u201C' }, ByteCase { Encoding::MacRoman, 0xD3, u'\u201D' },
        ByteCase { Encoding::MacRoman, 0xA5, u'\u2022' }, ByteCase { Encoding::MacRoman, 0xE1, u'\u00B7' },
        ByteCase { Encoding::MacRoman, 0xD0, u'\u2013' }));

TEST(Encoding, CharacterMissingFromCodePage)
{
    // The nearest form where there is one, else a question mark.
    EXPECT_EQ(Encode(QStringLiteral("x\u4E2Dy"), Encoding::WindowsANSI), QByteArray("x?y"));
    // U+1F600 takes two UTF-16 units, yet it must give one question mark, so the pair has to be
    // treated as a single character.
    EXPECT_EQ(Encode(QStringLiteral("\U0001F600"), Encoding::WindowsANSI), QByteArray("?"));
    EXPECT_EQ(Encode(QStringLiteral("\u0101"), Encoding::WindowsANSI), QByteArray("a"));
    // Curly quotes move between the code pages as characters, not as byte numbers.
    EXPECT_EQ(Encode(Decode("\x93" "a" "\x94", Encoding::WindowsANSI), Encoding::MacRoman), QByteArray("\xD2" "a" "\xD3"));
}

TEST(Encoding, NearestFormsAreTheSameWhateverTheLocale)
{
    // A desktop without a UTF-8 locale writes the same bytes as one with it.
    const std::string before = setlocale(LC_ALL, nullptr);
    for (const char* name : { "C", "POSIX", "C.UTF-8" }) {
        // For a locale the system lacks, setlocale returns null and changes nothing, so without
        // this check the next lines would run in the locale set before and prove nothing.
        ASSERT_TRUE(setlocale(LC_ALL, name)) << name;
        EXPECT_EQ(Encode(QStringLiteral("\u0101 \u0117 \u0151"), Encoding::WindowsANSI), QByteArray("a e o")) << name;
        EXPECT_EQ(Encode(QStringLiteral("\u0101"), Encoding::MacRoman), QByteArray("a")) << name;
    }
    // The name was copied into a std::string because the storage behind setlocale's result may be
    // overwritten by the calls in the loop.
    setlocale(LC_ALL, before.c_str());
}

TEST(Encoding, UTF8)
{
    // Covers characters of two, three and four bytes in UTF-8: U+00E9 takes two, the euro sign
    // three and U+1F600 four.
    const QString text = QStringLiteral("é € \u4E2D \U0001F600 \u201Cq\u201D");
    EXPECT_EQ(Encode(text, Encoding::UTF8), text.toUtf8());
    EXPECT_EQ(Decode(text.toUtf8(), Encoding::UTF8), text);
}

TEST(Encoding, NamedCodePage)
{
    // In Windows ANSI these two bytes would be accented Latin letters, so the Cyrillic result
    // shows that the named table was really used.
    EXPECT_EQ(DecodeCodePage("\xC0\xE1", QStringLiteral("CP1251")), QStringLiteral("\u0410\u0431"));
    // The name is matched without regard to case.
    EXPECT_EQ(DecodeCodePage("\xC0\xE1", QStringLiteral("cp1251")), QStringLiteral("\u0410\u0431"));
    // An unknown name falls back to Windows ANSI, where 0x93 and 0x94 are the curly quotes.
    EXPECT_EQ(DecodeCodePage("\x93x\x94", QStringLiteral("no-such-code-page")), QStringLiteral("\u201Cx\u201D"));
    // A multi-byte code page is no single-byte table: bytes stay themselves rather than vanish.
    EXPECT_EQ(DecodeCodePage("ab", QStringLiteral("UTF-16")).size(), 2);
}

TEST(Encoding, TwoByteCodePage)
{
    // Five bytes give three characters: 0x82 0xA0, then a, then 0x82 0xA2. The literal is split
    // before the a because a hex escape takes in every hex digit that follows, and a is one.
    EXPECT_EQ(DecodeCodePage("\x82\xA0" "a\x82\xA2", QStringLiteral("CP932")), QStringLiteral("\u3042a\u3044"));
    EXPECT_TRUE(CodePageLeadByte(QStringLiteral("CP932"), 0x82));
    EXPECT_FALSE(CodePageLeadByte(QStringLiteral("CP932"), 'a'));
    // The answer depends on the page as well as the byte: 0x82 opens a pair in CP932 but is a
    // whole character in CP1252.
    EXPECT_FALSE(CodePageLeadByte(QStringLiteral("CP1252"), 0x82));
    // A lead byte with nothing after it stays itself.
    EXPECT_EQ(DecodeCodePage("a\x82", QStringLiteral("CP932")).size(), 2);
}

// ---- reading lines

struct LineCase {
    // Also serves as the test's name suffix, so it must be unique and hold only letters, digits
    // and underscores.
    const char* label;
    QByteArray bytes;
    // The expected lines without their line ends; an end that closes the last line adds no empty
    // line after it.
    QStringList lines;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

class ReadLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLines, SplitsAtEveryLineEnd)
{
    TextInputStream in(GetParam().bytes, Encoding::WindowsANSI);
    QStringList lines;
    // EndOfFile must turn true right after a final line end. For "one\ntwo\nthree\n" the loop runs
    // three times; a later signal would add an empty fourth line.
    while (!in.EndOfFile())
        lines << in.ReadLine();
    EXPECT_EQ(lines, GetParam().lines);
    // Reading past the end gives an empty string and does not throw.
    EXPECT_EQ(in.ReadLine(), QString());
}

// A CR directly followed by LF is one end; any other CR or LF is an end of its own. In EmptyLines,
// \r\r is two ends with an empty line between them, and the four bytes \r\n\r\n are also just two
// ends, which gives seven lines in all.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ReadLines,
    ::testing::Values(
        LineCase { "CR", "one\rtwo\rthree", { "one", "two", "three" } },
        LineCase { "LF", "one\ntwo\nthree\n", { "one", "two", "three" } },
        LineCase { "CRLF", "one\r\ntwo\r\nthree\r\n", { "one", "two", "three" } },
        LineCase { "Mixed", "one\r\ntwo\rthree\nfour", { "one", "two", "three", "four" } },
        LineCase { "EmptyLines", "a\r\rb\n\nc\r\n\r\nd", { "a", "", "b", "", "c", "", "d" } },
        LineCase { "LFCR_is_two_ends", "a\n\rb", { "a", "", "b" } },
        LineCase { "LFsBeforeAndAfterCR", "a\nb\nc\rd\ne\n\nf", { "a", "b", "c", "d", "e", "", "f" } },
        LineCase { "Empty", "", {} },
        LineCase { "AnsiText", "\x93quoted\x94\r\xE9t\xE9", { "\u201Cquoted\u201D", "\u00E9t\u00E9" } }),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

TEST(TextInputStream, ReadLineCRKeepsLineFeeds)
{
    TextInputStream in("a\r\nb\nc\rd", Encoding::WindowsANSI);
    EXPECT_EQ(in.ReadLineCR(), QStringLiteral("a"));
    // ReadLineCR stops after the CR alone, so the LF of the first CRLF pair opens this line, and
    // the LF after b is plain text.
    EXPECT_EQ(in.ReadLineCR(), QStringLiteral("\nb\nc"));
    EXPECT_EQ(in.ReadLineCR(), QStringLiteral("d"));
    EXPECT_TRUE(in.EndOfFile());
}

TEST(TextInputStream, ReadLineAndReadLineCRTakeTurns)
{
    // Both methods move one shared position but stop at different ends. The input is laid out so
    // that at each call the nearest end is one the called method honours. Anything a stream
    // remembers about the next CR or LF has to stay right after the other method has moved past
    // it.
    TextInputStream in("a\nb\rc\nd\re\rf\ng", Encoding::WindowsANSI);
    EXPECT_EQ(in.ReadLine(), QStringLiteral("a"));
    EXPECT_EQ(in.ReadLineCR(), QStringLiteral("b"));
    EXPECT_EQ(in.ReadLine(), QStringLiteral("c"));
    EXPECT_EQ(in.ReadLineCR(), QStringLiteral("d"));
    EXPECT_EQ(in.ReadLineCR(), QStringLiteral("e"));
    EXPECT_EQ(in.ReadLine(), QStringLiteral("f"));
    EXPECT_EQ(in.ReadLine(), QStringLiteral("g"));
    EXPECT_TRUE(in.EndOfFile());
}

TEST(TextInputStream, ReadAllFromWhereReadingStands)
{
    TextInputStream in("first\rsecond\r\x95 third", Encoding::WindowsANSI);
    EXPECT_EQ(in.ReadLine(), QStringLiteral("first"));
    // The rest comes back undivided, with its CR kept, and still goes through the code page: 0x95
    // turns into a bullet.
    EXPECT_EQ(in.ReadAll(), QStringLiteral("second\r\u2022 third"));
    EXPECT_TRUE(in.EndOfFile());
}

TEST(TextInputStream, UTF8FileWithMark)
{
    // The first three bytes are the UTF-8 byte order mark, which must not show up as a character
    // at the start of the first line. The second line has no line end and is still returned.
    TextInputStream in("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n\xE2\x80\x9C", Encoding::UTF8);
    EXPECT_EQ(in.ReadLine(), QStringLiteral("\u00E9t\u00E9"));
    EXPECT_EQ(in.ReadLine(), QStringLiteral("\u201C"));
}

TEST(TextInputStream, MissingFileOrFolderIsNilObject)
{
    QTemporaryDir dir;
    // A missing file, a folder and a FolderItem without a path raise the same exception, so a
    // caller needs one handler for all three.
    EXPECT_THROW(TextInputStream::Open(FolderItem(dir.filePath(QStringLiteral("missing.txt")))), NilObjectException);
    EXPECT_THROW(TextInputStream::Open(FolderItem(dir.path())), NilObjectException);
    EXPECT_THROW(TextInputStream::Open(FolderItem()), NilObjectException);
    EXPECT_THROW(ReadFileBytes(FolderItem(dir.filePath(QStringLiteral("missing.txt")))), NilObjectException);
}

TEST(TextInputStream, OpensAFile)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("Qor.ini")), "[Section]\r\x8Eleve\r");
    auto in = TextInputStream::Open(FolderItem(dir.filePath(QStringLiteral("Qor.ini"))), Encoding::MacRoman);
    EXPECT_EQ(in->ReadLine(), QStringLiteral("[Section]"));
    EXPECT_EQ(in->ReadLine(), QStringLiteral("\u00E9leve"));
    EXPECT_TRUE(in->EndOfFile());
    // Length counts the bytes of the whole file and does not shrink as lines are read: 9 for the
    // section name, 1 for its CR, 5 for the word and 1 for the last CR make 16.
    EXPECT_EQ(in->Length(), 16);
}

// ---- writing

TEST(TextOutputStream, WritesEncodedTextWithTheChosenLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // Each row gives the whole file that the same sequence of writes must produce in one encoding
    // with one line end.
    struct Case {
        Encoding enc;
        QString lineEnd;
        QByteArray expected;
    } cases[] = {
        { Encoding::WindowsANSI, QStringLiteral("\r"), "\x93Hi\x94\r\xE9\r\r" },
        { Encoding::WindowsANSI, QStringLiteral("\r\n"), "\x93Hi\x94\r\n\xE9\r\n\r\n" },
        { Encoding::MacRoman, QStringLiteral("\n"), "\xD2Hi\xD3\n\x8E\n\n" },
        { Encoding::UTF8, QStringLiteral("\r"), "\xE2\x80\x9CHi\xE2\x80\x9D\r\xC3\xA9\r\r" },
    };
    for (const Case& c : cases) {
        // Each round replaces the file of the round before. The third row is 8 bytes and follows
        // one of 11, so bytes kept from the longer file would show.
        auto out = TextOutputStream::Create(FolderItem(path), c.enc, c.lineEnd);
        // Write adds no line end, so the closing quote in the next call lands on the same line.
        out->Write(QStringLiteral("\u201CHi"));
        out->WriteLine(QStringLiteral("\u201D"));
        out->WriteLine(QStringLiteral("\u00E9"));
        // Without text this writes just a line end, the last one in each expected value.
        out->WriteLine();
        out->Close();
        EXPECT_EQ(qortest::readAll(path), c.expected);
    }
    // Nothing but the file is left in the folder.
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList { QStringLiteral("out.txt") });
}

TEST(TextOutputStream, WrittenBytesReadBackAsTheSameText)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath(QStringLiteral("all.txt")));
    QString all = Decode(allBytes(), Encoding::WindowsANSI);
    // CR and LF would be read back as line ends and split the text. The other 254 characters stay,
    // including the zero character, so no step may treat that as the end of the text.
    all.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    auto out = TextOutputStream::Create(file);
    out->WriteLine(all);
    out->Close();
    auto in = TextInputStream::Open(file);
    EXPECT_EQ(in->ReadLine(), all);
    EXPECT_TRUE(in->EndOfFile());
}

TEST(TextOutputStream, AppendAddsToTheEndOrMakesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    // 0xFF can't occur in valid UTF-8, so a pass through that encoding would alter the old part of
    // the file.
    qortest::writeFile(path, "\xFF old\r");
    auto out = TextOutputStream::Append(FolderItem(path));
    out->WriteLine(QStringLiteral("new"));
    out->Close();
    EXPECT_EQ(qortest::readAll(path), QByteArray("\xFF old\rnew\r"));

    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    // A missing file is no error for Append; it starts from empty contents and uses the encoding
    // and line end given here.
    auto made = TextOutputStream::Append(FolderItem(fresh), Encoding::UTF8, QStringLiteral("\n"));
    made->WriteLine(QStringLiteral("first"));
    made->Close();
    EXPECT_EQ(qortest::readAll(fresh), QByteArray("first\n"));
}

TEST(TextOutputStream, NoFolderToWriteIntoIsNilObject)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("plain")), "x");
    // The exception comes out of Create or Append itself, not out of Close, so a caller learns of
    // a bad place before it has written any text. The cases are a parent that is a plain file, a
    // parent that does not exist, a target that is a folder, and no path at all.
    EXPECT_THROW(TextOutputStream::Create(FolderItem(dir.filePath(QStringLiteral("plain/child.txt")))), NilObjectException);
    EXPECT_THROW(TextOutputStream::Create(FolderItem(dir.filePath(QStringLiteral("missing/child.txt")))), NilObjectException);
    EXPECT_THROW(TextOutputStream::Create(FolderItem(dir.path())), NilObjectException);
    EXPECT_THROW(TextOutputStream::Append(FolderItem()), NilObjectException);
}

TEST(TextOutputStream, NothingReachesTheFileBeforeClose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Grades.rec"));
    qortest::writeFile(path, "old");
    auto out = TextOutputStream::Create(FolderItem(path));
    out->WriteLine(QStringLiteral("new"));
    // A reader sees the complete old file for as long as the stream is open.
    EXPECT_EQ(qortest::readAll(path), QByteArray("old"));
    out->Close();
    EXPECT_EQ(qortest::readAll(path), QByteArray("new\r"));
    // A closed stream refuses further text with an exception, so a late write is not silently
    // lost.
    EXPECT_THROW(out->Write(QStringLiteral("late")), IOException);
}

TEST(TextOutputStream, DiscardAndUnwindingKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CList.txt"));
    qortest::writeFile(path, "old");
    {
        auto out = TextOutputStream::Create(FolderItem(path));
        out->WriteLine(QStringLiteral("half"));
        // Gives up the collected text on purpose; leaving the block afterwards must not bring it
        // to the file.
        out->Discard();
    }
    EXPECT_EQ(qortest::readAll(path), QByteArray("old"));

    try {
        auto out = TextOutputStream::Create(FolderItem(path));
        out->WriteLine(QStringLiteral("half"));
        // Unwinding destroys the stream without Close having run, so the half-written text has to
        // be dropped.
        throw OutOfBoundsException(QStringLiteral("failed half way"));
    } catch (const OutOfBoundsException&) {
    }
    EXPECT_EQ(qortest::readAll(path), QByteArray("old"));

    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList { QStringLiteral("CList.txt") });
}

// Only Close writes: a stream dropped unclosed keeps the old file and is reported.
TEST(TextOutputStream, UnclosedStreamWritesNothingAndIsAnError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CList.txt"));
    qortest::writeFile(path, "old");
    // Static because the handler below is installed as a plain function pointer, so its lambda can
    // capture nothing. A static also outlives one run of the test, hence the clear that follows.
    static QStringList critical;
    critical.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtCriticalMsg)
            critical << m;
    });
    {
        // The inner block makes the destructor run while the handler is still installed; otherwise
        // its message would not be collected.
        auto out = TextOutputStream::Create(FolderItem(path));
        out->WriteLine(QStringLiteral("whole"));
    }
    // The old handler goes back before the checks, as a failing ASSERT would return early and
    // leave the test's handler in place.
    qInstallMessageHandler(previous);
    EXPECT_EQ(qortest::readAll(path), QByteArray("old"));
    ASSERT_EQ(critical.size(), 1);
    // The message must name the file, so that whoever reads the log can tell which save was lost.
    EXPECT_TRUE(critical[0].contains(path));
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList { QStringLiteral("CList.txt") });
}

// A failed write (here: past the file size limit, which binds root too) keeps the old file.
TEST(TextOutputStream, FailedWriteThrowsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.sov"));
    qortest::writeFile(path, "the old report");

    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error instead, and that error can become an
    // IOException.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, because a process without privileges could not raise a
    // lowered hard limit again. The 100000 bytes written below are far beyond 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    bool threw = false;
    // The failure may surface in Write or in Close, so both stand in one try block, which also
    // lets the message be checked for the path.
    try {
        auto out = TextOutputStream::Create(FolderItem(path));
        out->Write(QString(100000, QLatin1Char('x')));
        out->Close();
    } catch (const IOException& e) {
        threw = true;
        EXPECT_TRUE(e.Message().contains(path));
    }
    EXPECT_THROW(WriteFileAtomic(FolderItem(path), QByteArray(100000, 'y')), IOException);

    // Limit and signal action hold for the whole process, so both are put back before the
    // remaining checks run.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(qortest::readAll(path), QByteArray("the old report"));
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList { QStringLiteral("Report.sov") });
}

// A save cut short leaves its temporary file; the next save of that file clears it away.
TEST(TextOutputStream, NextSaveRemovesTheTemporaryFileOfAnInterruptedOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Grades.rec"));
    // The middle of a temporary name is the name of the file being saved. Both planted files end
    // in the same suffix, so only that middle part tells the one to remove from the one to keep.
    qortest::writeFile(dir.filePath(QStringLiteral(".qorsave-Grades.rec-3kq81")), "half");
    qortest::writeFile(dir.filePath(QStringLiteral(".qorsave-CList.txt-3kq81")), "another file's");
    WriteFileAtomic(FolderItem(path), "whole");
    EXPECT_EQ(qortest::readAll(path), QByteArray("whole"));
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral(".qorsave-CList.txt-3kq81"), QStringLiteral("Grades.rec") }));
    // Also one left after the folder was last written to.
    qortest::writeFile(dir.filePath(QStringLiteral(".qorsave-Grades.rec-7zz02")), "half");
    // The second save must look through the folder again; having cleared it once in this process
    // is not enough.
    WriteFileAtomic(FolderItem(path), "again");
    EXPECT_EQ(qortest::readAll(path), QByteArray("again"));
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral(".qorsave-CList.txt-3kq81"), QStringLiteral("Grades.rec") }));
}

// Saves killed part way (kill -9) leave every file whole, old or new; the next saves clear
// what they left.
TEST(WriteFileAtomic, SavesKilledPartWayLeaveEveryFileOldOrNew)
{
    QTemporaryDir dir;
    constexpr int kFiles = 30;
    auto path = [&](int i) { return dir.filePath(QStringLiteral("%1.stu").arg(10000000 + i)); };
    // Round and file number make each content unique, so an old version can be told from a new
    // one. The 20000 filler bytes give a save enough length to be caught half done.
    auto version = [](int round, int i) { return QByteArray("round ") + QByteArray::number(round) + " file " + QByteArray::number(i) + QByteArray(20000, 'x'); };
    // Round 0 gives every file a complete version for round 1 to fall back on.
    for (int i = 0; i < kFiles; ++i)
        WriteFileAtomic(FolderItem(path(i)), version(0, i));
    for (int round = 1; round <= 6; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop by itself, so it does not run on into the checks;
            // SIGKILL is what ends it.
            for (;;)
                for (int i = 0; i < kFiles; ++i)
                    WriteFileAtomic(FolderItem(path(i)), version(round, i));
        }
        // Killed once the saves have come round to a file that moves on with each round.
        const int reached = (round * 7) % kFiles;
        // For rounds 1 to 6 the awaited file is 7, 14, 21, 28, 5 and 12, which moves the kill
        // around the set. The deadline bounds the wait, so a child that makes no headway cannot
        // hang the test.
        const QDeadlineTimer deadline(qortest::kPatienceMs);
        while (qortest::readAll(path(reached)) != version(round, reached) && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been reaped by now, so no save runs alongside these reads.
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray bytes = qortest::readAll(path(i));
            // A missing, cut or mixed file matches neither version. Only the first 20 bytes are
            // printed, enough to show the round and file number without the filler.
            EXPECT_TRUE(bytes == version(round, i) || bytes == version(round - 1, i)) << round << " " << i << " " << bytes.left(20).constData();
        }
        // The round ends with every file new.
        for (int i = 0; i < kFiles; ++i)
            WriteFileAtomic(FolderItem(path(i)), version(round, i));
        // The count also covers temporary files: what the killed child left goes when the parent
        // saves the same file names again.
        EXPECT_EQ(Entries(dir.path(), QDir::System).size(), kFiles) << round;
    }
}

TEST(Leftovers, RemovedAnywhereBelowAFolderEvenWhenUnreadable)
{
    QTemporaryDir dir;
    // The leftovers planted here begin with .qorsave-, .unzip-, .zip- or .newclass-, at several
    // depths. The one called unzip-notes.txt lacks the leading dot and so must survive.
    qortest::writeFile(dir.filePath(QStringLiteral("Classes/Room12/CList.txt")), "list");
    qortest::writeFile(dir.filePath(QStringLiteral("Classes/Room12/.qorsave-CList.txt-a1")), "half");
    qortest::writeFile(dir.filePath(QStringLiteral(".unzip-Xy12ab/Room12/Locked/a.txt")), "a");
    qortest::writeFile(dir.filePath(QStringLiteral("Comments/.zip-Q1w2e3/archive.zip")), "zip");
    qortest::writeFile(dir.filePath(QStringLiteral("Comments/unzip-notes.txt")), "a teacher's file");
    // Names in another character set, inside a leftover and beside one below such a folder.
    const QByteArray root = QFile::encodeName(dir.path());
    // These paths are built as bytes because 0xE9 standing alone is not valid UTF-8, and a QString
    // made from such a name may not lead back to the same file.
    qortest::WriteRaw(root + "/Classes/.newclass-1f2e/Notes\xe9.txt", "stray");
    qortest::WriteRaw(root + "/Classes/Cl\xe9sse/CList.txt", "list");
    qortest::WriteRaw(root + "/Classes/Cl\xe9sse/.qorsave-Notes\xe9.txt-c3", "half");
    // With mode 0, an owner other than root can neither list nor enter the folder, so its contents
    // can go only after its mode has been changed.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral(".unzip-Xy12ab/Room12/Locked"))).constData(), 0), 0);
    RemoveLeftovers(FolderItem(dir.path()));
    EXPECT_EQ(Entries(dir.path(), QDir::System), QStringList({ QStringLiteral("Classes"), QStringLiteral("Comments") }));
    EXPECT_EQ(Entries(dir.filePath(QStringLiteral("Classes/Room12")), QDir::System), QStringList { QStringLiteral("CList.txt") });
    EXPECT_EQ(Entries(dir.filePath(QStringLiteral("Comments")), QDir::System), QStringList { QStringLiteral("unzip-notes.txt") });
    // The tree is compared as raw bytes, which shows that the 0xE9 folder was searched and its
    // ordinary file kept.
    EXPECT_EQ(qortest::RawTree(dir.path()),
              (std::vector<std::string> { "Classes/", "Classes/Cl\xe9sse/", "Classes/Cl\xe9sse/CList.txt", "Classes/Room12/",
                                          "Classes/Room12/CList.txt", "Comments/", "Comments/unzip-notes.txt" }));
    // The folder still holds names that are not valid UTF-8, which the QString paths of
    // QTemporaryDir's own removal may fail to reach.
    RemoveTree(FolderItem(dir.path()));
}

TEST(Leftovers, MakeRemovableOpensEveryFolderToItsOwner)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("a/b/c.txt")), "c");
    // The inner folder is locked first; once a has mode 0, a user other than root can no longer
    // reach a/b. MakeRemovable has to work the other way round, from the outside in.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("a/b"))).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("a"))).constData(), 0), 0);
    MakeRemovable(dir.filePath(QStringLiteral("a")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QStringLiteral("a/b"))).constData(), &st), 0);
    // Only the owner's three bits are compared, so the result for group and others is left open.
    EXPECT_EQ(st.st_mode & S_IRWXU, S_IRWXU);
}

// The creator code goes on the temporary file, so the file in place always has it.
TEST(TextOutputStream, CloseAndWholeFileWritesGiveTheCreatorCode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Custom.txt"));
    // The probe finds out whether the file system takes user attributes at all, without touching
    // the files under test.
    qortest::writeFile(dir.filePath(QStringLiteral("probe")), "");
    if (setxattr(QFile::encodeName(dir.filePath(QStringLiteral("probe"))).constData(), "user.mac.creator", "Qor2", 4, 0) != 0)
        GTEST_SKIP() << "no extended attributes on this file system";
    auto out = TextOutputStream::Create(FolderItem(path));
    out->WriteLine(QStringLiteral("1-Use Custom Report Format?"));
    out->Close(QStringLiteral("Qor2"));
    EXPECT_EQ(FolderItem(path).MacCreator(), QStringLiteral("Qor2"));
    // The same code can be given to a whole-file write, which has no stream to close.
    WriteFileAtomic(FolderItem(dir.filePath(QStringLiteral("CList.txt"))), "list", QStringLiteral("Qor2"));
    EXPECT_EQ(FolderItem(dir.filePath(QStringLiteral("CList.txt"))).MacCreator(), QStringLiteral("Qor2"));
}

TEST(ReadFileBytes, FileLargerThanItsKindCanBeIsRefusedUnread)
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("CList.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sets the size without writing any contents, as only the size matters for the refusal.
    ASSERT_TRUE(big.resize(1001));
    big.close();
    EXPECT_THROW(ReadFileBytes(FolderItem(big.fileName()), 1000), IOException);
    // The limit is inclusive: 1001 bytes are refused at 1000 and read at 1001.
    EXPECT_EQ(ReadFileBytes(FolderItem(big.fileName()), 1001).size(), 1001);
}

// Files whose size says nothing (the kernel's) are read to their end; folders are refused.
TEST(ReadFileBytes, ReadsToTheEndWhateverTheSizeSays)
{
    // The kernel reports a size of 0 for this file, so a read sized by that number would return
    // nothing.
    const QByteArray status = ReadFileBytes(FolderItem(QStringLiteral("/proc/self/status")), 1000);
    EXPECT_TRUE(status.startsWith("Name:")) << status.left(40).constData();
    // Pid stands some lines below Name, so finding it shows that reading went on past the start.
    EXPECT_TRUE(status.contains("\nPid:"));
    QTemporaryDir dir;
    EXPECT_THROW(ReadFileBytes(FolderItem(dir.path())), NilObjectException);
    EXPECT_THROW(ReadFileBytes(FolderItem()), NilObjectException);
}

TEST(TextOutputStream, ReplacementKeepsTheCreatorCode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Topics.txt"));
    qortest::writeFile(path, "old");
    // Here the code is set on the old file and no code is passed to the save. The new contents
    // arrive as a different file, so the attribute has to be carried over or it would be lost.
    if (setxattr(QFile::encodeName(path).constData(), "user.mac.creator", "Qor2", 4, 0) != 0)
        GTEST_SKIP() << "no extended attributes on this file system";
    WriteFileAtomic(FolderItem(path), "new");
    EXPECT_EQ(qortest::readAll(path), QByteArray("new"));
    EXPECT_EQ(FolderItem(path).MacCreator(), QStringLiteral("Qor2"));
}

// Whole texts, ASCII only or not, map as their bytes do one by one, in code pages that keep
// ASCII as it is and in one that does not (EBCDIC).
TEST(Encoding, TextsMapAsTheirBytesDo)
{
    QByteArray every;
    for (int b = 1; b < 256; ++b)
        every.append(static_cast<char>(b));
    // Covers plain ASCII, every byte but zero, a high byte only at the very end, high bytes at
    // both ends, and no bytes at all. A shortcut that judged a text by its beginning would go
    // wrong on the third.
    const QByteArray texts[] = {"Plain report text, 42 words.", every, QByteArray("ends high \x93", 11),
                                QByteArray("\xE9t\xE9", 3), QByteArray()};
    for (const QByteArray& bytes : texts) {
        for (const Encoding enc : {Encoding::WindowsANSI, Encoding::MacRoman}) {
            // The reference is put together one byte at a time, so whatever is done for a text as
            // a whole has to agree with the table.
            QString byByte;
            for (const char b : bytes)
                byByte += Decode(QByteArray(1, b), enc);
            EXPECT_EQ(Decode(bytes, enc), byByte) << bytes.toHex().constData();
            EXPECT_EQ(Encode(byByte, enc), bytes) << bytes.toHex().constData();
        }
        QString ebcdic;
        for (const char b : bytes)
            ebcdic += DecodeCodePage(QByteArray(1, b), QStringLiteral("IBM037"));
        EXPECT_EQ(DecodeCodePage(bytes, QStringLiteral("IBM037")), ebcdic) << bytes.toHex().constData();
    }
    EXPECT_EQ(DecodeCodePage("\xC1\xC2", QStringLiteral("IBM037")), QStringLiteral("AB"));
    // 0x41 and 0x42 are A and B in ASCII but a no-break space and an accented a here, so handing
    // ASCII-looking bytes through unchanged would fail.
    EXPECT_EQ(DecodeCodePage("AB", QStringLiteral("IBM037")), QStringLiteral("\u00A0\u00E2"));
}
