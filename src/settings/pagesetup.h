#pragma once
#include <QPageLayout>
#include <QString>

class QWidget;

// A printer page set-up as text, so it can be kept in the settings file. The text has
// several lines ("\n" between them) and holds no "^", "=" or double quote.
namespace qormod {

QString PageSetupString(const QPageLayout& layout);
// Applies a set-up text; an empty or unreadable text leaves the layout as it is (false).
bool SetPageSetupString(QPageLayout& layout, const QString& setup);
// The platform's default page set-up (the default printer's paper).
QPageLayout DefaultPageSetup();
// The page's height in points as it is printed: 792 for Letter, 1008 for Legal, the paper's
// width when the set-up turns it sideways.
double PageHeight(const QPageLayout& layout);
// "Letter" or "Legal" for a page printed upright on that paper (612 points wide, 792 or 1008
// high); empty for any other page.
QString PaperName(const QPageLayout& layout);
// Asked after a page set-up on another paper: the teacher tries again (Retry, true) or goes
// back (Cancel, false). The question is left in anons.
bool RetryUnsupportedPaper(QWidget* parent);

} // namespace qormod
