// The class export window and the export it runs, onto a second volume.
#include "exportclass_fixture.h"
#include "classfolder/classexport.h"
#include "classfolder/frmexportclass.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using platform::FolderItem;
using Button = platform::MessageDialog::Button;
using qortest::S;

TEST_F(ExportClass, ClassAndItsCommentBaseGoWholeToTheOtherVolume)
{
    // The window is read before anything is picked: both classes are listed, and save stays
    // disabled until a class has been chosen.
    frmExportClass* w = open();
    QStringList rows;
    for (int i = 0; i < w->lstClasses->count(); ++i)
        rows << w->lstClasses->item(i)->text();
    EXPECT_EQ(rows, QStringList({S("Other"), S("Room12")}));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // Picking a class is enough to enable save and put the class name in its caption. The
    // destination is checked only when save is clicked.
    pick(w, QStringLiteral("Room12"));
    EXPECT_EQ(w->cmdSave->text(), S("Export Class: Room12"));
    // Choosing the Quorlane4 folder itself exports into that tree.
    QDir().mkpath(usb + QStringLiteral("/quorlane4"));
    // The chosen folder differs from "Quorlane4" in case, yet destfolder becomes its parent, the
    // root of the volume with a trailing slash. Taking the choice literally would nest a second
    // data folder inside the first.
    destination(w, usb + QStringLiteral("/quorlane4"));
    EXPECT_EQ(w->destfolder, usb + QLatin1Char('/'));
    EXPECT_EQ(w->Label1->text(), S("Export Class Folder to ") + usb + S("/Quorlane4"));

    // Answers are queued before the click, because the export runs and asks its questions while
    // the click is being handled. Action accepts the comment bases; the other button of this
    // dialog reads No.
    script.expectMessageDialog(S("Export Comment Base(s) linked to this Class?"), Button::Action);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(script.lastMessageDialog()->cancelCaption, S("No"));
    EXPECT_EQ(files(usb + QStringLiteral("/quorlane4/Classes/Room12")),
              QStringList({S("10234567.stu"), S("55512345.stu"), S("77700001.stu"), S("CList.txt"), S("Custom.txt"),
                           S("Heading.txt"), S("Tem1.stu"), S("Term1.txt")}));
    // Names alone would not show a truncated or rewritten file, so each exported file is compared
    // with its source in full.
    for (const QString& f : files(usb + QStringLiteral("/quorlane4/Classes/Room12")))
        EXPECT_EQ(qortest::readAll(usb + QStringLiteral("/quorlane4/Classes/Room12/") + f), sb.read(QStringLiteral("Classes/Room12/") + f)) << f.toStdString();
    EXPECT_EQ(files(usb + QStringLiteral("/quorlane4/Comments/Grade 4")),
              QStringList({S("1.txt"), S("2.txt"), S("7.txt"), S("Topics.txt")}));
    EXPECT_EQ(qortest::readAll(usb + QStringLiteral("/quorlane4/Comments/Grade 4/7.txt")), sb.read(QStringLiteral("Comments/Grade 4/7.txt")));
    // Nothing of the work folders stays behind.
    EXPECT_EQ(QDir(usb + QStringLiteral("/quorlane4/Classes")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{S("Room12")});
}

TEST_F(ExportClass, ProgressCaptionsNameEachFile)
{
    // The fixture's topics are replaced and 12.txt is added, so the captions at the end of the
    // list name that one comment file.
    sb.write(QStringLiteral("Comments/Grade 4/Topics.txt"), "Quorlane 2.0\r1\r1\r\"Maths\"\r12\r1\r2\r#TRUE#\r");
    sb.write(QStringLiteral("Comments/Grade 4/12.txt"), "maths");
    QStringList captions;
    script.expectMessageDialog(S("Export Comment Base(s) linked to this Class?"), Button::Action);
    // The export is called without the window. The callback collects each caption as it is
    // reported, so the comparison below also catches a caption that is repeated, missing or out of
    // order.
    EXPECT_EQ(classexport::ExportClass(usb + QLatin1Char('/'), QStringLiteral("Room12"),
                                       [&](const QString& c) { captions << c; }),
              classexport::Outcome::Completed);
    // The student files do not come in alphabetical order: Tem1.stu is second here, though a
    // sorted listing puts it near the end. The class is reported complete before the comment base
    // starts. The last caption is the base name followed directly by the file number, "Grade 4"
    // and "12" giving "Grade 412".
    EXPECT_EQ(captions, QStringList({S("Exporting Class: 10234567.stu"), S("Exporting Class: Tem1.stu"),
                                     S("Exporting Class: 55512345.stu"), S("Exporting Class: 77700001.stu"),
                                     S("Exporting Class: Classlist"), S("Exporting Class: Heading"),
                                     S("Exporting Class: Custom settings"), S("Exporting Class: Previous Term Files"),
                                     S("Class Export Complete"), S("Exporting Comment Base: Grade 4"),
                                     S("Exporting Comment Base: Grade 4/Topics.txt"), S("Exporting Comment Base: Grade 412")}));
}

// Without a class the export would take the Classes folder itself for one.
TEST_F(ExportClass, NoClassNoExport)
{
    for (const char* name : { "", ".", ".." }) {
        SCOPED_TRACE(name);
        script.expectMsgBox(S("You must select a Class to export."));
        EXPECT_EQ(classexport::ExportClass(usb + QLatin1Char('/'), QString::fromLatin1(name), [](const QString&) {}),
                  classexport::Outcome::Refused);
        // Checking inside the loop ties a message that never appeared to the name that failed to
        // raise it, instead of letting it carry over to the next pass.
        EXPECT_TRUE(script.done());
        // The refusal has to come before any folder is made, so not even the top folder of the
        // export may exist.
        EXPECT_FALSE(QFileInfo::exists(exported()));
    }
}

TEST_F(ExportClass, AClassAlreadyThereIsReplacedWholeOnlyOnContinue)
{
    // Old.stu exists only in the class at the destination. If it is still there the old class was
    // kept; if it sits beside the new files the two were merged.
    qortest::writeFile(exported(QStringLiteral("Classes/Room12/Old.stu")), "old");
    const QString question = S("\rThere is already a class called Room12 in this folder.\r\rClick Continue to overwrite the old "
                               "class -- OR -- click Cancel to quit this export.");
    frmExportClass* w = open();
    pick(w, QStringLiteral("Room12"));
    destination(w, usb);
    // Cancel must leave the old class untouched and the window open and usable, since the same
    // window is used for the second attempt below.
    script.expectMessageDialog(question, Button::Cancel);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(files(exported(QStringLiteral("Classes/Room12"))), QStringList{S("Old.stu")});
    EXPECT_TRUE(w->cmdExit->isEnabled());
    EXPECT_TRUE(w->isVisible());

    // The second attempt goes all the way: Continue on the question, the notice about the Trash,
    // No to the comment bases, then the warning about the graphic.
    script.expectMessageDialog(question, Button::Action);
    script.expectMsgBox(S("The class has been exported. The old class Room12 was moved to the Trash."));
    script.expectMessageDialog(S("Export Comment Base(s) linked to this Class?"), Button::Cancel);
    // The picture has to exist on disk for the warning to appear, so it is written before the
    // setting points to it.
    sb.write(QStringLiteral("Desktop/logo.png"), "picture");
    qormod::QorProfile->GraphicPath = sb.programPath() + QStringLiteral("/Desktop/logo.png");
    script.expectMsgBox(S("Settings on this computer indicate that the following graphic may be included on printouts of "
                          "these student reports:\r\r") + qormod::QorProfile->GraphicPath +
                        S("\r\rThis graphic will not be exported with this class export.\rCopy the graphic from the "
                          "desktop, if needed."));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(exported(QStringLiteral("Classes/Room12/Old.stu"))));
    EXPECT_TRUE(QFileInfo::exists(exported(QStringLiteral("Classes/Room12/CList.txt"))));
    // Declining the comment bases leaves no Comments folder at all, not an empty one.
    EXPECT_FALSE(QFileInfo::exists(exported(QStringLiteral("Comments"))));
    // The class it replaced is in the Trash.
    EXPECT_EQ(sb.trashed(), QStringList{S("Room12 from ") + exported(QStringLiteral("Classes/Room12"))});
}

