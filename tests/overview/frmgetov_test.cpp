// The overview topic picker as the styled text editor opens it: data paths, folders and
// topics, the text handed back, a text file instead, and the paths put back.
#include "overview/frmgetov.h"
#include "platform/folderitem.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support.h"
#include "text/frmsr12_edtext.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using qortest::Rows;

namespace {

// Sets up two data folders, the program's own with Spring and a volume's with Art, and starts on
// Art. A test that moves to Spring can then tell whether the picker put the paths back.
class TopicPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, since the qormod values are globals shared by all tests and a later reset
        // could undo the settings below.
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        // Ends in a slash because the next line appends the folder name directly.
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::DefOverPath = qormod::QorPath + QStringLiteral("Overview");
        sb.copyFixture(QStringLiteral("overview/Spring"), QStringLiteral("Overview/Spring"));
        volumes = sb.setVolumes({QStringLiteral("usb")});
        qortest::writeFile(volumes.at(0) + QStringLiteral("/Quorlane4/Overview/Art/OList.sov"), "QorOverview\r\"Colour\"\r2\r");
        qortest::writeFile(volumes.at(0) + QStringLiteral("/Quorlane4/Overview/Art/2.sov"), "\"Uses \"bold\" colour.\n\nMixes paint.\"");
        // Counted after the volumes are set up, so that the picker's list gets its second row for
        // the volume.
        qormod::numvolumes = platform::VolumeCount();
        // The opener works in the volume's data folder, on its folder Art.
        qormod::OverPath = volumes.at(0) + QStringLiteral("/Quorlane4/Overview");
        qormod::OFolder = QStringLiteral("Art");
    }
    void TearDown() override
    {
        if (frmSR12_EdText::exists())
            delete frmSR12_EdText::instance();
        // Windows closed with deleteLater wait for an event loop that does not run here. Sending
        // the deferred deletes by hand destroys them before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The styled text editor on a topic's introductory comments, as the report window opens it.
    frmSR12_EdText* openIntroduction()
    {
        // The editor takes its text from these shared arrays at the slot SQQ, so they are filled
        // before instance() is called. Slot 1 holds "Before", which is what a cancelled import
        // must leave in the text box.
        qormod::Sopen = platform::Array<QString>(3);
        qormod::Sclose = platform::Array<QString>(3);
        qormod::SQQ = 1;
        qormod::Sopen(1) = QStringLiteral("Before");
        // With 3 the picker's heading speaks of Introductory Comments.
        qormod::EdTextType = 3;
        return frmSR12_EdText::instance();
    }

    // Compares with the values from SetUp; call it after the picker has closed, as the paths do
    // change while it is open.
    void expectPathsKept()
    {
        EXPECT_EQ(qormod::OverPath, volumes.at(0) + QStringLiteral("/Quorlane4/Overview"));
        EXPECT_EQ(qormod::OFolder, QStringLiteral("Art"));
    }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    QStringList volumes;
};

} // namespace

TEST_F(TopicPicker, TheTextEditorTakesATopicJoinedByLineBreaksWithoutQuotes)
{
    frmSR12_EdText* w = openIntroduction();
    script.onModal<frmGetOv>([this](frmGetOv& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import Topic Overview"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Import Overview Topic Into Introductory Comments"));
        // Asks about the button relative to the dialog, so the answer does not depend on the
        // dialog itself being on the screen.
        EXPECT_FALSE(d.cmdGetText->isVisibleTo(&d));
        // Floppy names no volume: no row is chosen and the opener's folders are listed.
        EXPECT_EQ(d.popPath->count(), 2);
        EXPECT_EQ(d.popPath->currentIndex(), -1);
        EXPECT_EQ(Rows(d.lstOverviews), QStringList{"Art"});
        EXPECT_TRUE(d.lstTopics->count() == 0);
        d.popPath->setCurrentIndex(0);
        // Choosing a row changes the shared path at once, which is why the picker has to restore
        // it on the way out.
        EXPECT_EQ(qormod::OverPath, qormod::DefOverPath);
        EXPECT_EQ(Rows(d.lstOverviews), QStringList{"Spring"});
        d.lstOverviews->setCurrentRow(0);
        // The topic without a name keeps its row, so row numbers still match the topics' places.
        EXPECT_EQ(Rows(d.lstTopics), (QStringList{"Reading", "", "Math"}));
        // Choosing a topic is the whole import: the picker closes by itself, with no button to
        // confirm.
        d.lstTopics->setCurrentRow(0);
    });
    w->cmdTopOver->click();
    EXPECT_EQ(qormod::anon, 0);
    // The shared string separates lines with a carriage return, while the text box gives the same
    // text back with line feeds.
    EXPECT_EQ(qormod::anons, QStringLiteral("Reads well.\rEnjoys \u201Cnovels\u201D."));
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Reads well.\nEnjoys \u201Cnovels\u201D."));
    expectPathsKept();
}

