#pragma once
// The class backup window over two backups of the class 5A (01.4BU with its class list only,
// 02.4BU with a report as well) and an empty Classes folder; Show runs it modally.
#include "classfolder/frmbackup.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

class FrmBackupTest : public ::testing::Test {
protected:
    static inline const QString Reminder =
        QStringLiteral("Reminder: Class names beginning with BAK will not be backed up.\n\n"
                       "Suggestion: Either rename or delete any BAK class folders.");

    // What a restore of the backup in row of backups says, with what became of a class replaced.
    static QString Restored(const QListWidget* backups, int row, const QString& name, const QString& note = QString(),
                            const QString& folder = QStringLiteral("5A"))
    {
        return QStringLiteral("The backup of ") + folder + QStringLiteral(" made ") + backups->item(row)->text() +
               QStringLiteral(" was restored as the class ") + name + QStringLiteral(".") +
               (note.isEmpty() ? QString() : QStringLiteral(" ") + note) + QStringLiteral("\n\n") + Reminder;
    }

    static void ClickRowAt(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        QDir().mkpath(qormod::ClassPath);
        // Two backups of 5A: the second was made after a report was added.
        sb.write(QStringLiteral("Work/5A/CList.txt"), "\"Quorlane\"\r0\r");
        Backup(QStringLiteral("01.4BU"));
        sb.write(QStringLiteral("Work/5A/A1.stu"), "\"Ann Lee\"\r1\r");
        Backup(QStringLiteral("02.4BU"));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmBackup::exists());
        EXPECT_TRUE(script.done());
        qormod::ResetState();
    }
    void Backup(const QString& name)
    {
        QDir().mkpath(sb.programPath() + QStringLiteral("/Q4BAK/BU-5A"));
        ASSERT_EQ(platform::ZipFolder(platform::FolderItem(sb.programPath() + QStringLiteral("/Work/5A")),
                                      platform::FolderItem(sb.programPath() + QStringLiteral("/Q4BAK/BU-5A/") + name), true),
                  QString());
    }
    void Show(std::function<void(frmBackup&)> drive)
    {
        script.onModal<frmBackup>(std::move(drive));
        platform::ShowModal(*frmBackup::instance());
    }
    QStringList Items(const QString& folder) const
    {
        return QDir(sb.programPath() + QLatin1Char('/') + folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    qortest::Sandbox sb;
    qortest::DialogScript script;
};
