#include "print_window_fixture.h"
#include "support/darkcheck.h"
#include "platform/messages.h"
#include "support/support.h"
#include "printing/frmgraphicsettings.h"
#include "printing/frmreportfont.h"
#include "printing/fenmark.h"
#include "printing/frmesisattend.h"
#include "printing/frmreportprint.h"
#include "printing/pdftools.h"
#include "printing/reportdata.h"
#include "printing/reportlayout.h"
#include "printing/reportpages.h"
#include "settings/pagesetup.h"
#include "settings/printprefs.h"
#include "settings/qorini.h"
#include "shared/table.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportfixture.h"
#include "studentreport/reportloader.h"
#include "studentreport/stufile.h"
#include "text/frmsr12_edtext.h"
#include "text/rtfform.h"
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTextBlock>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Button = platform::MessageDialog::Button;

TEST_F(PrintWindow, ReportWindowModeOpensOnTheStudentsPreview)
{
    openForStudent(Amy);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Print/View Report Amelie Lefevre"));
    EXPECT_FALSE(w->batch);
    EXPECT_TRUE(w->lstFiles->isHidden());
    EXPECT_TRUE(w->chkConfirm->isHidden());
    EXPECT_TRUE(w->optFormat(2)->isChecked());
    EXPECT_EQ(w->optFormat(2)->text(), QStringLiteral("2. ") + qormod::FormatName(2));
    EXPECT_EQ(w->wf, 2);
    EXPECT_EQ(w->cboBreak->count(), 1);
    EXPECT_EQ(w->cboBreak->currentText(), QStringLiteral("none"));
    EXPECT_EQ(w->buffer.size(), 1);
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 1/ 1"));
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    EXPECT_FALSE(w->cmdbutton(1)->isEnabled());
    EXPECT_EQ(w->Canvas1->geometry(), QRect(180, 50, 520, 396));
    EXPECT_EQ(w->cmdbutton(2), nullptr);
    EXPECT_EQ(w->optFormat(0), nullptr);
    // The first paint clears the mark.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    if (qEnvironmentVariableIsSet("QOR_SHOTS"))
        w->grab().save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/frmReportPrint.png"));
}

TEST_F(PrintWindow, UnderADarkThemeThePageNumberAndHintRead)
{
    const qortest::DarkDesktop dark;
    openForStudent(Amy);
    qortest::ExpectReadable(w);
}

TEST_F(PrintWindow, OpeningDrawsTheReportOnce)
{
    // Each drawing makes new page pictures: the ones the window opened with stay shown.
    qormod::WhichStudent = Amy;
    ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
    qormod::anon = 0;
    w = frmReportPrint::instance();
    ASSERT_EQ(w->buffer.size(), 1);
    const qint64 drawn = w->buffer.front().cacheKey();
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    // Whatever the paint left queued has run once this has.
    bool passed = false;
    QMetaObject::invokeMethod(w, [&] { passed = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed; }, qortest::kPatienceMs));
    ASSERT_EQ(w->buffer.size(), 1);
    EXPECT_EQ(w->buffer.front().cacheKey(), drawn);
}

// Only the page shown of a long report is drawn: the first at opening, another once the teacher
// turns to it, each as the report's pages drawn whole show it.
TEST_F(PrintWindow, ALongReportDrawsOnlyThePageShown)
{
    qormod::WhichStudent = Amy;
    ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
    QString opening;
    for (int i = 1; i <= 240; ++i)
        opening += QStringLiteral("Line %1 of a long opening about the term.\r").arg(i);
    qormod::Shead = opening;
    qormod::anon = 0;
    open();
    ASSERT_GE(w->pages, 4);
    ASSERT_EQ(w->buffer.size(), w->pages);
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 1/ %1").arg(w->pages));
    const auto drawn = [&] {
        QList<int> pages;
        for (int i = 0; i < w->buffer.size(); ++i)
            if (!w->buffer.at(i).isNull())
                pages << i + 1;
        return pages;
    };
    EXPECT_EQ(drawn(), QList<int>{1});

    const QList<QImage> whole = drawnWhole();
    ASSERT_EQ(whole.size(), w->pages);
    EXPECT_TRUE(w->buffer.at(0) == whole.at(0));
    w->cmdbutton(1)->click();
    w->cmdbutton(1)->click();
    EXPECT_EQ(w->page, 3);
    EXPECT_EQ(drawn(), QList<int>{3});
    EXPECT_TRUE(w->buffer.at(2) == whole.at(2));
    EXPECT_FALSE(whole.at(2) == whole.at(1));
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 3/ %1").arg(w->pages));
}

// A long report shows its first page before the rest is laid out, which goes on between the
// window's events: meanwhile the label shows the page alone and the teacher turns the pages
// as they come; then the label counts them all and the last page is the whole report's.
TEST_F(PrintWindow, ALongReportShowsItsFirstPageBeforeItsPagesAreCounted)
{
    qormod::WhichStudent = Amy;
    ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
    QString opening;
    for (int i = 1; i <= 600; ++i)
        opening += QStringLiteral("Line %1 of a long opening about the term.\r").arg(i);
    qormod::Shead = opening;
    qormod::anon = 0;
    // No event has been handled yet: the layout is at its first page.
    w = frmReportPrint::instance();
    w->show();
    ASSERT_FALSE(w->PagesCounted());
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 1"));
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    EXPECT_TRUE(w->cmdbutton(1)->isEnabled());
    w->cmdbutton(1)->click();
    w->cmdbutton(1)->click();
    ASSERT_FALSE(w->PagesCounted());
    EXPECT_EQ(w->page, 3);
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 3"));
    const QImage third = w->buffer.value(2);
    w->cmdbutton(0)->click();
    EXPECT_EQ(w->page, 2);
    EXPECT_TRUE(w->cmdbutton(0)->isEnabled());

    ASSERT_TRUE(qortest::WaitUntil([&] { return w->PagesCounted(); }));
    const QList<QImage> whole = drawnWhole();
    ASSERT_GE(whole.size(), 8);
    EXPECT_EQ(w->pages, whole.size());
    EXPECT_EQ(w->page, 2);
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 2/ %1").arg(whole.size()));
    EXPECT_TRUE(third == whole.at(2));
    while (w->cmdbutton(1)->isEnabled() && w->page < whole.size())
        w->cmdbutton(1)->click();
    EXPECT_EQ(w->page, whole.size());
    EXPECT_FALSE(w->cmdbutton(1)->isEnabled());
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page %1/ %1").arg(whole.size()));
    EXPECT_TRUE(w->buffer.value(whole.size() - 1) == whole.last());
}

