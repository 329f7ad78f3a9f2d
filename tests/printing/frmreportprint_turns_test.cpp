// The report print window while its layout, a message or a print is under way: what the teacher
// (or her screen reader) asks meanwhile waits its turn.
#include "print_window_fixture.h"
#include "printing/pdftools.h"
#include "printing/previewpane.h"
#include "studentreport/reportloader.h"
#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// What a screen reader does for a press: the button's accessible press action, whose click
// comes a moment later (as the button shows itself pressed); waits until the window has had it.
void Press(QAbstractButton* button)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(a && a->actionInterface());
    bool clicked = false;
    const QMetaObject::Connection seen = QObject::connect(button, &QAbstractButton::clicked, [&] { clicked = true; });
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(qortest::WaitUntil([&] { return clicked; }));
    QObject::disconnect(seen);
}

QString LongOpening()
{
    QString opening;
    for (int i = 1; i <= 600; ++i)
        opening += QStringLiteral("Line %1 of a long opening about the term.\r").arg(i);
    return opening;
}

enum class Asked { Exit, Print, NewLayout };

struct PressCase {
    const char* name;
    bool westhaven;
    Asked asked;
};

class PressWhileTheLogoMessageIsUp : public PrintWindow, public testing::WithParamInterface<PressCase> {};

// The logo is missing: its message comes as the long report is laid out, once, between the
// layout's steps. A press on Exit, Print Report or a zoom arrow (a new layout) while the box is up does
// nothing meanwhile (the window stays, nothing prints, the layout is not begun again) and
// is done once the box is answered.
TEST_P(PressWhileTheLogoMessageIsUp, WaitsForTheBoxToBeAnswered)
{
    const PressCase c = GetParam();
    QString message;
    if (c.westhaven) {
        f.sandbox.write(f.classFile(QStringLiteral("Grades.rec")), QByteArray());
        qormod::Custom = true;
        qormod::District = QStringLiteral("westhaven");
        qormod::CustomDefault = QStringLiteral("Intermediate");
        qormod::CustomSubject(1) = QStringLiteral("Mathematics");
        message = QStringLiteral("Unable to locate Westhaven Logo");
    } else {
        qormod::QorProfile->GraphicPath = out.filePath(QStringLiteral("gone.png"));
        qormod::GraphicIncluded = true;
        message = QStringLiteral(
            "The graphic could not be found and will not be included.  Please check your graphic settings.");
    }
    qormod::WhichStudent = Amy;
    ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
    qormod::Shead = LongOpening();
    qormod::anon = 0;

    QWidget elsewhere;
    elsewhere.show();
    const ShiftHeld shift(&elsewhere);
    const QString file = pdf(QStringLiteral("pressed.pdf"));
    bool pressed = false;
    script.expectMsgBoxMeanwhile(message, [&] {
        frmReportPrint* shown = frmReportPrint::instance();
        const auto zoom = static_cast<printing::ZoomArrows*>(shown->UpDownArrows1);
        Press(c.asked == Asked::Exit    ? static_cast<QAbstractButton*>(shown->cmdExit)
              : c.asked == Asked::Print ? static_cast<QAbstractButton*>(shown->cmdbutton(4))
                                        : zoom->down);
        pressed = true;
        EXPECT_TRUE(frmReportPrint::exists()) << "closed while the box was up";
        EXPECT_FALSE(QFile::exists(file)) << "printed while the box was up";
        EXPECT_EQ(shown->scale, 1.0) << "laid out again while the box was up";
    });
    if (c.asked == Asked::Print)
        expectPdfTo(file);
    w = frmReportPrint::instance();
    w->show();
    ASSERT_TRUE(pressed);
    switch (c.asked) {
    case Asked::Exit:
        EXPECT_TRUE(qortest::WaitUntil([] { return !frmReportPrint::exists(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    case Asked::Print:
        ASSERT_TRUE(qortest::WaitUntil([&] { return QFile::exists(file) && w->PagesCounted(); }));
        EXPECT_GE(qortest::ReadPdf(file).pages.size(), 2);
        break;
    case Asked::NewLayout:
        EXPECT_TRUE(qortest::WaitUntil([&] { return w->scale < 1 && w->PagesCounted(); }));
        break;
    }
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages().filter(message).size(), 1) << "told once, between steps";
}

INSTANTIATE_TEST_SUITE_P(Presses, PressWhileTheLogoMessageIsUp,
                         testing::Values(PressCase{"Exit", false, Asked::Exit},
                                         PressCase{"Print", false, Asked::Print},
                                         PressCase{"Zoom", false, Asked::NewLayout},
                                         PressCase{"WesthavenExit", true, Asked::Exit},
                                         PressCase{"WesthavenPrint", true, Asked::Print}),
                         [](const testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

// The label's texts as painted.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && (texts.isEmpty() || texts.last() != label->text()))
            texts << label->text();
        return false;
    }

private:
    QLabel* label;
};

// Print pressed while a long report's pages are counted: the print dialog comes at once, and
// the label counts the card's pages as the print lays them out.
TEST_F(PrintWindow, PrintWhileCountingAsksForThePrinterAtOnceAndCountsThePagesItLaysOut)
{
    qormod::WhichStudent = Amy;
    ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
    qormod::Shead = LongOpening();
    qormod::anon = 0;
    w = frmReportPrint::instance();
    w->show();
    ASSERT_FALSE(w->PagesCounted());
    const QString file = pdf(QStringLiteral("counting.pdf"));
    bool countedAtTheDialog = true;
    script.answerPrintDialog(platform::PrintTarget{QString(), file}, [&] { countedAtTheDialog = w->PagesCounted(); });
    const PaintedTexts painted(w->lblPageNo);
    {
        const ShiftHeld shift(w);
        w->cmdbutton(4)->click();
    }
    EXPECT_FALSE(countedAtTheDialog) << "the rest was laid out before the print dialog came";
    const int printed = int(qortest::ReadPdf(file).pages.size());
    ASSERT_GE(printed, 8);
    QStringList counting;
    for (int page = 1; page <= printed; ++page)
        counting << QStringLiteral("Page %1").arg(page);
    EXPECT_EQ(painted.texts.mid(0, printed), counting);
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->PagesCounted(); }));
    EXPECT_EQ(w->pages, printed);
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 1/ %1").arg(printed));
}

} // namespace

