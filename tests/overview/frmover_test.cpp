// The overview window from the start window: its folder list and hidden folders, the folder
// name dialog (create, clashes, rename), deleting folders, topics and the topic editor.
#include "support/a11ycheck.h"
#include "app/frmstart.h"
#include "classfolder/frmhidden.h"
#include "commentbase/frmcb1bimport.h"
#include "overview/frmgetov.h"
#include "overview/frmorenew.h"
#include "overview/frmotopic.h"
#include "overview/frmover.h"
#include "settings/pagesetup.h"
#include "shared/frmnewname.h"
#include "shared/qormod.h"
#include "support.h"
#include "overviewwindow_fixture.h"
#include "text/frmsr12_edtext.h"
#include "text/frmmagicspellerta.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using qortest::Rows;

// Names in Hidden.txt are matched without regard to case: the entry FALL hides the folder Fall
// until the checkbox brings it back. A plain file lying among the folders is not listed in either
// state.
TEST_F(OverviewWindow, OpensOnTheProgramFoldersOverviewsLessHiddenOnes)
{
    sb.write(QStringLiteral("Overview/Hidden.txt"), "\"FALL\"\r");
    sb.write(QStringLiteral("Overview/Not a folder"), "");
    frmOver* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Overviews"));
    EXPECT_EQ(w->popPath->currentText(), over);
    EXPECT_EQ(qormod::OverPath, over);
    EXPECT_EQ(qormod::ClassPath, sb.programPath() + QStringLiteral("/Classes"));
    EXPECT_EQ(Rows(w->lstOverviews), QStringList{"Spring"});
    EXPECT_TRUE(w->chkHidden->isEnabled());
    w->chkHidden->click();
    EXPECT_EQ(Rows(w->lstOverviews), (QStringList{"Fall", "Spring"}));
    // Showing the list opens no folder, so the four buttons that act on an open folder stay
    // disabled and OFolder stays empty.
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(w->cmdO2(i)->isEnabled());
    EXPECT_TRUE(qormod::OFolder.isEmpty());

    // The hidden list is emptied on disk behind the window's back. The window notices when it
    // reads the list again, and with nothing left to hide the checkbox is both disabled and
    // unticked.
    sb.write(QStringLiteral("Overview/Hidden.txt"), "\"\"\r");
    // A handler for a modal dialog has to be queued before the click that opens it, because that
    // click does not return until the dialog has closed. The other tests here queue their handlers
    // and expected messages the same way.
    script.onModal<frmOReNew>([](frmOReNew& d) { d.cmdCancel->click(); });
    w->cmdO(0)->click(); // the name dialog cancelled: only the list is read again
    EXPECT_FALSE(w->chkHidden->isEnabled());
    EXPECT_FALSE(w->chkHidden->isChecked());
}

