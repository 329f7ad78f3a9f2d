// The eSIS label printout: any bytes convert without failing, and every line written holds
// exactly the 26 quoted values of a label, so no value can shift into another field.
// seeds: classfolder/attendlabel.txt printing/Attlabel.dat
#include "classfolder/esisconvert.h"
#include "fuzz_support.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const esis::Conversion c = esis::ConvertLabels(qorfuzz::Bytes(data, size));
    const QList<QByteArray> lines = c.file.split('\r');
    if (!c.file.isEmpty() && !c.file.endsWith('\r'))
        std::abort();
    if (lines.size() - 1 != c.labels)
        std::abort();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.size() < 2 || !line.startsWith('"') || !line.endsWith('"') || line.contains('\n'))
            std::abort();
        const QList<QByteArray> values = line.mid(1, line.size() - 2).split(',');
        if (values.size() != 26)
            std::abort();
        if (line.count('"') != 52)
            std::abort();
    }
    return 0;
}
