/*
 * Exercises platform::FolderItem and the whole-tree functions beside it, then volumes and special
 * folders, on real files in temporary folders. The readdir, unlinkat, openat and read defined here
 * take the place of the system's for the whole program and pass each call on to the real one. The
 * readdir pair counts entries; the others first call a hook, which a test fills through Fault to
 * fail a call or to change the disk at that very moment. With an empty hook the call goes straight
 * through, so tests that set none meet the plain system.
 */
#include "qt_print.h"
#include "platform/folderitem.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QFile>
#include <QTemporaryDir>
#include "support/support.h"
#include "walk_faults.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <tuple>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;

namespace {

// Keeps the order of the items, so that comparing the result checks their sorting too.
QStringList names(const QList<FolderItem>& items)
{
    QStringList out;
    for (const FolderItem& item : items)
        out << item.Name();
    return out;
}

// Finds out by trying: it writes a one-byte attribute on the file itself, which must exist, and
// leaves it there. False mostly means that the file system keeps no user attributes.
bool xattrsWork(const QString& path)
{
    return setxattr(QFile::encodeName(path).constData(), "user.test", "1", 1, 0) == 0;
}

} // namespace

// ---- names

TEST(IsSafeFileName, RefusesNamesThatAreNoSingleEntry)
{
    // Dots are refused only where they make up the whole name: ".hidden" and "a..b" pass, "." and
    // ".." do not. A slash is refused wherever it stands, blanks alone are no name, and control
    // characters are out, among them DEL and U+0085, which lie above the usual range below U+0020.
    const struct {
        QString name;
        bool safe;
    } cases[] = {
        { QStringLiteral("Grade 5"), true },
        { QStringLiteral("Mrs. O'Neil \"A\""), true },
        { QStringLiteral(".hidden"), true },
        { QStringLiteral("a..b"), true },
        { QStringLiteral("\u00C9l\u00E8ves"), true },
        { QString(), false },
        { QStringLiteral(" "), false },
        { QStringLiteral(" \t "), false },
        { QStringLiteral("."), false },
        { QStringLiteral(".."), false },
        { QStringLiteral("a/b"), false },
        { QStringLiteral("/"), false },
        { QStringLiteral("../x"), false },
        { QStringLiteral("tab\there"), false },
        { QStringLiteral("line\rend"), false },
        { QStringLiteral("new\nline"), false },
        { QString(QChar(0)), false },
        { QStringLiteral("del\x7F"), false },
        { QStringLiteral("c1\u0085"), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeFileName(c.name), c.safe) << qPrintable(c.name);
}

// ---- lookup

TEST(FolderItem, ChildIgnoresLetterCase)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("Qor.ini")), "ini");
    QDir().mkdir(dir.filePath(QStringLiteral("CList")));
    const FolderItem folder(dir.path());

    // The item takes the spelling found on disk, not the one asked for. On a file system that
    // tells case apart, a path in the caller's spelling would open nothing.
    const FolderItem ini = folder.Child(QStringLiteral("qor.ini"));
    EXPECT_TRUE(ini.Exists());
    EXPECT_EQ(ini.Name(), QStringLiteral("Qor.ini"));
    EXPECT_EQ(ini.AbsolutePath(), dir.filePath(QStringLiteral("Qor.ini")));
    EXPECT_EQ(folder.Child(QStringLiteral("clist")).Name(), QStringLiteral("CList"));
    EXPECT_TRUE(folder.Child(QStringLiteral("CLIST")).Directory());

    // No match: the name as given, so a new file gets the caller's spelling.
    const FolderItem missing = folder.Child(QStringLiteral("Topics.txt"));
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.Name(), QStringLiteral("Topics.txt"));
    EXPECT_EQ(missing.Parent(), folder);
}

// Needs a file system that tells case apart; elsewhere the second write would replace the first
// file. Each name also matches the other when case is ignored, so the exact spelling has to win
// over a match by case.
TEST(FolderItem, ExactNameWinsOverOtherCase)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("a.txt")), "lower");
    qortest::writeFile(dir.filePath(QStringLiteral("A.txt")), "upper");
    EXPECT_EQ(qortest::readAll(FolderItem(dir.path()).Child(QStringLiteral("A.txt")).AbsolutePath()), QByteArray("upper"));
    EXPECT_EQ(qortest::readAll(FolderItem(dir.path()).Child(QStringLiteral("a.txt")).AbsolutePath()), QByteArray("lower"));
}

// A folder looked in once is known afterwards; changes made since, by this program or by
// another one, are seen by the next lookup.
TEST(FolderItem, ChildSeesChangesMadeAfterAnEarlierLookup)
{
    // A result spelled as in the lookup means that nothing matched: after "touch Topics.TXT && rm
    // Topics.TXT" the name comes back as topics.txt. With b.txt and B.txt both there and b.TXT
    // asked for, neither is exact, and B.txt is expected, the first of the two in byte order.
    const struct {
        const char* change; // a shell command run in the folder
        const char* lookup;
        const char* found;  // the name Child gives
    } cases[] = {
        {"touch Topics.TXT", "topics.txt", "Topics.TXT"},
        {"touch Topics.TXT && mv Topics.TXT TOPICS.txt", "topics.txt", "TOPICS.txt"},
        {"touch Topics.TXT && rm Topics.TXT", "topics.txt", "topics.txt"},
        {"touch b.txt B.txt", "b.TXT", "B.txt"},
        {"mkdir Clist && ln -s Clist CLIST2", "clist2", "CLIST2"},
        {"touch Base && mv Base ../moved", "base", "base"},
        // The folder itself replaced by another at the same path.
        {"cd .. && mv room old && mkdir room && touch room/Heading.txt", "heading.TXT", "Heading.txt"},
        {"cd .. && mv room old && mkdir room", "QOR.INI", "QOR.INI"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString room = dir.filePath(QStringLiteral("room"));
        QDir().mkpath(room);
        qortest::writeFile(room + QStringLiteral("/Qor.ini"), "ini");
        const FolderItem folder(room);
        // This lookup makes the folder known before the change. Without it the next one would read
        // the folder afresh and an outdated listing could not show.
        ASSERT_EQ(folder.Child(QStringLiteral("qor.ini")).Name(), QStringLiteral("Qor.ini"));
        QProcess shell;
        shell.setWorkingDirectory(room);
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromUtf8(c.change)});
        ASSERT_TRUE(shell.waitForFinished(qortest::kPatienceMs)) << c.change;
        EXPECT_EQ(folder.Child(QString::fromUtf8(c.lookup)).Name(), QString::fromUtf8(c.found)) << c.change;
    }
}