TEST_F(OverviewWindow, ImportsAFolderFromAnotherDataTreeAndListsIt)
{
    // The path goes through a parent step, so the other data tree lies beside the program folder
    // and not inside it. It is cleaned before it is handed over as the picked folder, since a
    // folder dialog gives no such steps either.
    const QString away = sb.programPath() + QStringLiteral("/../Stick/Quorlane4");
    qortest::writeFile(away + QStringLiteral("/Comments/.keep"), "");
    qortest::writeFile(away + QStringLiteral("/Overview/Winter/OList.sov"), "QorOverview\r");
    qortest::writeFile(away + QStringLiteral("/Overview/Winter/Report.sov"), "saved");
    frmOver* w = Open();
    script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
    script.onModal<frmCB1BImport>([this, away](frmCB1BImport& d) {
        // The window has already set the shared anon to 1 when the import dialog comes up.
        EXPECT_EQ(qormod::anon, 1);
        script.answerSelectFolder(platform::FolderItem(QDir::cleanPath(away)));
        d.cmdGetFolder->click();
        // The OK button takes its caption from the chosen row, so the caption proves that row 0 is
        // the Winter folder of the other tree before the import starts.
        d.lstCB->setCurrentRow(0);
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Import Winter"));
        d.cmdOK->click();
    });
    w->cmdO(1)->click();
    EXPECT_TRUE(script.done());
    // Report.sov is not one of the numbered topic files, yet it arrives too: the import takes over
    // the other files in the folder as well as its topic list.
    EXPECT_EQ(read(QStringLiteral("Winter/Report.sov")), QByteArray("saved"));
    EXPECT_EQ(Rows(w->lstOverviews), (QStringList{"Fall", "Spring", "Winter"}));
    // The pointer must be back to the arrow once the import is over, or the window would go on
    // looking busy.
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(OverviewWindow, AMissingHiddenListIsMadeEmpty)
{
    // Opening the window is enough to write the file. An empty hidden list is not a file of zero
    // length but one entry of two quotation marks ended by a carriage return.
    Open();
    EXPECT_EQ(read(QStringLiteral("Hidden.txt")), QByteArray("\"\"\r"));
}

TEST_F(OverviewWindow, TheFolderNameDialogsLabelsStandAsDesignedWithTheirTextsWhole)
{
    frmOver* w = Open();
    script.onModal<frmOReNew>([](frmOReNew& d) {
        // The rectangles are x, y, width and height in the dialog's own coordinates: this label
        // starts at 12, 44 and takes 200 by 12 pixels.
        EXPECT_FALSE(qortest::ExpectDesignUnlessCut(d.lblCurrent, &d, QRect(12, 44, 200, 12)));
        EXPECT_FALSE(qortest::ExpectDesignUnlessCut(d.lblSelect, &d, QRect(12, 201, 200, 12)));
        EXPECT_FALSE(qortest::ExpectDesignUnlessCut(d.lblTitle, &d, QRect(12, 6, 481, 26)));
        d.cmdCancel->click();
    });
    w->cmdO(0)->click();
}

TEST_F(OverviewWindow, CreatesAFolderAndRefusesANameInUse)
{
    frmOver* w = Open();
    script.onModal<frmOReNew>([](frmOReNew& d) {
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Create a New Overview Folder"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Create Overview folder"));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // The key filter lets letters and spaces through and drops the period, hyphen, slash and
        // colon, so twelve typed characters leave " spring ". The spaces at both ends are still in
        // the field at this point.
        QTest::keyClicks(d.txtOname, QStringLiteral(" sp.r-i/n:g "));
        EXPECT_EQ(d.txtOname->text(), QStringLiteral(" spring "));
        // The clash is found although both the case and the outer spaces differ from Spring: the
        // name is trimmed first, as the message shows, and then compared without regard to case.
        // The dialog stays up for another try.
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        // Setting the text from code must enable OK as well, since clicking a disabled button does
        // nothing. The outer spaces are trimmed, so the folder on disk is "Term 2".
        d.txtOname->setText(QStringLiteral("  Term 2  "));
        d.cmdOK->click();
    });
    script.expectMsgBox(QStringLiteral("There is already an overview folder named spring.  Please enter a new name."));
    w->cmdO(0)->click();
    // The dialog reports back through the shared anon: 1 stands after a folder was created. The
    // rename test below sees 1 again for a changed name and 2 for a name that was kept.
    EXPECT_EQ(qormod::anon, 1);
    // A new folder starts with a topic list that holds just its header line and with a heading
    // file whose text is empty. Without the list file the folder would be offered for deletion
    // when it is selected.
    EXPECT_EQ(read(QStringLiteral("Term 2/OList.sov")), QByteArray("QorOverview\r"));
    EXPECT_EQ(read(QStringLiteral("Term 2/Heading.sov")), QByteArray("0\r\"\"\r"));
    EXPECT_EQ(Rows(w->lstOverviews), (QStringList{"Fall", "Spring", "Term 2"}));
    // The new folder is listed but not opened.
    EXPECT_TRUE(qormod::OFolder.isEmpty());

    // Pasted text passes no key filter: the name is checked as a whole.
    script.onModal<frmOReNew>([](frmOReNew& d) {
        // Joined to the overview path, this name would climb one level and end up as Out in the
        // program folder. That is the place the last check of this test looks at.
        d.txtOname->setText(QStringLiteral("../Out"));
        d.cmdOK->click();
        d.cmdCancel->click();
    });
    script.expectMsgBox(QStringLiteral("An overview folder's name may hold only letters, digits and spaces."));
    w->cmdO(0)->click();
    EXPECT_FALSE(QFileInfo::exists(sb.programPath() + QStringLiteral("/Out")));
}

TEST_F(OverviewWindow, RenamesTheOpenFolderOrKeepsItsName)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    EXPECT_EQ(w->fraO2->title(), QStringLiteral("Spring"));
    script.onModal<frmOReNew>([](frmOReNew& d) {
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Rename Overview Folder: Spring"));
        EXPECT_EQ(d.txtOname->text(), QStringLiteral("Spring"));
        // Fall exists, so FALL is refused. Unlike a free name, a refused one is wiped from the
        // field, and the empty field disables OK again.
        d.txtOname->setText(QStringLiteral("FALL"));
        d.cmdOK->click();
        EXPECT_TRUE(d.txtOname->text().isEmpty());
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // The folder's own name in other capitals is no clash. It counts as keeping the name: the
        // dialog closes with anon at 2, the folder is still called Spring and it stays open.
        d.txtOname->setText(QStringLiteral("SPRING"));
        d.cmdOK->click();
    });
    script.expectMsgBox(QStringLiteral("There is already an Overview folder named FALL.  Please try again."));
    w->cmdO2(2)->click();
    EXPECT_EQ(qormod::anon, 2);
    EXPECT_EQ(qormod::OFolder, QStringLiteral("Spring"));
    EXPECT_EQ(w->popPath->currentText(), over);

    script.onModal<frmOReNew>([](frmOReNew& d) {
        d.txtOname->setText(QStringLiteral("Spring 2027"));
        // Return in the name field does the same as a click on OK.
        QTest::keyClick(d.txtOname, Qt::Key_Return);
    });
    w->cmdO2(2)->click();
    // A real rename closes the folder: OFolder is emptied and the folder's buttons go dead until a
    // folder is selected again, so nothing goes on using the old name.
    EXPECT_EQ(qormod::anon, 1);
    EXPECT_TRUE(qormod::OFolder.isEmpty());
    EXPECT_FALSE(w->cmdO2(0)->isEnabled());
    EXPECT_EQ(Rows(w->lstOverviews), (QStringList{"Fall", "Spring 2027"}));
    // The topic file is found under the new folder name with its bytes unchanged.
    EXPECT_EQ(read(QStringLiteral("Spring 2027/3.sov")), qortest::fixture(QStringLiteral("overview/Spring/3.sov")));
}