// The warning speaks of a picture the reports here can print: the first-run setting
// "graphics", a folder or a file no longer there is none, and the export says nothing of it.
TEST_F(ExportClass, OnlyAGraphicThatCanBePrintedIsWarnedAbout)
{
    sb.write(QStringLiteral("Graphics/logo.png"), "picture");
    const QString logo = sb.programPath() + QStringLiteral("/Graphics/logo.png");
    struct Case {
        QString path;
        bool warned;
    } cases[] = {
        {S("graphics"), false},
        {sb.programPath() + S("/Graphics"), false},
        {sb.programPath() + S("/Graphics/gone.png"), false},
        {QString(), false},
        {logo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        qormod::QorProfile->GraphicPath = c.path;
        // The previous pass has already exported Room12. Without this removal the next pass would
        // raise the question about replacing it, which is not expected here.
        QDir(exported()).removeRecursively();
        script.expectMessageDialog(S("Export Comment Base(s) linked to this Class?"), Button::Cancel);
        if (c.warned)
            script.expectMsgBox(S("Settings on this computer indicate that the following graphic may be included on "
                                  "printouts of these student reports:\r\r") +
                                logo + S("\r\rThis graphic will not be exported with this class export.\rCopy the graphic "
                                         "from the desktop, if needed."));
        EXPECT_EQ(classexport::ExportClass(usb + QLatin1Char('/'), QStringLiteral("Room12"), [](const QString&) {}),
                  classexport::Outcome::Completed);
        // For the printable logo this catches a warning that was never shown.
        EXPECT_TRUE(script.done());
    }
}

TEST_F(ExportClass, RefusalsLeaveTheDestinationAlone)
{
    frmExportClass* w = open();
    pick(w, QStringLiteral("Room12"));
    // A class is picked but no destination is, so save is enabled and the refusal comes from the
    // click itself.
    script.expectMsgBox(S("You must select a destination folder"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // A data tree on the volume whose classes folder is the one open.
    QDir().mkpath(exported(QStringLiteral("Classes")));
    QDir().rename(sb.programPath() + QStringLiteral("/Classes/Room12"), exported(QStringLiteral("Classes/Room12")));
    // With ClassPath set to the Classes folder on the volume, source and target are both
    // Classes/Room12 there. Going ahead would mean replacing the class with itself.
    qormod::ClassPath = exported(QStringLiteral("Classes"));
    destination(w, usb);
    script.expectMsgBox(S("You are attempting to export a folder to itself.  This is not allowed.\n\nPlease select another "
                          "destination."));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_FALSE(w->cmdSave->isEnabled());

    // The source goes back to the usual Classes folder. Room12 was moved out of it above, so the
    // next refusal uses Other, which holds no student files.
    qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
    destination(w, usb);
    pick(w, QStringLiteral("Other"));
    script.expectMsgBox(S("This Class folder contains no student files."));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // The check for student files runs before the target folder is created, so a refused class
    // leaves no empty folder behind.
    EXPECT_FALSE(QFileInfo::exists(exported(QStringLiteral("Classes/Other"))));

    // An empty FolderItem stands for a picker that returned no folder. Save ends up disabled even
    // though usb had been chosen earlier, so the old destination cannot be used by accident.
    script.answerSelectFolder(FolderItem());
    script.expectMsgBox(S("You need to select a different destination for this export."));
    QTest::mouseClick(w->cmdGetFolder, Qt::LeftButton);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ExportClass, MissingFilesAreNamedAndABadCommentBaseStopsTheExport)
{
    // Two faults are set up together: a report file that is gone, and a Topics.txt whose first
    // line differs from the "Quorlane 2.0" used in the caption test. The comment base stops the
    // export first, so the missing report is not mentioned until the last run.
    QFile::remove(sb.programPath() + QStringLiteral("/Classes/Room12/77700001.stu"));
    sb.write(QStringLiteral("Comments/Grade 4/Topics.txt"), "Quorlane 1.0\r");
    frmExportClass* w = open();
    pick(w, QStringLiteral("Room12"));
    destination(w, usb);
    script.expectMessageDialog(S("Export Comment Base(s) linked to this Class?"), Button::Action);
    script.expectMsgBox(S("This is not a Quorlane comment base."));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->cmdExit->isEnabled());
    // The first line is checked before anything is copied, so a rejected comment base leaves no
    // folder. The class itself has already been written by then, which is why the later runs are
    // asked about replacing Room12.
    EXPECT_FALSE(QFileInfo::exists(exported(QStringLiteral("Comments/Grade 4"))));

    // A comment base named in the class list but missing: the one failure message.
    QDir(sb.programPath() + QStringLiteral("/Comments/Grade 4")).removeRecursively();
    const QString replaced = S("The class has been exported. The old class Room12 was moved to the Trash.");
    // Only the opening words of the question are given, together with the extra true argument; the
    // full wording is checked in the replacement test.
    script.expectMessageDialog(S("\rThere is already a class called Room12"), Button::Action, true);
    script.expectMsgBox(replaced);
    script.expectMessageDialog(S("Export Comment Base(s) linked to this Class?"), Button::Action);
    script.expectMsgBox(classexport::ProblemMessage());
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(w->cmdExit->isEnabled());

    // Without the comment bases it completes, naming the report file it could not find.
    script.expectMessageDialog(S("\rThere is already a class called Room12"), Button::Action, true);
    script.expectMsgBox(replaced);
    script.expectMessageDialog(S("Export Comment Base(s) linked to this Class?"), Button::Cancel);
    script.expectMsgBox(S("The class has been exported, but these files were not found and could not go with it:\n   ") +
                        sb.programPath() + S("/Classes/Room12/77700001.stu"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // The window closes once the export completes, even with files missing. After the two stopped
    // runs it stayed open with exit enabled.
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ExportClass, ALongDestinationShowsWholeInTheTitle)
{
    frmExportClass* w = open();
    // The font is taken before a destination is set, so it is the full size against which the
    // shrunken titles are measured.
    const QFont designed = w->Label1->font();
    struct Case {
        const char* folder;
        bool whole; // shown whole (in a smaller size if need be) or shortened in the middle
    } cases[] = {
        {"/Report cards for the school year 2026 to 2027/Second term", true},
        {"/Reportcardsfortheschoolyear2026to2027andthenextoneafterthatandtheoneafterthattooforsure", false},
    };
    for (const Case& c : cases) {
        const QString folder = usb + QString::fromUtf8(c.folder);
        QDir().mkpath(folder);
        destination(w, folder);
        const QString full = S("Export Class Folder to ") + folder + S("/Quorlane4");
        const QLabel* title = w->Label1;
        // The text is laid out again with the label's own font, size, centring and word wrap. The
        // resulting rectangle grows past the label when the text does not fit, so comparing width
        // and height detects clipping. The second folder name has no spaces to wrap at, which
        // makes width the hard limit there.
        const QRect needed = QFontMetrics(title->font())
                                 .boundingRect(QRect(QPoint(), title->size()), Qt::AlignHCenter | Qt::TextWordWrap, title->text());
        EXPECT_LE(needed.width(), title->width()) << c.folder;
        EXPECT_LE(needed.height(), title->height()) << c.folder;
        // Both cases must shrink the font. QFont::pixelSize returns -1 for a font set in points,
        // so this comparison relies on the label's font being sized in pixels.
        EXPECT_LT(title->font().pixelSize(), designed.pixelSize()) << c.folder;
        if (c.whole) {
            EXPECT_EQ(title->text(), full);
            EXPECT_TRUE(title->toolTip().isEmpty());
        } else {
            // Shortening in the middle keeps the end of the path readable, and the tooltip then
            // carries the full text. A title shown whole has no tooltip.
            EXPECT_TRUE(title->text().endsWith(S("Quorlane4"))) << title->text().toStdString();
            EXPECT_EQ(title->toolTip(), full);
        }
    }
    // Going back to a short destination must clear what the long one left: the shortened text and
    // its tooltip.
    destination(w, usb);
    EXPECT_EQ(w->Label1->text(), S("Export Class Folder to ") + usb + S("/Quorlane4"));
    EXPECT_TRUE(w->Label1->toolTip().isEmpty());
    w->cmdExit->click();
}
