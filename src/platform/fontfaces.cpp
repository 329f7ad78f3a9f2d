#include "platform/fontfaces.h"
#include <QString>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace platform {

int LeaveOutType1Twins(FcConfig* config)
{
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (!fonts)
        return 0;
    struct Face {
        std::string file;
        std::string name; // the PostScript name, the same in every format of a face
        bool type1 = false;
    };
    std::vector<Face> faces;
    std::set<std::string> outlines;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        Face face;
        face.file = reinterpret_cast<const char*>(file);
        FcChar8* format = nullptr;
        FcChar8* name = nullptr;
        FcBool outline = FcFalse;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch
            && FcPatternGetString(font, FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch && *name
            && FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline) {
            face.name = reinterpret_cast<const char*>(name);
            face.type1 = std::strcmp(reinterpret_cast<const char*>(format), "Type 1") == 0;
            if (!face.type1)
                outlines.insert(face.name);
        }
        faces.push_back(std::move(face));
    }
    // Every face is left out by a glob on its file, which is checked far faster than a
    // pattern; a folder that keeps nothing is left out by one glob. A path a glob would read
    // as more than itself stays in, and the rules are XML, which carries only UTF-8.
    auto plain = [](const std::string& path) {
        int characters = 0, width = 0;
        return path.starts_with('/') && path.find_first_of("*?") == std::string::npos
               && FcUtf8Len(reinterpret_cast<const FcChar8*>(path.c_str()), int(path.size()), &characters, &width);
    };
    std::set<std::string> leftOut;
    for (const Face& face : faces)
        if (face.type1 && outlines.count(face.name) && plain(face.file))
            leftOut.insert(face.file);
    if (leftOut.empty())
        return 0;
    std::set<std::string> folders;
    for (const std::string& file : leftOut)
        folders.insert(file.substr(0, file.rfind('/') + 1));
    for (const Face& face : faces)
        if (!leftOut.count(face.file))
            std::erase_if(folders, [&](const std::string& folder) { return face.file.starts_with(folder); });
    auto escaped = [](const std::string& text) {
        return QString::fromStdString(text).toHtmlEscaped().toStdString();
    };
    std::string rules;
    for (const std::string& folder : folders)
        rules += "<glob>" + escaped(folder) + "*</glob>";
    for (const std::string& file : leftOut)
        if (!folders.count(file.substr(0, file.rfind('/') + 1)))
            rules += "<glob>" + escaped(file) + "</glob>";
    const std::string xml = "<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont>" + rules
                            + "</rejectfont></selectfont></fontconfig>";
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse)
        || !FcConfigBuildFonts(config))
        return 0;
    return int(leftOut.size());
}

void LoadFontConfiguration()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return;
    LeaveOutType1Twins(config);
    FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
}

} // namespace platform