namespace {

// Atomic because folders may be read on several threads. Reads from elsewhere in the program add
// to it as well, so the tests compare differences and not the total.
std::atomic<qint64> entriesRead{0};

} // namespace

// Every entry read from a folder (by the program or by Qt for it) is counted, then read.
extern "C" void* CountedReaddir(void* folder) __asm__("readdir");
// The label gives the function the symbol readdir64 while its C++ name stays clear of the system
// header's declaration. It has to stand on a declaration ahead of the definition, as GCC takes no
// label on the definition itself. Both symbols are covered because the large-file settings a
// library was built with decide which one it calls.
extern "C" void* CountedReaddir64(void* folder) __asm__("readdir64");
void* CountedReaddir(void* folder)
{
    ++entriesRead;
    // Looked up once, at the first call. Calling readdir by its name here would lead straight back
    // into this function.
    static const auto next = qortest::NextDefinition<void* (*)(void*)>("readdir");
    return next(folder);
}
void* CountedReaddir64(void* folder)
{
    ++entriesRead;
    static const auto next = qortest::NextDefinition<void* (*)(void*)>("readdir64");
    return next(folder);
}

// Finding that a name is not there, and so writing new files one by one into a folder,
// costs the same however many files it already holds: the folder is not listed again.
TEST(FolderItem, LookingUpNewNamesReadsNoMoreOfABigFolder)
{
    // Two sizes show how the cost grows. Listing the folder at each lookup would read about 45,000
    // entries for 300 files and 4,500,000 for 3,000; the limit is 300 and 3,000.
    for (const int count : {300, 3000}) {
        QTemporaryDir dir;
        const FolderItem folder(dir.path());
        const qint64 before = entriesRead;
        for (int i = 0; i < count; ++i) {
            // The name is looked up before its file is written, so each lookup is for a name that
            // is not there, the case in which a plain search would have to go through the whole
            // folder.
            const FolderItem file = folder.Child(QStringLiteral("Student%1.stu").arg(i));
            qortest::writeFile(file.AbsolutePath(), "report");
        }
        // Listing the folder at each lookup would read count * count / 2 entries.
        EXPECT_LE(entriesRead - before, count) << count << " files";
    }
    // The count sees what a listing reads.
    QTemporaryDir dir;
    for (int i = 0; i < 50; ++i)
        qortest::writeFile(dir.filePath(QStringLiteral("%1.txt").arg(i)), "x");
    const qint64 before = entriesRead;
    EXPECT_EQ(FolderItem(dir.path()).Count(), 50);
    // If no call reached the counter this would be 0, and the limits above would have held without
    // proving anything.
    EXPECT_GE(entriesRead - before, 50);
}

TEST(FolderItem, ChildrenSortedIgnoringCaseWithoutDotFiles)
{
    QTemporaryDir dir;
    for (const char* name : { "b.txt", "C.txt", "a.txt", ".hidden", "B2" })
        qortest::writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    QDir().mkdir(dir.filePath(QStringLiteral("Dfolder")));
    const FolderItem folder(dir.path());

    // Files and folders share one order. Case is ignored, and b.txt still comes before B2 because
    // "." sorts before "2".
    EXPECT_EQ(names(folder.Children()), QStringList({ "a.txt", "b.txt", "B2", "C.txt", "Dfolder" }));
    EXPECT_EQ(folder.Count(), 5);
    // Item counts from 1 up to Count(). The numbers just outside, here 0 and 6, give a null item
    // and no error.
    EXPECT_EQ(folder.Item(1).Name(), QStringLiteral("a.txt"));
    EXPECT_EQ(folder.Item(3).Name(), QStringLiteral("B2"));
    EXPECT_EQ(folder.Item(5).Name(), QStringLiteral("Dfolder"));
    EXPECT_TRUE(folder.Item(0).IsNull());
    EXPECT_TRUE(folder.Item(6).IsNull());
    EXPECT_TRUE(FolderItem(dir.filePath(QStringLiteral("a.txt"))).Children().isEmpty());
}