TEST_F(OverviewWindow, DeletesTheOpenFolderOnlyWhenConfirmed)
{
    frmOver* w = OpenFolder(QStringLiteral("Fall"));
    // Cancel at the first question must leave both the folder on disk and its open state in the
    // window as they were.
    script.expectMessageDialog(QStringLiteral("Confirm to move this Overview folder to the Trash"),
                               qortest::DialogScript::Button::Cancel);
    w->cmdO2(3)->click();
    EXPECT_TRUE(sb.exists(QStringLiteral("Overview/Fall")));
    EXPECT_EQ(qormod::OFolder, QStringLiteral("Fall"));
    // Where no Trash can take it, Cancel at the question that follows keeps it open.
    sb.withoutTrash();
    // With no Trash at hand, confirming is not enough: a second question follows. Cancel there
    // must leave the folder's files in place and the folder open, just as Cancel at the first one
    // does.
    script.expectMessageDialog(QStringLiteral("Confirm to move this Overview folder to the Trash"),
                               qortest::DialogScript::Button::Action);
    script.expectMessageDialog(QStringLiteral("Quorlane cannot move the overview folder Fall to the Trash"),
                               qortest::DialogScript::Button::Cancel, true);
    w->cmdO2(3)->click();
    EXPECT_TRUE(sb.exists(QStringLiteral("Overview/Fall/OList.sov")));
    EXPECT_EQ(qormod::OFolder, QStringLiteral("Fall"));
    // With the Trash back, the same button and the same answer carry the deletion through, and the
    // folder is closed because it no longer exists.
    sb.withoutTrash(false);
    script.expectMessageDialog(QStringLiteral("Confirm to move this Overview folder to the Trash"),
                               qortest::DialogScript::Button::Action);
    script.expectMsgBox(QStringLiteral("The overview folder Fall was moved to the Trash."));
    w->cmdO2(3)->click();
    EXPECT_FALSE(sb.exists(QStringLiteral("Overview/Fall")));
    EXPECT_EQ(Rows(w->lstOverviews), QStringList{"Spring"});
    EXPECT_TRUE(qormod::OFolder.isEmpty());
    // Each entry gives the name in the Trash and the place it came from.
    EXPECT_EQ(sb.trashed(), QStringList{"Fall from Overview/Fall"});
}

TEST_F(OverviewWindow, AFolderWithoutTopicListIsOfferedForDeletion)
{
    // The folder holds a file but no OList.sov, and that missing topic list is what makes the
    // window treat it as broken.
    sb.write(QStringLiteral("Overview/Broken/notes.txt"), "x");
    frmOver* w = Open();
    script.expectMessageDialog(QStringLiteral("This folder is missing important files and should be deleted. \r\rClick on "
                                              "OK to delete the Broken folder or Cancel to leave it."),
                               qortest::DialogScript::Button::Action);
    script.expectMsgBox(QStringLiteral("The overview folder Broken was moved to the Trash."));
    // Selecting the row is what brings up the question. The folder is not opened first, and after
    // the deletion OFolder is empty and no topic can be added.
    w->lstOverviews->setCurrentRow(RowOf(w->lstOverviews, QStringLiteral("Broken")));
    EXPECT_FALSE(sb.exists(QStringLiteral("Overview/Broken")));
    // The whole folder went to the Trash, including a file the program does not know.
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/Broken/notes.txt")), QByteArray("x"));
    EXPECT_TRUE(qormod::OFolder.isEmpty());
    EXPECT_FALSE(w->cmdNewTopic->isEnabled());
}

TEST_F(OverviewWindow, ListsTopicsWithTextFirstAndAddsNewOnes)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    EXPECT_EQ(w->cmdO2(0)->text(), QStringLiteral("* Overview Heading"));
    // A star marks a topic whose file holds text, and since it sorts before letters those topics
    // come ahead of the others. The row without a name belongs to an entry of the topic list that
    // has an empty name.
    EXPECT_EQ(Rows(w->lstTopics), (QStringList{"", "* Reading", "Math"}));
    script.onModal<frmNewname>([](frmNewname& d) {
        EXPECT_TRUE(d.lblMsg->text().startsWith(QLatin1String("Enter name for new Overview Topic.")));
        EXPECT_TRUE(d.lblMsg->text().endsWith(QLatin1String("Note: Do not use quotation marks in the Topic name.")));
        // Topic names are compared without regard to case, so MATH collides with Math. A clash
        // ends this attempt, and the button has to be pressed again for the next name.
        d.edit1->setText(QStringLiteral("MATH"));
        d.cmdOK->click();
    });
    script.expectMsgBox(QStringLiteral("This Overview Topic name is already in use."));
    w->cmdNewTopic->click();
    script.onModal<frmNewname>([](frmNewname& d) {
        d.edit1->setText(QStringLiteral("Work Habits"));
        d.cmdOK->click();
    });
    w->cmdNewTopic->click();
    EXPECT_EQ(read(QStringLiteral("Spring/10.sov")), QByteArray("\"\""));
    // The new topic gets the highest number in use plus one: the list holds 3, 9 and 7, so it
    // becomes 10 and its text goes to 10.sov. Neither the count of entries nor the last number
    // would do, as 4 says nothing about what is taken and 8 could fall below a number in use. The
    // file keeps the order of entry; sorting happens in the window's list.
    EXPECT_EQ(read(QStringLiteral("Spring/OList.sov")),
              QByteArray("QorOverview\r\"Reading\"\r3\r\"\"\r9\r\"Math\"\r7\r\"Work Habits\"\r10\r"));
    EXPECT_EQ(Rows(w->lstTopics).last(), QStringLiteral("Work Habits"));
}

