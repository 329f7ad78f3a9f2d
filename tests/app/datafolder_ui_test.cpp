// The data folders when the program folder cannot be written: asked for at the start, kept for
// the next, asked for again when gone; and the start-up's sweep of a data folder elsewhere.
#include "app/datafolder.h"
#include "startwindow_fixture.h"
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kReadOnly = QStringLiteral("Quorlane cannot save your classes and comment bases in its program folder");
const QString kGone = QStringLiteral("Quorlane cannot reach, or cannot write in, the folder that holds your classes and comment bases:");

class DataFolder : public StartWindow {
protected:
    void TearDown() override
    {
        StartWindow::TearDown();
        // The sandbox removes what it holds.
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), sb.programPath()});
        QFile::setPermissions(sb.programPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The program folder as a system-wide install leaves it; false when this account writes
    // anywhere (root, where chattr cannot help).
    bool LockProgramFolder()
    {
        QFile::setPermissions(sb.programPath(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        if (app::CanWriteIn(sb.program()))
            immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), sb.programPath()}) == 0;
        return !app::CanWriteIn(sb.program());
    }
    // A later start of the program, with the same settings folder.
    frmstart* StartAgain(qortest::DialogScript& script)
    {
        StartWindow::TearDown();
        StartWindow::SetUp();
        return qortest::ShowStartWindow();
    }
    QString home(const QString& relative) const { return elsewhere.filePath(relative); }

    QTemporaryDir elsewhere;
    bool immutable = false;
};

TEST_F(DataFolder, AProgramFolderThatCannotBeWrittenAsksForAFolderAndTheChoiceIsKept)
{
    if (!LockProgramFolder())
        GTEST_SKIP() << "this account can write into any folder, so no program folder is read-only for it";
    QDir().mkpath(home(QStringLiteral("Documents")));
    qortest::writeFile(settingsFile(), Settings());
    {
        qortest::DialogScript script;
        script.expectMessageDialog(kReadOnly, qortest::DialogScript::Button::Action, true)
            .answerSelectFolder(platform::FolderItem(home(QStringLiteral("Documents"))))
            .expectMessageDialog(QStringLiteral("Documents is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?"),
                                 qortest::DialogScript::Button::Action)
            .expectMsgBox(kNoDictionary, true);
        frmstart* start = qortest::ShowStartWindow();
        EXPECT_TRUE(script.messages().first().contains(sb.programPath()));
        EXPECT_EQ(qormod::ClassPath, home(QStringLiteral("Documents/Quorlane4/Classes")));
        for (const QString& folder : {QStringLiteral("Classes"), QStringLiteral("Comments"), QStringLiteral("Clist"),
                                      QStringLiteral("Text"), QStringLiteral("Overview"), QStringLiteral("Q4BAK")})
            EXPECT_TRUE(QFileInfo(home(QStringLiteral("Documents/Quorlane4/")) + folder).isDir()) << folder.toStdString();

        // Comment Bases lists the bases of the chosen folder, without a word.
        QDir().mkpath(home(QStringLiteral("Documents/Quorlane4/Comments/Grade Four")));
        start->cmdCBase->click();
        ASSERT_TRUE(frmCB1::exists());
        EXPECT_EQ(qormod::CommentsPath, home(QStringLiteral("Documents/Quorlane4/Comments")));
        ASSERT_GE(frmCB1::instance()->lstcomms->count(), 1);
        EXPECT_EQ(frmCB1::instance()->lstcomms->item(0)->text(), QStringLiteral("Grade Four"));
    }
    {
        // The next start asks nothing.
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_EQ(qormod::ClassPath, home(QStringLiteral("Documents/Quorlane4/Classes")));
    }
    {
        // The stick is unplugged: the program says so, makes nothing in its place, and asks again.
        ASSERT_TRUE(QDir().rename(home(QStringLiteral("Documents")), home(QStringLiteral("Unplugged"))));
        QDir().mkpath(home(QStringLiteral("Stick")));
        qortest::DialogScript script;
        script.expectMessageDialog(kGone, qortest::DialogScript::Button::Action, true)
            .answerSelectFolder(platform::FolderItem(home(QStringLiteral("Stick"))))
            .expectMessageDialog(QStringLiteral("Stick is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?"),
                                 qortest::DialogScript::Button::Action)
            .expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_TRUE(script.messages().first().contains(home(QStringLiteral("Documents/Quorlane4"))));
        EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("Documents"))));
        EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral("Unplugged/Quorlane4/Comments/Grade Four"))));
        EXPECT_EQ(qormod::ClassPath, home(QStringLiteral("Stick/Quorlane4/Classes")));
    }
    {
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_EQ(qormod::CommentsPath, home(QStringLiteral("Stick/Quorlane4/Comments")));
    }
}

TEST_F(DataFolder, QuitInTheQuestionEndsTheProgramAndKeepsNoChoice)
{
    if (!LockProgramFolder())
        GTEST_SKIP() << "this account can write into any folder, so no program folder is read-only for it";
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    script.expectMessageDialog(kReadOnly, qortest::DialogScript::Button::Cancel, true);
    qortest::ShowStartWindow();
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_TRUE(app::KeptDataFolder().isEmpty());
}

TEST_F(DataFolder, TheStartUpSweepsWorkingFoldersOutOfADataFolderElsewhere)
{
    const QString root = home(QStringLiteral("Stick/Quorlane4"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Classes")));
    QDir().mkpath(settingsFolder());
    ASSERT_TRUE(app::KeepDataFolder(root));
    // A restore and a new class cut short by a kill, beside a class that stays.
    qortest::writeFile(root + QStringLiteral("/Classes/.unzip-Room5-x1/Ray.stu"), "copy of a report");
    qortest::writeFile(root + QStringLiteral("/Classes/.newclass-Room6-x2/Bo.stu"), "half a class");
    qortest::writeFile(root + QStringLiteral("/Classes/Room5/Ray.stu"), "report");
    qortest::DialogScript script;
    Start(script);
    EXPECT_EQ(qortest::Entries(root + QStringLiteral("/Classes")), QStringList{QStringLiteral("Room5")});
    EXPECT_EQ(qortest::readAll(root + QStringLiteral("/Classes/Room5/Ray.stu")), "report");
}

} // namespace
