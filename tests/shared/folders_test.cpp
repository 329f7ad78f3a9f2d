/*
 * Checks how the program's data folders are created, chosen and deleted, and which access modes
 * its folders and files end up with. The fixture puts Classes and Comments into a sandbox and
 * points the global paths at them. A test then adds files, links or locks, calls a routine, and
 * compares both the disk and the message boxes scripted beforehand. The deletion tests rest on two
 * rules: a folder must lie below a data folder or a root the caller names, and a link is never
 * followed. ResetState covers only the module, so locks, the umask and the data readers are put
 * back by the tests that change them.
 */
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace qormod;

namespace {

// Only Classes and Comments are made here, which leaves makefolder the other folders to create.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetState();
        SEP = QStringLiteral("/");
        // QorPath ends with a separator and the other paths do not, so folder names can be added
        // to it directly.
        QorPath = box.programPath() + QStringLiteral("/");
        ClassPath = QorPath + QStringLiteral("Classes");
        CommentsPath = QorPath + QStringLiteral("Comments");
        QDir().mkpath(ClassPath);
        QDir().mkpath(CommentsPath);
    }
    void TearDown() override { ResetState(); }
    // The separator is added here, so relative must not start with one.
    QString path(const QString& relative) const { return box.programPath() + QLatin1Char('/') + relative; }
    qortest::Sandbox box;
};

