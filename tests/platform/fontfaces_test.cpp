#include "platform/fontfaces.h"
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const QString Type1 = QStringLiteral("/usr/share/fonts/type1/urw-base35/");
const QString OpenType = QStringLiteral("/usr/share/fonts/opentype/urw-base35/");

struct Placed {
    const char* from; // a face of fonts-urw-base35, in Type 1 (.t1) or OpenType (.otf)
    const char* to;   // where the configuration's font folder has it
};

// The files a configuration of only the given font folder lists, relative to the folder.
QSet<QString> Listed(FcConfig* config, const QString& folder)
{
    QSet<QString> files;
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(QString::fromUtf8(reinterpret_cast<const char*>(file)).mid(folder.size() + 1));
    }
    return files;
}

} // namespace

TEST(FontFaces, LeavesOutTheType1FacesThatHaveAnOutlineTwinAndKeepsTheRest)
{
    struct Case {
        const char* name;
        std::vector<Placed> placed;
        QSet<QString> kept;
    };
    const std::vector<Case> cases = {
        {"a twin in the same folder",
         {{"NimbusSans-Regular.t1", "a/NimbusSans-Regular.t1"}, {"NimbusSans-Regular.otf", "a/NimbusSans-Regular.otf"}},
         {"a/NimbusSans-Regular.otf"}},
        {"a folder of twins, its outline faces elsewhere",
         {{"NimbusSans-Regular.t1", "t1/NimbusSans-Regular.t1"}, {"NimbusSans-Bold.t1", "t1/NimbusSans-Bold.t1"},
          {"NimbusSans-Regular.otf", "otf/NimbusSans-Regular.otf"}, {"NimbusSans-Bold.otf", "otf/NimbusSans-Bold.otf"}},
         {"otf/NimbusSans-Regular.otf", "otf/NimbusSans-Bold.otf"}},
        // The same family in another weight, or another face of it, is no twin.
        {"Type 1 faces without a twin",
         {{"NimbusSans-Bold.t1", "a/NimbusSans-Bold.t1"}, {"C059-Roman.t1", "a/C059-Roman.t1"},
          {"NimbusSans-Regular.otf", "a/NimbusSans-Regular.otf"}},
         {"a/NimbusSans-Bold.t1", "a/C059-Roman.t1", "a/NimbusSans-Regular.otf"}},
        // Leaving a folder out whole would take what its subfolders keep with it.
        {"a folder of twins above one that keeps a face",
         {{"NimbusSans-Regular.t1", "t1/NimbusSans-Regular.t1"}, {"C059-Roman.t1", "t1/more/C059-Roman.t1"},
          {"NimbusSans-Regular.otf", "otf/NimbusSans-Regular.otf"}},
         {"t1/more/C059-Roman.t1", "otf/NimbusSans-Regular.otf"}},
        // A glob would read these names as more than themselves.
        {"names a glob would widen",
         {{"NimbusSans-Regular.t1", "a*/NimbusSans-Regular.t1"}, {"NimbusSans-Bold.t1", "b/Nimbus?Bold.t1"},
          {"NimbusSans-Regular.otf", "c/NimbusSans-Regular.otf"}, {"NimbusSans-Bold.otf", "c/NimbusSans-Bold.otf"}},
         {"a*/NimbusSans-Regular.t1", "b/Nimbus?Bold.t1", "c/NimbusSans-Regular.otf", "c/NimbusSans-Bold.otf"}},
        {"a name XML must escape", {{"C059-Bold.t1", "x&<y>/C059-Bold.t1"}, {"C059-Bold.otf", "z/C059-Bold.otf"}},
         {"z/C059-Bold.otf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString fonts = dir.filePath(QStringLiteral("fonts"));
        for (const Placed& p : c.placed) {
            const QString from = QString::fromUtf8(p.from);
            const QString to = fonts + QLatin1Char('/') + QString::fromUtf8(p.to);
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy((from.endsWith(QLatin1String(".t1")) ? Type1 : OpenType) + from, to)) << p.from;
        }
        const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><fontconfig><dir>" + fonts.toUtf8().replace("&", "&amp;") + "</dir><cachedir>"
                   + dir.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir></fontconfig>");
        file.close();
        FcConfig* config = FcConfigCreate();
        ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(conf.toUtf8().constData()), FcTrue));
        ASSERT_TRUE(FcConfigBuildFonts(config));
        ASSERT_EQ(Listed(config, fonts).size(), qsizetype(c.placed.size()));

        EXPECT_EQ(platform::LeaveOutType1Twins(config), int(c.placed.size() - c.kept.size()));
        EXPECT_EQ(Listed(config, fonts), c.kept);
        FcConfigDestroy(config);
    }
}

// What the program's fonts come from, as the toolkit then draws them: Helvetica, whose face
// the system has in both formats, in its OpenType face, which alone carries a CFF table. A
// fresh process, as the toolkit reads the configuration once.
TEST(FontFaces, TheToolkitDrawsTheOutlineFaceOfATwin)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto drawnFace = [] {
        platform::LoadFontConfiguration();
        QFont helvetica(QStringLiteral("Helvetica"));
        helvetica.setPixelSize(12);
        std::_Exit(QRawFont::fromFont(helvetica).fontTable("CFF ").isEmpty() ? 1 : 0);
    };
    EXPECT_EXIT(drawnFace(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
