// The performance code files of earlier terms and the code line: a line read is always in
// its layout, and any stored text decodes to choices inside the student's lists that
// encode back to a line of the right length.
// seeds: psr/T1PSR.txt psr/T2PSR.txt
#include "classfolder/termfiles.h"
#include "fuzz_support.h"
#include "psr/psrcodes.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray bytes = qorfuzz::Bytes(data, size);
    for (const termfiles::CodeLine& l : termfiles::ReadPerformanceCodes(QStringLiteral("1"), bytes))
        if (!psrcodes::IsCodeGroup(l.codes, 9) || l.studentID.isEmpty())
            std::abort();
    for (const termfiles::CodeLine& l : termfiles::ReadPerformanceCodes(QStringLiteral("2"), bytes))
        if (!psrcodes::IsFirstHalf(l.codes))
            std::abort();

    const QString text = QString::fromLatin1(bytes);
    const int half = text.size() / 2;
    for (const bool kChild : {false, true}) {
        const QVector<int> p = psrcodes::Decode(text.left(half), text.mid(half), kChild);
        for (int v : p)
            if (v < -1 || v >= psrcodes::ListLength(kChild))
                std::abort();
        const psrcodes::Lines lines = psrcodes::Encode(p, kChild);
        if (lines.line3.size() != 31 || lines.line4.size() != 27 || !psrcodes::IsFirstHalf(lines.line3) ||
            psrcodes::Decode(lines.line3, lines.line4, kChild) != p)
            std::abort();
    }
    return 0;
}
