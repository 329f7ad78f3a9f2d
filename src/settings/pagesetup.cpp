#include "settings/pagesetup.h"
#include "platform/messages.h"
#include "shared/qormod.h"
#include <QSizeF>
#include <QStringList>

namespace qormod {

namespace {

const QString kHeader = QStringLiteral("Quorlane page setup 1");

QString Num(double v)
{
    return QString::number(v, 'g', 10);
}

} // namespace

QString PageSetupString(const QPageLayout& layout)
{
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    const QStringList lines = {
        kHeader,
        QStringLiteral("paper ") + Num(paper.width()) + u' ' + Num(paper.height()),
        layout.orientation() == QPageLayout::Landscape ? QStringLiteral("orientation landscape")
                                                       : QStringLiteral("orientation portrait"),
        QStringLiteral("margins ") + Num(m.left()) + u' ' + Num(m.top()) + u' ' + Num(m.right()) + u' '
            + Num(m.bottom()),
    };
    return lines.join(u'\n');
}

bool SetPageSetupString(QPageLayout& layout, const QString& setup)
{
    const QStringList lines = setup.split(u'\n');
    if (lines.isEmpty() || lines.first().trimmed() != kHeader)
        return false;
    QSizeF paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;
    for (const QString& line : lines.mid(1)) {
        const QStringList f = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        if (f[0] == QStringLiteral("orientation") && f.size() == 2) {
            orientation = f[1] == QStringLiteral("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
            continue;
        }
        QList<double> v;
        for (int i = 1; i < f.size(); ++i) {
            bool ok = false;
            const double d = f[i].toDouble(&ok);
            if (!ok || d < 0 || d > 100000)
                return false;
            v.append(d);
        }
        if (f[0] == QStringLiteral("paper") && v.size() == 2 && v[0] > 0 && v[1] > 0)
            paper = QSizeF(v[0], v[1]);
        else if (f[0] == QStringLiteral("margins") && v.size() == 4)
            margins = QMarginsF(v[0], v[1], v[2], v[3]);
    }
    if (paper.isEmpty())
        return false;
    const QPageSize size(paper, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    QPageLayout result(size, orientation, QMarginsF(), QPageLayout::Point);
    // Margins the paper cannot take are left out rather than refusing the whole set-up.
    result.setMode(QPageLayout::StandardMode);
    if (!result.setMargins(margins))
        result.setMargins(QMarginsF());
    layout = result;
    return true;
}

QPageLayout DefaultPageSetup()
{
    // Reports print on Letter or Legal only; offer Letter rather than the locale's paper,
    // with the printer's usual 10-point margins.
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Point);
}

double PageHeight(const QPageLayout& layout)
{
    return layout.fullRect(QPageLayout::Point).height();
}

QString PaperName(const QPageLayout& layout)
{
    // The height alone would take a wider paper of the same height (Ledger) for Letter.
    if (qRound(layout.fullRect(QPageLayout::Point).width()) != 612)
        return QString();
    switch (qRound(PageHeight(layout))) {
    case 792:
        return QStringLiteral("Letter");
    case 1008:
        return QStringLiteral("Legal");
    default:
        return QString();
    }
}

bool RetryUnsupportedPaper(QWidget* parent)
{
    anons = QStringLiteral("There is a problem with your printer settings.  You may have selected an unsupported page "
                           "size.  Please select letter or legal page size.\r\rOr, you may have no printer selected in "
                           "your Chooser.\r\rClick Retry to try another page size or Cancel to close Quorlane and check "
                           "your printer settings in the Chooser.");
    platform::MessageDialog d;
    d.icon = platform::MessageDialog::Icon::Stop;
    d.title = QStringLiteral("Quorlane - Printer Settings Problem");
    d.message = anons;
    d.actionCaption = QStringLiteral("Retry");
    d.cancelVisible = true;
    return d.ShowModal(parent) == platform::MessageDialog::Button::Action;
}

} // namespace qormod
