#pragma once
#include "platform/binarystream.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The font table of one RTF document: four parallel lists, index 0 a placeholder.
class RtfFont {
public:
    RtfFont();

    // Reads the rest of a font table group; false when the stream ends first.
    bool parse(platform::BinaryStream& input);
    int count() const { return int(id.size()) - 1; }
    // A name the computer can show: the table's font when installed, else its family's
    // fallback when installed, else "System".
    QString getfont(int number);
    int getcharset(int number) const;
    bool contains(int number) const { return indexOf(number) != 0; }
    // The name the document gives the font; "" when the table lacks it.
    QString namefor(int number) const;
    int getid(const QString& fontName) const;
    void addfont(const QString& fontName);
    QString getstring() const;

    // The installed font names (the platform's list unless set, e.g. by tests).
    std::optional<QStringList> installedFonts;

    std::vector<QString> name;
    std::vector<int> id;
    std::vector<QString> family;
    std::vector<int> charset;

private:
    void addEntry(int number, const QString& fontName, const QString& fontFamily, int fontCharset);
    int indexOf(int number) const;
    bool installed(const QString& fontName);

    QHash<int, int> firstIndex; // font number -> lowest index, so lookups stay quick in big tables
    std::optional<QSet<QString>> installedLower;
    QHash<QString, bool> installedKnown; // answers given so far, by the name as asked
};