TEST_F(OverviewWindow, TheTopicEditorSavesTextWithCurlyQuotesAndTrimsOnlyWhenAsked)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    script.onModal<frmOTopic>([](frmOTopic& d) {
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Edit Topic Text: Math"));
        EXPECT_TRUE(d.txtLeft->toPlainText().isEmpty());
        d.txtLeft->setFocus();
        // Straight quotes turn curly while they are typed: the first has nothing before it and
        // opens, the second follows a letter and closes.
        QTest::keyClicks(d.txtLeft, QStringLiteral("\"Fine\" work"));
        EXPECT_EQ(d.txtLeft->toPlainText(), QStringLiteral("\u201CFine\u201D work"));
        QTest::keyClick(d.txtLeft, Qt::Key_Tab);
        QTest::keyClick(d.txtLeft, Qt::Key_Return);
        // Tab puts in five spaces instead of a tab character, and Edtext follows the field with
        // each change. These spaces and the line break are the trailing part that OK asks about.
        EXPECT_EQ(d.Edtext, QStringLiteral("\u201CFine\u201D work     \n"));
        // The first OK meets the first queued answer, Cancel, which calls off the whole save and
        // not just the trimming. The second OK meets the other answer, trims and closes.
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible()); // trimming cancelled: nothing written
        d.cmdOK->click();
    });
    script.expectMessageDialog(
        QStringLiteral("Do you want the trailing spaces and carriage returns in this text file to be trimmed?"),
        qortest::DialogScript::Button::Cancel);
    script.expectMessageDialog(
        QStringLiteral("Do you want the trailing spaces and carriage returns in this text file to be trimmed?"),
        qortest::DialogScript::Button::Action);
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
    // On disk the text stands between straight quotes and the curly ones are single Windows-1252
    // bytes, 0x93 and 0x94. The literal is split after \x93 because a hex escape takes in each hex
    // digit that follows, and the F of Fine is one.
    EXPECT_EQ(read(QStringLiteral("Spring/7.sov")), QByteArray("\"\x93" "Fine\x94 work\""));
    // Math now has text, so it gains the star and moves ahead of Reading.
    EXPECT_EQ(Rows(w->lstTopics), (QStringList{"", "* Math", "* Reading"}));
}

TEST_F(OverviewWindow, TheTopicEditorsTextTakesTheRoomTheWindowGainsAndNothingOverlapsWhenShrunk)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    script.onModal<frmOTopic>([](frmOTopic& d) {
        // Both sizes are read before resizing, so the check compares the growth of the text area
        // with that of the window: 200 by 150 more for one must be 200 by 150 more for the other.
        const QSize design = d.size();
        const QSize area = d.txtLeft->size();
        d.resize(design + QSize(200, 150));
        // A resize reaches the child widgets when the layout runs, so pending events are worked
        // off before the sizes are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.txtLeft->size(), area + QSize(200, 150));
        d.resize(design);
        QCoreApplication::processEvents();
        // The menu bar spans any width; the controls say how narrow the window may get.
        EXPECT_LT(d.minimumWidth(), design.width());
        EXPECT_GT(qortest::ExpectUsableWhenShrunk(&d, &d), 8);
        // The text was not touched, so leaving asks no question and none is queued.
        d.cmdCancel->click();
    });
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
}

TEST_F(OverviewWindow, QuotesOpenAfterSpacesAndBreaksAndCloseAfterText)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    script.onModal<frmOTopic>([](frmOTopic& d) {
        // Each case pairs the text before the cursor with the form a straight quote must take
        // there. It opens at the start of the text and after a space, a line break or a closing
        // quote; it closes after a letter and after an opening quote.
        struct Case {
            const char* before;
            QChar quote;
        } cases[] = {{"", QChar(0x201C)}, {"word", QChar(0x201D)}, {"word ", QChar(0x201C)},
                     {"line\n", QChar(0x201C)}, {"x\u201D", QChar(0x201C)}, {"\u201C", QChar(0x201D)}};
        for (const Case& c : cases) {
            d.cmdClear->click();
            // The text and the quote go in as two insertions, so that the quote is judged by what
            // already stands in front of it.
            d.txtLeft->insertPlainText(QString::fromUtf8(c.before));
            d.txtLeft->insertPlainText(QStringLiteral("\""));
            EXPECT_EQ(d.txtLeft->toPlainText(), QString::fromUtf8(c.before) + c.quote) << c.before;
        }
        d.cmdClear->click();
        // Put in as one piece, the quotes share one form: all four come out as opening quotes,
        // even those that follow b and c. The choice is made for the insertion and not for each
        // quote in it.
        d.txtLeft->insertPlainText(QStringLiteral("a \"b\" \"c\""));
        EXPECT_EQ(d.txtLeft->toPlainText(), QStringLiteral("a \u201Cb\u201C \u201Cc\u201C"));
        d.cmdCancel->click();
    });
    script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"),
                               qortest::DialogScript::Button::Action);
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
    EXPECT_EQ(read(QStringLiteral("Spring/7.sov")), QByteArray("\"\""));
}

