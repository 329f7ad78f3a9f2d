/*
 * Gives the program a small set of text functions over QString, turning positions counted from 1
 * into Qt's counted from 0 and back. No state is kept between calls and arguments are left
 * unchanged; results come back as new values. Out-of-range positions and counts are clamped or
 * give an empty string or 0, so callers need no checks of their own. Numbers are read by Val, on
 * which WholeVal builds its range check, and are written by Str or by Format, which leaves the
 * rounding to roundDecimal.
 */
#include "platform/strings.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace platform {

int Len(const QString& s) { return s.size(); }

// Qt takes a negative count as the whole string, so the test here makes it give nothing instead.
QString Left(const QString& s, int count) { return count <= 0 ? QString() : s.left(count); }

QString Right(const QString& s, int count) { return count <= 0 ? QString() : s.right(count); }

QString Mid(const QString& s, int start, int length)
{
    // A start before the text moves to its first character without shortening length: Mid("abc",
    // -1, 2) is "ab".
    if (start < 1)
        start = 1;
    if (start > s.size() || length == 0)
        return QString();
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

int InStr(int start, const QString& s, const QString& find)
{
    // Qt counts a negative offset back from the end, so start must be at least 1 before 1 is taken
    // from it.
    if (start < 1)
        start = 1;
    // The place just past the last character still counts: in "abc" an empty find is found at 4,
    // but from 5 on gives 0.
    if (find.isEmpty())
        return start <= s.size() + 1 ? start : 0;
    const qsizetype at = s.indexOf(find, start - 1, Qt::CaseInsensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

int InStr(const QString& s, const QString& find) { return InStr(1, s, find); }

int InStrB(const QString& s, const QString& find)
{
    const qsizetype at = s.indexOf(find, 0, Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

static bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Strips whatever Qt counts as a space, line breaks and no-break spaces included, not just blanks
// and tabs.
QString LTrim(const QString& s)
{
    int i = 0;
    while (i < s.size() && (isBlank(s[i]) || s[i].isSpace()))
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && (isBlank(s[n - 1]) || s[n - 1].isSpace()))
        --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

// The result can be longer than s, as "ß" becomes "SS"; positions found in one need not fit the
// other.
QString Uppercase(const QString& s) { return s.toUpper(); }

QString Lowercase(const QString& s) { return s.toLower(); }

QString Titlecase(const QString& s)
{
    QString out = s.toLower();
    bool startOfWord = true;
    for (auto& c : out) {
        if (c.isLetter()) {
            if (startOfWord)
                c = c.toUpper();
            startOfWord = false;
        } else {
            // Only a space starts a new word. Digits and punctuation do not, so "o'neill" becomes
            // "O'neill" and "3rd" stays as it is.
            startOfWord = c.isSpace();
        }
    }
    return out;
}

int CountFields(const QString& s, const QString& sep)
{
    if (sep.isEmpty())
        return 0;
    return static_cast<int>(s.count(sep, Qt::CaseInsensitive)) + 1;
}

// Skips n - 1 separators, then takes what lies before the next one or the end. For "a,b,c" and n =
// 2, from becomes 2, end is 3, and "b" is returned. A field past the last one gives an empty
// string, just as an empty field does.
QString NthField(const QString& s, const QString& sep, int n)
{
    if (sep.isEmpty() || n < 1)
        return QString();
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = s.indexOf(sep, from, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        from = at + sep.size();
    }
    const qsizetype end = s.indexOf(sep, from, Qt::CaseInsensitive);
    return end < 0 ? s.mid(from) : s.mid(from, end - from);
}

QString Replace(const QString& s, const QString& find, const QString& with)
{
    // An empty find would match at 0 and put with in front of the text.
    if (find.isEmpty())
        return s;
    const qsizetype at = s.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return s;
    QString out = s;
    out.replace(at, find.size(), with);
    return out;
}

QString ReplaceAll(const QString& s, const QString& find, const QString& with)
{
    // Qt would insert with around every character for an empty find.
    if (find.isEmpty())
        return s;
    QString out = s;
    return out.replace(find, with, Qt::CaseInsensitive);
}

double Val(const QString& s)
{
    int i = 0;
    const int n = s.size();
    // Only blanks and tabs are skipped, fewer than LTrim strips: a number after a line break reads
    // as 0.
    while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
        ++i;
    if (i + 1 < n && s[i] == QLatin1Char('&') && (s[i + 1] == QLatin1Char('h') || s[i + 1] == QLatin1Char('H'))) {
        // Summed as a double: sixteen or more digits grow past any integer type, never wrap.
        double v = 0;
        for (i += 2; i < n; ++i) {
            const int d = QString(s[i]).toInt(nullptr, 16);
            // toInt gives 0 for what is no hexadecimal digit, so a 0 from anything but "0" ends
            // the number: "&h1Fz" is 1 * 16 + 15 = 31.
            if (!s[i].isLetterOrNumber() || (d == 0 && s[i] != QLatin1Char('0')))
                break;
            v = v * 16 + d;
        }
        return v;
    }
    const int start = i;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    const bool point = i < n && s[i] == QLatin1Char('.');
    if (point) {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point, or text with no leading number, ends here.
    if (digits == 0)
        return 0.0;
    // A whole number of a few digits, as most numbers in the files are, is exact as it is
    // summed; the general conversion costs many times more.
    if (!point && digits <= 15 && (i == n || (s[i] != QLatin1Char('e') && s[i] != QLatin1Char('E')))) {
        qint64 whole = 0;
        for (int k = s[start].isDigit() ? start : start + 1; k < i; ++k)
            whole = whole * 10 + (s[k].unicode() - '0');
        return s[start] == QLatin1Char('-') ? -double(whole) : double(whole);
    }
    int end = i;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        // An exponent counts only with a digit in it: "5e3" is 5000, while "5em" and "5e+" stop
        // before the "e" and read as 5.
        if (j < n && s[j].isDigit()) {
            while (j < n && s[j].isDigit())
                ++j;
            end = j;
        }
    }
    return s.mid(start, end - start).toDouble();
}

// Cuts toward zero, so "-2.7" gives -2. Text without a number gives 0, not none.
std::optional<qint32> WholeVal(const QString& s)
{
    const double v = std::trunc(Val(s));
    // Tested before the cast, which is undefined for a double outside the target's range. The
    // negated form also refuses NaN.
    if (!(v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return static_cast<qint32>(v);
}

QString Str(double value)
{
    // The cast also turns negative zero into a plain "0". Other values get at most 15 significant
    // digits, so 0.1 + 0.2 shows as 0.3, and 1e15 as 1e+15.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

// value with the given number of decimals, rounding half away from zero on the number as
// written in decimal (the shortest text that reads back as value), so 2.675 gives 2.68.
static QString roundDecimal(double value, int decimals)
{
    // The steps below treat every character but the point as a digit, so value must not be
    // negative; Format passes the absolute value.
    if (!std::isfinite(value) || value >= 1e15)
        return QString::number(value, 'f', decimals);
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    QString frac = text.section(QLatin1Char('.'), 1, 1);
    const bool roundUp = frac.size() > decimals && frac[decimals] >= QLatin1Char('5');
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString kept = whole + frac;
    if (roundUp) {
        // Adds one to the last kept digit and carries through nines: 9.99 to one decimal keeps
        // "99", which becomes "00", then "100".
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[i] == QLatin1Char('9'); --i)
            kept[i] = QLatin1Char('0');
        if (i >= 0)
            kept[i] = QChar(kept[i].unicode() + 1);
        else
            kept.prepend(QLatin1Char('1'));
    }
    // Split from the right, since a carry may have lengthened the whole part: "100" gives "10.0".
    whole = kept.left(kept.size() - decimals);
    return decimals > 0 ? whole + QLatin1Char('.') + kept.right(decimals) : whole;
}

// Only "0", "#" and the first point of the pattern have an effect; other characters are not copied
// to the result.
QString Format(double value, const QString& pattern)
{
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int decimals = static_cast<int>(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
    const int minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
    const bool negative = value < 0;
    const QString digits = roundDecimal(std::fabs(value), decimals);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString frac = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Without a "0" before the point, a zero whole part is left out: 0.5 as "#.00" is ".50", and 0
    // as "#" is empty.
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    // Optional decimals ("#") drop trailing zeros beyond the required ones.
    const int minFrac = static_cast<int>(fracPart.count(QLatin1Char('0')));
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString out = whole;
    if (!frac.isEmpty() || (dot >= 0 && minFrac > 0))
        out += QLatin1Char('.') + frac;
    // The sign depends on the digits left after rounding, so -0.04 as "0.0" gives "0.0", not
    // "-0.0".
    if (negative && (out.contains(QRegularExpression(QStringLiteral("[1-9]")))))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString Chr(int code) { return code < 0 ? QString() : QString(QChar(static_cast<char16_t>(code))); }

// Gives the first UTF-16 unit; 0 stands for empty text as well as for a leading null character.
int Asc(const QString& s) { return s.isEmpty() ? 0 : s[0].unicode(); }

int StrComp(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Keys can be compared exactly or used in a map or hash. Each unit gives one unit, so the key is
// as long as the text, and every place of the uninitialized string gets written.
QString CaseKey(QStringView text)
{
    // Each UTF-16 unit folded as QString::compare folds it, a low surrogate with its pair;
    // ASCII, nearly all of a file name, folds to lower case.
    QString key(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    char16_t previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        else if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous))
            out[i] = QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(previous, c)));
        else
            out[i] = char16_t(QChar::toCaseFolded(c));
        previous = c;
    }
    return key;
}

QString DisplayText(const QString& text)
{
    QString out = text;
    // Pairs must go first; otherwise the CR of each would become a line end of its own and add an
    // empty line.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

} // namespace platform
