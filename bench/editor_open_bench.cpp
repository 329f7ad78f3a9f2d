// Opening the report's opening comments as the teacher does: from the click on "Edit Report
// Opening Comments" in the report window to the editor's text shown on the X server's screen,
// then a key typed at once and Ctrl+End, each until answered on screen, for openings the editor
// writes of about 2, 8, 30 and 100 KB, 1 MB and 4 MB of RTF. The floor is a plain text editor
// window of the same size showing the same text, timed the same way. Runs of ours and of the
// floor alternate; prints the medians, their ratios, and the longest the window went without
// handling its events after the keys until its text was laid out (a long text's whole, which
// takes the place of its beginning after the first frame, included). Run on a display server (bench/editor_open_bench.sh starts one).
#include "classfolder/frmsr1.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "support/benchclass.h"
#include "support/benchwindows.h"
#include "support/screenframe.h"
#include "text/frmmagicspellerta.h"
#include "text/frmsr12_edtext.h"
#include "text/rtfform.h"
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;

// An opening as the editor writes one, of about that many bytes: paragraphs of a few
// sentences, some words bold, italic or underlined, some paragraphs centred.
QByteArray Opening(qsizetype bytes)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    QTextBlockFormat left;
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Each paragraph adds about as much as the first ones did: the size is measured near the end.
    qsizetype perParagraph = 0;
    for (int n = 0;; ++n) {
        if ((n < 8 || n % 8 == 0) && (perParagraph == 0 || n * perParagraph >= bytes * 97 / 100)) {
            const qsizetype size = RtfForm::Write(document).size();
            if (size >= bytes)
                break;
            if (n > 0)
                perParagraph = size / n;
        }
        if (n > 0)
            cursor.insertBlock(n % 5 == 0 ? centred : left, plain);
        cursor.insertText(QStringLiteral("This term [name] has worked "), plain);
        cursor.insertText(QStringLiteral("very hard"), bold);
        cursor.insertText(QStringLiteral(" and [his] "), plain);
        cursor.insertText(QStringLiteral("reading"), italic);
        cursor.insertText(QStringLiteral(" has improved. [name] wrote a story about a caf\u00e9, and [his] spelling is now "),
                          plain);
        cursor.insertText(QStringLiteral("consistent"), underlined);
        cursor.insertText(QStringLiteral(". [name] asks good questions and helps the others in the group."), plain);
    }
    return RtfForm::Write(document);
}

// The steps a teacher takes in a window just opened, each timed until shown on the X server's
// screen: the window's text, the first key typed right after it, and Ctrl+End.
struct Times {
    double shown = 0;
    double key = 0;
    double end = 0;
    double stall = 0;
};

// Types a key through the X server into text (focused first) and returns the ms until the
// screen shows its answer.
double KeyShown(QWidget* text, screenframe::Key key, bool control)
{
    const QImage before = screenframe::OnScreen();
    QElapsedTimer t;
    t.start();
    screenframe::Type(key, control);
    if (!screenframe::WaitShown(screenframe::Area(text), before, t, 60000))
        std::fprintf(stderr, "a key typed was never answered on screen\n");
    return t.nsecsElapsed() / 1e6;
}

void Focus(QWidget* text)
{
    screenframe::Focus(text->window());
    text->setFocus();
    QApplication::processEvents();
}

// One opening of the editor from the click, timed until its text area was shown, then a key
// and Ctrl+End; and the longest stall after the first frame until its layout had rested for
// 200 ms.
class Opener : public QObject {
public:
    Times Open(frmSR2* report, const QString& opening)
    {
        qormod::Shead = opening;
        times = Times {};
        painted = false;
        editor = nullptr;
        before = screenframe::OnScreen();
        qApp->installEventFilter(this);
        clock.start();
        report->cmdSHEAD->click();
        qApp->removeEventFilter(this);
        ticks.stop();
        return times;
    }

    QSize textSize;

