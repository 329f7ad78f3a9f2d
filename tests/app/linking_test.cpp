// What every start of the program loads.
#include "support/support.h"
#include <QProcess>
#include <gtest/gtest.h>

// A linked library has a NEEDED entry in the binary's dynamic section, which objdump -p prints;
// one opened at run time has none.
TEST(Linking, TheProgramLinksNoLibraryItLoadsAtFirstUse)
{
    QProcess objdump;
    objdump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), QStringLiteral(QOR_BINARY_DIR "/program/quorlane")});
    ASSERT_TRUE(objdump.waitForFinished(qortest::kPatienceMs) && objdump.exitCode() == 0);
    QByteArrayList needed;
    for (const QByteArray& line : objdump.readAllStandardOutput().split('\n'))
        if (line.trimmed().startsWith("NEEDED"))
            needed << line.simplified().split(' ').value(1);
    // Guards the loop below: if no entry were parsed, its EXPECT_FALSE checks would all pass on an
    // empty list.
    ASSERT_TRUE(needed.contains("libQt6Core.so.6")) << needed.join(' ').toStdString();
    for (const char* library : {QOR_LIBARCHIVE, QOR_LIBCRYPTO, QOR_LIBXRANDR, "libQt6Network.so.6"})
        EXPECT_FALSE(needed.contains(library)) << library;
}
