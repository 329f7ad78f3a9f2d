// Entries whose sizes lie just below, at and just past every block the reading works in (its
// 1 KiB smallest output buffer, libarchive's 64 KiB reads, its own and libarchive's 256 KiB
// blocks and their multiples, bzip2's 900 kB blocks), written by every maker at hand with
// every method we read, unpack whole and byte for byte.
#include "platform/shell.h"
#include "support/support.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using qortest::Shell;

namespace {

const std::vector<int> kBlockSizes { 0,      1,      1023,   1024,   1025,   65535,  65536,  65537,  262143, 262144,
                                     262145, 262164, 262165, 524287, 524288, 524289, 524310, 786432, 786472, 899999,
                                     900000, 900001 };

// A blank white picture ends in a long run of one byte; zeros are one run; random data packs to
// nothing smaller.
QByteArray SizedContent(const std::string& kind, int size)
{
    if (kind == "picture")
        return (QByteArray("BM") + QByteArray(52, '\x01') + QByteArray(qMax(0, size - 54), '\xff')).left(size);
    if (kind == "zeros")
        return QByteArray(size, '\0');
    return qortest::Incompressible(size);
}

struct SizedMaker {
    const char* label;
    const char* command; // run in a folder holding Room/, makes in.zip
};

void PrintTo(const SizedMaker& m, std::ostream* os) { *os << m.label; }

// Writes Room's files to the archive argv[1] ("-" for its output) by the method argv[2]: one of
// zipfile's, or XZ, which zipfile does not write.
const char* const kSizedPython =
    "import lzma, os, struct, sys, zipfile, zlib\n"
    "names = sorted(os.listdir('Room'))\n"
    "out = sys.stdout.buffer if sys.argv[1] == '-' else open(sys.argv[1], 'wb')\n"
    "if sys.argv[2] != 'XZ':\n"
    "    z = zipfile.ZipFile(out, 'w', getattr(zipfile, sys.argv[2]))\n"
    "    for f in names: z.write(os.path.join('Room', f))\n"
    "    z.close()\n"
    "    sys.exit()\n"
    "local, central = b'', b''\n"
    "for f in names:\n"
    "    n = ('Room/' + f).encode(); d = open('Room/' + f, 'rb').read(); p = lzma.compress(d)\n"
    "    head = struct.pack('<HHHHHIIIHH', 63, 0, 95, 0, 0x21, zlib.crc32(d), len(p), len(d), len(n), 0)\n"
    "    central += b'PK\\1\\2' + struct.pack('<H', 63) + head + struct.pack('<HHHII', 0, 0, 0, 0o100644 << 16, len(local)) + n\n"
    "    local += b'PK\\3\\4' + head + n + p\n"
    "out.write(local + central + b'PK\\5\\6' + struct.pack('<HHHHIIH', 0, 0, len(names), len(names), len(central), len(local), 0))\n";

class SizedEntriesTest : public ::testing::TestWithParam<SizedMaker> {
protected:
    static void SetUpTestSuite()
    {
        room = std::make_unique<QTemporaryDir>();
        for (const std::string kind : { "picture", "zeros", "random" })
            for (const int size : kBlockSizes)
                qortest::writeFile(room->filePath(QStringLiteral("Room/%1-%2").arg(QString::fromStdString(kind)).arg(size)),
                                   SizedContent(kind, size));
    }
    static void TearDownTestSuite() { room.reset(); }
    static inline std::unique_ptr<QTemporaryDir> room;
};

TEST_P(SizedEntriesTest, UnpackByteForByte)
{
    const QString archive = room->filePath(QStringLiteral("in.zip"));
    QFile::remove(archive);
    Shell maker;
    maker.TimeoutMs = -1;
    ASSERT_EQ(maker.Execute(QStringLiteral("sh"), { QStringLiteral("-c"), QString::fromUtf8(GetParam().command),
                                                    QString::fromUtf8(kSizedPython) },
                            room->path()),
              0)
        << maker.Result().toStdString();
    QTemporaryDir dest;
    ASSERT_EQ(UnzipArchive(FolderItem(archive), FolderItem(dest.path())), QString());
    std::vector<std::string> expected { "Room/" };
    for (const std::string kind : { "picture", "zeros", "random" })
        for (const int size : kBlockSizes) {
            const std::string name = "Room/" + kind + "-" + std::to_string(size);
            expected.push_back(name);
            const QByteArray got = qortest::readAll(dest.filePath(QString::fromStdString(name)));
            EXPECT_TRUE(got == SizedContent(kind, size)) << name << " came back as " << got.size() << " bytes";
        }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(qortest::RawTree(dest.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Makers, SizedEntriesTest,
    ::testing::Values(SizedMaker { "zip_stored", "zip -q -r -Z store in.zip Room" },
                      SizedMaker { "zip_deflated", "zip -q -r in.zip Room" },
                      SizedMaker { "zip_deflated_to_a_pipe", "zip -q -r - Room | cat > in.zip" },
                      SizedMaker { "zip64_deflated", "zip -q -r -fz in.zip Room" },
                      SizedMaker { "zip_bzip2", "zip -q -r -Z bzip2 in.zip Room" },
                      SizedMaker { "python_stored", "python3 -c \"$0\" in.zip ZIP_STORED" },
                      SizedMaker { "python_deflated", "python3 -c \"$0\" in.zip ZIP_DEFLATED" },
                      SizedMaker { "python_bzip2", "python3 -c \"$0\" in.zip ZIP_BZIP2" },
                      SizedMaker { "python_lzma_to_a_pipe", "python3 -c \"$0\" - ZIP_LZMA | cat > in.zip" },
                      SizedMaker { "python_xz", "python3 -c \"$0\" in.zip XZ" },
                      SizedMaker { "p7zip_deflate", "7z a -tzip -mm=Deflate in.zip Room >/dev/null" },
                      SizedMaker { "p7zip_bzip2", "7z a -tzip -mm=BZip2 in.zip Room >/dev/null" },
                      SizedMaker { "p7zip_lzma", "7z a -tzip -mm=LZMA in.zip Room >/dev/null" },
                      SizedMaker { "p7zip_ppmd", "7z a -tzip -mm=PPMd in.zip Room >/dev/null" },
                      SizedMaker { "bsdtar_deflated", "bsdtar --format zip -cf in.zip Room" },
                      SizedMaker { "bsdtar_stored_to_a_pipe", "bsdtar --format zip --options zip:compression=store -cf - Room | cat > in.zip" }),
    [](const ::testing::TestParamInfo<SizedMaker>& info) { return std::string(info.param.label); });

} // namespace