TEST_F(OverviewWindow, RenameReachesTheListOnlyThroughOkAndDeleteDropsTheEntry)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    // The list is kept as raw bytes, so that the cancelled rename can be compared with it exactly.
    const QByteArray list = read(QStringLiteral("Spring/OList.sov"));
    script.onModal<frmOTopic>([](frmOTopic& d) {
        // One press of Rename uses up both queued name dialogs: after the clash with Math the
        // editor asks again by itself. The accepted name shows in the title at once, but it is
        // held in the editor until OK.
        d.cmdRename->click();
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Edit Topic Text: Literacy"));
        d.cmdCancel->click();
    });
    script.onModal<frmNewname>([](frmNewname& d) {
        d.edit1->setText(QStringLiteral("math"));
        d.cmdOK->click();
    });
    script.expectMsgBox(QStringLiteral("There is already a Topic named math. Try again."));
    script.onModal<frmNewname>([](frmNewname& d) {
        d.edit1->setText(QStringLiteral("Literacy"));
        d.cmdOK->click();
    });
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("* Reading")));
    EXPECT_EQ(read(QStringLiteral("Spring/OList.sov")), list);

    script.onModal<frmOTopic>([](frmOTopic& d) {
        EXPECT_EQ(d.txtLeft->toPlainText(), QStringLiteral("Reads well.\nEnjoys \u201Cnovels\u201D."));
        d.cmdRename->click();
        d.cmdOK->click();
    });
    script.onModal<frmNewname>([](frmNewname& d) {
        // Other capitals count as a new name for a topic and are written to the list, whereas a
        // folder keeps its old name in that case.
        d.edit1->setText(QStringLiteral("READING"));
        d.cmdOK->click();
    });
    // With the selection cleared, choosing the same topic again is a change of selection, whatever
    // the first visit left selected.
    w->lstTopics->clearSelection();
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("* Reading")));
    // Writing the list from the editor also leaves out the entry with the empty name, number 9,
    // which was still there after a topic was added.
    EXPECT_EQ(read(QStringLiteral("Spring/OList.sov")), QByteArray("QorOverview\r\"READING\"\r3\r\"Math\"\r7\r"));
    // The file is named by the topic's number, so a rename leaves it where it is. Loading and
    // saving the text, curly quotes included, gives back the same bytes.
    EXPECT_EQ(read(QStringLiteral("Spring/3.sov")), qortest::fixture(QStringLiteral("overview/Spring/3.sov")));

    script.onModal<frmOTopic>([](frmOTopic& d) { d.cmdDelete->click(); });
    script.expectMessageDialog(QStringLiteral("Confirm to move the Topic to the Trash: READING"),
                               qortest::DialogScript::Button::Action);
    script.expectMsgBox(QStringLiteral("The topic READING was moved to the Trash."));
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("* READING")));
    // Deleting a topic takes both steps: its file goes to the Trash and its name and number leave
    // the list.
    EXPECT_FALSE(sb.exists(QStringLiteral("Overview/Spring/3.sov")));
    EXPECT_EQ(sb.trashed(), QStringList{"3.sov from Overview/Spring/3.sov"});
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/3.sov")),
              qortest::fixture(QStringLiteral("overview/Spring/3.sov")));
    EXPECT_EQ(read(QStringLiteral("Spring/OList.sov")), QByteArray("QorOverview\r\"Math\"\r7\r"));
    EXPECT_EQ(Rows(w->lstTopics), QStringList{"Math"});
}

TEST_F(OverviewWindow, GetOtherFileTakesATopicOfAnotherFolderAndRestoresThePaths)
{
    sb.write(QStringLiteral("Overview/Fall/OList.sov"), "QorOverview\r\"Art\"\r1\r");
    // Inside the outer pair the text has straight quotes of its own. They are dropped on loading,
    // so the editor shows the word boldly without them.
    sb.write(QStringLiteral("Overview/Fall/1.sov"), "\"Paints \"boldly\".\nUses colour.\"");
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    script.onModal<frmOTopic>([this](frmOTopic& d) {
        d.txtLeft->setPlainText(QStringLiteral("Kept"));
        // The first picker is cancelled after a folder was selected in it, and the text in the
        // editor must survive that.
        d.cmdGetText->click();
        EXPECT_EQ(d.txtLeft->toPlainText(), QStringLiteral("Kept"));
        d.cmdGetText->click();
        EXPECT_EQ(d.txtLeft->toPlainText(), QStringLiteral("Paints boldly.\nUses colour."));
        // The picker puts its own folder into the shared OFolder while it is open, as its handler
        // below sees. The editor must have Spring back by now, or OK would save the text to the
        // wrong folder.
        EXPECT_EQ(qormod::OFolder, QStringLiteral("Spring"));
        EXPECT_EQ(qormod::OverPath, over);
        d.cmdOK->click();
    });
    script.onModal<frmGetOv>([](frmGetOv& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Get Topic Overview from Other Folder"));
        EXPECT_TRUE(d.cmdGetText->isVisibleTo(&d));
        EXPECT_EQ(Rows(d.lstOverviews), (QStringList{"Fall", "Spring"}));
        d.lstOverviews->setCurrentRow(0);
        EXPECT_EQ(d.fraTopics->title(), QStringLiteral("Overview Topics: Fall"));
        EXPECT_EQ(qormod::OFolder, QStringLiteral("Fall"));
        d.cmdCancel->click();
    });
    script.onModal<frmGetOv>([](frmGetOv& d) {
        d.lstOverviews->setCurrentRow(0);
        EXPECT_EQ(Rows(d.lstTopics), QStringList{"Art"});
        // Selecting a topic is enough: it closes the picker and hands over the text without a
        // further button.
        d.lstTopics->setCurrentRow(0);
    });
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
    // The text lands in Math's own file, number 7 in Spring, with its line break stored as a
    // carriage return.
    EXPECT_EQ(read(QStringLiteral("Spring/7.sov")), QByteArray("\"Paints boldly.\rUses colour.\""));
}