TEST_F(FoldersTest, MakefolderCreatesOnlyTheMissingFolders)
{
    // Differs from Overview in letter case only. It takes that name all the same, so no folder is
    // made beside it and the file is left as it is.
    box.write(QStringLiteral("overview"), "a file of that name counts as present");
    makefolder(QorPath);
    for (const char* name : {"Classes", "Comments", "text", "CList", "Graphics", "Q4BAK", "Qor4Updates"})
        EXPECT_TRUE(QFileInfo(path(QString::fromLatin1(name))).isDir()) << name;
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("overview"))).isFile());
    EXPECT_FALSE(box.exists(QStringLiteral("Overview")));

    QDir(path(QStringLiteral("Q4BAK"))).removeRecursively();
    QDir(path(QStringLiteral("Qor4Updates"))).removeRecursively();
    // Counted after the two removals: a second run must bring back these two and add nothing else,
    // so the count rises by exactly 2.
    const int before = static_cast<int>(QDir(box.programPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    makefolder(QorPath);
    EXPECT_EQ(QDir(box.programPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), before + 2);
}

TEST_F(FoldersTest, MakefolderOnAMissingPathIsANilObject)
{
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: MakeFolder\n\n"), true);
    // The path itself is missing. makefolder fills an existing folder and does not create the one
    // it is given.
    makefolder(path(QStringLiteral("nowhere/")));
    EXPECT_FALSE(box.exists(QStringLiteral("nowhere")));
}

TEST_F(FoldersTest, DataTreeTakesTheFoldersRealNamesOrLeavesThePathsAlone)
{
    const QString tree = path(QStringLiteral("elsewhere/Quorlane4"));
    // Only this folder exists beforehand, in capitals, so its path must take the name found on
    // disk while the others are newly made.
    QDir().mkpath(tree + QStringLiteral("/CLIST"));
    ASSERT_TRUE(UseDataTree(platform::FolderItem(tree)));
    EXPECT_EQ(ClassPath, tree + QStringLiteral("/Classes"));
    EXPECT_EQ(CListPath, tree + QStringLiteral("/CLIST")) << "an existing folder keeps its letter case";
    EXPECT_EQ(OverPath, tree + QStringLiteral("/Overview"));
    EXPECT_TRUE(QFileInfo(tree + QStringLiteral("/text")).isDir()) << "a new one takes the name the program folder has";

    // A Quorlane4 that is a file, or a data folder that is a file, changes no path.
    const QString before = ClassPath;
    box.write(QStringLiteral("file/Quorlane4"), "x");
    EXPECT_FALSE(UseDataTree(platform::FolderItem(path(QStringLiteral("file/Quorlane4")))));
    // Here the tree itself is a folder and the obstacle sits inside it. ClassPath must not have
    // moved by the time Comments turns out to be a file, so the paths may change only once all
    // folders are known to be usable.
    box.write(QStringLiteral("other/Quorlane4/Comments"), "x");
    EXPECT_FALSE(UseDataTree(platform::FolderItem(path(QStringLiteral("other/Quorlane4")))));
    EXPECT_EQ(ClassPath, before);
}

TEST_F(FoldersTest, DeletesATreeDeepestFirst)
{
    box.write(QStringLiteral("Classes/Old/a.stu"), "1");
    box.write(QStringLiteral("Classes/Old/Sub/b.txt"), "2");
    // A folder can be removed only when it is empty. A listing that passed over hidden files would
    // leave Deeper full and stop the whole deletion.
    box.write(QStringLiteral("Classes/Old/Sub/Deeper/.hidden"), "3");
    box.write(QStringLiteral("Classes/Keep/c.txt"), "4");
    qortest::DialogScript script;
    DeleteFolder(path(QStringLiteral("Classes/Old")));
    EXPECT_FALSE(box.exists(QStringLiteral("Classes/Old")));
    EXPECT_TRUE(box.exists(QStringLiteral("Classes/Keep/c.txt")));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(FoldersTest, RemovesLinksWithoutFollowingThem)
{
    box.write(QStringLiteral("Elsewhere/precious.txt"), "keep");
    box.write(QStringLiteral("Comments/Base/1.txt"), "x");
    // The link stands inside the folder to be deleted and leads to one outside it. It has to go as
    // an entry of its own, with nothing behind it touched.
    ASSERT_EQ(::symlink(path(QStringLiteral("Elsewhere")).toLocal8Bit().constData(),
                        path(QStringLiteral("Comments/Base/link")).toLocal8Bit().constData()),
              0);
    DeleteFolder(path(QStringLiteral("Comments/Base")));
    EXPECT_FALSE(box.exists(QStringLiteral("Comments/Base")));
    EXPECT_TRUE(box.exists(QStringLiteral("Elsewhere/precious.txt")));
}

TEST_F(FoldersTest, ALinkInThePathCannotLeadOutside)
{
    // As text, Classes/Link/Inner lies below Classes, but on disk it is Victim/Inner in the
    // preferences folder. The refusal shows that the real location decides.
    const QString outside = box.prefsPath() + QStringLiteral("/Victim");
    QDir().mkpath(outside + QStringLiteral("/Inner"));
    ASSERT_EQ(::symlink(outside.toLocal8Bit().constData(), path(QStringLiteral("Classes/Link")).toLocal8Bit().constData()),
              0);
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Cannot delete: ") + path(QStringLiteral("Classes/Link/Inner")) +
                        QStringLiteral(" is a data folder itself or lies outside the data folders."));
    DeleteFolder(path(QStringLiteral("Classes/Link/Inner")));
    EXPECT_TRUE(QFileInfo(outside + QStringLiteral("/Inner")).isDir());

    // A link named as the folder to delete is refused as well, with another message: it is not
    // taken for a directory, even though it leads to one.
    qortest::DialogScript linkItself;
    linkItself.expectMsgBox(QStringLiteral("Cannot delete: ") + path(QStringLiteral("Classes/Link")) +
                            QStringLiteral(" is not a directory."));
    DeleteFolder(path(QStringLiteral("Classes/Link")));
    EXPECT_TRUE(QFileInfo(outside).isDir());
}

TEST_F(FoldersTest, RefusesDataFoldersAndPathsOutsideThem)
{
    const QString outside = box.prefsPath() + QStringLiteral("/Other");
    QDir().mkpath(outside);
    // SetUp sets no path for Graphics, yet it is refused like Classes and Comments.
    QDir().mkpath(path(QStringLiteral("Graphics")));
    const QString refused = QStringLiteral(" is a data folder itself or lies outside the data folders.");
    // The last path names Classes by a detour. Compared as plain text it would seem to lie below
    // Classes, so it must be resolved first. The message still quotes the path as it was passed.
    for (const QString& p : {ClassPath, CommentsPath, box.programPath(), path(QStringLiteral("Graphics")), outside,
                             box.programPath() + QStringLiteral("/Classes/../Classes")}) {
        qortest::DialogScript script;
        script.expectMsgBox(QStringLiteral("Cannot delete: ") + p + refused);
        DeleteFolder(p);
        EXPECT_TRUE(QFileInfo(p).isDir()) << p.toStdString();
    }
}

TEST_F(FoldersTest, AFolderUnderAChosenRootMayGo)
{
    const QString root = box.prefsPath() + QStringLiteral("/Export");
    QDir().mkpath(root + QStringLiteral("/Div 1/sub"));
    // Export lies outside the data folders, so this folder may go only because the second argument
    // names its parent as the root.
    DeleteFolder(root + QStringLiteral("/Div 1"), root);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Div 1")));

    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Cannot delete: ") + root, true);
    // The root itself may not go, just as a data folder may not: only what lies below it.
    DeleteFolder(root, root);
    EXPECT_TRUE(QFileInfo(root).isDir());
}

TEST_F(FoldersTest, FileOrNothingIsNotADirectory)
{
    box.write(QStringLiteral("Classes/file.txt"), "x");
    qortest::DialogScript script;
    // The four boxes stand in the order of the calls below. A path that names no directory gets
    // "is not a directory", while an empty or relative one counts as a nil object.
    script.expectMsgBox(QStringLiteral("Cannot delete: ") + path(QStringLiteral("Classes/file.txt")) +
                        QStringLiteral(" is not a directory."))
        .expectMsgBox(QStringLiteral("Cannot delete: ") + path(QStringLiteral("Classes/none")) +
                      QStringLiteral(" is not a directory."))
        .expectMsgBox(QStringLiteral("Nil Object Exception: DeleteFolder\n\n"), true)
        .expectMsgBox(QStringLiteral("Nil Object Exception: DeleteFolder\n\n"), true);
    DeleteFolder(path(QStringLiteral("Classes/file.txt")));
    DeleteFolder(path(QStringLiteral("Classes/none")));
    DeleteFolder(QString());
    DeleteFolder(QStringLiteral(":Classes")); // relative, though Qt takes it for a resource path
    EXPECT_TRUE(box.exists(QStringLiteral("Classes/file.txt")));
    // Keeps the name of the routine that the nil object message reported.
    EXPECT_EQ(anons, QStringLiteral("DeleteFolder"));
}

// Makes folder refuse changes to its entries: no write permission, or for root (who may
// delete anything) the immutable attribute. False when neither can be had here.
bool lockFolder(const QString& folder, bool lock)
{
    // The owner keeps the rights to read and enter, so the folder can still be listed and only
    // changes to its entries fail. Whoever locks a folder must unlock it again, or the sandbox
    // cannot be cleared away.
    if (::geteuid() != 0) {
        return QFile::setPermissions(folder, lock ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
    }
    // A result other than 0 also covers a missing chattr and a file system without the attribute.
    // The callers then skip their test.
    return QProcess::execute(QStringLiteral("chattr"), {lock ? QStringLiteral("+i") : QStringLiteral("-i"), folder}) == 0;
}

TEST_F(FoldersTest, StopsAtTheFirstItemThatCannotBeDeleted)
{
    box.write(QStringLiteral("Classes/Old/Locked/x.txt"), "x");
    // Nothing protects this file. It survives only if the deletion ends at x.txt and does not go
    // on to the next entry.
    box.write(QStringLiteral("Classes/Old/z.txt"), "z");
    const QString locked = path(QStringLiteral("Classes/Old/Locked"));
    if (!lockFolder(locked, true))
        GTEST_SKIP() << "cannot lock a folder here";
    qortest::DialogScript script;
    // The file system's own reason: no write permission, or the immutable attribute for root.
    const char* reason = std::strerror(::geteuid() != 0 ? EACCES : EPERM);
    // The message names the item that failed, the system's reason and the folder that was asked
    // for, since some of its contents may already be gone.
    script.expectMsgBox(QStringLiteral("Cannot delete: ") + locked + QStringLiteral("/x.txt could not be removed (") +
                        QString::fromLocal8Bit(reason) + QStringLiteral("), so ") + path(QStringLiteral("Classes/Old")) +
                        QStringLiteral(" was only partly deleted."));
    DeleteFolder(path(QStringLiteral("Classes/Old")));
    // Unlocked before the checks, so that the folder is open again whatever they find.
    lockFolder(locked, false);
    EXPECT_TRUE(box.exists(QStringLiteral("Classes/Old/Locked/x.txt")));
    EXPECT_TRUE(box.exists(QStringLiteral("Classes/Old/z.txt")));
    EXPECT_EQ(script.messages().size(), 1);
}

// Where no Trash can take it and the teacher chose Delete, an entry that could not be deleted is
// told so, never as deleted.
TEST_F(FoldersTest, ADeletionThatFailsIsNotToldAsDone)
{
    box.write(QStringLiteral("Classes/Old/Locked/x.txt"), "x");
    const QString locked = path(QStringLiteral("Classes/Old/Locked"));
    const QString file = locked + QStringLiteral("/x.txt");
    if (!lockFolder(locked, true))
        GTEST_SKIP() << "cannot lock a folder here";
    // Without a Trash, DiscardFile and DiscardFolder ask whether to delete for good. The Action
    // button scripted below answers yes.
    box.withoutTrash();
    const QString reason = QString::fromLocal8Bit(std::strerror(::geteuid() != 0 ? EACCES : EPERM));
    qortest::DialogScript script;
    script.expectMessageDialog(QStringLiteral("Quorlane cannot move the file x.txt to the Trash"),
                               qortest::DialogScript::Button::Action, true);
    script.expectMsgBox(QStringLiteral("Quorlane could not delete ") + file + QStringLiteral(" (") + reason + QStringLiteral(")."));
    // The result is only stored here and checked after unlocking.
    const bool fileGone = DiscardFile(file, QStringLiteral("the file x.txt"));
    script.expectMessageDialog(QStringLiteral("Quorlane cannot move the class Old to the Trash"),
                               qortest::DialogScript::Button::Action, true);
    // For a folder the failure comes in the words of DeleteFolder, while a single file has a
    // message of its own.
    script.expectMsgBox(QStringLiteral("Cannot delete: ") + file, true);
    const bool folderGone = DiscardFolder(path(QStringLiteral("Classes/Old")), QStringLiteral("the class Old"));
    lockFolder(locked, false);
    EXPECT_FALSE(fileGone);
    EXPECT_FALSE(folderGone);
    EXPECT_TRUE(box.exists(QStringLiteral("Classes/Old/Locked/x.txt")));
    EXPECT_TRUE(script.done());
    // Two questions and two failures. A fifth message would mean that something was also told as
    // done.
    EXPECT_EQ(script.messages().size(), 4);
}

TEST(SmallHelpers, DiskFloppyAndFonts)
{
    // Nothing to compare: the call only has to return.
    checkdiskspace(QStringLiteral("anything"));
    EXPECT_FALSE(CheckFloppy());
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // The name is asked for in capitals, so a family must be found whatever its letter case.
    EXPECT_TRUE(FontAvailable(families.first().toUpper()));
    EXPECT_FALSE(FontAvailable(QStringLiteral("No Such Font Family 123")));
}

// Gives the permission bits with setuid, setgid and sticky, or mode_t(-1), which equals no real
// mode, when the path cannot be read. lstat does not follow a link, so the tests below ask for the
// folder behind the link by its own path.
mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// The start tightens the data folders an earlier version left open, but never through a link nor
// one the school opened to a group: a comment bank colleagues share, behind the Comments link.
TEST_F(FoldersTest, TheStartTightensOnlyTheTeachersOwnDataFolders)
{
    const QString shared = path(QStringLiteral("school/Comment Bank"));
    const QString plain = path(QStringLiteral("school/Texts"));
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(plain));
    // SetUp made a real Comments folder, which has to go before a link can take its name.
    ASSERT_TRUE(QDir(CommentsPath).removeRecursively());
    ASSERT_TRUE(QFile::link(shared, CommentsPath));
    ASSERT_TRUE(QFile::link(plain, path(QStringLiteral("text"))));
    QDir().mkpath(path(QStringLiteral("Overview")));
    const auto setMode = [](const QString& p, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), mode), 0); };
    // The school's group owns the bank (root makes it so; otherwise it keeps the teacher's group).
    std::ignore = ::chown(QFile::encodeName(shared).constData(), ::geteuid(), ::getegid() + 1);
    // The modes come in pairs. Texts and Classes both have 0755, so only the link in front of
    // Texts can spare it. Overview and Classes are both real folders, so only the group's right to
    // write can spare Overview.
    setMode(shared, 02775);
    setMode(plain, 0755);
    setMode(path(QStringLiteral("Overview")), 02770);
    setMode(ClassPath, 0755);
    // Of the four folders only Classes may change, from 0755 to 0700.
    makefolder(QorPath);
    EXPECT_EQ(ModeOf(shared), mode_t(02775)) << "the group's bank behind the link";
    EXPECT_EQ(ModeOf(plain), mode_t(0755)) << "a folder a link leads to is someone's choice";
    EXPECT_EQ(ModeOf(path(QStringLiteral("Overview"))), mode_t(02770)) << "a folder opened to a group";
    EXPECT_EQ(ModeOf(ClassPath), mode_t(0700)) << "the teacher's own, made open by an earlier version";
}