TEST_F(TopicPicker, CancelLeavesTheTextAndPutsThePathsBack)
{
    frmSR12_EdText* w = openIntroduction();
    script.onModal<frmGetOv>([](frmGetOv& d) {
        d.popPath->setCurrentIndex(0);
        d.lstOverviews->setCurrentRow(0);
        // Shows that the folder really moved from Art to Spring; without that the check after
        // Cancel would prove nothing.
        EXPECT_EQ(qormod::OFolder, QStringLiteral("Spring"));
        d.cmdCancel->click();
    });
    w->cmdTopOver->click();
    // anon carries the outcome: 0 when a text was taken, 1 when the picker was cancelled.
    EXPECT_EQ(qormod::anon, 1);
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Before"));
    expectPathsKept();
}

TEST_F(TopicPicker, AVolumeWithoutOverviewsSaysSoAndStaysOpen)
{
    // With Floppy naming the volume, the picker opens on row 1 instead of on no row.
    qormod::Floppy = volumes.at(0) + QLatin1Char('/');
    // The volume stays in the list but loses its data folder.
    QDir(volumes.at(0) + QStringLiteral("/Quorlane4")).removeRecursively();
    frmSR12_EdText* w = openIntroduction();
    script.expectMsgBox(QStringLiteral("There are no Overview folders on this volume."));
    script.onModal<frmGetOv>([](frmGetOv& d) {
        EXPECT_EQ(d.popPath->currentIndex(), 1);
        EXPECT_EQ(d.lstOverviews->count(), 0);
        // After the message the picker must still work: the program's own folder can be chosen and
        // lists Spring.
        d.popPath->setCurrentIndex(0);
        EXPECT_EQ(Rows(d.lstOverviews), QStringList{"Spring"});
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    w->cmdTopOver->click();
    EXPECT_EQ(qormod::anon, 1);
}

// Only folders are overview folders: a data folder with none in it says so; one folder is listed.
TEST_F(TopicPicker, ADataFolderWithoutFoldersSaysSo)
{
    const QString data = volumes.at(0) + QStringLiteral("/Quorlane4/Overview");
    qormod::Floppy = volumes.at(0) + QLatin1Char('/');
    const struct {
        // Paths below the data folder. A name with a slash creates the folder too, so
        // "Art/OList.sov" gives a folder Art to list.
        QStringList files;
        bool told;
        QStringList listed;
    } cases[] = {{{"Hidden.txt"}, true, {}},
                 {{"notes.txt"}, true, {}},
                 {{}, true, {}},
                 {{"Hidden.txt", "notes.txt"}, false, {}},
                 {{"Art/OList.sov"}, false, {"Art"}}};
    // One editor serves every round, and each click opens the picker again, so each round has to
    // close it.
    frmSR12_EdText* w = openIntroduction();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.join(QStringLiteral(", ")).toStdString());
        // Starts each case from an empty folder. Otherwise Hidden.txt from the first case would
        // lie beside notes.txt in the second and make it a different case.
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        for (const QString& name : c.files)
            qortest::writeFile(data + QLatin1Char('/') + name, "\"x\"\r");
        if (c.told)
            script.expectMsgBox(QStringLiteral("There are no Overview folders on this volume."));
        script.onModal<frmGetOv>([&c](frmGetOv& d) {
            EXPECT_EQ(d.popPath->currentIndex(), 1);
            EXPECT_EQ(Rows(d.lstOverviews), c.listed);
            d.cmdCancel->click();
        });
        w->cmdTopOver->click();
        // Checked inside the loop, so a message that did not come is reported for its own case and
        // is not left for the next.
        EXPECT_TRUE(script.done());
    }
}