TEST_F(OverviewWindow, EscapeAndExitGoBackToTheStartWindow)
{
    frmOver* w = Open();
    QTest::keyClick(w, Qt::Key_Escape);
    // The window is deleted through a posted event, which has to be delivered by hand here because
    // the test runs no event loop of its own. Until then exists() could still find the closed
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmOver::exists());
    EXPECT_TRUE(frmstart::instance()->isVisible());
    frmstart::instance()->cmdOverviews->click();
    ASSERT_TRUE(frmOver::exists());
    frmOver::instance()->cmdO(2)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmOver::exists());
    EXPECT_TRUE(frmstart::instance()->isVisible());
}

// At the keyboard the arrows only show a location; Return, or a row chosen in the open list, uses
// it, and where it holds no Quorlane folders asks first with No as the default.
TEST_F(OverviewWindow, TheLocationIsUsedOnAChoiceNotOnAnArrow)
{
    // One volume gets a Quorlane4 folder and the other stays bare, which gives three locations
    // with the program's own as the first.
    const QStringList volumes = sb.setVolumes({QStringLiteral("usb"), QStringLiteral("bare")});
    qortest::writeFile(volumes.at(0) + QStringLiteral("/Quorlane4/Overview/Art/OList.sov"), "QorOverview\r");
    frmOver* w = Open();
    ASSERT_EQ(w->popPath->count(), 3);
    // The number of messages so far is the baseline: an arrow key counts as having used a location
    // if the path changes or a message comes up beyond this number.
    const qsizetype shown = script.messages().size();
    qortest::ExpectKeysOnlyShowRows(w->popPath, [&] { return qormod::OverPath != over || script.messages().size() != shown; });
    EXPECT_EQ(qortest::AnswerMakeFoldersByReturn(w->popPath, script),
              QStringLiteral("Quorlane - Bot A Quorlane Folder|Yes|Cancel"));
    // Turning the question down must create nothing and bring the box back to the first entry, so
    // that the box and OverPath agree.
    EXPECT_FALSE(QFileInfo::exists(volumes.at(1) + QStringLiteral("/Quorlane4")));
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_EQ(qormod::OverPath, over);

    // The first volume already holds Quorlane folders, so choosing its row switches to it without
    // a question.
    qortest::ChooseFromOpenList(w->popPath, 1);
    EXPECT_EQ(qormod::OverPath, volumes.at(0) + QStringLiteral("/Quorlane4/Overview"));
    EXPECT_EQ(Rows(w->lstOverviews), QStringList{"Art"});
}

TEST_F(OverviewWindow, VolumesOfferTheirDataFoldersAndMakeThemWhenAsked)
{
    const QStringList volumes = sb.setVolumes({QStringLiteral("usb"), QStringLiteral("disk")});
    qortest::writeFile(volumes.at(0) + QStringLiteral("/Quorlane4/Overview/Art/OList.sov"), "QorOverview\r");
    frmOver* w = Open();
    const QString usb = volumes.at(0) + QStringLiteral("/Quorlane4/Overview");
    const QString disk = volumes.at(1) + QStringLiteral("/Quorlane4/Overview");
    ASSERT_EQ(w->popPath->count(), 3);
    EXPECT_EQ(w->popPath->itemText(1), usb);
    EXPECT_EQ(w->popPath->itemText(2), disk);

    w->popPath->setCurrentIndex(1);
    EXPECT_EQ(qormod::OverPath, usb);
    // The paths of the data tree move together: choosing a volume's Overview folder also points
    // CommentsPath at that volume.
    EXPECT_EQ(qormod::CommentsPath, volumes.at(0) + QStringLiteral("/Quorlane4/Comments"));
    EXPECT_EQ(Rows(w->lstOverviews), QStringList{"Art"});
    EXPECT_EQ(w->fraO2->title(), QStringLiteral("No Folder Selected"));

    const QString question =
        QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?");
    script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel);
    w->popPath->setCurrentIndex(2);
    // After Cancel the box falls back to the first entry. The location before was the volume in
    // row 1, so the refusal returns to the program's own folder and not to the last one used.
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_EQ(qormod::OverPath, over);
    EXPECT_FALSE(QFileInfo::exists(volumes.at(1) + QStringLiteral("/Quorlane4")));

    script.expectMessageDialog(question, qortest::DialogScript::Button::Action);
    w->popPath->setCurrentIndex(2);
    EXPECT_EQ(qormod::OverPath, disk);
    // Saying yes makes the whole set of data folders and not just Overview, because the other
    // paths now point into this tree too.
    for (const char* folder : {"Classes", "Comments", "CList", "text", "Overview"})
        EXPECT_TRUE(QFileInfo(volumes.at(1) + QStringLiteral("/Quorlane4/") + QLatin1String(folder)).isDir()) << folder;
    EXPECT_EQ(qortest::readAll(disk + QStringLiteral("/Hidden.txt")), QByteArray("\"\"\r"));

    // Opened again on the volume's folder, that path is the second entry and is chosen.
    w->cmdO(2)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmstart::instance()->cmdOverviews->click();
    // The old window is gone with the deferred delete, so the pointer has to be fetched anew
    // before it is used.
    w = frmOver::instance();
    // There are still three entries: the volume's folder has moved up to second place and is not
    // listed a second time.
    ASSERT_EQ(w->popPath->count(), 3);
    EXPECT_EQ(w->popPath->itemText(1), disk);
    EXPECT_EQ(w->popPath->currentIndex(), 1);
}