TEST(FolderItem, PathsNamesAndLengths)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("five.txt")), "12345");
    const FolderItem file(dir.filePath(QStringLiteral("five.txt")));
    // The trailing slash has to be dropped, or this item would differ from file.Parent(), which is
    // compared with it below.
    const FolderItem folder(dir.path() + QStringLiteral("/"));

    EXPECT_EQ(folder.AbsolutePath(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(file.Length(), 5);
    EXPECT_EQ(folder.Length(), 0); // a folder has length 0
    EXPECT_EQ(folder.Child(QStringLiteral("missing")).Length(), 0);
    EXPECT_FALSE(file.Directory());
    EXPECT_TRUE(folder.Directory());
    EXPECT_EQ(file.Parent(), folder);
    // The null parent of the root is what ends a loop that climbs with Parent().
    EXPECT_TRUE(FolderItem(QStringLiteral("/")).Parent().IsNull());
    EXPECT_TRUE(FolderItem().IsNull());
    EXPECT_FALSE(FolderItem().Exists());
    // A child of nothing stays nothing; it must not turn into the relative path "x".
    EXPECT_TRUE(FolderItem().Child(QStringLiteral("x")).IsNull());
    // The root already ends in a slash, so joining must not give "//tmp".
    EXPECT_EQ(FolderItem(QStringLiteral("/")).Child(QStringLiteral("tmp")).AbsolutePath(), QStringLiteral("/tmp"));
}

TEST(FolderItem, ModificationDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    qortest::writeFile(path, "x");
    // Whole seconds, so the date also comes back equal from a file system that keeps no finer
    // time.
    const QDateTime when(QDate(2004, 6, 30), QTime(14, 15, 16));
    {
        // The block closes the file before its date is read again; setFileTime works on an open
        // file.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(FolderItem(path).ModificationDate(), when);
    EXPECT_TRUE(FolderItem(path).CreationDate().isValid());
}

TEST(FolderItem, SymbolicLinkSeenAsLink)
{
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("broken"))));
    EXPECT_TRUE(FolderItem(dir.filePath(QStringLiteral("link"))).IsSymLink());
    EXPECT_FALSE(FolderItem(dir.filePath(QStringLiteral("real"))).IsSymLink());
    // Exists answers for the link itself. QFileInfo::exists follows a link and would say false
    // here, and the broken link would look like a free name.
    EXPECT_TRUE(FolderItem(dir.filePath(QStringLiteral("broken"))).Exists());
}

// ---- changes

TEST(FolderItem, CreateAndDelete)
{
    QTemporaryDir dir;
    FolderItem folder = FolderItem(dir.path()).Child(QStringLiteral("Classes"));
    EXPECT_TRUE(folder.CreateAsFolder());
    EXPECT_TRUE(folder.Directory());
    EXPECT_TRUE(folder.CreateAsFolder()); // already there
    // CreateAsFolder makes one level only; missing parents are an error and are not made on the
    // way.
    FolderItem deeper = FolderItem(dir.path()).Child(QStringLiteral("no/such/parent"));
    EXPECT_FALSE(deeper.CreateAsFolder());
    EXPECT_NE(deeper.LastErrorCode(), 0);

    qortest::writeFile(folder.Child(QStringLiteral("a.txt")).AbsolutePath(), "x");
    // Delete takes away a single entry and refuses a folder that still holds something. Removing a
    // folder with its contents is left to RemoveTree.
    EXPECT_FALSE(folder.Delete()); // not empty
    EXPECT_NE(folder.LastErrorCode(), 0);
    FolderItem file = folder.Child(QStringLiteral("A.TXT"));
    EXPECT_TRUE(file.Delete());
    // Success sets the code back to 0, so an earlier failure does not linger in it.
    EXPECT_EQ(file.LastErrorCode(), 0);
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.Delete());
    EXPECT_TRUE(folder.Delete());
    EXPECT_FALSE(folder.Exists());
}

TEST(FolderItem, DeleteRemovesALinkNotItsTarget)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("real/keep.txt")), "keep");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
    FolderItem link(dir.filePath(QStringLiteral("link")));
    // The link leads to a folder, yet it must be removed as an entry of its own. Treated as that
    // folder, it would put keep.txt at stake.
    EXPECT_TRUE(link.Delete());
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("real/keep.txt"))), QByteArray("keep"));
}

TEST(FolderItem, CopyFiles)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("src/CList.txt")), "list");
    qortest::writeFile(dir.filePath(QStringLiteral("dest/CList.txt")), "older list");
    FolderItem source(dir.filePath(QStringLiteral("src/CList.txt")));

    // Into a folder: keeps its name and replaces the file there.
    EXPECT_TRUE(source.CopyFileTo(FolderItem(dir.filePath(QStringLiteral("dest")))));
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("dest/CList.txt"))), QByteArray("list"));
    // To a path: the copy gets that name.
    EXPECT_TRUE(source.CopyFileTo(FolderItem(dir.filePath(QStringLiteral("dest/Copy.txt")))));
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("dest/Copy.txt"))), QByteArray("list"));
    EXPECT_EQ(qortest::readAll(source.AbsolutePath()), QByteArray("list"));
    // Hidden entries are listed too, so a working file left behind by either copy would show up
    // here.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("dest"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({ "CList.txt", "Copy.txt" }));

    FolderItem missing(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_FALSE(missing.CopyFileTo(FolderItem(dir.filePath(QStringLiteral("dest")))));
    // The error is kept in the item the copy was asked of, not in the destination.
    EXPECT_NE(missing.LastErrorCode(), 0);
}

TEST(FolderItem, CopyFolderTree)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("Class/CList.txt")), "list");
    qortest::writeFile(dir.filePath(QStringLiteral("Class/.hidden")), "h");
    qortest::writeFile(dir.filePath(QStringLiteral("Class/Sub/a.stu")), "report");
    QDir().mkpath(dir.filePath(QStringLiteral("Class/Empty")));
    QDir().mkpath(dir.filePath(QStringLiteral("Backup")));
    // A link to the root makes a mistake plain: a copy that followed it would set out to take in
    // the whole disk.
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), dir.filePath(QStringLiteral("Class/root"))));
    FolderItem folder(dir.filePath(QStringLiteral("Class")));

    // Backup exists and is a folder, so the copy goes inside it under the name Class. A
    // destination that does not exist yet would itself become the copy.
    EXPECT_TRUE(folder.CopyFileTo(FolderItem(dir.filePath(QStringLiteral("Backup")))));
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("Backup/Class/CList.txt"))), QByteArray("list"));
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("Backup/Class/.hidden"))), QByteArray("h"));
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("Backup/Class/Sub/a.stu"))), QByteArray("report"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Backup/Class/Empty"))).isDir());
    // A link is copied as a link, never followed.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("Backup/Class/root"))).symLinkTarget(), QStringLiteral("/"));

    // Into itself would never end.
    EXPECT_FALSE(folder.CopyFileTo(folder.Child(QStringLiteral("Sub"))));
    // The refusal comes before anything is made, so no half-filled Class stays in Sub.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Class/Sub/Class"))));
}

