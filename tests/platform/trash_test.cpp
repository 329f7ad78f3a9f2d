// The desktop's Trash: what goes there is listed by the name and place it had, as file
// managers read it, and a replace cut short leaves its old folder where the start-up sweep
// moves it there.
#include "platform/folderitem.h"
#include "platform/trash.h"
#include "support/support.h"
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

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

} // namespace
