#pragma once
// Comment base and overview import from a data tree on a second volume "USB": both trees hold
// the comment base "Grade 4" and the overview folder "Spring"; the local tree also the base
// "Other". Run opens the import window as its openers do, Conflict answers the name dialog.
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb1bimport.h"
#include "commentbase/frmconfl.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

class ImportTest : public ::testing::Test {
protected:
    static inline const QString kSelectSource = QStringLiteral("You must select a source folder for this import.");
    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString source; // the Quorlane4 tree on the second volume

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QStringLiteral("/");
        qormod::DefCommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::CommentsPath = qormod::DefCommentsPath;
        qormod::OverPath = qormod::QorPath + QStringLiteral("Overview");
        sb.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        sb.copyFixture(QStringLiteral("commentbase/Other"), QStringLiteral("Comments/Other"));
        sb.write(QStringLiteral("Comments/Grade 4/old.txt"), "only the local copy has it");
        sb.write(QStringLiteral("Overview/Spring/OList.sov"), "local");
        const QStringList volumes = sb.setVolumes({QStringLiteral("USB")});
        qormod::numvolumes = 1;
        source = volumes[0] + QStringLiteral("/Quorlane4");
        sb.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("../Volumes/USB/Quorlane4/Comments/Grade 4"));
        sb.write(QStringLiteral("../Volumes/USB/Quorlane4/Comments/Grade 4/9.txt"), "not in the index");
        sb.write(QStringLiteral("../Volumes/USB/Quorlane4/Comments/Topics.txt"), "a file, not a base");
        for (const char* item : {"OList.sov", "Heading.sov", "Report.sov", "1.sov"})
            sb.write(QStringLiteral("../Volumes/USB/Quorlane4/Overview/Spring/") + QLatin1String(item), item);
    }
    void TearDown() override
    {
        if (frmCB1::exists())
            delete frmCB1::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qormod::ResetState();
    }
    QString Local(const QString& rest) const { return sb.programPath() + QStringLiteral("/") + rest; }
    static QStringList rows(const QListWidget* l) { return qortest::Rows(l); }

    // Opens the window in mode as its openers do; drive works it while it is shown.
    void Run(int mode, const std::function<void(frmCB1BImport&)>& drive)
    {
        qormod::anon = mode;
        script.expectMsgBox(kSelectSource);
        script.onModal<frmCB1BImport>(drive);
        platform::ShowModal(*frmCB1BImport::instance());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(script.done());
    }
    void Choose(frmCB1BImport& d, const QString& folder)
    {
        script.answerSelectFolder(platform::FolderItem(folder));
        d.cmdGetFolder->click();
    }
    // The conflict dialog's next showing: it names name, and answer works it.
    void Conflict(int kind, const QString& name, const std::function<void(frmConfl&)>& answer)
    {
        script.onModal<frmConfl>([kind, name, answer](frmConfl& c) {
            EXPECT_EQ(qormod::anon, kind);
            EXPECT_EQ(qormod::anons, name);
            answer(c);
        });
    }
    static std::function<void(frmConfl&)> NewName(const QString& name)
    {
        return [name](frmConfl& c) {
            QTest::keyClicks(c.txtName, name);
            c.cmdOK->click();
        };
    }
};
