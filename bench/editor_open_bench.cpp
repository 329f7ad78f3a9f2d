// Opening the report's opening comments as the teacher does: from the click on "Edit Report
// Opening Comments" in the report window to the first painted frame of the editor window, for
// openings the editor writes of about 2, 8, 30 and 100 KB and 1 MB of RTF. The floor is the same
// click opening the same window on an empty opening, with the same text set plain into its text
// area as the window shows. Runs of ours and of the floor alternate; prints the medians, their
// ratio, and the longest the window went without handling its events from its first frame until
// its text was laid out (a long text's whole, which takes the place of its beginning after the
// first frame, included). Run on a display server (bench/editor_open_bench.sh starts one).
#include "classfolder/frmsr1.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "support/benchclass.h"
#include "support/benchwindows.h"
#include "text/frmmagicspellerta.h"
#include "text/frmsr12_edtext.h"
#include "text/rtfform.h"
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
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

// One opening of the editor from the click, timed until its text area first painted, and the
// longest stall after that until its layout had rested for 200 ms.
class Opener : public QObject {
public:
    struct Times {
        double painted;
        double stall;
    };

    // plain: the window opens on an empty opening and the text is set plain as it shows.
    Times Open(frmSR2* report, const QString& opening, const QString& plain)
    {
        qormod::Shead = opening;
        fillPlain = plain;
        painted = false;
        stall = 0;
        editor = nullptr;
        qApp->installEventFilter(this);
        clock.start();
        report->cmdSHEAD->click();
        qApp->removeEventFilter(this);
        ticks.stop();
        return {paintedAt, stall};
    }

    Opener()
    {
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        connect(&ticks, &QTimer::timeout, this, [this] {
            stall = std::max(stall, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
            // A long text's whole replaces its beginning: its layout is watched from then on.
            if (editor->txtLeft->document() != watched)
                Watch();
            if (rested.elapsed() > 200 || clock.elapsed() > 60000) {
                ticks.stop();
                editor->cmdCancel->click();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The floor's text is a change: leaving it is answered as the teacher would.
        if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show)
            QTimer::singleShot(0, box, [box] {
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::AcceptRole)
                        b->click();
            });
        if (event->type() == QEvent::Show && !editor) {
            if (auto* w = dynamic_cast<frmSR12_EdText*>(watched)) {
                editor = w;
                if (!fillPlain.isEmpty())
                    editor->txtLeft->setPlainText(fillPlain);
                Watch();
            }
        }
        if (event->type() == QEvent::Paint && editor && !painted && watched == editor->txtLeft->viewport()) {
            painted = true;
            paintedAt = clock.nsecsElapsed() / 1e6;
            // Measured once this frame is on its way.
            QTimer::singleShot(0, this, [this] {
                rested.start();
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

    QString fillPlain;
    QPointer<QTextDocument> watched;
    frmSR12_EdText* editor = nullptr;
    bool painted = false;
    double paintedAt = 0;
    double stall = 0;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QElapsedTimer rested;
    QTimer ticks;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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

    std::printf("from the click on \"Edit Report Opening Comments\" in the report window to the first painted frame "
                "of the editor, on %s, median of %d runs; the floor is the same click opening the same window empty "
                "with the same text set plain into it as it shows:\n",
                qPrintable(QGuiApplication::platformName()), kRuns);
    bool met = true;
    Opener opener;
    for (const qsizetype kb : {2, 8, 30, 100, 1024}) {
        const QByteArray rtf = Opening(kb * 1024);
        const QString text = QString::fromLatin1(rtf);
        QTextDocument read;
        RtfForm::Read(rtf, read);
        const QString plain = read.toPlainText();
        std::vector<double> ours, floor;
        double oursStall = 0;
        double floorStall = 0;
        for (int i = 0; i < kRuns; ++i) {
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == (i % 2 == 0)) {
                    const Opener::Times t = opener.Open(report, text, QString());
                    ours.push_back(t.painted);
                    oursStall = std::max(oursStall, t.stall);
                } else {
                    const Opener::Times t = opener.Open(report, QString(), plain);
                    floor.push_back(t.painted);
                    floorStall = std::max(floorStall, t.stall);
                }
            }
        }
        const double o = benchclass::Median(ours);
        const double f = benchclass::Median(floor);
        met = met && o / f <= 2 && oursStall <= 100;
        std::printf("  opening of %lld bytes (%lld characters): ours %.1f ms, floor %.1f ms, ratio %.2f (target <= 2); "
                    "longest stall after the first frame ours %.0f ms, floor %.0f ms (target <= 100)\n",
                    qlonglong(rtf.size()), qlonglong(plain.size()), o, f, o / f, oursStall, floorStall);
        std::fflush(stdout);
    }
    std::printf("%s\n", met ? "every target met" : "missed a target");
    qormod::Shead.clear();
    report->close();
    delete frmSR1::instance();
    return 0;
}
