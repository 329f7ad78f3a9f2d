#pragma once
// The rules of the overview print format window, apart from the window: the size rows, the
// margin fields and the paper a page set-up gives.
#include <QList>
#include <QPageLayout>
#include <QString>

namespace overview {

// The sizes the three size pop-ups offer, and each role's row when its size is not there.
inline const QList<int> SizeRows = {9, 10, 11, 12, 14, 16, 18, 24};
inline constexpr int DefaultSizeRow[3] = {7, 5, 3};
int SizeRow(int role, qint32 size);

// A margin as its field shows it (2 as "2", 1.5 as "1.5").
QString MarginText(double cm);
// No margin above 12 cm: a larger number becomes "12"; any other text stays as typed.
inline constexpr double MarginMax = 12;
QString CappedMargin(const QString& text);
// The number a margin field's text begins with; 0 when none.
double MarginValue(const QString& text);

// A page set-up's margins in points (top, bottom, right, left), shown in the fields in
// centimetres with one decimal (18 points as ".6").
struct SetupMargins {
    double top = 0;
    double bottom = 0;
    double right = 0;
    double left = 0;
};
SetupMargins MarginsOf(const QPageLayout& layout);
QString SetupMarginText(double points);

enum class Paper { Letter, Legal, Unsupported };
Paper PaperOf(const QPageLayout& layout);

// Margins (in centimetres: top, bottom, right, left) that leave no room for text on a page
// of the given size in points give the message to show; fitting ones an empty text.
QString MarginsProblem(const double mar[4], int pageWidth, int pageHeight);

} // namespace overview