// Whichever way a file is written (new, saved over an older one, copied), a stricter umask takes
// the same from it.
TEST_F(FoldersTest, EveryFileWrittenGetsTheModeOfANewFile)
{
    // The readers set the widest mode and the umask can only take from it: Group gives 0640 under
    // 027, but under 077 the group's bit goes too and 0600 is left. Teacher gives 0600 even under
    // the mild 022.
    const struct {
        platform::DataReaders readers;
        mode_t umask, mode;
    } cases[] = {
        {platform::DataReaders::Teacher, 022, 0600},
        {platform::DataReaders::Everyone, 022, 0644},
        {platform::DataReaders::Everyone, 077, 0600},
        {platform::DataReaders::Group, 027, 0640},
        {platform::DataReaders::Group, 077, 0600},
    };
    // The umask can be read only by setting it, so the value returned is kept for the end.
    const mode_t before = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << " mode " << c.mode);
        platform::SetDataReaders(c.readers);
        ::umask(c.umask);
        const QString room = path(QStringLiteral("Classes/Room"));
        // A fresh folder for each case, so that new.txt is truly new and no mode is left over from
        // the case before.
        QDir(room).removeRecursively();
        QDir().mkpath(room);
        const platform::FolderItem made(room + QStringLiteral("/new.txt"));
        platform::WriteFileAtomic(made, "new");
        const QString older = room + QStringLiteral("/older.txt");
        // Set to 0644 before it is saved over. Where 0600 or 0640 is expected, a save that kept
        // the old file's mode would be caught.
        qortest::writeFile(older, "older");
        ::chmod(QFile::encodeName(older).constData(), 0644);
        platform::WriteFileAtomic(platform::FolderItem(older), "saved");
        const QString source = path(QStringLiteral("source.txt"));
        // Also 0644, so a copy that took over the mode of its source would be caught in the same
        // way.
        qortest::writeFile(source, "a file to copy");
        ::chmod(QFile::encodeName(source).constData(), 0644);
        ASSERT_TRUE(platform::FolderItem(source).CopyFileTo(platform::FolderItem(room + QStringLiteral("/copy.txt"))));
        EXPECT_EQ(ModeOf(made.AbsolutePath()), c.mode) << "new";
        EXPECT_EQ(ModeOf(older), c.mode) << "saved over";
        EXPECT_EQ(ModeOf(room + QStringLiteral("/copy.txt")), c.mode) << "copied";
    }
    ::umask(before);
    // The readers are a setting of the whole process, so later tests must find Teacher again.
    platform::SetDataReaders(platform::DataReaders::Teacher);
}

} // namespace
