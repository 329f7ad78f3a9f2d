/*
 * Fits text and control to each other in two ways: FitLabelText shrinks or shortens the text for a
 * label's present size, while TextFittingSize only reports the size a button or combo box needs
 * and leaves resizing to the caller. Both start from the widget's current size, so its geometry
 * must be set first.
 */
#include "platform/fitlabel.h"
#include "platform/designfont.h"
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

namespace platform {

void FitLabelText(QLabel* label, const QString& text, const QString& family, int points, int smallest)
{
    const QRect box(0, 0, label->width(), label->height());
    for (int size = points; size >= smallest; size -= 2) {
        const QFont font = DesignFont(family, size, label->font().bold());
        // The rectangle returned grows past box when the text does not fit. The width is checked
        // too, since a single long word cannot wrap.
        const QRect needed = QFontMetrics(font).boundingRect(box, label->alignment() | Qt::TextWordWrap, text);
        if (needed.width() <= box.width() && needed.height() <= box.height()) {
            label->setFont(font);
            label->setText(text);
            // Clears the tool tip an earlier, longer text may have left.
            label->setToolTip(QString());
            return;
        }
    }
    const QFont font = DesignFont(family, smallest, label->font().bold());
    label->setFont(font);
    // Shortened to the width of one line, even if the label has room for several.
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideMiddle, box.width()));
    label->setToolTip(text);
}

namespace {

// The least height of room in which text, centred as the styles centre it, keeps all its ink:
// its line may lose as much above and below the ink as it has on its tighter side.
int InkRoom(const QFontMetrics& metrics, const QString& text)
{
    const QRect ink = metrics.tightBoundingRect(text);
    // Ink coordinates count from the baseline, negative upwards. With ascent 12, height 15 and ink
    // from -9 to -1, above and below are both 3 and the room is 9; a descender reaching 2 makes
    // below 0 and the room 15.
    const int above = metrics.ascent() + ink.top();
    const int below = metrics.height() - (metrics.ascent() + ink.bottom() + 1);
    return metrics.height() - 2 * std::max(0, std::min(above, below));
}

} // namespace

QSize TextFittingSize(const QWidget* control)
{
    const QFontMetrics metrics = control->fontMetrics();
    QSize needed = control->size();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        needed.rwidth() = std::max(needed.width(), button->sizeHint().width());
        // Adds only what is lacking: ink that needs 15 in a room of 11 makes the button 4 taller.
        needed.rheight() += std::max(0, InkRoom(metrics, button->text()) - room.height());
    } else if (const auto* popup = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(popup);
        option.editable = popup->isEditable();
        option.currentText = popup->currentText();
        QString rows;
        // Joined into one string, the rows give the highest and lowest ink of them all; InkRoom
        // ignores the width.
        for (int row = 0; row < popup->count(); ++row)
            rows += popup->itemText(row);
        const QRect room = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
        needed.rwidth() = std::max(needed.width(), popup->sizeHint().width());
        needed.rheight() += std::max(0, InkRoom(metrics, rows) - room.height());
    }
    // Any other kind of widget gets its present size back.
    return needed;
}

} // namespace platform
