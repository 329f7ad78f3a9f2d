// RTF: read into the styled text field (as the convert routines do) and through the RTF form
// of styled text, also after a long paragraph, so that it is read in pieces on a second thread;
// what the form writes must read back to the same form, and a read that spaces each paragraph
// (as the editor does) gives the same text.
// seeds: text/*.rtf text/producers/*.rtf
// Build and run: cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQOR_FUZZ=ON &&
//   cmake --build build-fuzz --target rtf_fuzz &&
//   QT_QPA_PLATFORM=offscreen build-fuzz/rtf_fuzz -max_total_time=300 fuzz/corpus/rtf tests/fixtures/text
#include "platform/binarystream.h"
#include "platform/exceptions.h"
#include "text/rtfeditfield.h"
#include "text/rtfform.h"
#include "text/rtfparser.h"
#include <QGuiApplication>
#include <QTextBlock>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "rtf_fuzz";
        static char* argv[] = { name, nullptr };
        new QGuiApplication(argc, argv);
    }
    const QByteArray rtf(reinterpret_cast<const char*>(data), qsizetype(size));

    RtfEditField field;
    RtfParser parser;
    platform::BinaryStream input(rtf);
    try {
        parser.Parse(input, field);
    } catch (const platform::RuntimeException&) {
        // A broken document ends the parse; the field keeps what it received.
    }
    (void)field.Text();

    // As it is, and after a long paragraph, so that it is also read in pieces beside the document.
    for (const QByteArray& text : { rtf, "{\\rtf1 " + QByteArray(270000, 'x') + "\\par " + rtf + "}" }) {
        QTextDocument first;
        RtfForm::Read(text, first);
        const QByteArray written = RtfForm::Write(first);
        QTextDocument second;
        const QString error = RtfForm::Read(written, second);
        const QByteArray again = RtfForm::Write(second);
        if (!error.isEmpty() || again != written) {
            fprintf(stderr, "RTF form not stable: %s\n--- first\n%s\n--- second\n%s\n", qPrintable(error),
                    written.constData(), again.constData());
            abort();
        }
        // Spaced as the editor reads it, each paragraph at a line height, and otherwise the same.
        QTextDocument spaced;
        RtfForm::Read(text, spaced, [](const QTextCharFormat& format) { return format.fontPointSize() + 1; });
        const QByteArray spacedWritten = RtfForm::Write(spaced);
        if (spacedWritten != written) {
            fprintf(stderr, "RTF read spaced differs:\n--- unspaced\n%s\n--- spaced\n%s\n", written.constData(),
                    spacedWritten.constData());
            abort();
        }
        for (QTextBlock b = spaced.begin(); b.isValid(); b = b.next())
            if (b.blockFormat().lineHeightType() != QTextBlockFormat::FixedHeight) {
                fprintf(stderr, "RTF read spaced left paragraph %d unspaced\n", b.blockNumber());
                abort();
            }
    }
    return 0;
}
