// The class backup window: listing the backups in Q4BAK, restoring one as a new class folder
// (good archive, failing archive, name clash) and deleting a class's backups.
#include "backup_fixture.h"
#include "classfolder/classbackup.h"
#include "classfolder/frmbackup.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/a11ycheck.h"
#include "support/support.h"
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::FolderItem;
using qortest::ClickRow;

namespace {

TEST_F(FrmBackupTest, RestoresTheChosenBackupAsABAKClass)
{
    Show([this](frmBackup& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Manage Backup Folders"));
        ASSERT_EQ(w.lstFolders->count(), 1);
        qortest::SpokenEvents spoken;
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        EXPECT_EQ(w.Label2->text(), QStringLiteral("2. Select the backup you wish to copy into Student Reports."));
        // A screen reader hears the folder opened, its backups and what comes next.
        EXPECT_EQ(spoken.Notices(),
                  QStringList{"5A: 2 backups. 2. Select the backup you wish to copy into Student Reports."});
        ASSERT_EQ(w.lstClasses->count(), 2);
        EXPECT_TRUE(w.cmdOK(0)->text().isEmpty());
        ClickRowAt(w.lstClasses, 1);
        EXPECT_EQ(w.cmdOK(0)->text(), QStringLiteral("Restore ") + w.lstClasses->item(1)->text());
        // It says which backup was restored, under what name.
        script.expectMsgBox(Restored(w.lstClasses, 1, QStringLiteral("BAK5A")));
        w.cmdOK(0)->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList({"A1.stu", "CList.txt"}));
    EXPECT_EQ(Items(QStringLiteral("Classes")), QStringList{"BAK5A"});
    EXPECT_EQ(Items(QStringLiteral("Q4BAK/BU-5A")), QStringList({"01.4BU", "02.4BU"}));
}

// By keys and by ear: the backup list tells the row it stands on as it gets the focus, and
// Return on a backup restores it, as the button below does, and says what was restored.
TEST_F(FrmBackupTest, TheBackupListTellsItsRowAndReturnRestoresIt)
{
    Show([this](frmBackup& w) {
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        QApplication::setActiveWindow(&w);
        w.lstFolders->setFocus(Qt::TabFocusReason);
        qortest::SpokenEvents spoken;
        QTest::keyClick(w.lstFolders, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.lstClasses);
        EXPECT_EQ(qortest::FocusedRowName(w.lstClasses), w.lstClasses->item(0)->text());
        // The last the reader is told is the row's focus, after the list's.
        EXPECT_TRUE(qortest::WaitUntil([&] {
            const QList<qortest::SpokenEvents::Event> focus = spoken.Of(QAccessible::Focus, w.lstClasses);
            return !focus.isEmpty() && focus.last().child >= 0;
        })) << "the list's focus told without its row";
        QTest::keyClick(w.lstClasses, Qt::Key_Down);
        EXPECT_EQ(qortest::FocusedRowName(w.lstClasses), w.lstClasses->item(1)->text());
        script.expectMsgBox(Restored(w.lstClasses, 1, QStringLiteral("BAK5A")));
        QTest::keyClick(w.lstClasses, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList({"A1.stu", "CList.txt"}));
}

// What else lies in a backup folder is no backup: a start again cut short (its archive beside
// the older backups it was emptying the folder of) shows as the one backup it is, and a stray
// file not at all.
TEST_F(FrmBackupTest, OnlyBackupsAreListed)
{
    const QString folder = QStringLiteral("Q4BAK/BU-5A/");
    ASSERT_TRUE(QFile::rename(sb.programPath() + QLatin1Char('/') + folder + QStringLiteral("02.4BU"),
                              sb.programPath() + QLatin1Char('/') + folder + QStringLiteral("new.4BU.part")));
    sb.write(folder + QStringLiteral("notes.txt"), "mine");
    Show([this](frmBackup& w) {
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        ASSERT_EQ(w.lstClasses->count(), 1);
        EXPECT_EQ(Items(QStringLiteral("Q4BAK/BU-5A")), QStringList{"01.4BU"});
        ClickRowAt(w.lstClasses, 0);
        script.expectMsgBox(Restored(w.lstClasses, 0, QStringLiteral("BAK5A")));
        w.cmdOK(0)->click();
    });
    // The backup restored is the newest: it holds the report.
    EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList({"A1.stu", "CList.txt"}));
}

// An existing BAK5A: Overwrite replaces it whole (no file of the old folder stays), Save As
// restores under the name given, Cancel restores nothing and leaves the window open; the class
// open in the class folder window is never replaced.
TEST_F(FrmBackupTest, ANameClashAsksAndNeverMixesFiles)
{
    sb.write(QStringLiteral("Classes/BAK5A/Newer.stu"), "live");
    auto restore = [this](frmBackup& w, int row) {
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        ClickRowAt(w.lstClasses, row);
        w.cmdOK(0)->click();
    };
    Show([&](frmBackup& w) {
        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) { d.cmdCancel->click(); });
        restore(w, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList{"Newer.stu"});

        qormod::QorClass = QStringLiteral("BAK5A");
        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) { d.cmdOverwrite->click(); });
        // It says how to close the class, and which backup picking another class makes.
        script.expectMsgBox(QStringLiteral(
            "The class BAK5A is the class you have open, so the backup cannot replace it. Restore it under another "
            "name.\n\nTo replace it, close it first: in the Student Reports window pick another class, then come back "
            "here."));
        restore(w, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList{"Newer.stu"});
        // A class that is backed up when another is picked: the message says which backup that makes.
        qormod::QorClass = QStringLiteral("5A");
        qormod::BackupsEnabled = true;
        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
            d.Text1->setText(QStringLiteral("5A"));
            d.cmdsaveAs->click();
        });
        script.expectMsgBox(QStringLiteral("The class 5A is the class you have open, so the backup cannot replace it. "
                                           "Restore it under another name.\n\nTo replace it, close it first: in the "
                                           "Student Reports window pick another class, then come back here. Its newest "
                                           "backup then holds 5A as it is now: the newest date in the list."));
        restore(w, 0);
        EXPECT_EQ(Items(QStringLiteral("Classes")), QStringList{"BAK5A"});
        qormod::QorClass.clear();

        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) { d.cmdOverwrite->click(); });
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        script.expectMsgBox(
            Restored(w.lstClasses, 0, QStringLiteral("BAK5A"), QStringLiteral("The old class BAK5A was moved to the Trash.")));
        restore(w, 0);
    });
    EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList{"CList.txt"});
    // The class replaced is in the Trash, whole, to be taken back.
    EXPECT_EQ(sb.trashed(), QStringList{"BAK5A from Classes/BAK5A"});
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/BAK5A/Newer.stu")), QByteArray("live"));

    Show([&](frmBackup& w) {
        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
            d.Text1->setText(QStringLiteral("Spare"));
            d.cmdsaveAs->click();
        });
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        script.expectMsgBox(Restored(w.lstClasses, 1, QStringLiteral("Spare")));
        restore(w, 1);
        // Return in the name field saves under the name typed, as Save As does.
        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
            d.Text1->setText(QStringLiteral("Spare2"));
            QTest::keyClick(d.Text1, Qt::Key_Return);
        });
        script.expectMsgBox(Restored(w.lstClasses, 1, QStringLiteral("Spare2")));
        restore(w, 1);
    });
    EXPECT_EQ(Items(QStringLiteral("Classes")), QStringList({"BAK5A", "Spare", "Spare2"}));
    EXPECT_EQ(Items(QStringLiteral("Classes/Spare")), QStringList({"A1.stu", "CList.txt"}));
}