// A long report drawn again once counted (a topic moved whole onto its last page) draws again
// only its last two pages: the first page shown keeps its picture, and every page shown is
// the report's as drawn whole.
TEST_F(PrintWindow, AReportDrawnAgainOnceCountedKeepsThePagesItSettled)
{
    qormod::WhichStudent = Amy;
    ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
    qormod::anon = 0;
    const auto opening = [](int lines) {
        QString text;
        for (int i = 1; i <= lines; ++i)
            text += QStringLiteral("Line %1 of a long opening about the term.\r").arg(i);
        return text;
    };
    // The card as the window lays it out.
    open();
    printing::ReportOptions o;
    o.wf = w->wf;
    o.logo = qormod::GraphicIncluded;
    o.breakTopic = w->Breaktopic;
    o.windowTitle = w->windowTitle();
    QSet<QString> told = w->notices;
    o.notices = &told;
    w->close();
    const int height = qRound(qormod::PageHeight(*qormod::PageSetup));
    // An opening after which the card is drawn again with its first page settled.
    int lines = 110;
    for (;; ++lines) {
        ASSERT_LT(lines, 260) << "no opening has the card drawn again";
        qormod::Shead = opening(lines);
        printing::PreviewReport report(o, height, frmReportPrint::PictureResolution);
        report.Finish();
        if (report.Balanced() && report.Settled() >= 1)
            break;
    }
    w = frmReportPrint::instance();
    w->show();
    ASSERT_FALSE(w->PagesCounted());
    ASSERT_FALSE(w->buffer.value(0).isNull());
    const qint64 first = w->buffer.at(0).cacheKey();
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->PagesCounted(); }));
    EXPECT_EQ(w->buffer.at(0).cacheKey(), first);
    o.grades = &w->grades;
    const QList<QImage> whole = printing::DrawPreview(o, height, frmReportPrint::PictureResolution);
    ASSERT_EQ(w->pages, whole.size());
    EXPECT_TRUE(w->buffer.at(0) == whole.at(0));
    while (w->cmdbutton(1)->isEnabled()) {
        w->cmdbutton(1)->click();
        EXPECT_TRUE(w->buffer.value(w->page - 1) == whole.value(w->page - 1)) << "page " << w->page;
    }
    EXPECT_EQ(w->page, whole.size());
}

TEST_F(PrintWindow, ZoomResizesAndSetKeepsTheDefault)
{
    openForStudent(Amy);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    auto* down = w->UpDownArrows1->findChild<QToolButton*>(QStringLiteral("Down"));
    down->click();
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.8"));
    EXPECT_EQ(w->Canvas1->width(), 490);
    EXPECT_TRUE(w->vScroll->isVisible());
    EXPECT_FALSE(w->hScroll->isVisible());
    EXPECT_EQ(w->vScroll->maximum(), 317);
    down->click();
    down->click();
    down->click();
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.5"));
    EXPECT_FALSE(w->vScroll->isVisible());
    w->UpDownArrows1_Up();
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.6"));
    w->cmdSetZoom->click();
    EXPECT_DOUBLE_EQ(qormod::QorProfile->DefaultZoom, 0.6);
    EXPECT_TRUE(qortest::readAll(qormod::QorIniFile().AbsolutePath()).contains("Default Zoom=.6")
                || qortest::readAll(qormod::QorIniFile().AbsolutePath()).contains("Default Zoom=0.6"));
}

TEST_F(PrintWindow, DragPansOnlyWhileTheVerticalBarShows)
{
    openForStudent(Amy);
    w->UpDownArrows1_Down(); // 0.8: the vertical bar only
    const int v = w->vScroll->value();
    w->Canvas1_MouseDown(100, 100);
    w->Canvas1_MouseDrag(90, 80); // up and left: the page follows the hand
    EXPECT_EQ(w->vScroll->value(), v + 30);
    w->Canvas1_MouseDrag(95, 200);
    EXPECT_EQ(w->vScroll->value(), v);
    w->UpDownArrows1_Down();
    w->UpDownArrows1_Down(); // 0.5: no bars, no drag
    w->Canvas1_MouseDrag(10, 10);
    EXPECT_EQ(w->vScroll->value(), v);
}

TEST_F(PrintWindow, PrintReportGoesToThePdfChosenInThePrintDialog)
{
    openForStudent(Amy);
    const QString file = pdf(QStringLiteral("amy.pdf"));
    expectPdfTo(file);
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    const qortest::PdfInfo info = qortest::ReadPdf(file);
    ASSERT_EQ(info.pages.size(), 1);
    EXPECT_EQ(info.pageSize, QStringLiteral("612 x 792 pts"));
    EXPECT_TRUE(info.pages.first().contains(QLatin1String("Amelie Lefevre")));
    EXPECT_EQ(w->buffer.size(), 1);

    // A cancelled print dialog prints nothing.
    script.answerPrintDialog(std::nullopt);
    QFile::remove(file);
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    EXPECT_FALSE(QFile::exists(file));
}

// By keys: Shift+Space on Print Report asks for the printer as a Shift-click does, and its hint
// says so. The PDF holds a student's report: it is the teacher's alone, as her other files are,
// also where an earlier PDF of that name was open to all.
TEST_F(PrintWindow, ShiftSpaceOnPrintReportAsksForThePrinterAndThePdfIsTheTeachersAlone)
{
    openForStudent(Amy);
    EXPECT_EQ(w->cmdbutton(4)->toolTip(), QStringLiteral("Shift-click, or Shift+Space, to select printer or create pdf"));
    EXPECT_EQ(w->cmdbutton(4)->accessibleDescription(), w->cmdbutton(4)->toolTip());
    const QString file = pdf(QStringLiteral("amy.pdf"));
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier PDF open to all" : "a new file");
        if (earlier) {
            ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        expectPdfTo(file);
        QApplication::setActiveWindow(w);
        w->cmdbutton(4)->setFocus();
        QTest::keyClick(w->cmdbutton(4), Qt::Key_Space, Qt::ShiftModifier);
        QTest::keyRelease(w->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
        EXPECT_TRUE(script.done());
        ASSERT_EQ(qortest::ReadPdf(file).pages.size(), 1);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

// A teacher at the keyboard sees the hint as Tab or Shift+Tab reaches Print Report, as one at
// the mouse does resting on it; it goes with the focus.
TEST_F(PrintWindow, TheShiftSpaceHintShowsAsTabReachesPrintReport)
{
    openForStudent(Amy);
    QApplication::setActiveWindow(w);
    QPushButton* print = w->cmdbutton(4);
    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "Shift+Tab" : "Tab");
        w->cmdExit->setFocus(Qt::MouseFocusReason);
        QToolTip::hideText();
        for (int step = 0; step < 100 && QApplication::focusWidget() != print; ++step)
            QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab,
                            backward ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(QApplication::focusWidget(), print);
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, qortest::kPatienceMs));
        EXPECT_EQ(QToolTip::text(), print->toolTip());
        QTest::keyClick(print, Qt::Key_Tab);
        EXPECT_FALSE(QToolTip::isVisible()) << "gone with the focus";
    }
    QTest::keyRelease(w->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
}

