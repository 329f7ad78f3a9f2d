// Converts an RTF file into a styled document as the text editor does (the reader into the
// editor's document, with fonts, styles and paragraph alignment), and prints the best time of a
// few runs, the peak memory and the size of the text; the reader's own share of the time; and
// the plain text put into a document by a cursor's one insertion.
// Usage: rtf_bench <file.rtf> [runs]
// With --text before the file it converts the file once to plain text on its standard
// output instead, as a process to set beside unrtf and pandoc.
#include "platform/binarystream.h"
#include "text/rtfform.h"
#include "text/rtfparser.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Takes the text only: the reader's own share of the time.
struct TextTarget : RtfTarget {
    QString text;
    void SetState(RtfState) override {}
    void Write(const QString& t) override { text += t; }
    bool Preprocess() override { return true; }
    bool Postprocess() override { return true; }
    void Export(RtfTarget&) override {}
};

template <typename Convert>
qint64 bestOf(int runs, Convert convert)
{
    qint64 best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        convert();
        const qint64 ns = timer.nsecsElapsed();
        best = best < 0 ? ns : std::min(best, ns);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool text = argc > 1 && qstrcmp(argv[1], "--text") == 0;
    if (text) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: rtf_bench [--text] <file.rtf> [runs]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QByteArray rtf = file.readAll();
    if (text) {
        TextTarget target;
        RtfParser parser;
        platform::BinaryStream input(rtf);
        parser.Parse(input, target);
        const QByteArray out = target.text.toUtf8();
        fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    const int runs = argc > 2 ? atoi(argv[2]) : 5;
    qsizetype characters = 0;
    QString plain;
    int paragraphs = 0;
    const qint64 best = bestOf(runs, [&] {
        QTextDocument document;
        RtfForm::Read(rtf, document);
    });
    {
        QTextDocument document;
        RtfForm::Read(rtf, document);
        characters = document.characterCount() - 1;
        plain = document.toPlainText();
        paragraphs = document.blockCount();
    }
    // The text with its paragraphs and no styles, in one insertion into a document that keeps
    // no undo steps: what the document itself costs.
    const qint64 floor = bestOf(runs, [&] {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        QTextCursor(&document).insertText(plain);
    });
    const qint64 reader = bestOf(runs, [&] {
        TextTarget target;
        RtfParser parser;
        platform::BinaryStream input(rtf);
        parser.Parse(input, target);
    });
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    printf("ours: %.1f ms for %lld bytes -> %lld characters, peak memory %ld KB\n", double(best) / 1e6,
           qlonglong(rtf.size()), qlonglong(characters), usage.ru_maxrss);
    printf("reader alone (text without styles): %.1f ms\n", double(reader) / 1e6);
    printf("document by a cursor (the plain text with its %d paragraphs in one insertion): %.1f ms\n", paragraphs,
           double(floor) / 1e6);
    return 0;
}