TEST_F(OverviewWindow, BrowseTakesAQuorlane4FolderOrMakesOne)
{
    frmOver* w = Open();
    const QString chosen = sb.programPath() + QStringLiteral("/../Elsewhere");
    QDir().mkpath(chosen);
    script.answerSelectFolder(platform::FolderItem(QDir::cleanPath(chosen)));
    script.expectMessageDialog(
        QStringLiteral("Elsewhere is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?"),
        qortest::DialogScript::Button::Action);
    w->cmdSelectPath1->click();
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->title, QStringLiteral("Quorlane - Not A Quorlane Folder"));
    EXPECT_EQ(script.lastMessageDialog()->actionCaption, QStringLiteral("Yes"));
    // The picked folder itself is not turned into the data folder; a Quorlane4 folder is made
    // inside it.
    const QString made = QDir::cleanPath(chosen) + QStringLiteral("/Quorlane4");
    EXPECT_EQ(qormod::OverPath, made + QStringLiteral("/Overview"));
    // AlternatePath names the Quorlane4 folder with a slash at its end, while OverPath has none.
    EXPECT_EQ(qormod::AlternatePath, made + QStringLiteral("/"));
    EXPECT_TRUE(qormod::AltPath);
    EXPECT_EQ(w->popPath->currentText(), made + QStringLiteral("/Overview"));
    EXPECT_TRUE(w->lstOverviews->count() == 0);

    // The Overview folder inside it is taken as it is, without a question.
    w->popPath->setCurrentIndex(0);
    script.answerSelectFolder(platform::FolderItem(made + QStringLiteral("/Overview")));
    w->cmdSelectPath1->click();
    EXPECT_EQ(qormod::OverPath, made + QStringLiteral("/Overview"));
    EXPECT_EQ(w->popPath->currentIndex(), w->popPath->findText(made + QStringLiteral("/Overview")));

    // An empty item stands for a folder dialog that was cancelled: the path in use stays.
    script.answerSelectFolder(platform::FolderItem());
    w->cmdSelectPath1->click();
    EXPECT_EQ(qormod::OverPath, made + QStringLiteral("/Overview"));
}

TEST_F(OverviewWindow, HideShowListsTheOverviewFolders)
{
    frmOver* w = Open();
    script.onModal<frmHidden>([](frmHidden& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hide/Show Folders in Overviews folder"));
        // Row 0 is Fall, the first of the visible folders, so Spring is the one left in the
        // window's list. With something hidden the checkbox comes alive.
        d.lstVisible->setCurrentRow(0);
        d.cmdOK->click();
    });
    w->cmdHidden->click();
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_EQ(Rows(w->lstOverviews), QStringList{"Spring"});
    EXPECT_TRUE(w->chkHidden->isEnabled());
}

TEST_F(OverviewWindow, TheHeadingButtonOpensTheHeadingEditorAndShowsWhetherThereIsOne)
{
    frmOver* w = OpenFolder(QStringLiteral("Fall"));
    // The star has the same meaning here as in the topic list: it is there when the heading file
    // has text. It follows each save in both directions, as clearing the heading takes it away
    // again.
    EXPECT_EQ(w->cmdO2(0)->text(), QStringLiteral("Overview Heading"));
    script.onModal<frmSR12_EdText>([](frmSR12_EdText& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Overview Heading: Fall"));
        d.txtLeft->setPlainText(QStringLiteral("Fall Term"));
        d.cmdOK->click();
    });
    w->cmdO2(0)->click();
    EXPECT_EQ(read(QStringLiteral("Fall/Heading.sov")), QByteArray("0\r\"Fall Term\"\r"));
    EXPECT_EQ(w->cmdO2(0)->text(), QStringLiteral("* Overview Heading"));
    script.onModal<frmSR12_EdText>([](frmSR12_EdText& d) {
        d.txtLeft->clear();
        d.cmdOK->click();
    });
    w->cmdO2(0)->click();
    EXPECT_EQ(w->cmdO2(0)->text(), QStringLiteral("Overview Heading"));
}