namespace {

// A zoom arrow pressed while a direct run prints its first student waits for the run's end: no
// preview is begun with one student's data and laid out further with the next one's.
TEST_F(PrintWindow, AZoomDuringADirectRunWaitsForItsEnd)
{
    qormod::WhichStudent = Amy;
    qormod::Student = qormod::StudentFirstname(Amy) + QLatin1Char(' ') + qormod::StudentSurname(Amy);
    ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
    qormod::Shead = LongOpening();
    studentreport::SaveStudentReport(qormod::Student);
    openBatch();
    w->chkConfirm->click();
    row(rowOf(QStringLiteral("Lefevre")))->setCheckState(0, Qt::Checked);
    row(rowOf(QStringLiteral("Olsen")))->setCheckState(0, Qt::Checked);
    const QString file = pdf(QStringLiteral("run.pdf"));
    expectPdfTo(file);
    bool zoomed = false;
    {
        const ShiftHeld shift(w);
        // The press arrives while the first report prints.
        QTimer::singleShot(0, w, [&] {
            Press(static_cast<printing::ZoomArrows*>(w->UpDownArrows1)->down);
            zoomed = w->scale < 1;
        });
        w->cmdbutton(4)->click();
    }
    EXPECT_FALSE(zoomed) << "laid out a preview within the run";
    ASSERT_GE(qortest::ReadPdf(file).pages.size(), 9);
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->scale < 1 && w->PagesCounted(); }));

    // The preview is the card of the student loaded now: its page as a whole drawing gives it.
    const QList<QImage> whole = drawnWhole();
    ASSERT_EQ(w->pages, whole.size());
    EXPECT_TRUE(w->buffer.value(w->page - 1) == whole.value(w->page - 1));
}

} // namespace