    Opener()
    {
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        connect(&ticks, &QTimer::timeout, this, [this] {
            times.stall = std::max(times.stall, sinceTick.nsecsElapsed() / 1e6);
            if (times.shown == 0) {
                if (!screenframe::Shows(screenframe::Area(editor->txtLeft->viewport()), before)) {
                    sinceTick.restart();
                    return;
                }
                times.shown = clock.nsecsElapsed() / 1e6;
                ticks.stop();
                textSize = editor->txtLeft->size();
                // Her next keys, as soon as she sees the text (a nested wait: the stall ends here).
                Focus(editor->txtLeft);
                times.key = KeyShown(editor->txtLeft->viewport(), screenframe::Key::Letter, false);
                times.end = KeyShown(editor->txtLeft->viewport(), screenframe::Key::End, true);
                rested.restart();
                sinceTick.start();
                ticks.start();
                return;
            }
            sinceTick.restart();
            // A long text's whole replaces its beginning: its layout is watched from then on.
            if (editor->txtLeft->document() != watched)
                Watch();
            if (rested.elapsed() > 200 || clock.elapsed() > 120000) {
                ticks.stop();
                editor->cmdCancel->click();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The key typed is a change: leaving it is answered as the teacher would.
        if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show)
            QTimer::singleShot(0, box, [box] {
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::AcceptRole)
                        b->click();
            });
        if (event->type() == QEvent::Show && !editor) {
            if (auto* w = dynamic_cast<frmSR12_EdText*>(watched)) {
                editor = w;
                Watch();
            }
        }
        if (event->type() == QEvent::Paint && editor && !painted && watched == editor->txtLeft->viewport()) {
            painted = true;
            QTimer::singleShot(0, this, [this] {
                sinceTick.start();
                ticks.start();
            });
        }
        return false;
    }

private:
    void Watch()
    {
        watched = editor->txtLeft->document();
        connect(watched->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { rested.restart(); });
        rested.restart();
    }

    Times times;
    QImage before;
    QPointer<QTextDocument> watched;
    frmSR12_EdText* editor = nullptr;
    bool painted = false;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QElapsedTimer rested;
    QTimer ticks;
};

// The floor: a plain text editor window with the editor's text area's size showing the same
// text, from its show, timed the same way.
Times PlainEditor(const QString& plain, const QSize& size)
{
    QPlainTextEdit edit;
    edit.resize(size);
    const QImage before = screenframe::OnScreen();
    Times times;
    QElapsedTimer t;
    t.start();
    edit.setPlainText(plain);
    edit.show();
    if (!screenframe::WaitShown([&edit] { return edit.viewport(); }, before, t, 60000))
        std::fprintf(stderr, "the plain editor was never shown\n");
    times.shown = t.nsecsElapsed() / 1e6;
    Focus(&edit);
    times.key = KeyShown(edit.viewport(), screenframe::Key::Letter, false);
    times.end = KeyShown(edit.viewport(), screenframe::Key::End, true);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A blinking cursor would change the screen on its own.
    QApplication::setCursorFlashTime(0);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The program's own dialogs, as the teacher meets them.
    platform::InstallSystemDialogs();
    const benchclass::Folders dir;
    benchclass::MakeData(dir.root(), {4, 4, 2, QString(), QString(), QString(),
                                      QStringLiteral("Used%1 shows skill number %2 in this area.")});
    benchclass::EnterClass(dir.root());

    frmSR2* report = benchclass::OpenFirstReport();
    if (!report)
        return benchclass::Fail("the report did not open");

    std::printf("from the click on \"Edit Report Opening Comments\" in the report window to the editor's text shown "
                "on screen, then a key typed at once and Ctrl+End each until answered on screen, on %s, median of %d "
                "runs; the floor is a plain text editor window of the same size showing the same text, timed the same "
                "way from its show:\n",
                qPrintable(QGuiApplication::platformName()), kRuns);
    bool met = true;
    Opener opener;
    // The floor's size is the editor's text area's, known once the editor has opened.
    opener.Open(report, QString::fromLatin1(Opening(2 * 1024)));
    for (const qsizetype kb : {2, 8, 30, 100, 1024, 4096}) {
        const QByteArray rtf = Opening(kb * 1024);
        const QString text = QString::fromLatin1(rtf);
        QTextDocument read;
        RtfForm::Read(rtf, read);
        const QString plain = read.toPlainText();
        std::vector<double> shown, key, end, fShown, fKey, fEnd;
        double stall = 0;
        for (int i = 0; i < kRuns; ++i) {
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == (i % 2 == 0)) {
                    const Times t = opener.Open(report, text);
                    shown.push_back(t.shown);
                    key.push_back(t.key);
                    end.push_back(t.end);
                    stall = std::max(stall, t.stall);
                } else {
                    const Times t = PlainEditor(plain, opener.textSize);
                    fShown.push_back(t.shown);
                    fKey.push_back(t.key);
                    fEnd.push_back(t.end);
                }
            }
        }
        using benchclass::Median;
        const double o = Median(shown);
        const double f = Median(fShown);
        met = met && o / f <= 2 && stall <= 100;
        std::printf("  opening of %lld bytes (%lld characters): shown ours %.1f ms, floor %.1f ms, ratio %.2f (target <= 2); "
                    "first key ours %.1f ms, floor %.1f ms, ratio %.2f; Ctrl+End ours %.1f ms, floor %.1f ms, ratio %.2f; "
                    "longest stall after the keys until laid out %.0f ms (target <= 100)\n",
                    qlonglong(rtf.size()), qlonglong(plain.size()), o, f, o / f, Median(key), Median(fKey),
                    Median(key) / Median(fKey), Median(end), Median(fEnd), Median(end) / Median(fEnd), stall);
        std::fflush(stdout);
    }
    std::printf("%s\n", met ? "every target met" : "missed a target");
    qormod::Shead.clear();
    report->close();
    delete frmSR1::instance();
    return 0;
}