// A folder copied from an old disk can hold names in another character set (here Latin-1):
// whole-folder work takes them along by their bytes and leaves nothing of them behind.
TEST(FolderItem, WholeFolderWorkCarriesNamesThatAreNotUtf8)
{
    using Tree = std::vector<std::string>;
    // The byte e9 standing alone is not valid UTF-8, so such a name does not survive a trip
    // through QString, and the trees are compared as raw bytes. An entry ending in a slash is a
    // folder. When adding names, mind that a letter from a to f right after \xe9 would be read as
    // part of the escape.
    const Tree inClass { "CList.txt", "Dir\xe9/", "Dir\xe9/R\xe9sum\xe9.txt", "Notes\xe9.txt", "Sub/", "Sub/In\xe9r.txt" };
    // Tree below the sandbox: where ("Class/", "Into/", …) followed by what the class held.
    const auto under = [](const std::string& where, const Tree& tree) {
        Tree out;
        for (const std::string& entry : tree)
            out.push_back(where + entry);
        return out;
    };
    // RawTree's result is compared element by element, so the expected list has to be sorted as
    // well. std::string compares bytes as unsigned, which puts e9 after the ASCII letters.
    const auto joined = [](Tree a, const Tree& b) {
        a.insert(a.end(), b.begin(), b.end());
        std::sort(a.begin(), a.end());
        return a;
    };
    // run does the work below the sandbox and tells whether it succeeded; expected gives the whole
    // tree there afterwards, worked out from the working files that lay in Class.
    struct Case {
        const char* what;
        std::function<bool(const QString& dir)> run;
        std::function<Tree(const Tree&)> expected;
    };
    const auto item = [](const QString& dir, const char* name) { return FolderItem(dir + QLatin1Char('/') + QLatin1String(name)); };
    // The cases differ in what becomes of the leftovers. Copying or moving Class itself takes them
    // along, and so does MoveContents; CopyContents leaves them in Class and brings Into the real
    // entries alone. RemoveTree takes everything, so just Into remains.
    const std::vector<Case> cases {
        { "copied into a folder", [&](const QString& d) { return item(d, "Class").CopyFileTo(item(d, "Into")); },
          [&](const Tree& leftovers) {
              return joined(joined({ "Class/", "Into/", "Into/Class/" }, under("Class/", joined(inClass, leftovers))),
                            under("Into/Class/", joined(inClass, leftovers)));
          } },
        { "moved into a folder", [&](const QString& d) { return item(d, "Class").MoveFileTo(item(d, "Into")); },
          [&](const Tree& leftovers) { return joined({ "Into/", "Into/Class/" }, under("Into/Class/", joined(inClass, leftovers))); } },
        { "contents copied, leftovers aside", [&](const QString& d) { return CopyContents(item(d, "Class"), item(d, "Into")) == 0; },
          [&](const Tree& leftovers) {
              return joined(joined({ "Class/", "Into/" }, under("Class/", joined(inClass, leftovers))), under("Into/", inClass));
          } },
        { "contents moved", [&](const QString& d) { return MoveContents(item(d, "Class"), item(d, "Into")) == 0; },
          [&](const Tree& leftovers) { return joined({ "Class/", "Into/" }, under("Into/", joined(inClass, leftovers))); } },
        { "removed", [&](const QString& d) { return RemoveTree(item(d, "Class")) == 0; },
          [&](const Tree&) { return Tree { "Into/" }; } },
    };
    // Names of the kind the program gives its own working folders and files. One of them holds a
    // name with the e9 byte, so that these are carried by their bytes as well.
    const Tree leftovers { ".newclass-old-x/", ".newclass-old-x/Old\xe9.txt", ".qorsave-CList.txt-a1" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QByteArray root = QFile::encodeName(dir.path());
        // Files alone are written and their folders come with them, so a folder in the lists needs
        // a file below it. Each file holds its own path as its text, which would show up contents
        // that were swapped.
        for (const std::string& entry : joined(inClass, leftovers))
            if (entry.back() != '/')
                qortest::WriteRaw(root + "/Class/" + QByteArray::fromStdString(entry), QByteArray::fromStdString(entry));
        QDir().mkpath(dir.filePath(QStringLiteral("Into")));
        EXPECT_TRUE(c.run(dir.path()));
        EXPECT_EQ(qortest::RawTree(dir.path()), c.expected(leftovers));
        // Each file keeps its bytes wherever it went.
        for (const char* where : { "/Class/", "/Into/Class/", "/Into/" })
            for (const std::string& entry : inClass) {
                // std::ifstream takes the path as bytes, where QFile would decode and encode it. A
                // file missing from one of the three places is passed over here, since the
                // comparison of trees above has settled what must be where.
                std::ifstream in(root.toStdString() + where + entry, std::ios::binary);
                if (in && entry.back() != '/') {
                    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), entry) << where;
                }
            }
        // The clean-up of QTemporaryDir goes by decoded names and would not reach these entries,
        // so the tree is removed by its bytes first.
        RemoveTree(FolderItem(dir.path()));
    }
}

// A hook gets the folder's descriptor and the name as the caller passed them. Returning 0 lets the
// real call go ahead; another value becomes errno and the call fails without touching the disk.
// The lambdas refer to locals of their test, so a hook must be empty again by the time that test
// ends.
std::function<int(int folder, const char* name)> beforeUnlinkat;
std::function<int(int folder, const char* name)> beforeOpenat;
// Has no result: it can act before the read but cannot make it fail.
std::function<void(int fd)> beforeRead;

