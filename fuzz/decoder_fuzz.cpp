// The text decoder: every byte of the single-byte code pages comes back as it was; UTF-8 text
// seeds: */*.txt */*.ini */*.rec commentbase/*/*.txt
// encodes to bytes that decode to the same text.
#include "fuzz_support.h"
#include "platform/textstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray bytes = qorfuzz::Bytes(data, size);
    for (platform::Encoding enc : { platform::Encoding::WindowsANSI, platform::Encoding::MacRoman })
        qorfuzz::CheckStable("single-byte code page", bytes, platform::Encode(platform::Decode(bytes, enc), enc));
    const QString text = platform::Decode(bytes, platform::Encoding::UTF8);
    const QByteArray utf8 = platform::Encode(text, platform::Encoding::UTF8);
    qorfuzz::CheckStable("UTF-8", utf8, platform::Encode(platform::Decode(utf8, platform::Encoding::UTF8), platform::Encoding::UTF8));
    // Text outside a code page is written as its nearest form; that form reads back unchanged.
    for (platform::Encoding enc : { platform::Encoding::WindowsANSI, platform::Encoding::MacRoman }) {
        const QByteArray encoded = platform::Encode(text, enc);
        qorfuzz::CheckStable("code page encoding", encoded, platform::Encode(platform::Decode(encoded, enc), enc));
    }
    // Lines come apart the same way whatever the bytes.
    platform::TextInputStream in(bytes, platform::Encoding::WindowsANSI);
    while (!in.EndOfFile())
        in.ReadLine();
    return 0;
}
