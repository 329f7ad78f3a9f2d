#include "platform/fitlabel.h"
#include "platform/designfont.h"
#include <QFontMetrics>
#include <QLabel>

namespace platform {

void FitLabelText(QLabel* label, const QString& text, const QString& family, int points, int smallest)
{
    const QRect box(0, 0, label->width(), label->height());
    for (int size = points; size >= smallest; size -= 2) {
        const QFont font = DesignFont(family, size, label->font().bold());
        const QRect needed = QFontMetrics(font).boundingRect(box, label->alignment() | Qt::TextWordWrap, text);
        if (needed.width() <= box.width() && needed.height() <= box.height()) {
            label->setFont(font);
            label->setText(text);
            label->setToolTip(QString());
            return;
        }
    }
    const QFont font = DesignFont(family, smallest, label->font().bold());
    label->setFont(font);
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideMiddle, box.width()));
    label->setToolTip(text);
}

} // namespace platform