extern "C" int FaultyUnlinkat(int folder, const char* name, int flags) __asm__("unlinkat");
extern "C" int FaultyOpenat(int folder, const char* name, int flags, ...) __asm__("openat");
extern "C" ssize_t FaultyRead(int fd, void* data, size_t size) __asm__("read");
ssize_t FaultyRead(int fd, void* data, size_t size)
{
    static const auto next = qortest::NextDefinition<ssize_t (*)(int, void*, size_t)>("read");
    if (beforeRead)
        beforeRead(fd);
    return next(fd, data, size);
}
int FaultyUnlinkat(int folder, const char* name, int flags)
{
    static const auto next = qortest::NextDefinition<int (*)(int, const char*, int)>("unlinkat");
    if (beforeUnlinkat)
        if (const int err = beforeUnlinkat(folder, name)) {
            // Fails as the system call does, with the reason in errno and -1 returned, so the
            // caller cannot tell it from a real failure.
            errno = err;
            return -1;
        }
    return next(folder, name, flags);
}
int FaultyOpenat(int folder, const char* name, int flags, ...)
{
    static const auto next = qortest::NextDefinition<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (beforeOpenat)
        if (const int err = beforeOpenat(folder, name)) {
            errno = err;
            return -1;
        }
    return next(folder, name, flags, mode);
}

// Entries another program removes while the tree is being removed are gone, as asked: none is
// reported as one that stayed.
TEST(RemoveTree, EntriesRemovedMeanwhileCountAsRemoved)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Old"));
    for (const char* file : {"a.txt", "b.txt", "Sub/c.txt", "Sub/d.txt", "Gone/e.txt"})
        qortest::writeFile(tree + QLatin1Char('/') + QLatin1String(file), file);
    // At the first removal, everything else that can vanish does: each is met gone later.
    bool first = true;
    // It returns 0, so the removal under way still reaches the system and may itself find its
    // entry gone. Afterwards Sub is there but empty, while Gone is missing altogether, so both a
    // file and a folder can be met as vanished. The flag drops before the removals start, which
    // keeps them from setting off the same work again.
    const Fault fault(beforeUnlinkat, [&](int, const char*) {
        if (std::exchange(first, false)) {
            for (const char* other : {"a.txt", "b.txt", "Sub/c.txt", "Sub/d.txt", "Gone/e.txt"})
                QFile::remove(tree + QLatin1Char('/') + QLatin1String(other));
            QDir(tree + QStringLiteral("/Gone")).removeRecursively();
        }
        return 0;
    });
    QString stayed;
    EXPECT_EQ(RemoveTree(FolderItem(tree), &stayed), 0) << stayed.toStdString();
    // Shows that the hook was reached; a removal that bypassed unlinkat would have tested nothing.
    EXPECT_FALSE(first);
    EXPECT_FALSE(QFileInfo::exists(tree));
    // A tree that is not there at all is removed already.
    EXPECT_EQ(RemoveTree(FolderItem(tree)), 0);
}

// A folder that cannot be read stops the removal with the reason it could not, not with the
// "not empty" of the folder that then stayed.
TEST(RemoveTree, AFolderThatCannotBeReadIsToldByItsCause)
{
    for (const int cause : {EMFILE, EACCES}) {
        SCOPED_TRACE(std::strerror(cause));
        QTemporaryDir dir;
        const QString tree = dir.filePath(QStringLiteral("Old"));
        qortest::writeFile(tree + QStringLiteral("/Locked/x.txt"), "x");
        qortest::writeFile(tree + QStringLiteral("/z.txt"), "z");
        // Failing the call by name works for root as well, whom permission bits would not stop,
        // and brings about EMFILE without using up the descriptors. Other names open as usual.
        const Fault fault(beforeOpenat, [&](int, const char* name) { return std::strcmp(name, "Locked") == 0 ? cause : 0; });
        QString stayed;
        EXPECT_EQ(RemoveTree(FolderItem(tree), &stayed), cause);
        // The entry that stayed is given by its full path, and it is the folder that could not be
        // opened, not Old, which could not go because of it.
        EXPECT_EQ(stayed, tree + QStringLiteral("/Locked"));
        EXPECT_TRUE(QFileInfo::exists(tree + QStringLiteral("/Locked/x.txt")));
    }
}

// However deep a tree goes, whole-tree work holds a few descriptors at a time, needs no more
// stack than for a shallow one, and reaches entries past the longest path a program may open:
// 2,000 levels under a limit of 64 open files, on a stack of 256 KB.
TEST(FolderItem, TreesOfAnyDepthAreWalkedWithAFewDescriptors)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Old"));
    // Each level adds four bytes, "/ddd", so x.txt lies some 8,000 bytes below Old, past the 4,096
    // Linux takes in one path. The second call reuses the first 1,000 folders, so the tree has
    // 2,000 of them and two files.
    const QByteArray level(3, 'd');
    QList<QByteArray> files {qortest::WriteDeep(tree, 2000, level, "x.txt", "x"),
                             qortest::WriteDeep(tree, 1000, level, "y.txt", "y")};
    std::sort(files.begin(), files.end());
    const qortest::ProcessLimit few(RLIMIT_NOFILE, 64);
    // Sorted because the order of the walk does not matter here. The same list fits both Old and
    // its copy, as the paths found are relative to the folder listed. That folder is not among its
    // own 2,000.
    const auto listed = [&](const QString& folder) {
        TreeEntries found = ListTree(FolderItem(folder), false);
        std::sort(found.files.begin(), found.files.end());
        return std::make_tuple(found.error, found.folders.size(), found.files == files);
    };
    // A thread of its own, because the stack size can be chosen there. 256 KB over 2,000 levels
    // leaves about 131 bytes for each, too little for a walk that calls itself once per level.
    std::unique_ptr<QThread> work(QThread::create([&] {
        EXPECT_EQ(listed(tree), std::make_tuple(0, qsizetype(2000), true));
        EXPECT_TRUE(FolderItem(tree).CopyFileTo(FolderItem(dir.filePath(QStringLiteral("Copy")))));
        EXPECT_EQ(listed(dir.filePath(QStringLiteral("Copy"))), std::make_tuple(0, qsizetype(2000), true));
        // The start-up sweep removes a working folder whatever it holds, and looks through the rest.
        EXPECT_TRUE(QDir().rename(dir.filePath(QStringLiteral("Copy")), dir.filePath(QStringLiteral(".unzip-Ab12"))));
        MakeRemovable(tree);
        // Takes the renamed copy whole, since its name is that of a working folder, and goes
        // through Old to its full depth without removing it. Old is then left to RemoveTree, so
        // the empty listing at the end speaks for both.
        RemoveLeftovers(FolderItem(dir.path()));
        QString stayed;
        EXPECT_EQ(RemoveTree(FolderItem(tree), &stayed), 0) << stayed.toStdString();
    }));
    // Has to be set before start; a running thread keeps the stack it has.
    work->setStackSize(256 * 1024);
    work->start();
    // The work refers to locals of this test, and the descriptor limit must last until it is done.
    work->wait();
    EXPECT_EQ(qortest::Entries(dir.path()), QStringList());
}

