// The backups a pick makes: made when the class changed, never for nothing, and told when the
// disk cannot take them.
#include "sr1_fixture.h"
#include "classfolder/frmimex.h"
#include "platform/shell.h"
#include <sys/resource.h>
#include <sys/stat.h>

using platform::FolderItem;

namespace {

class KeptBackups : public FrmSR1Test {
protected:
    // A class of one student, as the window opens it without a question.
    void writeRoom(const QString& name)
    {
        writeClass(name, "\"Quorlane\"\r1\r\"B2\",\"Chan\",\"Bo\",\"Bo\",\"M\",\"4\",\"P2\",\"Base\"\r");
        sandbox.write(QStringLiteral("Classes/") + name + QStringLiteral("/B2.stu"), "\"Bo Chan\"\r1\r");
        writeCustom(name, [] {});
        sandbox.write(QStringLiteral("Classes/") + name + QStringLiteral("/Heading.txt"), "Heading");
    }
    QStringList backups(const QString& name) const
    {
        return qortest::Entries(sandbox.programPath() + QStringLiteral("/Q4BAK/BU-") + name, QDir::Hidden);
    }
    // The file's number and change time: any write changes them.
    std::pair<ino_t, std::pair<time_t, long>> stamp(const QString& file) const
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(sandbox.programPath() + u'/' + file).constData(), &st), 0);
        return {st.st_ino, {st.st_ctim.tv_sec, st.st_ctim.tv_nsec}};
    }
};

// Picked again and left as it was, a class is not backed up again: the pick writes nothing it
// does not change.
TEST_F(KeptBackups, AClassPickedAgainUnchangedIsNotBackedUpAgain)
{
    writeRoom(QStringLiteral("Alpha"));
    writeClass(QStringLiteral("Beta"));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    clickRow(QStringLiteral("Beta"));
    backupsMade();
    ASSERT_EQ(backups(QStringLiteral("Alpha")), QStringList{QStringLiteral("01.4BU")});
    const QString settings = QStringLiteral("Classes/Alpha/ReportSettings.ini");
    ASSERT_TRUE(sandbox.exists(settings));
    const auto before = stamp(settings);
    for (int round = 0; round < 3; ++round) {
        clickRow(QStringLiteral("Alpha"));
        clickRow(QStringLiteral("Beta"));
        backupsMade();
    }
    EXPECT_EQ(stamp(settings), before) << "the report settings are not written again";
    EXPECT_EQ(backups(QStringLiteral("Alpha")), QStringList{QStringLiteral("01.4BU")});
    EXPECT_TRUE(script.done());
}

// Back from Import and Export the window shows no class: the class it showed was backed up as the
// window left it, and no longer counts as open, so the next pick backs up nothing of it.
TEST_F(KeptBackups, TheClassLeftForImportAndExportIsNoLongerOpen)
{
    writeRoom(QStringLiteral("Alpha"));
    writeClass(QStringLiteral("Beta"));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    ASSERT_EQ(qormod::QorClass, QStringLiteral("Alpha"));
    script.onModal<frmImEx>([](frmImEx& d) { QTest::mouseClick(d.cmdExit, Qt::LeftButton); });
    QTest::mouseClick(w->cmdImEx, Qt::LeftButton);
    backupsMade();
    EXPECT_TRUE(qormod::QorClass.isEmpty());
    EXPECT_EQ(w->lstFiles->count(), 0);
    EXPECT_EQ(backups(QStringLiteral("Alpha")), QStringList{QStringLiteral("01.4BU")}) << "made as the window left it";

    sandbox.write(QStringLiteral("Classes/Alpha/Notes.txt"), "changed elsewhere");
    clickRow(QStringLiteral("Beta"));
    backupsMade();
    EXPECT_EQ(backups(QStringLiteral("Alpha")), QStringList{QStringLiteral("01.4BU")});
    EXPECT_TRUE(script.done());
}

// A backup the disk has no room for is told at the pick, in words, and leaves nothing behind.
TEST_F(KeptBackups, ABackupAFullDiskCannotTakeIsToldAtThePick)
{
    writeRoom(QStringLiteral("Alpha"));
    sandbox.write(QStringLiteral("Classes/Alpha/Photo.jpg"), qortest::Incompressible(65536));
    writeClass(QStringLiteral("Beta"));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    script.expectMsgBox(QStringLiteral("There has been an error: The archive \"01.4BU\" could not be written: the disk "
                                       "holding %1/Q4BAK/BU-Alpha is full.\n- The class folder has not been zipped for "
                                       "backup.")
                            .arg(sandbox.programPath()));
    {
        const qortest::ProcessLimit full(RLIMIT_FSIZE, 8192);
        clickRow(QStringLiteral("Beta"));
        backupsMade();
    }
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(backups(QStringLiteral("Alpha")).isEmpty());
}

} // namespace
