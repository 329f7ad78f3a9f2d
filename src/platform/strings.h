#pragma once
#include <QString>
#include <optional>

// The string functions the program's routines are written with. Character
// positions count from 1; comparisons and searches ignore letter case.
namespace platform {

int Len(const QString& s);
QString Left(const QString& s, int count);
QString Right(const QString& s, int count);
// Mid(s, start) runs to the end; start counts from 1.
QString Mid(const QString& s, int start, int length = -1);
// Position (from 1) of find in s at or after start, ignoring case; 0 when absent.
// An empty find is found at start.
int InStr(const QString& s, const QString& find);
int InStr(int start, const QString& s, const QString& find);
// Case-sensitive variant for the few places that need it.
int InStrB(const QString& s, const QString& find);

QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Uppercase(const QString& s);
QString Lowercase(const QString& s);
// First letter of each word upper case, the rest lower case.
QString Titlecase(const QString& s);

// Fields are counted from 1; a separator is matched ignoring case.
// A string has one field more than it has separators, so "" is one empty field; an empty
// separator splits nothing and gives 0 fields.
int CountFields(const QString& s, const QString& sep);
QString NthField(const QString& s, const QString& sep, int n);

// Replace the first / every occurrence, ignoring case.
QString Replace(const QString& s, const QString& find, const QString& with);
QString ReplaceAll(const QString& s, const QString& find, const QString& with);

// The leading number of s (after blanks): sign, digits, one decimal point, exponent.
// No number gives 0. "&h" prefixes read hexadecimal.
double Val(const QString& s);
// Val cut to a whole number; none when it lies outside the 32-bit range (a mangled file).
std::optional<qint32> WholeVal(const QString& s);
// The shortest text of a number: whole numbers without a decimal point.
QString Str(double value);
// Digit patterns: "0" a digit always shown, "#" a digit shown when significant,
// one "." for decimals, e.g. Format(7, "0000") = "0007", Format(3.25, "##.0") = "3.3".
QString Format(double value, const QString& pattern);

QString Chr(int code);
int Asc(const QString& s);

// Compare ignoring case: 0 when equal, negative or positive otherwise.
int StrComp(const QString& a, const QString& b);
// The key under which texts equal without regard to case (SameText) are equal.
QString CaseKey(QStringView text);
bool SameText(const QString& a, const QString& b);

// Text as the screen shows it: CR, LF and CR LF each end a line (as LF).
QString DisplayText(const QString& text);

} // namespace platform