// Where no Trash can take the class replaced, Overwrite asks before it deletes: Cancel leaves
// the class as it was and nothing beside it, Delete replaces it and says it was deleted.
TEST_F(FrmBackupTest, WithoutATrashOverwriteAsksBeforeItDeletes)
{
    sb.write(QStringLiteral("Classes/BAK5A/Newer.stu"), "live");
    sb.withoutTrash();
    const QString question = QStringLiteral("Quorlane cannot move the old class BAK5A to the Trash");
    Show([&](frmBackup& w) {
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        ClickRowAt(w.lstClasses, 0);
        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) { d.cmdOverwrite->click(); });
        script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel, true);
        script.expectMsgBox(QStringLiteral("The class folder BAK5A was left as it was.\n- The backup file has not been restored."));
        w.cmdOK(0)->click();
        EXPECT_TRUE(w.isVisible());
        ASSERT_TRUE(script.lastMessageDialog().has_value());
        EXPECT_EQ(script.lastMessageDialog()->actionCaption, QStringLiteral("Delete"));
        EXPECT_EQ(Items(QStringLiteral("Classes")), QStringList{"BAK5A"});
        EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList{"Newer.stu"});

        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) { d.cmdOverwrite->click(); });
        script.expectMessageDialog(question, qortest::DialogScript::Button::Action, true);
        script.expectMsgBox(Restored(w.lstClasses, 0, QStringLiteral("BAK5A"), QStringLiteral("The old class BAK5A was deleted.")));
        w.cmdOK(0)->click();
    });
    EXPECT_EQ(Items(QStringLiteral("Classes")), QStringList{"BAK5A"});
    EXPECT_EQ(Items(QStringLiteral("Classes/BAK5A")), QStringList{"CList.txt"});
}

