// Version-3 report files and class lists come from old class folders: any bytes must read
// without hanging or failing, and a converted report holds each topic at most once.
// seeds: classfolder/v3/Room7/*
#include "classfolder/v3class.h"
#include "platform/exceptions.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        v3class::ParseClassList(bytes);
    } catch (const platform::TypeMismatchException&) {
    }
    topicstxt::Index base{QStringLiteral("Quorlane 2.0"), 2, {}};
    for (int k = 1; k <= 4; ++k)
        base.topics.append(topicstxt::Topic{QStringLiteral("T%1").arg(k), k, 5 - k, 3, k % 2 == 0});
    const stufile::Report converted =
        v3class::ConvertReport(v3class::ReadReport(bytes), QStringLiteral("A B"), true, base);
    if (converted.topics.size() > base.topics.size())
        abort();
    stufile::read(stufile::write(converted));
    return 0;
}
