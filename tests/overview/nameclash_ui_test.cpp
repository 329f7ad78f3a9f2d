// Names that differ from a taken one only in letter case clash: overview folders made or
// renamed, and overview topics made or renamed. Each case also checks the files on disk.
#include "overviewwindow_fixture.h"
#include "overview/frmorenew.h"
#include "overview/frmotopic.h"
#include "shared/frmnewname.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using qortest::ClickRow;

namespace {

// Types names that match a taken one in all but letter case into the folder and topic dialogs, and
// checks that each refusal leaves the disk as it was. Each test notes the folders or files first,
// then queues its dialog answers in script before the click that opens the dialogs. What is read
// back afterwards is compared with the notes or the fixtures. The two tests that make something
// new end with a name one letter longer, which must be accepted, so refusing everything would fail
// them.
class NameClashOverview : public OverviewWindow {
protected:
    QStringList folders() const
    {
        return qortest::Entries(over);
    }
    // Sorted by name, so two calls can be compared directly; contents are not looked at.
    QStringList springFiles() const { return QDir(over + QStringLiteral("/Spring")).entryList(QDir::Files, QDir::Name); }
};

TEST_F(NameClashOverview, ANewFolderNamedLikeAnotherInOtherCaseIsRefused)
{
    frmOver* w = Open();
    const QStringList before = folders();
    // None of the three is the exact spelling Spring, so a case-sensitive comparison would let
    // each through.
    for (const char* c : {"SPRING", "spring", "sPRING"}) {
        script.onModal<frmOReNew>([c](frmOReNew& d) {
            QTest::keyClicks(d.txtOname, qortest::S(c));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible()) << c;
            // The refused name stays in the field here, whereas the rename dialog empties it.
            EXPECT_EQ(d.txtOname->text(), qortest::S(c)) << c;
            // The refusal leaves the dialog open, so it has to be closed here before the click on
            // cmdO(0) can return.
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        script.expectMsgBox(QStringLiteral("There is already an overview folder named ") + qortest::S(c) +
                            QStringLiteral(".  Please enter a new name."));
        QTest::mouseClick(w->cmdO(0), Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(folders(), before) << c;
        // Where the file system ignores case, making SPRING would land in Spring itself. The
        // folder names would look unchanged, but this list would have been replaced by an empty
        // one.
        EXPECT_EQ(read(QStringLiteral("Spring/OList.sov")), qortest::fixture(QStringLiteral("overview/Spring/OList.sov")))
            << c;
    }
    // Springs begins with the whole of a taken name, so a comparison by prefix would wrongly
    // refuse it.
    script.onModal<frmOReNew>([](frmOReNew& d) {
        QTest::keyClicks(d.txtOname, QStringLiteral("Springs"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdO(0), Qt::LeftButton);
    QStringList after = before;
    after << QStringLiteral("Springs");
    after.sort();
    EXPECT_EQ(folders(), after) << "a name that truly differs";
}

TEST_F(NameClashOverview, RenamingAFolderToAnotherInOtherCaseIsRefused)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    const QStringList before = folders();
    for (const char* c : {"FALL", "fall", "fALL"}) {
        script.onModal<frmOReNew>([c](frmOReNew& d) {
            // keyClicks adds to what the field holds, so it is emptied first to make the typed
            // text the whole name.
            d.txtOname->clear();
            QTest::keyClicks(d.txtOname, qortest::S(c));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible()) << c;
            EXPECT_TRUE(d.txtOname->text().isEmpty()) << c;
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        script.expectMsgBox(QStringLiteral("There is already an Overview folder named ") + qortest::S(c) +
                            QStringLiteral(".  Please try again."));
        QTest::mouseClick(w->cmdO2(2), Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(folders(), before) << c;
        // The refused rename must also leave Spring as the current folder in the shared state.
        EXPECT_EQ(qormod::OFolder, QStringLiteral("Spring")) << c;
        // Fall still holds the bare list that SetUp wrote; Spring's topics here would mean the
        // rename had gone over it.
        EXPECT_EQ(read(QStringLiteral("Fall/OList.sov")), QByteArray("QorOverview\r")) << c;
    }
}

// Spring holds the topics Reading (3.sov) and Math (7.sov).
TEST_F(NameClashOverview, ANewTopicNamedLikeAnotherInOtherCaseIsRefused)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    const QByteArray list = read(QStringLiteral("Spring/OList.sov"));
    const QStringList files = springFiles();
    for (const char* c : {"MATH", "math", "mATH"}) {
        script.onModal<frmNewname>([c](frmNewname& d) {
            QTest::keyClicks(d.edit1, qortest::S(c));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        script.expectMsgBox(QStringLiteral("This Overview Topic name is already in use."));
        QTest::mouseClick(w->cmdNewTopic, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(read(QStringLiteral("Spring/OList.sov")), list) << c;
        EXPECT_EQ(springFiles(), files) << c;
    }
    script.onModal<frmNewname>([](frmNewname& d) {
        QTest::keyClicks(d.edit1, QStringLiteral("Maths"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdNewTopic, Qt::LeftButton);
    // The new topic gets number 10 because Spring's list still holds a deleted entry numbered 9,
    // although the highest named topic is 7.
    EXPECT_TRUE(read(QStringLiteral("Spring/OList.sov")).endsWith("\"Maths\"\r10\r")) << "a name that truly differs";
}

TEST_F(NameClashOverview, RenamingATopicToAnotherInOtherCaseIsRefused)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    const QByteArray list = read(QStringLiteral("Spring/OList.sov"));
    for (const char* c : {"MATH", "math", "mATH"}) {
        script.onModal<frmOTopic>([c](frmOTopic& d) {
            QTest::mouseClick(d.cmdRename, Qt::LeftButton);
            // By now the rename has been refused and given up, so the editor must still show the
            // old name.
            EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Edit Topic Text: Reading")) << c;
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        script.onModal<frmNewname>([c](frmNewname& d) {
            QTest::keyClicks(d.edit1, qortest::S(c));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        script.expectMsgBox(QStringLiteral("There is already a Topic named ") + qortest::S(c) + QStringLiteral(". Try again."));
        // The name dialog comes back after the refusal; this second answer leaves it by cmdNo and
        // so ends the retry.
        script.onModal<frmNewname>([](frmNewname& d) { QTest::mouseClick(d.cmdNo, Qt::LeftButton); });
        // Reading may still be selected from the round before; clearing it makes the click a new
        // selection, which opens the editor.
        w->lstTopics->clearSelection();
        ClickRow(w->lstTopics, QStringLiteral("* Reading"));
        EXPECT_TRUE(script.done()) << c;
        // Equal bytes also show that OK did not rewrite the list: SV_OList would have dropped the
        // deleted entry.
        EXPECT_EQ(read(QStringLiteral("Spring/OList.sov")), list) << c;
        EXPECT_EQ(read(QStringLiteral("Spring/7.sov")), qortest::fixture(QStringLiteral("overview/Spring/7.sov"))) << c;
    }
}

} // namespace