TEST_F(FrmBackupTest, AFailingArchiveKeepsTheWindowOpenAndLeavesNothing)
{
    // A damaged report inside a whole archive: its listing reads, its data does not.
    QByteArray damaged = sb.read(QStringLiteral("Q4BAK/BU-5A/02.4BU"));
    // The first byte of the report's packed data, after its local header (the name comes
    // first there, before the directory) and the header's extra fields.
    const qsizetype name = damaged.indexOf("A1.stu");
    ASSERT_GE(name, 30);
    const qsizetype at = name + 6 + qFromLittleEndian<quint16>(damaged.constData() + name - 2);
    ASSERT_LT(at, damaged.size());
    damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
    sb.write(QStringLiteral("Q4BAK/BU-5A/03.4BU"), damaged);
    sb.write(QStringLiteral("Q4BAK/BU-5A/04.4BU"), "not a zip archive");
    // The message names the backup by the time the list shows for it.
    Show([this](frmBackup& w) {
        ClickRow(w.lstFolders, QStringLiteral("5A"));
        ClickRowAt(w.lstClasses, 2);
        script.expectMsgBox(QStringLiteral("The archive \"%1\" cannot be read: \"A1.stu\" in it is damaged.")
                                .arg(w.lstClasses->item(2)->text()),
                            true);
        w.cmdOK(0)->click();
        EXPECT_TRUE(script.messages().last().endsWith(QStringLiteral("\n- The backup file has not been restored.")));
        ClickRowAt(w.lstClasses, 3);
        script.expectMsgBox(QStringLiteral("The archive \"%1\" cannot be read.").arg(w.lstClasses->item(3)->text()), true);
        w.cmdOK(0)->click();
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(Items(QStringLiteral("Classes")).isEmpty());
}

// The program's own backup of a class holding pictures and scans at the sizes where a reader's
// blocks end (a blank white signature of 344 x 508 pixels among them) restores byte for byte.
TEST_F(FrmBackupTest, LargeFilesComeBackByteForByte)
{
    QByteArray signature = QByteArray("BM") + QByteArray(52, '\0') + QByteArray(1032 * 508, '\xff');
    qToLittleEndian<quint32>(signature.size(), signature.data() + 2);
    qToLittleEndian<quint32>(54, signature.data() + 10);
    qToLittleEndian<quint32>(40, signature.data() + 14);
    qToLittleEndian<qint32>(344, signature.data() + 18);
    qToLittleEndian<qint32>(508, signature.data() + 22);
    qToLittleEndian<quint16>(1, signature.data() + 26);
    qToLittleEndian<quint16>(24, signature.data() + 28);
    ASSERT_EQ(signature.size(), 524310);
    const std::vector<std::pair<QString, QByteArray>> files {
        { QStringLiteral("Signature.bmp"), signature },
        { QStringLiteral("Blank.bmp"), QByteArray(262165, '\0') },
        { QStringLiteral("Stamp.bmp"), QByteArray(786472, '\xff') },
        { QStringLiteral("Scan.pdf"), qortest::Incompressible(262145) },
        { QStringLiteral("CList.txt"), "\"Quorlane\"\r0\r" },
    };
    for (const auto& [name, bytes] : files)
        sb.write(QStringLiteral("Work/Art/") + name, bytes);
    QDir().mkpath(sb.programPath() + QStringLiteral("/Q4BAK/BU-Art"));
    ASSERT_EQ(BackupClass(FolderItem(sb.programPath() + QStringLiteral("/Work/Art")),
                          FolderItem(sb.programPath() + QStringLiteral("/Q4BAK/BU-Art"))),
              QString());
    Show([this](frmBackup& w) {
        ClickRow(w.lstFolders, QStringLiteral("Art"));
        ClickRowAt(w.lstClasses, 0);
        script.expectMsgBox(Restored(w.lstClasses, 0, QStringLiteral("BAKArt"), QString(), QStringLiteral("Art")));
        w.cmdOK(0)->click();
    });
    EXPECT_EQ(Items(QStringLiteral("Classes/BAKArt")),
              QStringList({ "Blank.bmp", "CList.txt", "Scan.pdf", "Signature.bmp", "Stamp.bmp" }));
    for (const auto& [name, bytes] : files)
        EXPECT_TRUE(sb.read(QStringLiteral("Classes/BAKArt/") + name) == bytes) << name.toStdString();
}

// The keys move through the backup folders without opening one; Return opens the folder
// reached, as a click does.
TEST_F(FrmBackupTest, TheKeysBrowseTheFoldersAndReturnOpensTheOneReached)
{
    sb.write(QStringLiteral("Q4BAK/BU-6B/01.4BU"), "x");
    Show([](frmBackup& w) {
        ASSERT_EQ(qortest::Rows(w.lstFolders), (QStringList{"5A", "6B"}));
        qortest::ExpectKeysOnlyBrowse(w.lstFolders, [&] { return w.lstClasses->count() > 0; });
        QTest::keyClick(w.lstFolders, Qt::Key_Home);
        QTest::keyClick(w.lstFolders, Qt::Key_Return);
        EXPECT_EQ(w.lstClasses->count(), 2);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}

// A class's backups deleted go to the Trash; where no Trash can take them, the teacher is asked
// first: Cancel keeps them, Delete deletes them.
TEST_F(FrmBackupTest, ShiftClickDeletesAClasssBackups)
{
    sb.write(QStringLiteral("Q4BAK/BU-6B/01.4BU"), "x");
    sb.write(QStringLiteral("Q4BAK/BU-7C/01.4BU"), "y");
    Show([this](frmBackup& w) {
        ClickRow(w.lstFolders, QStringLiteral("5A"), Qt::ShiftModifier);
        EXPECT_EQ(w.Label2->text(), QStringLiteral("There are 2 class folder backups stored here."));
        EXPECT_FALSE(w.lstClasses->isEnabled());
        EXPECT_EQ(w.cmdOK(0)->text(), QStringLiteral("Confirm to delete backup folder: 5A"));
        script.expectMsgBox(QStringLiteral("The backup folder 5A was moved to the Trash."));
        w.cmdOK(0)->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(qortest::Rows(w.lstFolders), (QStringList{"6B", "7C"}));
        EXPECT_FALSE(w.cmdOK(0)->isEnabled());

        sb.withoutTrash();
        const QString question = QStringLiteral("Quorlane cannot move the backup folder 6B to the Trash");
        ClickRow(w.lstFolders, QStringLiteral("6B"), Qt::ShiftModifier);
        script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel, true);
        w.cmdOK(0)->click();
        EXPECT_EQ(qortest::Rows(w.lstFolders), (QStringList{"6B", "7C"}));
        EXPECT_EQ(w.cmdOK(0)->text(), QStringLiteral("Confirm to delete backup folder: 6B"));
        script.expectMessageDialog(question, qortest::DialogScript::Button::Action, true);
        script.expectMsgBox(QStringLiteral("The backup folder 6B was deleted."));
        w.cmdOK(0)->click();
        EXPECT_EQ(qortest::Rows(w.lstFolders), QStringList{"7C"});
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(Items(QStringLiteral("Q4BAK")), QStringList{"BU-7C"});
    EXPECT_EQ(sb.trashed(), QStringList{"BU-5A from Q4BAK/BU-5A"});
    EXPECT_EQ(Items(QStringLiteral("../share/Trash/files/BU-5A")), QStringList({"01.4BU", "02.4BU"}));
}

// The Delete key in the folder list does what a click with Shift does on the row it stands on.
TEST_F(FrmBackupTest, TheDeleteKeyChoosesTheFolderForDeleting)
{
    Show([this](frmBackup& w) {
        w.lstFolders->setFocus();
        w.lstFolders->setCurrentRow(qortest::Rows(w.lstFolders).indexOf(QStringLiteral("5A")));
        EXPECT_TRUE(w.lstClasses->isEnabled()) << "moving to the row opens it, as a click does";
        QTest::keyClick(w.lstFolders, Qt::Key_Delete);
        EXPECT_FALSE(w.lstClasses->isEnabled());
        EXPECT_EQ(w.cmdOK(0)->text(), QStringLiteral("Confirm to delete backup folder: 5A"));
        EXPECT_TRUE(w.accessibleDescription().contains(QStringLiteral("Delete key")));
        script.expectMsgBox(QStringLiteral("The backup folder 5A was moved to the Trash."));
        w.cmdOK(0)->click();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(sb.trashed(), QStringList{"BU-5A from Q4BAK/BU-5A"});
}

TEST_F(FrmBackupTest, OpeningMakesTheBackupFolderWhenMissing)
{
    QDir(sb.programPath() + QStringLiteral("/Q4BAK")).removeRecursively();
    Show([](frmBackup& w) {
        EXPECT_EQ(w.lstFolders->count(), 0);
        EXPECT_EQ(w.lblInstr->text(), QStringLiteral("Left-click to open the folder\nShift-click or Delete to delete it"));
        // Both lines show whole above the list.
        const QRect text = QFontMetrics(w.lblInstr->font()).boundingRect(w.lblInstr->rect(), Qt::AlignLeft | Qt::AlignTop, w.lblInstr->text());
        EXPECT_LE(text.height(), w.lblInstr->height());
        EXPECT_LE(w.lblInstr->geometry().bottom(), w.lstFolders->geometry().top());
        w.cmdOK(1)->click();
    });
    EXPECT_TRUE(QFileInfo(sb.programPath() + QStringLiteral("/Q4BAK")).isDir());
}

} // namespace