// A walk climbs back through "..": when the folder it climbs out of was moved meanwhile, it goes
// on in the folder it left, never in the one the folder was moved into.
TEST(RemoveTree, AFolderMovedMeanwhileLeadsNowhereElse)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Old"));
    const QString moved = dir.filePath(QStringLiteral("Moved"));
    qortest::writeFile(tree + QStringLiteral("/A/B/f.txt"), "f");
    // Both folders hold the same four names. A walk that climbed into Moved and carried on with
    // its list from Old would find them there and remove the wrong files.
    for (const QString& folder : {tree, moved})
        for (const char* name : {"s1.txt", "s2.txt", "s3.txt", "s4.txt"})
            qortest::writeFile(folder + QLatin1Char('/') + QLatin1String(name), name);
    // The walk hands over descriptors, not paths, so A is recognised by its inode number.
    struct stat a {};
    ASSERT_EQ(::stat(QFile::encodeName(tree + QStringLiteral("/A")).constData(), &a), 0);
    // Climbing out of A, the walk finds A moved into Moved.
    const Fault fault(beforeOpenat, [&](int folder, const char* name) {
        struct stat here {};
        // Acts when ".." is opened from A itself, not from B below it. A moves just before the
        // real call, which therefore opens Moved and not Old.
        if (std::strcmp(name, "..") == 0 && ::fstat(folder, &here) == 0 && here.st_ino == a.st_ino)
            QDir().rename(tree + QStringLiteral("/A"), moved + QStringLiteral("/A"));
        return 0;
    });
    EXPECT_EQ(RemoveTree(FolderItem(tree)), 0);
    EXPECT_FALSE(QFileInfo::exists(tree));
    // A stays where it was moved to: once out of Old it is no longer part of what was to be
    // removed.
    EXPECT_EQ(qortest::Entries(moved), QStringList({"A", "s1.txt", "s2.txt", "s3.txt", "s4.txt"}));
}

// A name may be as long as the file system allows (255 bytes): such a file copies and moves
// with its folder, and the working name of its copy is one the start-up sweep removes.
TEST(FolderItem, NamesOfTheLongestLengthAreCopied)
{
    QTemporaryDir dir;
    // 251 letters and ".stu" make 255 bytes, so nothing can be added to form a working name. The
    // other name has 244 bytes and would still take 11 more. Both are ASCII, where a character is
    // a byte.
    const QString longest = QString(251, QLatin1Char('n')) + QStringLiteral(".stu");
    const QString other = QString(240, QLatin1Char('o')) + QStringLiteral(".txt");
    qortest::writeFile(dir.filePath(QStringLiteral("Class/") + longest), "report");
    qortest::writeFile(dir.filePath(QStringLiteral("Class/Sub/") + other), "notes");
    FolderItem folder(dir.filePath(QStringLiteral("Class")));

    ASSERT_TRUE(folder.CopyFileTo(FolderItem(dir.filePath(QStringLiteral("Copy"))))) << folder.LastErrorCode();
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Into"))));
    EXPECT_EQ(CopyContents(folder, FolderItem(dir.filePath(QStringLiteral("Into")))), 0);
    for (const char* copy : {"Copy/", "Into/"}) {
        EXPECT_EQ(qortest::readAll(dir.filePath(QLatin1String(copy) + longest)), QByteArray("report")) << copy;
        EXPECT_EQ(qortest::readAll(dir.filePath(QLatin1String(copy) + QStringLiteral("Sub/") + other)), QByteArray("notes"));
    }
    // Its working file is one the start-up sweep removes, were the copy cut short.
    QStringList working;
    // The working file of a copy has a name starting with a dot, so noting such names as they are
    // opened catches it. The hook returns 0 and changes nothing.
    const Fault watch(beforeOpenat, [&](int, const char* name) {
        if (name[0] == '.' && std::strcmp(name, ".") != 0)
            working << QString::fromUtf8(name);
        return 0;
    });
    FolderItem file = folder.Child(longest);
    EXPECT_TRUE(file.CopyFileTo(FolderItem(dir.filePath(QStringLiteral("Into")))));
    // Stops here on an empty list, from which first() must not be called.
    ASSERT_EQ(working.size(), 1);
    EXPECT_TRUE(IsLeftover(working.first())) << working.first().toStdString();
}

