#pragma once
#include <QPageLayout>
#include <QString>

// A printer page set-up as text, so it can be kept in the settings file. The text has
// several lines ("\n" between them) and holds no "^", "=" or double quote.
namespace qormod {

QString PageSetupString(const QPageLayout& layout);
// Applies a set-up text; an empty or unreadable text leaves the layout as it is.
void SetPageSetupString(QPageLayout& layout, const QString& setup);
// The platform's default page set-up (the default printer's paper).
QPageLayout DefaultPageSetup();
// The paper's height in points, upright: 792 for Letter, 1008 for Legal.
double PageHeight(const QPageLayout& layout);

} // namespace qormod