// From the topic editor too, Cancel and Escape hand back no text: anon is 1, the paths as they were.
TEST_F(TopicPicker, CancelFromTheTopicEditorGivesNoText)
{
    for (const bool escape : {false, true}) {
        // 2 stands for the topic editor as the opener. It is set again in each round because
        // cancelling leaves 1 behind.
        qormod::anon = 2;
        script.onModal<frmGetOv>([escape](frmGetOv& d) {
            d.popPath->setCurrentIndex(0);
            d.lstOverviews->setCurrentRow(0);
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.cmdCancel->click();
        });
        platform::ShowModal(*frmGetOv::instance());
        // The closed picker must really be gone, or the next round's instance() could hand back
        // the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(qormod::anon, 1) << (escape ? "Escape" : "Cancel");
        expectPathsKept();
    }
}

TEST_F(TopicPicker, TheTopicEditorMayTakeATextFileInstead)
{
    const QString file = sb.programPath() + QStringLiteral("/note.txt");
    qortest::writeFile(file, "Say \"hi\".\r\nBye\r");
    qortest::writeFile(sb.programPath() + QStringLiteral("/empty.txt"), "");
    qormod::anon = 2;
    // The answers are used in order: the empty file for the first click, which leaves the picker
    // open, and note.txt for the second, which closes it.
    script.answerOpenFile(platform::FolderItem(sb.programPath() + QStringLiteral("/empty.txt")));
    script.answerOpenFile(platform::FolderItem(file));
    frmGetOv* d = frmGetOv::instance();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Get Topic Overview from Other Folder"));
    d->cmdGetText->click();
    EXPECT_TRUE(frmGetOv::exists());
    d->cmdGetText->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmGetOv::exists());
    EXPECT_EQ(qormod::anon, 0);
    // The straight quotes and the final carriage return are dropped, while the line break inside
    // the text stays as it was in the file.
    EXPECT_EQ(qormod::anons, QStringLiteral("Say hi.\r\nBye"));
    expectPathsKept();
}

TEST_F(TopicPicker, ShrunkAsFarAsItGoesNoControlLiesOnAnother)
{
    frmSR12_EdText* w = openIntroduction();
    script.onModal<frmGetOv>([](frmGetOv& d) {
        // Shrinking proves something only if the window has a real minimum size to stop at.
        EXPECT_GT(d.minimumHeight(), 150);
        EXPECT_GT(qortest::ExpectUsableWhenShrunk(&d, &d), 4);
        d.cmdCancel->click();
    });
    w->cmdTopOver->click();
}

#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"

// From the keyboard alone and with a screen reader, as the text editor opens it and as the topic
// editor does (with its text file button), a folder and its topics listed.
TEST_F(TopicPicker, EveryControlIsReachedAndNamed)
{
    // Shared by both openers. An ASSERT that fails in here leaves the lambda but not the test
    // around it.
    const auto check = [](frmGetOv& d) {
        // Fills the topic list first, so that it is checked with rows in it.
        d.lstOverviews->setCurrentRow(0);
        ASSERT_GT(d.lstTopics->count(), 0);
        qortest::ExpectFocusShown(&d);
        qortest::ExpectKeyboardReachable(&d);
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
    };
    frmSR12_EdText* w = openIntroduction();
    script.onModal<frmGetOv>(check);
    w->cmdTopOver->click();
    // Must be set before the window is created, as it decides whether the text file button is
    // shown.
    qormod::anon = 2;
    frmGetOv* d = frmGetOv::instance();
    // Shown without a modal loop, so the test carries on and can run the check itself.
    d->show();
    ASSERT_TRUE(d->cmdGetText->isVisible());
    check(*d);
    // Nothing closes this window, and TearDown deletes only the text editor.
    delete d;
}