// Moving to another volume copies each entry and then removes the original. When that removal
// fails part-way, the whole copy brings the original back: nothing it held is lost, and the
// move is undone as a failed one is.
TEST(MoveContents, ARemovalCutShortOnAnotherVolumeLosesNothing)
{
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/quorlane-test-XXXXXX"));
    QTemporaryDir dir;
    struct stat there {};
    struct stat here {};
    // On one file system the move would be a plain rename, with no original to remove afterwards,
    // and the case could not arise. The device numbers tell whether the two folders really lie
    // apart.
    if (!elsewhere.isValid() || ::stat(QFile::encodeName(elsewhere.path()).constData(), &there) != 0
        || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 || there.st_dev == here.st_dev)
        GTEST_SKIP() << "no second volume here: /dev/shm is missing or on the same file system as " << dir.path().toStdString();
    const QString from = elsewhere.filePath(QStringLiteral("Work"));
    const QStringList files {"a.txt", "Sub/b.txt", "Sub/c.txt", "Sub/d.txt", "z.txt"};
    for (const QString& file : files)
        qortest::writeFile(from + QLatin1Char('/') + file, file.toUtf8());
    const QString into = dir.filePath(QStringLiteral("Class"));
    ASSERT_TRUE(QDir().mkpath(into));
    struct stat sub {};
    ASSERT_EQ(::stat(QFile::encodeName(from + QStringLiteral("/Sub")).constData(), &sub), 0);

    // The second file of Sub will not go: the first is gone from there by then.
    int removals = 0;
    // Counts removals made in the original Sub alone, known by device and inode together since two
    // volumes may use the same number. The first file goes, the second gets EBUSY, and later ones
    // pass. The counter stands last in the condition, so calls in other folders do not advance it.
    const Fault fault(beforeUnlinkat, [&](int folder, const char*) {
        struct stat st {};
        return ::fstat(folder, &st) == 0 && st.st_dev == sub.st_dev && st.st_ino == sub.st_ino && ++removals == 2 ? EBUSY : 0;
    });
    QString failed;
    EXPECT_EQ(MoveContents(FolderItem(from), FolderItem(into), &failed), EBUSY);
    // Names the entry directly below the source that could not be moved, not the file inside it
    // that refused.
    EXPECT_EQ(failed, QStringLiteral("Sub"));
    // At least 2, not exactly 2: putting the original back may remove more entries there after the
    // failure.
    EXPECT_GE(removals, 2);
    for (const QString& file : files)
        EXPECT_EQ(qortest::readAll(from + QLatin1Char('/') + file), file.toUtf8()) << file.toStdString();
    // Reading the files shows that nothing is lost; the trees show that nothing is left over. Into
    // is empty again, so entries that had moved before Sub failed were taken back too.
    EXPECT_EQ(qortest::RawTree(from), (std::vector<std::string> {"Sub/", "Sub/b.txt", "Sub/c.txt", "Sub/d.txt", "a.txt", "z.txt"}));
    EXPECT_TRUE(qortest::RawTree(into).empty());
}

TEST(FolderItem, MoveAndRename)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("Class/a.stu")), "a");
    QDir().mkpath(dir.filePath(QStringLiteral("Q4BAK")));
    FolderItem folder(dir.filePath(QStringLiteral("Class")));

    EXPECT_TRUE(folder.MoveFileTo(FolderItem(dir.filePath(QStringLiteral("Q4BAK")))));
    // The item follows what it moved: its path is the new one, and the renames below go on from
    // there.
    EXPECT_EQ(folder.AbsolutePath(), dir.filePath(QStringLiteral("Q4BAK/Class")));
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("Q4BAK/Class/a.stu"))), QByteArray("a"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Class"))));

    EXPECT_TRUE(folder.Rename(QStringLiteral("Old Class")));
    EXPECT_EQ(folder.Name(), QStringLiteral("Old Class"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Q4BAK/Old Class/a.stu"))).isFile());
    // A change of letter case only.
    EXPECT_TRUE(folder.Rename(QStringLiteral("OLD CLASS")));
    // Read from the disk, since the item's own name would not show whether the entry there was
    // really respelled.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Q4BAK"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList { "OLD CLASS" });
}

TEST(FolderItem, RenameNeverReplacesAnotherItem)
{
    QTemporaryDir dir;
    qortest::writeFile(dir.filePath(QStringLiteral("one.txt")), "one");
    qortest::writeFile(dir.filePath(QStringLiteral("Two.txt")), "two");
    FolderItem one(dir.filePath(QStringLiteral("one.txt")));
    // "two.txt" is free on disk but differs from Two.txt by case alone, and two such files could
    // not be told apart by a lookup that ignores case. The last three are not names of a single
    // entry.
    for (const QString& name : { QStringLiteral("two.txt"), QStringLiteral("Two.txt"), QStringLiteral("a/b"),
                                 QStringLiteral(".."), QString() }) {
        EXPECT_FALSE(one.Rename(name)) << qPrintable(name);
        EXPECT_NE(one.LastErrorCode(), 0);
    }
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("one.txt"))), QByteArray("one"));
    EXPECT_EQ(qortest::readAll(dir.filePath(QStringLiteral("Two.txt"))), QByteArray("two"));
}

TEST(FolderItem, MacCreatorAndType)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qor.ini"));
    qortest::writeFile(path, "x");
    FolderItem file(path);
    // Depends on the file system the temporary folder lies on, so both outcomes are tested and
    // neither is skipped.
    if (!xattrsWork(path)) {
        // Without extended attributes the codes are quietly not kept.
        file.SetMacCreator(QStringLiteral("Qor2"));
        EXPECT_EQ(file.MacCreator(), QString());
        return;
    }
    EXPECT_EQ(file.MacCreator(), QString());
    file.SetMacCreator(QStringLiteral("Qor2"));
    file.SetMacType(QStringLiteral("TEXT"));
    EXPECT_EQ(file.MacCreator(), QStringLiteral("Qor2"));
    EXPECT_EQ(file.MacType(), QStringLiteral("TEXT"));
    // An empty code clears the one set before.
    file.SetMacType(QString());
    EXPECT_EQ(file.MacType(), QString());

    // A copy keeps the codes.
    EXPECT_TRUE(file.CopyFileTo(FolderItem(dir.filePath(QStringLiteral("Copy.ini")))));
    // A new item reads the code from the copy on disk, so it cannot come from something file
    // remembers.
    EXPECT_EQ(FolderItem(dir.filePath(QStringLiteral("Copy.ini"))).MacCreator(), QStringLiteral("Qor2"));
}