TEST_F(PrintWindow, EmptyingTheLogoInItsSettingsUnticksIncludeGraphic)
{
    const QString logo = out.filePath(QStringLiteral("logo.png"));
    QImage(40, 20, QImage::Format_RGB32).save(logo);
    qormod::QorProfile->GraphicPath = logo;
    qormod::GraphicIncluded = true;
    openForStudent(Amy);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    EXPECT_TRUE(w->chkLogo->isChecked());
    script.onModal<frmGraphicSettings>([](frmGraphicSettings& d) {
        d.cmdNoGraphic->click();
        d.cmdOK->click();
    });
    w->cmdLogo->click();
    EXPECT_FALSE(w->chkLogo->isChecked());
    EXPECT_FALSE(w->chkLogo->isEnabled());
    EXPECT_FALSE(qormod::GraphicIncluded);
}

// The topic chosen under the page break starts a new page however much room is left, the
// topics before it staying on the page before; a topic the report does not hold breaks nothing.
TEST_F(PrintWindow, TheChosenTopicStartsANewPage)
{
    ASSERT_EQ(studentreport::LoadStudent(Amy, studentreport::LoadWarnings{}, QStringLiteral("test")),
              studentreport::LoadOutcome::Loaded);
    frmSR2::instance()->show();
    const auto closeReportWindow = qScopeGuard([] { delete frmSR2::instance(); });
    openForStudent(Amy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    QStringList rows;
    for (int i = 0; i < w->cboBreak->count(); ++i)
        rows << w->cboBreak->itemText(i);
    EXPECT_EQ(rows, (QStringList{"none", "Reading", "Writing", "Work Habits"}));
    // Reading's closing text and a comment of Writing, and the printed page each stands on.
    const QString reading = QStringLiteral("Keep reading."), writing = QStringLiteral("clearly");
    const struct {
        const char* topic;
        int pages, readingPage, writingPage;
    } cases[] = {{"Writing", 2, 1, 2}, {"Reading", 2, 2, 2}, {"Work Habits", 1, 1, 1}, {"none", 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        w->cboBreak->setCurrentText(QString::fromLatin1(c.topic));
        EXPECT_EQ(w->Breaktopic, QString::fromLatin1(c.topic));
        EXPECT_EQ(w->buffer.size(), c.pages) << "the preview";
        const QString file = pdf(QString::fromLatin1(c.topic) + QStringLiteral(".pdf"));
        expectPdfTo(file);
        {
            ShiftHeld shift(w);
            w->cmdbutton(4)->click();
        }
        const QStringList printed = qortest::ReadPdf(file).pages;
        ASSERT_EQ(printed.size(), c.pages);
        const auto pageOf = [&printed](const QString& text) {
            for (int p = 0; p < printed.size(); ++p)
                if (printed.at(p).contains(text))
                    return p + 1;
            return 0;
        };
        EXPECT_EQ(pageOf(reading), c.readingPage);
        EXPECT_EQ(pageOf(writing), c.writingPage);
    }
}

// A report still holding the record of a topic since deleted from the comment base, ahead of
// the others' (as at a term's end before the student is opened again): every topic it fills
// prints, the last one, whose record lies past the base's topic count, too.
TEST_F(PrintWindow, TopicsAfterADeletedTopicsRecordPrint)
{
    f.write(QStringLiteral("77700001.stu"),
            QByteArray("\"Zoe Brown\"\r4\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r"
                       "3\r\"TMath\"\r\"\"\r1\r2\rZoe adds well.\r\"\"\r"
                       "1\r\"TReading\"\r\"\"\r1\r2\rZoe enjoys stories.\r\"\"\r"
                       "2\r\"FWriting\"\r\"\"\r1\r3\rZoe writes with care.\r\"\"\r"
                       "7\r\"TWork Habits\"\r\"\"\r1\r1\rZoe works hard.\r\"\"\r"));
    openForStudent(Zoe);
    const QString file = pdf(QStringLiteral("zoe.pdf"));
    expectPdfTo(file);
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    const QString printed = qortest::ReadPdf(file).pages.join(QLatin1Char(' ')).simplified();
    qsizetype last = -1;
    for (const char* comment : {"Zoe enjoys stories.", "Zoe writes with care.", "Zoe works hard."}) {
        const qsizetype at = printed.indexOf(QLatin1String(comment));
        EXPECT_GT(at, last) << comment << "\n" << printed.toStdString();
        last = at;
    }
    EXPECT_FALSE(printed.contains(QLatin1String("adds well")));
}

// Westhaven with eSIS attendance and the student not found: a Shift-click on the box ties a
// record by hand, and the box comes back ticked with that record's figures looked up.
TEST_F(PrintWindow, ShiftClickAfterAFailedLookupTiesARecord)
{
    writeWesthavenLogo();
    f.sandbox.write(f.classFile(QStringLiteral("Grades.rec")), QByteArray());
    f.sandbox.write(QStringLiteral("eSISATTEND.dat"), "\"Else\",\"X\",\"1\",\"1\",7\r\n\"Other\",\"Y\",\"1\",\"1\",9\r\n");
    qormod::Custom = true;
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomDefault = QStringLiteral("Intermediate");
    qormod::CustomDivision = QStringLiteral("5");
    qormod::eSISAttendance = true;
    const auto closeChooser = [](frmeSISAttend& d) { d.cmdOK(1)->click(); };
    script.expectMessageDialog(QStringLiteral("Attendance Data for Amy Lefevre was not found."), Button::Action, true)
        .onModal<frmeSISAttend>(closeChooser);
    openForStudent(Amy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    ASSERT_TRUE(script.done());
    ASSERT_TRUE(w->attendance.AttNotFound);
    ASSERT_TRUE(w->chkAttendance->isChecked());

    script.onModal<frmeSISAttend>([](frmeSISAttend& d) {
        d.lstESIS->setCurrentRow(1);
        d.cmdOK(0)->click();
    });
    script.expectMessageDialog(QStringLiteral("Settings indicate that this student is using eSIS attendance data that "
                                              "has been selected from a numbered list"),
                               Button::Action, true);
    {
        ShiftHeld shift(w);
        w->chkAttendance->click();
    }
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(w->chkAttendance->isChecked());
    EXPECT_FALSE(w->attendance.AttNotFound);
    EXPECT_TRUE(w->attendance.GotAttendance);
    EXPECT_EQ(w->attendance.days.absent[9], 9);
}

TEST_F(PrintWindow, RemoveBlankLinesIsStoredForTheStudent)
{
    openForStudent(Pete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    w->chkRemBlanks->click();
    EXPECT_TRUE(qormod::TempReportBlanks);
    const QByteArray ini = f.read(QStringLiteral("ReportSettings.ini"));
    const int at = ini.indexOf("[55512345]");
    ASSERT_GE(at, 0);
    EXPECT_TRUE(ini.mid(at).split('[').at(1).contains("RemoveBlanks=True"));
    EXPECT_EQ(ini.count("RemoveBlanks=True"), 1);
}

TEST_F(PrintWindow, BatchOpensWithTheClassUntickedAndPreviewEachReport)
{
    openBatch();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Batch Print Student Reports: Room12"));
    ASSERT_EQ(w->lstFiles->topLevelItemCount(), 4);
    EXPECT_EQ(w->cmdbutton(4)->text(), QStringLiteral("Print Checked Reports"));
    EXPECT_TRUE(w->chkConfirm->isChecked());
    EXPECT_TRUE(w->confirmprint);
    EXPECT_EQ(w->chkConfirm->y(), 391);
    EXPECT_TRUE(w->cboBreak->isHidden());
    EXPECT_EQ(w->Canvas1->geometry(), QRect(395, 50, 306, 396));
    EXPECT_EQ(qormod::HeaderText, QStringLiteral("Brindle School\rJune"));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(row(r)->checkState(0), Qt::Unchecked);
    if (qEnvironmentVariableIsSet("QOR_SHOTS"))
        w->grab().save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/frmReportPrint_batch.png"));
}

TEST_F(PrintWindow, BatchWithoutAHeadingFileSaysSoAndStillPreviews)
{
    QFile::remove(f.file(QStringLiteral("Heading.txt")).AbsolutePath());
    script.expectMsgBox(QStringLiteral("File Error - Heading.txt"));
    openBatch();
    EXPECT_TRUE(qormod::HeaderText.isEmpty());
    EXPECT_EQ(w->buffer.size(), 1);
    EXPECT_TRUE(w->chkConfirm->isChecked());
    EXPECT_FALSE(qormod::tbl.IsNil());
}

struct BoxCase {
    const char* district;
    const char* file;
    bool shown, enabled, ticked;
    const char* caption;
    const char* lookup; // what the attendance lookup before the first drawing says
};

class AttendanceBox : public PrintWindow, public testing::WithParamInterface<BoxCase> {};

TEST_P(AttendanceBox, ShownByDistrictAndFile)
{
    const BoxCase c = GetParam();
    qormod::Custom = true;
    qormod::District = QString::fromLatin1(c.district);
    qormod::TurboAttendance = true;
    if (*c.file)
        f.sandbox.write(QString::fromLatin1(c.file), "1\r\n");
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."));
    if (*c.lookup)
        script.expectMsgBox(QString::fromLatin1(c.lookup));
    // The fixture has no district logo: told once, however often the preview is drawn.
    if (QLatin1String(c.district) == QLatin1String("westhaven"))
        script.expectMsgBox(QStringLiteral("Unable to locate Westhaven Logo"));
    else if (QLatin1String(c.district) == QLatin1String("alderbrook"))
        script.expectMsgBox(QStringLiteral("Unable to locate Alderbrook Logo"));
    else if (QLatin1String(c.district) == QLatin1String("tvj"))
        script.expectMsgBox(QStringLiteral("Unable to locate T.V.J. Logo"));
    else if (QLatin1String(c.district) == QLatin1String("fenmark"))
        // The Letter page set-up cannot hold the Legal card: said once too.
        script.expectMsgBox(printing::FenmarkLegalWarning()).expectMsgBox(QStringLiteral("Unable to locate Fenmark Logo"));
    openForStudent(Amy);
    EXPECT_EQ(!w->chkAttendance->isHidden(), c.shown);
    EXPECT_EQ(w->chkAttendance->isEnabled(), c.enabled);
    EXPECT_EQ(w->chkAttendance->isChecked(), c.ticked);
    EXPECT_EQ(w->chkAttendance->text(), QString::fromLatin1(c.caption));
    // The Legal card's preview canvas is the Legal one, whatever the page set-up.
    if (QLatin1String(c.district) == QLatin1String("fenmark")) {
        EXPECT_EQ(w->Canvas1->height(), 504);
        EXPECT_EQ(w->buffer.first().height(), 1008 * frmReportPrint::PictureResolution);
        if (qEnvironmentVariableIsSet("QOR_SHOTS"))
            w->grab().save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/frmReportPrint_fenmark.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Districts, AttendanceBox,
    testing::Values(BoxCase{"westhaven", "Attlabel.dat", true, true, true, "Print Attendance",
                            "Attendance Data for Amelie Lefevre not found."},
                    BoxCase{"westhaven", "", true, false, false, "No Attendance File", ""},
                    BoxCase{"tvj", "TVJattendance.csv", true, true, true, "Print Attendance",
                            "Attendance Data for Amelie Lefevre not found."},
                    BoxCase{"alderbrook", "", false, true, true, "Print Attendance", ""},
                    BoxCase{"fenmark", "attendance.csv", true, true, true, "Print Attendance",
                            "Attendance Data for Amelie Lefevre not found."}));

// A TVJ card prints each school month's absences and lates from their own fields: every figure
// in the export differs, so a figure read from the wrong field shows on the printed page.
TEST_F(PrintWindow, TVJCardPrintsTheLatesOfItsOwnFields)
{
    qormod::Custom = true;
    qormod::District = QStringLiteral("tvj");
    qormod::CustomDefault = QStringLiteral("Intermediate");
    QStringList fields = {{}, {}, {}, {}, QStringLiteral("10234567")};
    for (int s = 1; s <= 10; ++s)
        fields << QString::number(10 + s) << QString::number(30 + s);
    fields << QStringLiteral("91") << QStringLiteral("92");
    f.sandbox.write(QStringLiteral("TVJattendance.csv"), "1,2,3,4,55512345,5,5\r\n" + fields.join(QLatin1Char(',')).toLatin1() + "\r\n");
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."))
        .expectMsgBox(QStringLiteral("Unable to locate T.V.J. Logo"));
    openForStudent(Amy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    ASSERT_TRUE(w->chkAttendance->isChecked());
    const QString file = pdf(QStringLiteral("tvj.pdf"));
    expectPdfTo(file);
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    EXPECT_TRUE(script.done());
    QStringList words;
    for (const QString& page : qortest::ReadPdf(file).pages)
        words << page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (int s = 1; s <= 10; ++s) {
        EXPECT_TRUE(words.contains(QString::number(10 + s))) << "absences of month " << s;
        EXPECT_TRUE(words.contains(QString::number(30 + s))) << "lates of month " << s;
    }
    EXPECT_TRUE(words.contains(QStringLiteral("91")));
    EXPECT_TRUE(words.contains(QStringLiteral("92")));
}

struct NoLayoutCase {
    const char* district;
    bool lacesl;
    const char* begins;
};

class NoLayout : public PrintWindow, public testing::WithParamInterface<NoLayoutCase> {
protected:
    QString message;
    void SetUp() override
    {
        PrintWindow::SetUp();
        const NoLayoutCase c = GetParam();
        qormod::Custom = true;
        qormod::District = QString::fromLatin1(c.district);
        qormod::LACESL = c.lacesl;
        f.write(QStringLiteral("Grades.rec"), QByteArray());
        message = printing::NoLayoutMessage();
        ASSERT_TRUE(message.startsWith(QString::fromLatin1(c.begins))) << message.toStdString();
    }
};

TEST_P(NoLayout, SaidOncePerOpeningAndOncePerPrint)
{
    script.expectMsgBox(message);
    openForStudent(Amy);
    // Redraws say nothing more.
    w->UpDownArrows1_Up();
    w->UpDownArrows1_Down();
    for (int press = 0; press < 2; ++press) {
        script.expectMsgBox(message);
        w->cmdbutton(4)->click();
    }
    EXPECT_TRUE(script.done());
}

TEST_P(NoLayout, SaidOncePerBatchRun)
{
    script.expectMsgBox(message);
    openBatch();
    w->chkConfirm->click();
    w->cmdCheckClear(0)->click();
    script.expectMsgBox(message);
    w->cmdbutton(4)->click();
    EXPECT_EQ(w->cmdbutton(4)->text(), QStringLiteral("Print Checked Reports"));
    EXPECT_TRUE(script.done());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoLayout,
    testing::Values(NoLayoutCase{"westhaven", true, "There is no report card layout for the LAC/ESL report of the "
                                                    "Westhaven format"},
                    NoLayoutCase{"band", false, "There is no custom report card layout for the Band district"},
                    NoLayoutCase{"", false, "This class uses the custom report format, but no school district"}));

TEST_F(PrintWindow, TemplatesCannotBeTicked)
{
    openBatch();
    const int tem = rowOf(QStringLiteral("Template"));
    ASSERT_GE(tem, 0);
    w->cmdCheckClear(0)->click();
    EXPECT_EQ(row(tem)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(row(rowOf(QStringLiteral("Olsen")))->checkState(0), Qt::Checked);
    script.expectMsgBox(QStringLiteral("Template files may not be printed."));
    row(tem)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(row(tem)->checkState(0), Qt::Unchecked);
    w->cmdCheckClear(1)->click();
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(row(r)->checkState(0), Qt::Unchecked);
}

TEST_F(PrintWindow, DirectRunPrintsTheCheckedStudentsIntoOneJob)
{
    openBatch();
    w->chkConfirm->click();
    EXPECT_FALSE(w->confirmprint);
    EXPECT_TRUE(w->cmdConfirm(0)->isHidden());
    row(rowOf(QStringLiteral("Lefevre")))->setCheckState(0, Qt::Checked);
    // A selected row takes part too; a selected template never does.
    row(rowOf(QStringLiteral("Olsen")))->setSelected(true);
    row(rowOf(QStringLiteral("Template")))->setSelected(true);
    const QString file = pdf(QStringLiteral("batch.pdf"));
    expectPdfTo(file);
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    EXPECT_EQ(w->cmdbutton(4)->text(), QStringLiteral("Print Checked Reports"));
    EXPECT_TRUE(w->chkConfirm->isEnabled());
    const qortest::PdfInfo info = qortest::ReadPdf(file);
    ASSERT_EQ(info.pages.size(), 2);
    EXPECT_TRUE(info.pages.at(0).contains(QLatin1String("Amelie Lefevre")));
    EXPECT_TRUE(info.pages.at(1).contains(QLatin1String("Peter Olsen")));
    for (const QString& page : info.pages)
        EXPECT_FALSE(page.contains(QLatin1String("Template")));
}

TEST_F(PrintWindow, AMissingReportGetsNoPageWhateverTheAnswer)
{
    f.file(QStringLiteral("55512345.stu")).Delete();
    openBatch();
    w->chkConfirm->click();
    row(rowOf(QStringLiteral("Lefevre")))->setCheckState(0, Qt::Checked);
    row(rowOf(QStringLiteral("Olsen")))->setCheckState(0, Qt::Checked);
    for (const Button answer : {Button::Cancel, Button::Action}) {
        const QString file = pdf(QStringLiteral("missing%1.pdf").arg(static_cast<int>(answer)));
        expectPdfTo(file);
        script.expectMessageDialog(QStringLiteral("The student file for Peter Olsen is missing"), answer, true);
        {
            ShiftHeld shift(w);
            w->cmdbutton(4)->click();
        }
        const qortest::PdfInfo info = qortest::ReadPdf(file);
        ASSERT_EQ(info.pages.size(), 1);
        EXPECT_TRUE(info.pages.first().contains(QLatin1String("Lefevre")));
        EXPECT_FALSE(info.pages.first().contains(QLatin1String("Olsen")));
    }
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students.size(), 3);
    // The class folder window reloads its list once this window is closed.
    EXPECT_NE(qormod::anons, QStringLiteral("refresh"));
    w->close();
    EXPECT_EQ(qormod::anons, QStringLiteral("refresh"));
}

TEST_F(PrintWindow, ConfirmedRunPassesAMissingReportBy)
{
    f.file(QStringLiteral("55512345.stu")).Delete();
    openBatch();
    row(rowOf(QStringLiteral("Lefevre")))->setCheckState(0, Qt::Checked);
    row(rowOf(QStringLiteral("Olsen")))->setCheckState(0, Qt::Checked);
    w->cmdbutton(4)->click();
    EXPECT_EQ(w->lblStudent->text(), QStringLiteral("Amelie Lefevre"));
    script.expectMessageDialog(QStringLiteral("The student file for Peter Olsen is missing"), Button::Cancel, true);
    w->cmdConfirm(1)->click();
    // Nobody is left: the run ends with no student's text loaded.
    EXPECT_FALSE(w->cmdbutton(4)->isHidden());
    EXPECT_TRUE(qormod::Student.isEmpty());
    EXPECT_TRUE(qormod::Shead.isEmpty());
    EXPECT_TRUE(qormod::PSRComment1.isEmpty());
}

TEST_F(PrintWindow, StopEndsADirectRunBeforeTheNextStudent)
{
    openBatch();
    w->chkConfirm->click();
    w->cmdCheckClear(0)->click();
    const QString file = pdf(QStringLiteral("stopped.pdf"));
    expectPdfTo(file);
    {
        ShiftHeld shift(w);
        // The press arrives while the first report prints.
        QTimer::singleShot(0, w, [this] {
            EXPECT_EQ(w->cmdbutton(4)->text(), QStringLiteral("STOP Printing"));
            w->cmdbutton(4)->click();
        });
        w->cmdbutton(4)->click();
    }
    EXPECT_EQ(w->cmdbutton(4)->text(), QStringLiteral("Print Checked Reports"));
    EXPECT_EQ(qortest::ReadPdf(file).pages.size(), 1);
}

TEST_F(PrintWindow, ConfirmedRunPreviewsEachStudentAndPrintsTheChosenOnes)
{
    openBatch();
    row(rowOf(QStringLiteral("Lefevre")))->setCheckState(0, Qt::Checked);
    row(rowOf(QStringLiteral("Brown")))->setCheckState(0, Qt::Checked);
    w->cmdbutton(4)->click();
    EXPECT_TRUE(w->cmdbutton(4)->isHidden());
    EXPECT_TRUE(w->cmdConfirm(0)->isEnabled());
    // The list is in the class folder window's order, by surname.
    EXPECT_EQ(w->lblStudent->text(), QStringLiteral("Zoe Brown"));
    EXPECT_EQ(w->buffer.size(), 1);

    const QString file = pdf(QStringLiteral("confirmed.pdf"));
    expectPdfTo(file);
    w->cmdConfirm(0)->click();
    EXPECT_EQ(w->lblStudent->text(), QStringLiteral("Amelie Lefevre"));
    w->cmdConfirm(1)->click();
    // The run is over: idle with confirmation, the job closed.
    EXPECT_FALSE(w->cmdbutton(4)->isHidden());
    EXPECT_EQ(w->cmdbutton(4)->text(), QStringLiteral("Print Checked Reports"));
    EXPECT_TRUE(w->cmdConfirm(0)->isHidden());
    EXPECT_TRUE(w->lblStudent->isHidden());
    const qortest::PdfInfo info = qortest::ReadPdf(file);
    ASSERT_EQ(info.pages.size(), 1);
    EXPECT_TRUE(info.pages.first().contains(QLatin1String("Zoe Brown")));
}

TEST_F(PrintWindow, ConfirmedRunWithNobodyCheckedEndsAtOnce)
{
    openBatch();
    w->cmdbutton(4)->click();
    EXPECT_FALSE(w->cmdbutton(4)->isHidden());
    EXPECT_EQ(w->cmdbutton(4)->text(), QStringLiteral("Print Checked Reports"));
    EXPECT_TRUE(qormod::Student.isEmpty());
}

TEST_F(PrintWindow, PageSetupTakesLegalAndLoopsOnOtherPaper)
{
    qormod::Custom = true;
    qormod::District = QStringLiteral("band");
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."))
        .expectMsgBox(printing::NoLayoutMessage());
    openForStudent(Amy);
    EXPECT_FALSE(w->cmdSetup->isHidden());
    // The format's name shows whole in its four lines.
    EXPECT_LE(w->lblcustom->heightForWidth(w->lblcustom->width()), w->lblcustom->height());
    EXPECT_EQ(w->wf, 9);
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const QPageLayout ledger(QPageSize(QPageSize::Ledger), QPageLayout::Portrait, QMarginsF());
    const QPageLayout legal(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
    script.answerPageSetup(a4)
        .expectMessageDialog(QStringLiteral("There is a problem with your printer settings."), Button::Action, true)
        .answerPageSetup(ledger)
        .expectMessageDialog(QStringLiteral("There is a problem with your printer settings."), Button::Action, true)
        .answerPageSetup(legal);
    w->cmdSetup->click();
    EXPECT_EQ(qormod::QorProfile->PaperSize, QStringLiteral("Legal"));
    EXPECT_FALSE(qormod::QorProfile->setupstring.contains(QLatin1Char('\n')));
    EXPECT_EQ(w->Canvas1->geometry(), QRect(180, 5, 520, 504));

    // Cancel in the problem message keeps the set-up in effect.
    script.answerPageSetup(a4).expectMessageDialog(QStringLiteral("There is a problem"), Button::Cancel, true);
    w->cmdSetup->click();
    EXPECT_EQ(qRound(qormod::PageHeight(*qormod::PageSetup)), 1008);
}

TEST_F(PrintWindow, FontPickerEscapeCancelsAndDoneStoresTheChoice)
{
    qormod::Custom = true;
    qormod::District = QStringLiteral("band");
    qormod::CustomReportFont = QStringLiteral("Liberation Serif");
    qormod::CustomReportFontSize = QStringLiteral("12");
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."))
        .expectMsgBox(printing::NoLayoutMessage());
    openForStudent(Amy);
    EXPECT_EQ(w->lblFName->text(), QStringLiteral("Liberation Serif"));
    script.onModal<frmReportFont>([](frmReportFont& d) {
        d.choosesize->setCurrentIndex(d.choosesize->findText(QStringLiteral("16")));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    w->cmdReportFont->click();
    EXPECT_EQ(qormod::TempReportFontSize, QStringLiteral("12"));

    script.onModal<frmReportFont>([](frmReportFont& d) {
        EXPECT_EQ(d.Choosefont->currentText(), QStringLiteral("Liberation Serif"));
        d.Choosefont->setCurrentIndex(d.Choosefont->findText(QStringLiteral("Liberation Mono")));
        d.choosesize->setCurrentIndex(d.choosesize->findText(QStringLiteral("14")));
        d.chkDefault->setChecked(false);
        if (qEnvironmentVariableIsSet("QOR_SHOTS"))
            d.grab().save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/frmReportFont.png"));
        d.cmddone->click();
    });
    w->cmdReportFont->click();
    EXPECT_EQ(w->lblFName->text(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(w->lblFSize->text(), QStringLiteral("14"));
    EXPECT_EQ(qormod::CustomReportFont, QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(f.read(QStringLiteral("ReportSettings.ini")).contains("FontName=Liberation Mono"));
}

// The folder cups-pdf writes into: the Out of its configuration, where ${HOME} and ${USER} are
// those of this account in the password database, whatever HOME says. Empty, with why, when
// that cannot be told.
QString CupsPdfFolder(QString& why)
{
    const QString path = QStringLiteral("/etc/cups/cups-pdf.conf");
    QFile conf(path);
    if (!conf.open(QIODevice::ReadOnly)) {
        why = path + QStringLiteral(" cannot be read");
        return {};
    }
    QString out;
    for (const QByteArray& raw : conf.readAll().split('\n')) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        if (line.startsWith(QLatin1String("Out")) && line.size() > 3 && line.at(3).isSpace())
            out = line.mid(3).trimmed();
    }
    const passwd* account = ::getpwuid(::geteuid());
    if (out.isEmpty() || !account) {
        why = out.isEmpty() ? path + QStringLiteral(" sets no Out") : QStringLiteral("this account has no password entry");
        return {};
    }
    return out.replace(QLatin1String("${HOME}"), QFile::decodeName(account->pw_dir))
        .replace(QLatin1String("${USER}"), QFile::decodeName(account->pw_name));
}

// Through the print service, as a teacher's printer: the virtual PDF printer of CUPS. Its driver
// re-encodes the fonts, so the sheets are compared with the same batch printed straight to a
// PDF: the same number of sheets, of the same size, with every word in the same place.
// Where the print service's PDF printer writes; empty, with why, when it is not running.
QString PdfPrinterFolder(QString& why)
{
    const QString status = qortest::RunTool(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                                   QStringLiteral("lpstat -r -p PDF 2>&1 || true")});
    if (!status.contains(QLatin1String("scheduler is running")) || !status.contains(QLatin1String("printer PDF"))) {
        why = QStringLiteral("cupsd is not running with the PDF printer (printer-driver-cups-pdf); test.sh starts it");
        return {};
    }
    const QString out = CupsPdfFolder(why);
    if (out.isEmpty())
        why = QStringLiteral("where the PDF printer writes is not known: ") + why;
    return out;
}

// Waits for the PDF printer to finish the job of that title started after started: the file
// it made (named after the title, so two tests printing at once each find their own).
QString PrintedByThePdfPrinter(const QDir& outDir, const QDateTime& started, const QString& title)
{
    QString made;
    const auto finished = [&] {
        for (const QFileInfo& file : outDir.entryInfoList({title + QStringLiteral("*.pdf")}, QDir::Files))
            if (file.lastModified() >= started) {
                made = file.filePath();
                return qortest::RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("lpstat -o PDF")})
                    .trimmed()
                    .isEmpty();
            }
        return false;
    };
    return QTest::qWaitFor(finished, qortest::kPatienceMs) ? made : QString();
}

TEST_F(PrintWindow, BatchPrintsThroughThePrintService)
{
    QString why;
    const QString out = PdfPrinterFolder(why);
    if (out.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QDir outDir(out);
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

    openBatch();
    w->chkConfirm->click();
    w->cmdCheckClear(0)->click();
    const QString direct = pdf(QStringLiteral("direct.pdf"));
    expectPdfTo(direct);
    script.answerPrintDialog(platform::PrintTarget{QStringLiteral("PDF"), QString()});
    for (int run = 0; run < 2; ++run) {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    const QString made = PrintedByThePdfPrinter(outDir, started, QStringLiteral("Reports_Room12"));
    ASSERT_FALSE(made.isEmpty());

    const qortest::PdfInfo printed = qortest::ReadPdf(direct);
    ASSERT_EQ(printed.pages.size(), 3);
    EXPECT_TRUE(printed.pages.at(0).contains(QLatin1String("Zoe Brown")));
    EXPECT_TRUE(printed.pages.at(1).contains(QLatin1String("Amelie Lefevre")));
    EXPECT_TRUE(printed.pages.at(2).contains(QLatin1String("Peter Olsen")));
    const qortest::PdfInfo served = qortest::ReadPdf(made);
    EXPECT_EQ(served.pages.size(), 3);
    EXPECT_EQ(served.pageSize, QStringLiteral("612 x 792 pts"));
    const QList<QRect> expected = qortest::InkBoxes(direct);
    const QList<QRect> actual = qortest::InkBoxes(made);
    ASSERT_EQ(actual.size(), 3);
    for (int p = 0; p < 3; ++p) {
        ASSERT_FALSE(expected.at(p).isEmpty());
        const QRect a = actual.at(p), e = expected.at(p);
        EXPECT_LE(qAbs(a.left() - e.left()) + qAbs(a.top() - e.top()) + qAbs(a.right() - e.right())
                      + qAbs(a.bottom() - e.bottom()),
                  8)
            << "sheet " << p + 1 << ": " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
            << " against " << e.x() << "," << e.y() << " " << e.width() << "x" << e.height();
    }
    if (!HasFailure())
        QFile::remove(made);
    else
        QFile::copy(direct, made + QStringLiteral(".direct.pdf"));
}

// A report whose opening text was written elsewhere (tabs, and quotes pandoc writes with a
// quote standing in) prints on the teacher's printer as the editor shows it once stored: each
// value at the editor's tab stop, scaled to the report's size, and every letter there.
TEST_F(PrintWindow, StyledTextPrintsAsWrittenThroughThePrintService)
{
    QString why;
    const QString out = PdfPrinterFolder(why);
    if (out.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QDir outDir(out);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 Name:\\tab Amy\\par "
                                       "Said:\\tab \\u8220\"Yes\\u8221\" {\\b twice}\\par}");
    const QString amy = stufile::FileName(qormod::StudentID(Amy));
    stufile::Report report = stufile::read(f.read(amy)).report;
    report.head = rtf;
    f.write(amy, stufile::write(report));
    openForStudent(Amy);

    QTextDocument editor;
    ASSERT_EQ(RtfForm::Read(rtf.toLatin1(), editor), QString());
    const QString direct = pdf(QStringLiteral("direct.pdf"));
    expectPdfTo(direct);
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    script.answerPrintDialog(platform::PrintTarget{QStringLiteral("PDF"), QString()});
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    const QString made = PrintedByThePdfPrinter(outDir, started, QStringLiteral("Report_Amelie_Lefevre"));
    ASSERT_FALSE(made.isEmpty());

    const QList<qortest::PdfWord> words = qortest::PdfWords(direct);
    const auto at = [&](const QString& text) {
        for (const qortest::PdfWord& word : words)
            if (word.text == text)
                return word.box;
        ADD_FAILURE() << "no " << text.toStdString();
        return QRectF();
    };
    const QRectF name = at(QStringLiteral("Name:"));
    const QRectF said = at(QStringLiteral("Said:"));
    const QRectF value = at(QStringLiteral("Amy"));
    const QRectF quote = at(QString::fromUtf8("\u201cYes\u201d"));
    EXPECT_FALSE(at(QStringLiteral("twice")).isNull());
    // Both values stand at the editor's first stop, 60 points at the editor's 12, at the
    // report's size.
    const double size = qormod::TempReportFontSize.toDouble() > 0 ? qormod::TempReportFontSize.toDouble() : 12;
    EXPECT_NEAR(said.left(), name.left(), 0.5);
    EXPECT_NEAR(quote.left(), value.left(), 0.5);
    EXPECT_NEAR(value.left() - name.left(), 60 * size / 12, 0.5) << size;
    // The printer's driver re-encodes the fonts, so its sheet is read by its ink: each line's
    // stretches of ink start where they do in the PDF.
    const QList<QImage> printed = qortest::PdfPages(direct);
    const QList<QImage> served = qortest::PdfPages(made);
    ASSERT_EQ(served.size(), printed.size());
    for (const QRectF& line : {name, said}) {
        const QList<int> expected = qortest::InkStarts(printed.first(), line, 5);
        const QList<int> actual = qortest::InkStarts(served.first(), line, 5);
        ASSERT_EQ(actual.size(), expected.size()) << line.top();
        ASSERT_GE(expected.size(), 2);
        EXPECT_NEAR(expected.at(1), value.left(), 1.5);
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual.at(i), expected.at(i), 2) << line.top() << " " << i;
    }
    if (!HasFailure())
        QFile::remove(made);
}

// The words of a text in order, however it is spaced.
QString WordsOf(const QString& text) { return text.simplified(); }

// Where a producer's own plain text shows other words than its RTF holds for a reader that
// shows what a word processor shows, or the card prints.
struct WordsException {
    const char* shown; // in the producer's plain text ("" at its end)
    const char* read;  // what the editor and the card hold instead
    const char* why;
};

// A report written in LibreOffice, in AbiWord and through pandoc (tests/fixtures/text/producers,
// from one document of the project's own) reaches the editor with Load RTF, the stored report
// once reopened and the printed card word for word as each producer's own plain text has it.
// So do reports as LibreOffice, AbiWord, Word and TextEdit write them with changes tracked, hidden
// notes, sections, paragraphs ended by a backslash, symbol bullets, scripts and struck words
// (tests/fixtures/text/tracked, each beside the text its word processor shows): struck words
// stay struck.
TEST_F(PrintWindow, WordProcessorsTextsReachTheEditorTheStoreAndTheCardWordForWord)
{
    const struct {
        const char* producer; // its RTF and its text, in tests/fixtures/text
        std::vector<WordsException> exceptions;
        const char* struck = "";
    } producers[] = {
        {"tracked/libreoffice", {}, "finish one book"},
        {"tracked/abiword", {}, "finish one book"},
        {"tracked/word", {}},
        {"tracked/textedit", {}},
        {"libreoffice", {{"", " 1 Assessed in March.", "its plain text leaves the footnote out; the card has no "
                                                        "page foot, so the notes follow the text"}}},
        {"abiword",
         {{"every night. Assessed in March.", "every night.1", "its plain text sets the note in its paragraph's place, without its number"},
          {"", " 1 Assessed in March.", "the notes follow the text"}}},
        {"pandoc",
         {{"night.[1]", "night.1", "its plain text marks a note in brackets"},
          {"[1] Assessed", "1 Assessed", "its plain text marks a note in brackets"},
          {"- Reads every evening - Asks", "\u2022 Reads every evening \u2022 Asks", "its plain text draws bullets as dashes"},
          {"--------- ------ ", "", "its plain text rules a table, above and below"},
          {"drawing [] won", "drawing won", "its plain text shows a picture as brackets"}}},
    };
    const QString amy = stufile::FileName(qormod::StudentID(Amy));
    for (const auto& p : producers) {
        SCOPED_TRACE(p.producer);
        const QString name = QString::fromLatin1(p.producer);
        const QString fixture = (name.contains(QLatin1Char('/')) ? QStringLiteral("text/") : QStringLiteral("text/producers/")) + name;
        QString expected = WordsOf(QString::fromUtf8(qortest::fixture(fixture + QStringLiteral(".txt"))));
        for (const WordsException& e : p.exceptions) {
            const QString shown = QString::fromUtf8(e.shown);
            if (shown.isEmpty()) {
                expected += QString::fromUtf8(e.read);
            } else {
                ASSERT_TRUE(expected.contains(shown)) << e.shown;
                expected.replace(shown, QString::fromUtf8(e.read));
            }
        }
        f.sandbox.write(QStringLiteral("in.rtf"), qortest::fixture(fixture + QStringLiteral(".rtf")));

        // Load RTF into the report's opening text.
        qormod::WhichStudent = Amy;
        qormod::Student = qormod::StudentFirstname(Amy) + QLatin1Char(' ') + qormod::StudentSurname(Amy);
        ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
        qormod::EdTextType = 2;
        frmSR12_EdText* editor = frmSR12_EdText::instance();
        editor->show();
        script.answerOpenFile(f.sandbox.program().Child(QStringLiteral("in.rtf")));
        editor->cmdLoadText->click();
        EXPECT_EQ(WordsOf(editor->txtLeft->toPlainText()), expected);
        editor->cmdOK->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        studentreport::SaveStudentReport(qormod::Student);

        // The stored report, opened again.
        qormod::Shead.clear();
        ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
        EXPECT_TRUE(stufile::read(f.read(amy)).report.head.startsWith(QLatin1String("{\\rtf1")));
        editor = frmSR12_EdText::instance();
        editor->show();
        EXPECT_EQ(WordsOf(editor->txtLeft->toPlainText()), expected);
        QString struck;
        for (QTextBlock b = editor->txtLeft->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontStrikeOut())
                    struck += it.fragment().text();
        EXPECT_EQ(struck, QString::fromUtf8(p.struck));
        delete editor;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The printed card holds the same words in the same order, among its own.
        openForStudent(Amy);
        const QString printed = pdf(QString(name).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf"));
        expectPdfTo(printed);
        {
            ShiftHeld shift(w);
            w->cmdbutton(4)->click();
        }
        // Word by word: the text as a whole would join a word ending in a hyphen to the next line's.
        // A raised or lowered figure goes on with the word it touches.
        QString card;
        QRectF last;
        for (const qortest::PdfWord& word : qortest::PdfWords(printed)) {
            if (!(std::abs(word.box.left() - last.right()) < 0.5 && word.box.intersects(last.adjusted(-1, -1, 1, 1))))
                card += QLatin1Char(' ');
            card += word.text;
            last = word.box;
        }
        card = WordsOf(card);
        EXPECT_TRUE(card.contains(expected)) << card.toStdString() << "\n" << expected.toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// Before a batch run has loaded anybody the card names no student, so it shows nobody's marks,
// grade level or texts: the first preview is the same whoever was open and whatever the
// class's first student holds.
TEST_F(PrintWindow, TheFirstBatchPreviewShowsNoStudentsData)
{
    writeWesthavenLogo();
    qormod::Custom = true;
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomDefault = QStringLiteral("Intermediate");
    for (int k = 1; k <= 4; ++k)
        qormod::CustomSubject(k) = QStringLiteral("Subject ") + QString::number(k);
    const auto firstPreview = [&](const QByteArray& grades, bool peteWasOpen) {
        f.sandbox.write(f.classFile(QStringLiteral("Grades.rec")), grades);
        if (peteWasOpen) {
            openForStudent(Pete);
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        openBatch();
        const QImage page = w->buffer.value(0);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page;
    };
    QByteArray amysMarks = "10234567";
    for (int k = 1; k <= 14; ++k)
        amysMarks += "A ";
    amysMarks += QByteArray(162 - amysMarks.size(), 'G') + '\r';
    const QImage withMarks = firstPreview(amysMarks, true);
    ASSERT_FALSE(withMarks.isNull());
    EXPECT_EQ(qormod::WhichStudent, 1) << "the batch starts on the first row, as before";
    EXPECT_EQ(qormod::RecordDB.ubound(), 1) << "no record is made for nobody";
    EXPECT_EQ(f.sandbox.read(f.classFile(QStringLiteral("Grades.rec"))), amysMarks);

    qormod::StudentGrade(Amy) = QStringLiteral("7");
    qormod::StudentID(Amy) = QStringLiteral("10999999");
    EXPECT_TRUE(firstPreview("\r", false) == withMarks);
}

// A Westhaven intermediate class: the preview shows the card's pages and a batch prints
// them into one job.
TEST_F(PrintWindow, WesthavenCardsPreviewAndPrint)
{
    writeWesthavenLogo();
    f.sandbox.write(f.classFile(QStringLiteral("Grades.rec")), QByteArray());
    qormod::Custom = true;
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomDefault = QStringLiteral("Intermediate");
    qormod::CustomSubject(1) = QStringLiteral("Mathematics");
    qormod::TempReportFont = QStringLiteral("Times");
    qormod::TempReportFontSize = QStringLiteral("11");
    openForStudent(Amy);
    ASSERT_GE(w->buffer.size(), 2);
    EXPECT_EQ(w->buffer.first().size(), QSize(612, 792) * frmReportPrint::PictureResolution);
    EXPECT_TRUE(w->cmdbutton(1)->isEnabled());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    openBatch();
    w->chkConfirm->click();
    row(rowOf(QStringLiteral("Lefevre")))->setCheckState(0, Qt::Checked);
    row(rowOf(QStringLiteral("Olsen")))->setCheckState(0, Qt::Checked);
    const QString file = pdf(QStringLiteral("westhaven.pdf"));
    expectPdfTo(file);
    {
        ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    const qortest::PdfInfo info = qortest::ReadPdf(file);
    ASSERT_GE(info.pages.size(), 4);
    EXPECT_TRUE(info.pages.at(0).contains(QLatin1String("INTERMEDIATE PROGRESS REPORT")));
    EXPECT_TRUE(info.pages.at(1).contains(QLatin1String("STRUCTURED WRITTEN")));
    EXPECT_TRUE(script.messages().filter(QStringLiteral("not available")).isEmpty());
}

} // namespace
