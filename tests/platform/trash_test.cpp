// The desktop's Trash: what goes there is listed by the name and place it had, as file
// managers read it, and a replace cut short leaves its old folder where the start-up sweep
// moves it there.
#include "platform/folderitem.h"
#include "platform/trash.h"
#include "support/support.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FolderItem;

namespace {

class TrashTest : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return sb.programPath() + QLatin1Char('/') + relative; }
    QString info(const QString& name) const
    {
        return QString::fromUtf8(qortest::readAll(sb.trashPath() + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo")));
    }
    qortest::Sandbox sb;
};

TEST_F(TrashTest, AnEntryIsListedByTheNameAndPlaceItHad)
{
    sb.write(QStringLiteral("Classes/.newclass-old-Room 1/a.stu"), "first");
    sb.write(QStringLiteral("Classes/Room 1/a.stu"), "second");
    sb.write(QStringLiteral("Classes/Room 1/Notes.txt"), "file");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // A folder under a working name, listed under the name it had; then one of the same name,
    // and a file.
    ASSERT_EQ(platform::MoveToTrash(at(QStringLiteral("Classes/.newclass-old-Room 1")), at(QStringLiteral("Classes/Room 1"))), 0);
    ASSERT_EQ(platform::MoveToTrash(at(QStringLiteral("Classes/Room 1/Notes.txt"))), 0);
    ASSERT_EQ(platform::MoveToTrash(at(QStringLiteral("Classes/Room 1"))), 0);
    EXPECT_EQ(qortest::Entries(at(QStringLiteral("Classes"))), QStringList());
    EXPECT_EQ(sb.trashed(), QStringList({"Notes.txt from Classes/Room 1/Notes.txt", "Room 1 2 from Classes/Room 1",
                                         "Room 1 from Classes/Room 1"}));
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/Room 1/a.stu")), QByteArray("first"));
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/Room 1 2/a.stu")), QByteArray("second"));
    // The information file as the freedesktop.org Trash reads it: the full path, escaped, and the time.
    const QString text = info(QStringLiteral("Room 1"));
    const QRegularExpressionMatch m = QRegularExpression(
        QStringLiteral("^\\[Trash Info\\]\nPath=(.*)\nDeletionDate=(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)\n$")).match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_EQ(m.captured(1), QString::fromLatin1(QUrl::toPercentEncoding(at(QStringLiteral("Classes/Room 1")), "/")));
    EXPECT_TRUE(m.captured(1).endsWith(QStringLiteral("/Classes/Room%201")));
    const QDateTime when = QDateTime::fromString(m.captured(2), Qt::ISODate);
    EXPECT_GE(when, before);
    EXPECT_LE(when, QDateTime::currentDateTime());
}

// What goes to the Trash stays the teacher's alone to read: a Trash made here is hers alone, and
// one another program made open to all is closed; each entry keeps its mode.
TEST_F(TrashTest, TheTrashIsTheTeachersAloneToRead)
{
    const auto modeOf = [](const QString& path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    };
    for (const bool madeOpen : {false, true}) {
        SCOPED_TRACE(madeOpen ? "a Trash open to all" : "no Trash yet");
        platform::RemoveTree(FolderItem(sb.trashPath()));
        if (madeOpen) {
            QDir().mkpath(sb.trashPath() + QStringLiteral("/files"));
            ASSERT_EQ(::chmod(QFile::encodeName(sb.trashPath()).constData(), 0755), 0);
        }
        sb.write(QStringLiteral("Classes/Room 1/a.stu"), "report");
        ASSERT_EQ(::chmod(QFile::encodeName(at(QStringLiteral("Classes/Room 1/a.stu"))).constData(), 0640), 0);
        ASSERT_EQ(platform::MoveToTrash(at(QStringLiteral("Classes/Room 1/a.stu"))), 0);
        EXPECT_EQ(modeOf(sb.trashPath()), 0700);
        EXPECT_EQ(modeOf(sb.trashPath() + QStringLiteral("/files/a.stu")), 0640);
    }
}

TEST_F(TrashTest, WithoutATrashNothingMovesAndNothingIsLeft)
{
    sb.write(QStringLiteral("Classes/Room 1/a.stu"), "kept");
    sb.withoutTrash();
    QString reason;
    EXPECT_NE(platform::MoveToTrash(at(QStringLiteral("Classes/Room 1")), QString(), &reason), 0);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(sb.read(QStringLiteral("Classes/Room 1/a.stu")), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo::exists(sb.trashPath()));
    // Nor is a missing entry ever taken for moved.
    EXPECT_EQ(platform::MoveToTrash(at(QStringLiteral("Classes/Gone"))), ENOENT);
}

// What a replace cut short leaves: the old folder set aside while its name is free gets the name
// back; set aside beside the new folder, it goes to the Trash; where no Trash takes it, it stays.
TEST_F(TrashTest, TheStartUpSweepGivesBackOrMovesToTheTrashWhatAReplaceSetAside)
{
    sb.write(QStringLiteral("Classes/.newclass-old-Lone/a.stu"), "lone");
    sb.write(QStringLiteral("Classes/.newclass-old-Room 1/a.stu"), "old");
    sb.write(QStringLiteral("Classes/Room 1/a.stu"), "new");
    sb.write(QStringLiteral("Classes/.newclass-1f/a.stu"), "half built");
    sb.write(QStringLiteral("Comments/.newclass-old-Math/1.txt"), "old base");
    sb.write(QStringLiteral("Comments/Math/1.txt"), "new base");

    sb.withoutTrash();
    platform::RemoveLeftovers(sb.program());
    EXPECT_EQ(qortest::Entries(at(QStringLiteral("Classes"))), QStringList({".newclass-old-Room 1", "Lone", "Room 1"}));
    EXPECT_EQ(qortest::Entries(at(QStringLiteral("Comments"))), QStringList({".newclass-old-Math", "Math"}));

    sb.withoutTrash(false);
    platform::RemoveLeftovers(sb.program());
    EXPECT_EQ(qortest::Entries(at(QStringLiteral("Classes"))), QStringList({"Lone", "Room 1"}));
    EXPECT_EQ(qortest::Entries(at(QStringLiteral("Comments"))), QStringList{"Math"});
    EXPECT_EQ(sb.read(QStringLiteral("Classes/Lone/a.stu")), QByteArray("lone"));
    EXPECT_EQ(sb.read(QStringLiteral("Classes/Room 1/a.stu")), QByteArray("new"));
    EXPECT_EQ(sb.trashed(), QStringList({"Math from Comments/Math", "Room 1 from Classes/Room 1"}));
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/Room 1/a.stu")), QByteArray("old"));
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/Math/1.txt")), QByteArray("old base"));
}

// ---- With the desktop's own tools (trash-cli), on the home Trash and on a second volume ----

// Set in a test: link(2) fails with this error, as on a file system without hard links.
int linkError = 0;

// The steps of a move to the Trash that make no rename also stop where a test's folder place
// hook says: before the information file takes the entry's name ("info"), and after the move,
// before its mark goes ("unmark").
extern "C" int TestLink(const char* from, const char* to) __asm__("link");
extern "C" int TestUnlink(const char* path) __asm__("unlink");
int TestLink(const char* from, const char* to)
{
    static const auto next = qortest::NextDefinition<int (*)(const char*, const char*)>("link");
    if (std::strstr(from, "/info/.quorlane-"))
        if (const int err = linkError != 0 ? linkError : platform::RunFolderPlaceHook("info")) {
            errno = err;
            return -1;
        }
    return next(from, to);
}
int TestUnlink(const char* path)
{
    static const auto next = qortest::NextDefinition<int (*)(const char*)>("unlink");
    if (std::strstr(path, "/info/.quorlane-"))
        if (const int err = platform::RunFolderPlaceHook("unmark")) {
            errno = err;
            return -1;
        }
    return next(path);
}

class TrashToolsTest : public ::testing::Test {
protected:
    ~TrashToolsTest() override
    {
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
    }
    // The sandbox's folder, links resolved.
    QString root() const { return QFileInfo(sb.programPath() + QStringLiteral("/..")).canonicalFilePath(); }
    QString at(const QString& relative) const { return sb.programPath() + QLatin1Char('/') + relative; }
    // A tmpfs of size bytes mounted at root()/name until the test ends; empty where this machine
    // allows no mount.
    QString mountVolume(const QString& name, int size = 1 << 20)
    {
        const QString path = root() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        const QByteArray options = "mode=0755,size=" + QByteArray::number(size);
        if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) != 0) {
            mountError = QString::fromLocal8Bit(std::strerror(errno));
            return QString();
        }
        mounts << path;
        return path;
    }
    // Classes in the program folder as a link to the folder Classes on volume; that folder.
    QString classesOn(const QString& volume) const
    {
        const QString classes = volume + QStringLiteral("/Classes");
        QDir().mkpath(classes);
        platform::RemoveTree(platform::FolderItem(at(QStringLiteral("Classes"))));
        EXPECT_TRUE(QFile::link(classes, at(QStringLiteral("Classes"))));
        return classes;
    }
    // Runs one of trash-cli's programs with input; what it wrote.
    static QString trashCli(const QString& program, const QStringList& arguments = {}, const QByteArray& input = {})
    {
        QProcess run;
        run.start(program, arguments);
        run.write(input);
        run.closeWriteChannel();
        const bool ended = run.waitForFinished(qortest::kPatienceMs);
        EXPECT_TRUE(ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
            << program.toStdString() << ": " << run.errorString().toStdString() << " "
            << run.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(run.readAllStandardOutput());
    }
    // The places trash-list lists below the sandbox, sorted.
    QStringList listed() const
    {
        QStringList places;
        for (const QString& line : trashCli(QStringLiteral("trash-list")).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (const QString place = line.section(QLatin1Char(' '), 2); place.startsWith(root() + QLatin1Char('/')))
                places << place;
        places.sort();
        return places;
    }
    // trash-restore puts the entry of place back (the first it offers).
    static void restore(const QString& place) { trashCli(QStringLiteral("trash-restore"), {place}, "0\n"); }

    qortest::Sandbox sb;
    QStringList mounts;
    QString mountError;
};

TEST_F(TrashToolsTest, TheHomeTrashTakesWhatTheToolsListAndRestore)
{
    struct Case {
        const char* what;
        bool link;     // the home Trash is a link to a folder elsewhere
        int noLinks;   // the file system makes no hard links
    };
    for (const Case& c : {Case{"the home Trash", false, 0}, Case{"a home Trash that is a link", true, 0},
                          Case{"a file system without hard links", false, EPERM}}) {
        SCOPED_TRACE(c.what);
        platform::RemoveTree(platform::FolderItem(root() + QStringLiteral("/share")));
        QString trash = sb.trashPath();
        if (c.link) {
            trash = root() + QStringLiteral("/Elsewhere/Trash");
            QDir().mkpath(trash);
            QDir().mkpath(root() + QStringLiteral("/share"));
            ASSERT_TRUE(QFile::link(trash, sb.trashPath()));
        }
        sb.write(QStringLiteral("Classes/Room 1/a.stu"), "report");
        linkError = c.noLinks;
        ASSERT_EQ(platform::MoveToTrash(at(QStringLiteral("Classes/Room 1"))), 0);
        linkError = 0;
        const QString place = root() + QStringLiteral("/Quorlane/Classes/Room 1");
        EXPECT_EQ(qortest::readAll(trash + QStringLiteral("/files/Room 1/a.stu")), QByteArray("report"));
        EXPECT_EQ(qortest::Entries(trash + QStringLiteral("/info")), QStringList{"Room 1.trashinfo"});
        EXPECT_EQ(listed(), QStringList{place});
        restore(place);
        EXPECT_EQ(sb.read(QStringLiteral("Classes/Room 1/a.stu")), QByteArray("report"));
        EXPECT_EQ(listed(), QStringList());
    }
}

// A data folder reached through a link to another volume goes to that volume's Trash at its
// top, listed from there, as the tools and file managers look for it.
TEST_F(TrashToolsTest, AnotherVolumeTakesWhatALinkLeadsToInTheTrashAtItsTop)
{
    const QString volume = mountVolume(QStringLiteral("Volume"));
    if (volume.isEmpty())
        GTEST_SKIP() << "a volume cannot be mounted here (" << mountError.toStdString() << ")";
    const QString uid = QString::number(::getuid());
    const struct {
        const char* what;
        mode_t shared; // the mode of the volume's shared .Trash, 0 for none
        const char* trash;
    } cases[] = {{"the teacher's own .Trash-<uid>", 0, "/.Trash-"},
                 {"the administrator's sticky .Trash", 01777, "/.Trash/"},
                 // Anyone could have made it, and anyone may take what is in it.
                 {"a shared .Trash without the sticky bit is passed over", 0777, "/.Trash-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString trash = volume + QLatin1String(c.trash) + uid;
        if (c.shared != 0) {
            QDir().mkpath(volume + QStringLiteral("/.Trash"));
            ASSERT_EQ(::chmod(QFile::encodeName(volume + QStringLiteral("/.Trash")).constData(), c.shared), 0);
        }
        const QString classes = classesOn(volume);
        sb.write(QStringLiteral("Classes/Room 1/a.stu"), "report");
        ASSERT_EQ(platform::MoveToTrash(at(QStringLiteral("Classes/Room 1"))), 0);
        EXPECT_EQ(qortest::readAll(trash + QStringLiteral("/files/Room 1/a.stu")), QByteArray("report"));
        EXPECT_TRUE(qortest::readAll(trash + QStringLiteral("/info/Room 1.trashinfo")).contains("\nPath=Classes/Room%201\n"));
        EXPECT_EQ(qortest::Entries(classes), QStringList());
        EXPECT_FALSE(QFileInfo::exists(sb.trashPath() + QStringLiteral("/files/Room 1")));
        if (c.shared == 0777) {
            EXPECT_FALSE(QFileInfo::exists(volume + QStringLiteral("/.Trash/") + uid + QStringLiteral("/files/Room 1")));
        }
        EXPECT_EQ(listed(), QStringList{classes + QStringLiteral("/Room 1")});
        restore(classes + QStringLiteral("/Room 1"));
        EXPECT_EQ(sb.read(QStringLiteral("Classes/Room 1/a.stu")), QByteArray("report"));
        EXPECT_EQ(listed(), QStringList());
        platform::RemoveTree(platform::FolderItem(classes + QStringLiteral("/Room 1")));
    }
}

// Where no Trash takes it, the question says why in words, and Cancel, its default, keeps it.
TEST_F(TrashToolsTest, WhereNoTrashCanTakeItTheQuestionNamesTheReason)
{
    using Button = qortest::DialogScript::Button;
    const auto asked = [&](const QString& reason) {
        qortest::DialogScript script;
        script.expectMessageDialog(QStringLiteral("Quorlane cannot move the class Room 1 to the Trash: ") + reason +
                                       QStringLiteral(".\n\nClick Delete to delete it for good, or Cancel to keep it."),
                                   Button::Cancel);
        EXPECT_EQ(platform::Discard(at(QStringLiteral("Classes/Room 1")), QStringLiteral("the class Room 1"), [] {}),
                  platform::Discarded::Kept);
        EXPECT_EQ(sb.read(QStringLiteral("Classes/Room 1/a.stu")), QByteArray("report"));
        EXPECT_TRUE(script.done());
        // Return answers Cancel, which keeps it.
        ASSERT_TRUE(script.lastMessageDialog());
        EXPECT_EQ(script.lastMessageDialog()->losesWork, platform::MessageDialog::Loses::OnAction);
    };
    sb.write(QStringLiteral("Classes/Room 1/a.stu"), "report");
    QStringList unchecked;
    {
        SCOPED_TRACE("no Trash, and none can be made");
        sb.withoutTrash();
        asked(QStringLiteral("this volume has no Trash, and none can be made"));
        sb.withoutTrash(false);
    }
    {
        SCOPED_TRACE("a Trash that cannot be written");
        const QString info = sb.trashPath() + QStringLiteral("/info");
        QDir().mkpath(info);
        QDir().mkpath(sb.trashPath() + QStringLiteral("/files"));
        const auto lock = [&](bool on) {
            if (::geteuid() != 0)
                return QFile::setPermissions(info, on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
            return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), info}) == 0;
        };
        if (lock(true)) {
            asked(QStringLiteral("the Trash cannot be written"));
            lock(false);
        } else {
            unchecked << QStringLiteral("a Trash that cannot be written: no folder can be locked here");
        }
    }
    {
        SCOPED_TRACE("a full disk");
        const QString volume = mountVolume(QStringLiteral("Full"), 256 << 10);
        if (!volume.isEmpty()) {
            classesOn(volume);
            sb.write(QStringLiteral("Classes/Room 1/a.stu"), "report");
            QFile filler(volume + QStringLiteral("/filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
            }
            filler.close();
            asked(QStringLiteral("the disk is full"));
        } else {
            unchecked << QStringLiteral("a full disk: a volume cannot be mounted here (") + mountError + QLatin1Char(')');
        }
    }
    if (!unchecked.isEmpty())
        GTEST_SKIP() << "not checked: " << unchecked.join(QStringLiteral("; ")).toStdString();
}

// A kill at any step of a move to the Trash, here the old folder of a replace the start-up sweep
// moves there, leaves no entry for nothing: the next sweep takes back what it wrote, and the
// folder is in the Trash once, under its own name, or still where it was.
TEST_F(TrashToolsTest, AKillAtAnyStepOfAMoveLeavesNoEntryForNothing)
{
    const QString volume = mountVolume(QStringLiteral("Volume"));
    for (const bool elsewhere : {false, true}) {
        if (elsewhere && volume.isEmpty())
            GTEST_SKIP() << "a second volume cannot be mounted here (" << mountError.toStdString() << ")";
        SCOPED_TRACE(elsewhere ? "a data folder on another volume, through a link" : "the home Trash");
        const QString classes = elsewhere ? classesOn(volume) : at(QStringLiteral("Classes"));
        const QString trash = elsewhere ? volume + QStringLiteral("/.Trash-") + QString::number(::getuid()) : sb.trashPath();
        // Killed before the information file takes its name, before the move, before the mark
        // goes, then run to its end.
        for (int step = 0; step < 5; ++step) {
            SCOPED_TRACE(step);
            sb.write(QStringLiteral("Classes/.newclass-old-Room 1/a.stu"), "old");
            sb.write(QStringLiteral("Classes/Room 1/a.stu"), "new");
            const bool killed = qortest::KilledBeforeRename(step, [&] {
                platform::MoveToTrash(classes + QStringLiteral("/.newclass-old-Room 1"), classes + QStringLiteral("/Room 1"));
            });
            EXPECT_EQ(killed, step < 3);
            // The next start sweeps the program folder and each data folder elsewhere.
            platform::RemoveLeftovers(sb.program());
            platform::RemoveLeftovers(platform::FolderItem(QFileInfo(classes).canonicalFilePath()));
            EXPECT_EQ(qortest::Entries(classes), QStringList{"Room 1"});
            EXPECT_EQ(qortest::Entries(trash + QStringLiteral("/info")), QStringList{"Room 1.trashinfo"});
            const QString place = QFileInfo(classes).canonicalFilePath() + QStringLiteral("/Room 1");
            EXPECT_EQ(listed(), QStringList{place});
            platform::RemoveTree(platform::FolderItem(classes + QStringLiteral("/Room 1")));
            restore(place);
            EXPECT_EQ(sb.read(QStringLiteral("Classes/Room 1/a.stu")), QByteArray("old"));
            EXPECT_EQ(listed(), QStringList());
            platform::RemoveTree(platform::FolderItem(classes + QStringLiteral("/Room 1")));
            if (!killed)
                break;
        }
    }
}

} // namespace
