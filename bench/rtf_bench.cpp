// The text editor opening an RTF text, as the teacher waits for it: from the load to the shown
// editor painted with the text, for reports the program writes of about 2, 8, 30 and 100 KB and
// for each RTF file named. The editor is the program's own checking text area, filled as the
// editor fills it; the floor is the same text set plain into the same shown editor. Runs of
// ours and of the floor alternate; prints the medians, their ratio and, for each, the longest
// the window went without handling its events, from the load until its layout had finished.
// Usage: rtf_bench [runs] [file.rtf ...]
// With --text before the file it converts the file once to plain text on its standard
// output instead, as a process to set beside unrtf and pandoc.
#include "platform/binarystream.h"
#include "platform/designfont.h"
#include "support/benchclass.h"
#include "text/frmmagicspellerta.h"
#include "text/frmsr12_edtext.h"
#include "text/rtfform.h"
#include "text/rtfparser.h"
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Takes the text only.
struct TextTarget : RtfTarget {
    QString text;
    void SetState(RtfState) override {}
    void Write(const QString& t) override { text += t; }
    bool Preprocess() override { return true; }
    bool Postprocess() override { return true; }
    void Export(RtfTarget&) override {}
};

// A report as the editor writes one: paragraphs of a few sentences, some words bold, italic or
// underlined, some paragraphs centred, until the RTF holds about that many bytes.
QByteArray Report(qsizetype bytes)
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
    for (int n = 0;; ++n) {
        if (n % 2 == 0 && RtfForm::Write(document).size() >= bytes)
            break;
        if (n > 0)
            cursor.insertBlock(n % 5 == 0 ? centred : left, plain);
        cursor.insertText(QStringLiteral("Maria worked "), plain);
        cursor.insertText(QStringLiteral("very hard"), bold);
        cursor.insertText(QStringLiteral(" this term and her "), plain);
        cursor.insertText(QStringLiteral("reading"), italic);
        cursor.insertText(QStringLiteral(" has improved. She wrote a story about a caf\u00e9, and her spelling is now "),
                          plain);
        cursor.insertText(QStringLiteral("consistent"), underlined);
        cursor.insertText(QStringLiteral(". She asks good questions and helps the others in her group."), plain);
    }
    return RtfForm::Write(document);
}

// The editor shown as the text editor shows it, and what it takes to show a text in it.
class Editor {
public:
    Editor()
    {
        area.setFont(platform::DesignFont(QStringLiteral("Arial"), 12));
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.setTabChangesFocus(false);
        area.resize(520, 300);
        area.viewport()->installEventFilter(&paints);
        QObject::connect(area.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                         [this] { laidOut.restart(); });
        area.show();
        Settle();
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [this] {
            stall = std::max(stall, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
    }

    struct Times {
        double painted; // ms from the load to the painted text
        double stall;   // the longest ms without an event handled, until the layout ended
    };

    Times Show(const std::function<void()>& load)
    {
        area.clear();
        Settle();
        paints.painted = false;
        stall = 0;
        QElapsedTimer t;
        t.start();
        sinceTick.start();
        ticks.start();
        load();
        while (!paints.painted && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double painted = t.nsecsElapsed() / 1e6;
        // The document goes on laying out the text past the window after the paint.
        laidOut.start();
        while (laidOut.elapsed() < 200 && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        ticks.stop();
        return {painted, stall};
    }

    MagicSpellerTA area;

private:
    struct Paints : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } paints;

    // Until the editor has painted what it holds and nothing is left to do.
    void Settle()
    {
        paints.painted = false;
        area.viewport()->update();
        QElapsedTimer t;
        t.start();
        while (!paints.painted && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QApplication::processEvents();
    }

    QTimer ticks;
    QElapsedTimer sinceTick;
    QElapsedTimer laidOut;
    double stall = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const bool text = argc > 2 && qstrcmp(argv[1], "--text") == 0;
    // As a process beside unrtf, which needs no display.
    if (text)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (text) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
        TextTarget target;
        RtfParser parser;
        platform::BinaryStream input(file.readAll());
        parser.Parse(input, target);
        const QByteArray out = target.text.toUtf8();
        fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    int first = 1;
    int runs = 11;
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0) {
        runs = QByteArray(argv[1]).toInt();
        first = 2;
    }
    std::vector<std::pair<QString, QByteArray>> inputs;
    for (const qsizetype kb : {2, 8, 30, 100})
        inputs.emplace_back(QStringLiteral("report of %1 KB").arg(kb), Report(kb * 1024));
    for (int i = first; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        inputs.emplace_back(QFileInfo(file).fileName(), file.readAll());
    }

    Editor editor;
    std::printf("the editor shown and painted with the text, median of %d runs; the floor is the same text set "
                "plain into the same shown editor:\n", runs);
    bool met = true;
    for (const auto& [name, rtf] : inputs) {
        const QString text = QString::fromLatin1(rtf);
        QTextDocument read;
        RtfForm::Read(rtf, read);
        const QString plain = read.toPlainText();
        std::vector<double> ours, floor;
        double oursStall = 0;
        double floorStall = 0;
        for (int i = 0; i < runs; ++i) {
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == (i % 2 == 0)) {
                    const Editor::Times t = editor.Show([&] { frmSR12_EdText::LoadText(&editor.area, text); });
                    ours.push_back(t.painted);
                    oursStall = std::max(oursStall, t.stall);
                } else {
                    const Editor::Times t = editor.Show([&] { editor.area.setPlainText(plain); });
                    floor.push_back(t.painted);
                    floorStall = std::max(floorStall, t.stall);
                }
            }
        }
        const double o = benchclass::Median(ours);
        const double f = benchclass::Median(floor);
        met = met && o / f <= 2 && oursStall <= 100;
        std::printf("  %s (%lld bytes, %lld characters): ours %.1f ms, floor %.1f ms, ratio %.2f (target <= 2); "
                    "longest stall ours %.0f ms, floor %.0f ms (target <= 100)\n",
                    qPrintable(name), qlonglong(rtf.size()), qlonglong(plain.size()), o, f, o / f, oursStall,
                    floorStall);
    }
    std::printf("%s\n", met ? "every target met" : "missed a target");
    return 0;
}