// ---- volumes and special folders

TEST(Volumes, RootAndTheVolumeOfAPath)
{
    const QList<FolderItem> volumes = Volumes();
    ASSERT_FALSE(volumes.isEmpty());
    // The root comes first in the list, whatever else is mounted.
    EXPECT_EQ(volumes.first().AbsolutePath(), QStringLiteral("/"));
    EXPECT_EQ(VolumeCount(), volumes.size());
    for (const FolderItem& v : volumes) {
        EXPECT_TRUE(v.Directory()) << qPrintable(v.AbsolutePath());
        // The kernel's own trees under /proc and /sys are mounted like disks but hold no place for
        // a user's files, so they must be left out.
        EXPECT_FALSE(v.AbsolutePath().startsWith(QLatin1String("/proc"))) << qPrintable(v.AbsolutePath());
        EXPECT_FALSE(v.AbsolutePath().startsWith(QLatin1String("/sys"))) << qPrintable(v.AbsolutePath());
    }

    QTemporaryDir dir;
    const FolderItem volume = VolumeOf(dir.path());
    EXPECT_TRUE(dir.path().startsWith(volume.AbsolutePath()));
    // A path not made yet lies on the volume of its nearest folder.
    EXPECT_EQ(VolumeOf(dir.filePath(QStringLiteral("not/made/yet"))), volume);
    EXPECT_EQ(VolumeOf(QStringLiteral("/")).AbsolutePath(), QStringLiteral("/"));
}

// The volume of a path is that of where it leads now, after a link in it was pointed elsewhere.
TEST(Volumes, VolumeOfAPathFollowsItsLinksAsTheyAreNow)
{
    QTemporaryDir here;
    QTemporaryDir there(QStringLiteral("/dev/shm/volumes-XXXXXX"));
    // With both folders on one volume the answer would be the same before and after, and a
    // remembered one could not be told from a fresh one.
    if (!there.isValid() || VolumeOf(there.path()) == VolumeOf(here.path()))
        GTEST_SKIP() << "no second volume at /dev/shm";
    QDir().mkpath(here.filePath(QStringLiteral("local")));
    const QString link = here.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QFile::link(there.path(), link));
    // Classes does not exist, so the nearest folder there is the link, and the volume has to be
    // that of its target. This first answer is also the one that must not be reused below.
    EXPECT_EQ(VolumeOf(link + QStringLiteral("/Classes")), VolumeOf(there.path()));
    // Removes the link and not the folder on the other volume; the new link then takes the very
    // same path.
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(here.filePath(QStringLiteral("local")), link));
    EXPECT_EQ(VolumeOf(link + QStringLiteral("/Classes")), VolumeOf(here.path()));
}

// Qt reads a path that begins with ":" from its compiled-in resources; a path typed by a teacher or
// read from a file is a name on disk, and climbing it must reach the root.
TEST(Volumes, PathsThatLookLikeQtResourcesAreNamesOnDisk)
{
    const FolderItem here(QDir::currentPath());
    for (const QString& path : { QStringLiteral(":a:b"), QStringLiteral(":"), QStringLiteral("::"), QStringLiteral(":/a/b") }) {
        SCOPED_TRACE(path.toStdString());
        const FolderItem item(path);
        // A relative name is joined to the current folder: ":a:b" becomes an entry called ":a:b"
        // in it. From then on the path begins with "/", which Qt does not take for a resource.
        EXPECT_EQ(item.AbsolutePath(), QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + path));
        int steps = 0;
        // If the parent of such a path were the path itself the loop would not end, so it gives up
        // at 1,000 steps, far more than a real path needs here.
        for (FolderItem up = item; !up.IsNull() && steps < 1000; up = up.Parent())
            ++steps;
        EXPECT_LT(steps, 1000);
        // Nothing of that name is expected on disk, so the nearest folder, here the current one,
        // decides.
        EXPECT_EQ(VolumeOf(path), VolumeOf(here.AbsolutePath()));
    }

    QTemporaryDir dir;
    // Opened by its full path, which starts with "/", so Qt creates a real file.
    QFile file(dir.path() + QStringLiteral("/:a:b"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("four");
    file.close();
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const FolderItem onDisk(QStringLiteral(":a:b"));
    // The answers are kept and checked after the old folder is restored. The current folder
    // belongs to the whole process, and this one is deleted when the test ends.
    const bool exists = onDisk.Exists();
    const qint64 length = onDisk.Length();
    QDir::setCurrent(before);
    EXPECT_TRUE(exists);
    EXPECT_EQ(length, 4);
}

TEST(SpecialFolders, SetForTestsAndDefaults)
{
    QTemporaryDir dir;
    SetPreferencesFolder(dir.filePath(QStringLiteral("prefs")));
    SetProgramFolder(dir.filePath(QStringLiteral("program")));
    EXPECT_EQ(PreferencesFolder().AbsolutePath(), dir.filePath(QStringLiteral("prefs")));
    EXPECT_EQ(ProgramFolder().AbsolutePath(), dir.filePath(QStringLiteral("program")));
    // An empty path brings the defaults back. The setting is shared by the whole program, so
    // without this later tests would look in a folder that has been deleted.
    SetPreferencesFolder(QString());
    SetProgramFolder(QString());
    // Where the default lies depends on the user's account, so just its being there is checked.
    EXPECT_FALSE(PreferencesFolder().IsNull());
    EXPECT_EQ(ProgramFolder().AbsolutePath(), QDir::cleanPath(QCoreApplication::applicationDirPath()));

    const FolderItem temp = TemporaryFolder();
    EXPECT_TRUE(temp.Directory());
    // Asking twice must give the same folder, so that what one part of the program puts there can
    // be found by another.
    EXPECT_EQ(TemporaryFolder(), temp);
}
