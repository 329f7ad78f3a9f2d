#pragma once
#include <QColor>
#include <QString>

// The character formatting in force at one point of an RTF document, with the text
// encoding its escaped characters are read in there. A plain value: copies share nothing.
class RtfState {
public:
    RtfState();

    void SetPlain();
    RtfState Clone() const { return *this; }
    // The character a byte stands for in this state's encoding; "" when no converter exists.
    QString Decode(int value) const;
    void SetEncoding(const QString& name, int number);
    // The character of a Unicode escape; RTF writes code points above 32767 as negatives.
    QString DecodeUnicode(int value) const;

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
    int encoding = 0; // a Text Encoding Converter number: 0 Mac Roman, 1280 Windows Latin 1, ...
    bool capitals = false;
    bool smallcapitals = false;
    int substitutes = 1; // characters standing in for each \u, as \uc sets them for the group
};
