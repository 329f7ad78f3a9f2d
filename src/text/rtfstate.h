#pragma once
#include <QColor>
#include <QString>

// The character formatting in force at one point of an RTF document, with the text
// encoding its escaped characters are read in there. A plain value: copies share nothing.
class RtfState {
public:
    enum class SymbolFont { None, Symbol, Wingdings };

    RtfState();

    void SetPlain();
    RtfState Clone() const { return *this; }
    // The character a byte stands for in this state's encoding; "" when no converter exists.
    QString Decode(int value) const;
    void SetEncoding(const QString& name, int number);
    // The character of a Unicode escape; RTF writes code points above 32767 as negatives.
    QString DecodeUnicode(int value) const;
    // Sets the symbol font from the font's name.
    void SetSymbolFont(const QString& fontName);
    // The letter a symbol font's code (a byte, or the low byte of its private-use character)
    // shows in the state's symbol font.
    QString SymbolLetter(int code) const;

    // The iconv name of an encoding number; "" for a number with no converter.
    static QString CodePageName(int encoding);

    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString font;
    double textsize = 12;
    bool outline = false;
    bool shadow = false;
    QColor foregroundcolor;
    QColor backgroundcolor;
    double expanded = 0;
    // A Text Encoding Converter number: 0 Mac Roman, 1280 Windows Latin 1, ... A document that
    // names none is read as Windows Latin 1, as word processors read it.
    int encoding = 1280;
    bool capitals = false;
    bool smallcapitals = false;
    bool strike = false;
    int script = 0; // 1 superscript, -1 subscript, 0 on the line
    // Text the writer hid or deleted with changes tracked: never shown.
    bool hidden = false;
    bool deleted = false;
    // The symbol font of the text: its characters and private-use characters are read as the
    // letters the font shows, in the font of the text around them.
    SymbolFont symbolfont = SymbolFont::None;
    int substitutes = 1; // characters standing in for each \u, as \uc sets them for the group
};
