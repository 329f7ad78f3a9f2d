// Names that differ from a taken one only in letter case clash: new, renamed, received and
// new-term classes, and student IDs changed in the renaming window. The file system here tells
// the letters apart, so each case also checks that no second folder or file appeared.
#include "backup_fixture.h"
#include "clone_fixture.h"
#include "exportclass_fixture.h"
#include "sr1a_fixture.h"
#include "sr1_fixture.h"
#include "renamewindow_fixture.h"
#include "classfolder/clist.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "classfolder/frmnewclassoptions.h"
#include "classfolder/frmnewclone.h"
#include "printing/frmcustom.h"
#include "shared/frmnewname.h"
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using ClashButton = platform::MessageDialog::Button;

// Drives the class folder window. Its helper only queues the answers to the dialogs; a test adds
// the message it expects last and then clicks the button itself.
class NameClashClasses : public FrmSR1Test {
protected:
    QString classes() const { return qormod::ClassPath; }

    // New Class in the class folder window, with name typed in the name dialog.
    void newClass(const QString& name)
    {
        // This message is expected only from January to July, so which dialogs the test has to
        // answer depends on the day it runs.
        if (QDate::currentDate().month() < 8)
            script.expectMessageDialog(QStringLiteral("It's "), ClashButton::Action, true);
        // Queued before the click that opens the dialogs: the click on cmdNewClass does not come
        // back until they are closed, so nothing after it could answer them.
        script.onModal<frmNewClassOptions>([](frmNewClassOptions& d) {
            QTest::mouseClick(d.optNewClass(0), Qt::LeftButton);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        // name is captured by value because the handler runs at the caller's later click, when
        // newClass has returned and the temporary string passed to it is gone.
        script.onModal<frmNewClone>([name](frmNewClone& d) {
            QTest::keyClicks(d.txtName, name);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
    }
};

TEST_F(NameClashClasses, ANewClassNamedLikeAnyItemInOtherCaseIsRefused)
{
    writeClass(QStringLiteral("Room 9"));
    writeClass(QStringLiteral("Secret"));
    sandbox.write(QStringLiteral("Classes/Hidden.txt"), "\"Secret\"\r");
    sandbox.write(QStringLiteral("Classes/Notes"), "a file, no class");
    open();
    // Taken after open(), so that anything the window writes while opening is not mistaken for a
    // new class.
    const QStringList before = qortest::Entries(classes());
    for (const char* c : {"ROOM 9", "room 9", "rOOM 9", "SECRET", "nOTES"}) {
        newClass(qortest::S(c));
        // The message gives the name as typed, for example "rOOM 9", not as the class already
        // there has it.
        script.expectMsgBox(QStringLiteral("There is already a Class Folder named ") + qortest::S(c) +
                            QStringLiteral(". Try again."));
        QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(qortest::Entries(classes()), before) << c;
        // The list of entries shows only names, so the class list is read as well: a class written
        // over in place would leave the same names.
        EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 9/CList.txt")), kEmptyList) << c;
    }
    // "Room 99" starts with the whole of "Room 9", so a comparison of beginnings only would refuse
    // it. A class that is really made goes on to frmCustom, which has to be answered too.
    newClass(QStringLiteral("Room 99"));
    script.onModal<frmCustom>([](frmCustom& d) { QTest::mouseClick(d.cmdSave, Qt::LeftButton); });
    QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room 99/CList.txt"))) << "a name that truly differs";
}

// Renames Room 9 to names that clash with Room 8 or with itself, then to a free one. The class
// stays the chosen one after each refusal, so the next round starts from the same place without
// another click on the list.
TEST_F(NameClashClasses, RenamingAClassToAnotherInOtherCaseIsRefused)
{
    writeClass(QStringLiteral("Room 8"), "\"Quorlane\"\r0\r");
    writeClass(QStringLiteral("Room 9"));
    open();
    // The rename works on the class chosen in the list, so the choice is made and confirmed first.
    clickRow(QStringLiteral("Room 9"));
    ASSERT_EQ(qormod::QorClass, QStringLiteral("Room 9"));
    const QStringList before = qortest::Entries(classes());
    // The last spelling is the class's own name in capitals: changing nothing but the case of a
    // class's name is refused like any other clash.
    for (const char* c : {"ROOM 8", "room 8", "rOOM 8", "ROOM 9"}) {
        script.onModal<frmNewname>([c](frmNewname& d) {
            // keyClicks adds to what the field holds, so the field is emptied first.
            d.edit1->clear();
            QTest::keyClicks(d.edit1, qortest::S(c));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        script.expectMsgBox(QStringLiteral("There is already a class named ") + qortest::S(c) +
                            QStringLiteral(".  Please try again."));
        QTest::mouseClick(w->cmdRenameClass, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(qortest::Entries(classes()), before) << c;
        EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 8/CList.txt")), QByteArray("\"Quorlane\"\r0\r")) << c;
        EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 9")) << c;
    }
    script.onModal<frmNewname>([](frmNewname& d) {
        d.edit1->clear();
        QTest::keyClicks(d.edit1, QStringLiteral("Room 88"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdRenameClass, Qt::LeftButton);
    // The expected entries are the old ones with one name exchanged, sorted again because the new
    // name may belong elsewhere in the order. This also proves that Room 9 is gone and not merely
    // copied.
    QStringList after = before;
    after.replace(after.indexOf(QStringLiteral("Room 9")), QStringLiteral("Room 88"));
    after.sort();
    EXPECT_EQ(qortest::Entries(classes()), after) << "a name that truly differs";
}

// Room12 arrives while a class of that name in other letters is there: the teacher is asked,
// and Cancel leaves the class as it was and makes no second folder.
TEST_F(NameClashClasses, AReceivedClassNamedLikeAClassInOtherCaseAsks)
{
    const QString archive = sandbox.programPath() + QStringLiteral("/Q4Class_Room12.Q4");
    writeClass(QStringLiteral("ROOM12"));
    open();
    // Whatever else stands in the class folder is set aside here, so that the checks below can add
    // the one class in its current spelling.
    QStringList others = qortest::Entries(classes());
    others.removeAll(QStringLiteral("ROOM12"));
    QString previous = QStringLiteral("ROOM12");
    for (const char* c : {"ROOM12", "room12", "rOOM12"}) {
        // One folder takes each spelling in turn: the first round finds it as ROOM12, the second
        // renames it to room12, the third to rOOM12. Making a new folder for each would leave
        // several classes that clash with one another.
        if (previous != qortest::S(c)) {
            ASSERT_TRUE(QDir(classes()).rename(previous, qortest::S(c)));
        }
        previous = qortest::S(c);
        sandbox.copyFixture(QStringLiteral("classfolder/Q4Class_Room12.Q4"), QStringLiteral("Q4Class_Room12.Q4"));
        script.answerOpenFile(platform::FolderItem(archive));
        // The button names the class as the archive has it, Room12, whatever the spelling of the
        // folder that is there.
        script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
            EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("Overwrite: Room12"));
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        QStringList expected = others;
        expected << qortest::S(c);
        expected.sort();
        EXPECT_EQ(qortest::Entries(classes()), expected) << c;
        EXPECT_EQ(sandbox.read(QStringLiteral("Classes/") + qortest::S(c) + QStringLiteral("/CList.txt")), kEmptyList)
            << c;
    }
    // Overwrite replaces that class: one folder, holding what arrived.
    sandbox.copyFixture(QStringLiteral("classfolder/Q4Class_Room12.Q4"), QStringLiteral("Q4Class_Room12.Q4"));
    // The loop ended with the folder spelled rOOM12, so that is the old class the message and the
    // Trash must name.
    script.answerOpenFile(platform::FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>(
        [](frmEmailedClassDuplicateNames& d) { QTest::mouseClick(d.cmdOverwrite, Qt::LeftButton); });
    script.expectMsgBox(QStringLiteral("The class Room12 was replaced by the one received. The old class rOOM12 was moved to "
                                       "the Trash."));
    QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    EXPECT_EQ(sandbox.trashed(), QStringList{"rOOM12 from Classes/rOOM12"});
    QStringList classesNow = qortest::Entries(classes());
    for (const QString& other : others)
        classesNow.removeAll(other);
    // Only the number of folders is checked, and the name is taken from what is found, so the test
    // holds whether the replacement is spelled as the old class or as the received one.
    ASSERT_EQ(classesNow.size(), 1) << "no second folder beside the replaced class";
    // The old class had the empty list, so any other content shows that the received class took
    // its place.
    EXPECT_NE(sandbox.read(QStringLiteral("Classes/") + classesNow.first() + QStringLiteral("/CList.txt")), kEmptyList);
}

// ---- A new-term class

class NameClashClone : public FrmCloneTest {};

// The name is judged while the dialog is still open, before cmdOK is pressed. A clash empties the
// field and leaves cmdOK disabled, so there is no name left to go on with.
TEST_F(NameClashClone, ANewTermNameLikeAClassInOtherCaseIsEmptied)
{
    qormod::anon = 0;
    script.onModal<frmClone>([this](frmClone& d) {
        for (const char* c : {"ROOM12", "room12", "rOOM12"}) {
            // Queued inside the handler, since frmClone::Run() keeps control until the dialog
            // closes; it comes before the typing, so the message is awaited however early it
            // appears.
            script.expectMsgBox(QStringLiteral("There is already a class named ") + qortest::S(c) + QStringLiteral("."));
            rename(d, qortest::S(c));
            QTest::mouseClick(d.optClone(0), Qt::LeftButton);
            EXPECT_TRUE(script.done()) << c;
            EXPECT_TRUE(d.txtNewClass->text().isEmpty()) << c;
            EXPECT_FALSE(d.cmdOK->isEnabled()) << c;
        }
        rename(d, QStringLiteral("Room13"));
        QTest::mouseClick(d.optClone(0), Qt::LeftButton);
        EXPECT_EQ(d.txtNewClass->text(), QStringLiteral("Room13"));
        EXPECT_TRUE(d.cmdOK->isEnabled()) << "a name that truly differs";
        // Escape leaves the dialog with the good name still in it, so the check after Run() can
        // expect Room12 alone.
        QTest::keyClick(d.txtNewClass, Qt::Key_Escape);
    });
    frmClone::Run();
    EXPECT_EQ(classItems(), QStringList{QStringLiteral("Room12")});
}

// ---- A student ID changed to another student's in other case (the class template's Tem1)

class NameClashStudentID : public FrmSR2ARenameTest {};

// Gives the student 10234567 the template's ID, Tem1, in other letters. Had it been accepted, the
// class list and the report files would have changed, so all three files are compared with copies
// taken beforehand.
TEST_F(NameClashStudentID, AnIdLikeAnotherStudentsInOtherCaseIsRefused)
{
    const QByteArray list = f.read(QStringLiteral("CList.txt"));
    const QByteArray report = f.read(QStringLiteral("10234567.stu"));
    const QByteArray templateReport = f.read(QStringLiteral("Tem1.stu"));
    for (const char* c : {"TEM1", "tem1", "tEM1"}) {
        script.expectMessageDialog(QStringLiteral("The Student ID, ") + qortest::S(c) +
                                       QStringLiteral(", is already is use for  Class Template."),
                                   ClashButton::Action, true);
        type(4, qortest::S(c));
        QTest::mouseClick(ok(), Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        // The window has to stay open after a refusal; the next round types its ID into the same
        // one.
        EXPECT_FALSE(closed()) << c;
        EXPECT_FALSE(qormod::IDNumberChanged) << c;
        EXPECT_EQ(f.read(QStringLiteral("CList.txt")), list) << c;
        EXPECT_EQ(f.read(QStringLiteral("10234567.stu")), report) << c;
        EXPECT_EQ(f.read(QStringLiteral("Tem1.stu")), templateReport) << c;
    }
    // "Tem12" contains all of "Tem1", which shows that whole IDs are compared. Only now may the
    // window close and IDNumberChanged be set.
    type(4, QStringLiteral("Tem12"));
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_TRUE(closed()) << "an ID that truly differs";
    EXPECT_TRUE(qormod::IDNumberChanged);
}

// ---- Exporting a class to a data tree that holds it, or its comment base, in other letters

class NameClashExport : public ExportClass {};

// Cancel must leave the class at the destination untouched in each spelling; Action then replaces
// it. Old.stu marks the old class: it must survive every Cancel and be gone after the replacement.
TEST_F(NameClashExport, AClassAtTheDestinationInOtherCaseIsReplacedOnlyOnContinue)
{
    frmExportClass* w = open();
    pick(w, QStringLiteral("Room12"));
    destination(w, usb);
    QString previous;
    for (const char* c : {"ROOM12", "room12", "rOOM12"}) {
        // The first round makes the folder by writing a file into it; the later rounds rename that
        // folder, so there is one class at the destination throughout.
        if (previous.isEmpty())
            qortest::writeFile(exported(QStringLiteral("Classes/") + qortest::S(c) + QStringLiteral("/Old.stu")), "old");
        else
            ASSERT_TRUE(QDir(exported(QStringLiteral("Classes"))).rename(previous, qortest::S(c)));
        previous = qortest::S(c);
        // The question names the class being exported, Room12, not the folder found under another
        // spelling.
        script.expectMessageDialog(QStringLiteral("\rThere is already a class called Room12 in this folder."),
                                   ClashButton::Cancel, true);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(qortest::Entries(exported(QStringLiteral("Classes"))), QStringList{qortest::S(c)}) << c;
        EXPECT_EQ(qortest::Entries(exported(QStringLiteral("Classes/") + qortest::S(c))), QStringList{"Old.stu"}) << c;
    }
    script.expectMessageDialog(QStringLiteral("\rThere is already a class called Room12 in this folder."),
                               ClashButton::Action, true);
    script.expectMsgBox(QStringLiteral("The class has been exported. The old class rOOM12 was moved to the Trash."));
    // This question follows a finished export, so the rounds that ended in Cancel did not queue
    // it. Declining it keeps comment bases out of this test.
    script.expectMessageDialog(QStringLiteral("Export Comment Base(s) linked to this Class?"), ClashButton::Cancel);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    const QStringList classes = qortest::Entries(exported(QStringLiteral("Classes")));
    ASSERT_EQ(classes.size(), 1) << "the class replaced, no second folder beside it";
    EXPECT_FALSE(qortest::Entries(exported(QStringLiteral("Classes/") + classes.first())).contains(QStringLiteral("Old.stu")));
}

// Here the class itself is exported in each round and only the comment base is refused. Room12 is
// linked to Grade 4, and the folder of that name at the destination must keep its spelling and its
// one old file.
TEST_F(NameClashExport, ACommentBaseAtTheDestinationInOtherCaseIsAskedAbout)
{
    frmExportClass* w = open();
    pick(w, QStringLiteral("Room12"));
    destination(w, usb);
    QString previous;
    for (const char* c : {"GRADE 4", "grade 4", "gRADE 4"}) {
        if (previous.isEmpty())
            qortest::writeFile(exported(QStringLiteral("Comments/") + qortest::S(c) + QStringLiteral("/old.txt")), "old");
        else
            ASSERT_TRUE(QDir(exported(QStringLiteral("Comments"))).rename(previous, qortest::S(c)));
        previous = qortest::S(c);
        // The first round finds no Room12 at the destination and exports it. From the second round
        // on the class of the round before is there, so its replacement must be agreed to and
        // reported before the comment base comes up.
        if (QFileInfo::exists(exported(QStringLiteral("Classes/Room12")))) {
            script.expectMessageDialog(QStringLiteral("\rThere is already a class called Room12"), ClashButton::Action, true);
            script.expectMsgBox(QStringLiteral("The class has been exported. The old class Room12 was moved to the Trash."));
        }
        script.expectMessageDialog(QStringLiteral("Export Comment Base(s) linked to this Class?"), ClashButton::Action);
        // Cancel here refuses the comment base alone; the class has been exported by then.
        script.expectMessageDialog(QStringLiteral("There is already a comment base called Grade 4 in this folder."),
                                   ClashButton::Cancel, true);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(qortest::Entries(exported(QStringLiteral("Comments"))), QStringList{qortest::S(c)}) << c;
        EXPECT_EQ(qortest::Entries(exported(QStringLiteral("Comments/") + qortest::S(c))), QStringList{"old.txt"}) << c;
    }
    QTest::mouseClick(w->cmdExit, Qt::LeftButton);
}

// ---- New students and templates in the class 7A

class NameClashNewStudent : public NewStudentWindow {
protected:
    // Writes the list to the class folder and loads the same list into the module, so that the
    // file and the students in memory agree at the start of a round.
    void loadList(const QByteArray& clist)
    {
        sandbox.write(QStringLiteral("Classes/7A/CList.txt"), clist);
        LoadClassListIntoModule(ParseClassList(clist));
    }
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }
    QStringList classItems() const { return qortest::Entries(qormod::ClassPath + QStringLiteral("/7A")); }
};

TEST_F(NameClashNewStudent, ATypedIdLikeAStudentsInOtherCaseIsRefused)
{
    // One student, ab100, with the given name Alan and the nickname Al. The two names differ so
    // that a message shows which of them it uses.
    const QByteArray clist = "\"Quorlane\"\r1\r\"ab100\",\"Ray\",\"Alan\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r";
    loadList(clist);
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    w->show();
    // These fill fields 0 to 3: surname, given name, nickname and grade. Field 4, the ID, is the
    // only one typed again in each round, as the window keeps the others after a refusal.
    const char* typed[] = {"Lee", "Ann Marie", "Ann", "5"};
    for (int i = 0; i < 4; ++i)
        typeInto(w->txtData[i], QString::fromLatin1(typed[i]));
    QTest::mouseClick(w->optFemale, Qt::LeftButton);
    chooseCBase(w, QStringLiteral("Grade5"));
    for (const char* c : {"AB100", "aB100", "Ab100"}) {
        typeInto(w->txtData[4], qortest::S(c));
        // The new student is named by the nickname, "Ann" and not "Ann Marie", the existing one by
        // the given name, "Alan". The ID in brackets is the existing student's spelling, not the
        // one typed.
        script.expectMsgBox(QStringLiteral("The new student, Ann Lee, and the existing student, Alan Ray, both have the "
                                           "same student ID number (ab100). Identical student IDs are not allowed."));
        QTest::mouseClick(w->cmdSAVE, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(classFile(QStringLiteral("CList.txt")), clist) << c;
        EXPECT_EQ(classItems(), QStringList{"CList.txt"}) << c;
        // The count in memory is checked beside the files, since a student could be added to the
        // module without being saved.
        EXPECT_EQ(qormod::StudentCount, 1) << c;
    }
    typeInto(w->txtData[4], QStringLiteral("ab101"));
    QTest::mouseClick(w->cmdSAVE, Qt::LeftButton);
    EXPECT_TRUE(classItems().contains(QStringLiteral("ab101.stu"))) << "an ID that truly differs";
}

// Students added from a class list file whose ID is a student's of the class in other letters.
TEST_F(NameClashNewStudent, AClassListStudentWithAnIdLikeAStudentsInOtherCaseIsLeftOut)
{
    const QByteArray clist = "\"Quorlane\"\r1\r\"ab100\",\"Ray\",\"Alan\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r";
    // A report with known text. A new report AB100.stu would show as another entry where letter
    // case counts, and would change this text where it does not.
    sandbox.write(QStringLiteral("Classes/7A/ab100.stu"), "Al's report");
    // Adds the one student of a class list file written for the purpose, with the given ID, by way
    // of the window's list. The caller queues any message first, as it comes up during the click
    // on cmdProceed.
    const auto addFromList = [this](const QString& id) {
        sandbox.write(QStringLiteral("Clist/Room9.txt"), "\"Quorlane\"\r1\r\"" + id.toLatin1() +
                                                            "\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"4\",\"\",\"Grade5\"\r");
        qormod::anons = QStringLiteral("NewStudentFromTemplate-Classlist");
        qormod::Anons2 = sandbox.programPath() + QStringLiteral("/Clist/Room9.txt");
        qormod::CommentBase = QStringLiteral("Grade5");
        qormod::CBVersion = 7;
        frmSR1A* w = frmSR1A::instance();
        w->show();
        // The path is needed only until the list is filled; the check on the next line would fail
        // if the window had not read the file by now.
        qormod::Anons2.clear();
        // A failed ASSERT leaves only this lambda; the test that called it carries on.
        ASSERT_EQ(w->lstMaster->topLevelItemCount(), 1);
        w->lstMaster->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(w->cmdProceed, Qt::LeftButton);
        // The window may already be gone after cmdProceed, so exists() is asked before instance().
        // Deleting it makes the next round build a new window that reads the new file.
        if (frmSR1A::exists())
            delete frmSR1A::instance();
    };
    for (const char* c : {"AB100", "aB100", "Ab100"}) {
        loadList(clist);
        // The message names the ID as the class has it; the list is written though nobody was added.
        script.expectMsgBox(QStringLiteral("The Student ID, ab100, is already in use for Al Ray"), true);
        addFromList(qortest::S(c));
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(classFile(QStringLiteral("CList.txt")), clist) << c;
        EXPECT_EQ(classFile(QStringLiteral("ab100.stu")), QByteArray("Al's report")) << c;
        // ReportSettings.ini is expected although nobody was added. What must not appear is a
        // report under the refused spelling.
        EXPECT_EQ(classItems(), (QStringList{"CList.txt", "ReportSettings.ini", "ab100.stu"})) << c;
    }
    loadList(clist);
    addFromList(QStringLiteral("ab101"));
    EXPECT_TRUE(classItems().contains(QStringLiteral("ab101.stu"))) << "an ID that truly differs";
    EXPECT_EQ(classFile(QStringLiteral("ab100.stu")), QByteArray("Al's report"));
}

// A template whose surname is the template name in other letters counts: the new one takes the
// next number, so the old template's file is never written over.
TEST_F(NameClashNewStudent, ATemplateNamedInOtherCaseCountsForTheNextNumber)
{
    // The class has one template, Tem0, so the new one must become number 1: Template1 in the
    // message, the title and the list, and Tem1.stu as its file.
    for (const char* c : {"TEMPLATE", "template", "tEMPLATE"}) {
        // The files hold the bullet before the name as the single byte 0x95, while the window's
        // texts have it as the character U+2022.
        const QByteArray clist = QByteArray("\"Quorlane\"\r1\r\"Tem0\",\"\x95") + c +
                                 "\",\"\",\"\",\"\",\"\",\"\",\"Grade5\"\r";
        loadList(clist);
        sandbox.write(QStringLiteral("Classes/7A/Tem0.stu"), "the first template");
        // Removes the report saved in the round before, so that finding Tem1.stu later proves this
        // round wrote it.
        QFile::remove(qormod::ClassPath + QStringLiteral("/7A/Tem1.stu"));
        qormod::Tem = true;
        frmSR1A* w = frmSR1A::instance();
        w->show();
        script.expectMsgBox(QString::fromUtf8("Because there is already at least one Template file in this class list,\r"
                                              "this Template file will be named: \u2022Template1"));
        QTest::mouseClick(w->cmdNew[0], Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Create a Student Template File: \u2022Template1")) << c;
        chooseCBase(w, QStringLiteral("Grade6"));
        QTest::mouseClick(w->cmdSAVE, Qt::LeftButton);
        EXPECT_EQ(classFile(QStringLiteral("Tem0.stu")), QByteArray("the first template")) << c;
        // The report has a space before the bullet and the class list has none, so the two
        // expected texts differ on purpose.
        EXPECT_TRUE(classFile(QStringLiteral("Tem1.stu")).startsWith("\" \x95Template1\"\r")) << c;
        // Looks for the new entry within the list, as the old template's entry stands there too.
        EXPECT_TRUE(classFile(QStringLiteral("CList.txt")).contains("\"Tem1\",\"\x95Template1\"")) << c;
        if (frmSR1A::exists())
            delete frmSR1A::instance();
    }
}

// ---- Restoring a backup as BAK5A while a class of that name in other letters is there

class NameClashBackup : public FrmBackupTest {};

// Restores the first backup of 5A, which comes back as BAK5A, over a live class in three
// spellings. Cancel must leave the live folder as it was; Overwrite must move it to the Trash and
// leave one folder with the backup's contents.
TEST_F(NameClashBackup, ARestoreNamedLikeAClassInOtherCaseAsksAndOverwriteLeavesOneFolder)
{
    const auto restoreFirst = [](frmBackup& w) {
        qortest::ClickRow(w.lstFolders, QStringLiteral("5A"));
        ClickRowAt(w.lstClasses, 0);
        QTest::mouseClick(w.cmdOK(0), Qt::LeftButton);
    };
    QString previous;
    for (const char* c : {"BAK5A", "bak5a", "bAK5a"}) {
        if (previous.isEmpty())
            sb.write(QStringLiteral("Classes/") + qortest::S(c) + QStringLiteral("/Newer.stu"), "live");
        else
            ASSERT_TRUE(QDir(qormod::ClassPath).rename(previous, qortest::S(c)));
        previous = qortest::S(c);
        // Each round has a window of its own. The restore is cancelled in the dialog, and cmdOK(1)
        // then ends the window so that Show can return.
        Show([&](frmBackup& w) {
            script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
                // The button offers the name the restored class is to have, BAK5A, not the
                // spelling of the live folder.
                EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("Overwrite: BAK5A"));
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            });
            restoreFirst(w);
            EXPECT_TRUE(script.done()) << c;
            QTest::mouseClick(w.cmdOK(1), Qt::LeftButton);
        });
        EXPECT_EQ(Items(QStringLiteral("Classes")), QStringList{qortest::S(c)}) << c;
        EXPECT_EQ(Items(QStringLiteral("Classes/") + qortest::S(c)), QStringList{"Newer.stu"}) << c;
    }
    Show([&](frmBackup& w) {
        script.onModal<frmEmailedClassDuplicateNames>(
            [](frmEmailedClassDuplicateNames& d) { QTest::mouseClick(d.cmdOverwrite, Qt::LeftButton); });
        // The backups of 5A are listed only once its row is chosen. The message quotes the text of
        // the first one, so the row is clicked here to read it; restoreFirst then clicks it again.
        qortest::ClickRow(w.lstFolders, QStringLiteral("5A"));
        script.expectMsgBox(QStringLiteral("The backup of 5A made ") + w.lstClasses->item(0)->text() +
                            QStringLiteral(" was restored as the class BAK5A. The old class bAK5a was moved to the Trash.\n\n") + Reminder);
        restoreFirst(w);
    });
    const QStringList classes = Items(QStringLiteral("Classes"));
    ASSERT_EQ(classes.size(), 1) << "the old class replaced, no second folder beside it";
    // Newer.stu stood only in the live class, so a folder with CList.txt alone shows that the two
    // were not merged.
    EXPECT_EQ(Items(QStringLiteral("Classes/") + classes.first()), QStringList{"CList.txt"});
}

} // namespace