// Escape and Cancel leave without saving, after the question when the text changed: the
// teacher's Cancel keeps the editor and the text. With the text as it opened they ask nothing.
TEST_F(OverviewWindow, EscapeLeavesTheTopicEditorWithoutSaving)
{
    using Button = qortest::DialogScript::Button;
    const QString question = QStringLiteral("Are you sure you want to Exit without saving changes?");
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    script.onModal<frmOTopic>([](frmOTopic& d) {
        d.txtLeft->setFocus();
        QTest::keyClicks(d.txtLeft, QStringLiteral("abc"));
        // Home and End move the cursor in the text, from 3 to 0 and back, without changing it or
        // leaving the editor.
        QTest::keyClick(d.txtLeft, Qt::Key_Home);
        EXPECT_EQ(d.txtLeft->textCursor().position(), 0);
        QTest::keyClick(d.txtLeft, Qt::Key_End);
        EXPECT_EQ(d.txtLeft->textCursor().position(), 3);
        QTest::keyClick(d.txtLeft, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtLeft->toPlainText(), QStringLiteral("abc"));
        d.cmdCancel->click();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.txtLeft, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    // The answers are used in order: Escape and Cancel each meet a refusal and keep the editor
    // open, and the second Escape is confirmed and closes it.
    script.expectMessageDialog(question, Button::Cancel);
    script.expectMessageDialog(question, Button::Cancel);
    script.expectMessageDialog(question, Button::Action);
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(read(QStringLiteral("Spring/7.sov")), QByteArray("\"\""));
    for (const bool escape : {true, false}) {
        script.onModal<frmOTopic>([escape](frmOTopic& d) {
            d.txtLeft->setFocus();
            QTest::keyClicks(d.txtLeft, QStringLiteral("x"));
            // Typing a letter and taking it back leaves the text as it opened. What counts is the
            // content, not whether keys were pressed, so neither way out may ask anything here.
            QTest::keyClick(d.txtLeft, Qt::Key_Backspace);
            if (escape)
                QTest::keyClick(d.txtLeft, Qt::Key_Escape);
            else
                d.cmdCancel->click();
            EXPECT_FALSE(d.isVisible());
        });
        w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
        EXPECT_TRUE(script.done()) << escape;
    }
}

TEST_F(OverviewWindow, ShrunkAsFarAsItGoesNoControlLiesOnAnother)
{
    frmOver* w = Open();
    // The layout has to give the window a real minimum height, or it could be shrunk until the
    // controls had no room.
    EXPECT_GT(w->minimumHeight(), 200);
    // Each area from the window's design size, the buttons of the folder frame included.
    for (QWidget* area : {static_cast<QWidget*>(w), static_cast<QWidget*>(w->fraO2), static_cast<QWidget*>(w->fraTopics)}) {
        w->resize(733, 560);
        QCoreApplication::processEvents();
        EXPECT_GT(qortest::ExpectUsableWhenShrunk(w, area), 1);
    }
}

TEST_F(OverviewWindow, ReturnOpensTheTopicAndItsButtonsAnswerTheirAltKeysWhileTheTeacherTypes)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    // The keys move through the folders and open none.
    ASSERT_GE(w->lstOverviews->count(), 2);
    qortest::ExpectKeysOnlyBrowse(w->lstOverviews, [] { return qormod::OFolder != QStringLiteral("Spring"); });
    {
        // Browsing by keyboard has moved the current row, so it is put back on Spring. Signals are
        // blocked for this block alone, because otherwise the move would count as selecting the
        // folder.
        const QSignalBlocker quiet(w->lstOverviews);
        w->lstOverviews->setCurrentRow(RowOf(w->lstOverviews, QStringLiteral("Spring")));
    }
    bool opened = false;
    // The keys move through the topics and open none.
    qortest::ExpectKeysOnlyBrowse(w->lstTopics, [&opened] { return opened; });
    w->lstTopics->clearSelection();
    // NoUpdate makes the topic current without selecting it. The editor opens on selection, so
    // this leaves it shut and lets Return be what opens it.
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("* Reading")), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(w->lstTopics->selectedItems().isEmpty());
    QStringList pressed;
    script.onModal<frmOTopic>([&pressed, &opened](frmOTopic& d) {
        opened = true;
        // Alt keys go to the buttons of the active window and focusWidget() needs one as well, so
        // the dialog is made active explicitly.
        QApplication::setActiveWindow(&d);
        d.txtLeft->setFocus();
        for (QPushButton* b : {d.cmdClear, d.cmdOK})
            QObject::connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->text(); });
        QTest::keyClick(d.txtLeft, Qt::Key_L, Qt::AltModifier);
        // A button pressed by its Alt key is clicked with a short animation, so the effect comes a
        // moment later and has to be waited for.
        EXPECT_TRUE(qortest::WaitUntil([&d] { return d.txtLeft->toPlainText().isEmpty(); }));
        EXPECT_EQ(QApplication::focusWidget(), d.txtLeft) << "the key leaves the focus in the text";
        QTest::keyClick(d.txtLeft, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(qortest::WaitUntil([&d] { return !d.isVisible(); }));
    });
    QTest::keyClick(w->lstTopics, Qt::Key_Return);
    // The captions are recorded with their ampersands, which mark the letters used above: L for
    // clearing and O for OK. Each button was clicked once and in this order.
    EXPECT_EQ(pressed, (QStringList{"C&lear All Text", "&OK"}));
}
