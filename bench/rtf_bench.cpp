// Converts an RTF file into a styled document as the text editor does (the reader into the
// editor's document, with fonts, styles and paragraph alignment), and prints the best time of a
// few runs, the peak memory and the size of the text; the reader's own share of the time; and
// the plain text put into a document by a cursor's one insertion.
// Usage: rtf_bench <file.rtf> [runs] [-- command ...]
// With a command, each conversion alternates with a run of the command (its output thrown
// away), so that both meet the machine alike, and the command's best time is printed too.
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
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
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
qint64 timed(Convert convert)
{
    QElapsedTimer timer;
    timer.start();
    convert();
    return timer.nsecsElapsed();
}

template <typename Convert>
qint64 bestOf(int runs, Convert convert)
{
    qint64 best = -1;
    for (int i = 0; i < runs; ++i) {
        const qint64 ns = timed(convert);
        best = best < 0 ? ns : std::min(best, ns);
    }
    return best;
}

// Runs the command to its end, its output to /dev/null.
void run(char** command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, command[0], &actions, nullptr, command, environ) != 0) {
        fprintf(stderr, "cannot run %s\n", command[0]);
        exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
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
    char** command = nullptr;
    for (int i = 2; i < argc; ++i)
        if (qstrcmp(argv[i], "--") == 0 && i + 1 < argc) {
            command = argv + i + 1;
            argc = i;
        }
    const int runs = argc > 2 ? atoi(argv[2]) : 5;
    qsizetype characters = 0;
    QString plain;
    int paragraphs = 0;
    qint64 best = -1;
    qint64 peer = -1;
    for (int i = 0; i < runs; ++i) {
        const qint64 ours = timed([&] {
            QTextDocument document;
            RtfForm::Read(rtf, document);
        });
        best = best < 0 ? ours : std::min(best, ours);
        if (command) {
            const qint64 theirs = timed([&] { run(command); });
            peer = peer < 0 ? theirs : std::min(peer, theirs);
        }
    }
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
    if (command)
        printf("%s, in turn with ours: %.1f ms\n", command[0], double(peer) / 1e6);
    printf("reader alone (text without styles): %.1f ms\n", double(reader) / 1e6);
    printf("document by a cursor (the plain text with its %d paragraphs in one insertion): %.1f ms\n", paragraphs,
           double(floor) / 1e6);
    return 0;
}
