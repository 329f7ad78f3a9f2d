/*
 * Dresses the application in a dark palette or another desktop style and measures whether the
 * texts of a window can still be read. DarkDesktop and DesktopStyle change the whole application
 * in their constructors and put it back in their destructors, so one must live as long as the
 * checks made under it, and nested ones must end in reverse order. UnreadableTexts judges the
 * cells of a list by the colours its model gives, and other widgets by the pixels of a picture of
 * the window. Texts whose contrast stays under 3 to 1 come back as strings, which ExpectReadable
 * turns into test failures.
 */
#include "darkcheck.h"
#include "platform/colours.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBrush>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace qortest {

QPalette DarkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, disabled);
    // setColor() without a group sets a colour for all groups, so the disabled greys have to come
    // after the calls above or they would be overwritten.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

DarkDesktop::DarkDesktop() : before(QApplication::palette()) { QApplication::setPalette(DarkPalette()); }

DarkDesktop::~DarkDesktop() { QApplication::setPalette(before); }

// Keeps the old style by name and not by pointer, because QApplication::setStyle() deletes the
// style it replaces.
DesktopStyle::DesktopStyle(QStyle* style) : previous(QApplication::style()->name()), before(QApplication::palette())
{
    // QStyleFactory::create() gives null for a name it doesn't know. The test is then marked as
    // failed and the desktop stays as it was.
    if (!style) {
        ADD_FAILURE() << "No such style (scripts/install-deps.sh installs adwaita-qt6)";
        return;
    }
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

DesktopStyle::DesktopStyle(const QString& name) : DesktopStyle(QStyleFactory::create(name)) {}

// Measures the drawn shape of this very text and not the line height of the font, so "acorn" comes
// out lower than "Apply".
int InkHeight(const QWidget* control, const QString& text) { return control->fontMetrics().tightBoundingRect(text).height(); }

QRect CaptionRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    // initFrom() fills in only what widgets have in common, such as state, rectangle and palette,
    // so the caption is added by hand.
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

DesktopStyle::~DesktopStyle()
{
    // The style goes first and the palette after it, so that the saved colours are the ones that
    // remain.
    QApplication::setStyle(QStyleFactory::create(previous));
    QApplication::setPalette(before);
}

namespace {

bool showsText(const QWidget* w)
{
    // A label that shows a picture is left out, and so is any kind of widget not named here: it is
    // skipped, not reported.
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty() && l->pixmap().isNull();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().trimmed().isEmpty();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->text().trimmed().isEmpty();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->toPlainText().trimmed().isEmpty();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->toPlainText().trimmed().isEmpty();
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
        return v->model() && v->model()->rowCount() > 0;
    if (const auto* t = qobject_cast<const QTabBar*>(w))
        return t->count() > 0;
    return false;
}

QString nameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return QStringLiteral("label \"%1\"").arg(l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("button \"%1\"").arg(b->text());
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    return QString::fromLatin1(w->metaObject()->className());
}

} // namespace

QStringList UnreadableTexts(QWidget* window)
{
    QStringList unreadable;
    const QImage picture = window->grab().toImage();
    // The picture is in device pixels and widgets are in logical ones. At a ratio of 2, an area at
    // (10, 20) of 100 by 30 lies at (20, 40) and measures 200 by 60.
    const qreal ratio = picture.devicePixelRatio();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the widget would show along with the window, so pages of a
        // tab widget that aren't in front are passed over.
        if (!w->isVisibleTo(window) || !showsText(w))
            continue;
        // A list's rows by the colours they are drawn in: its grid and selection are no text.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                    const QModelIndex i = model->index(r, c, view->rootIndex());
                    if (model->data(i).toString().trimmed().isEmpty())
                        continue;
                    const QVariant fore = model->data(i, Qt::ForegroundRole);
                    const QVariant back = model->data(i, Qt::BackgroundRole);
                    // A cell without a colour of its own is taken to use the view's Text on its
                    // Base colour.
                    const QColor text = fore.isValid() ? fore.value<QBrush>().color() : view->palette().color(QPalette::Text);
                    const QColor ground = back.isValid() ? back.value<QBrush>().color() : view->palette().color(QPalette::Base);
                    const double contrast = platform::ContrastRatio(text, ground);
                    if (contrast < 3)
                        unreadable << QStringLiteral("%1 row %2 column %3 (%4 : 1, %5 on %6)")
                                          .arg(nameOf(w)).arg(r + 1).arg(c).arg(contrast, 0, 'f', 2).arg(text.name(), ground.name());
                }
            continue;
        }
        // A text area's or list's text lies in its viewport; the frame around it is no ground.
        QWidget* area = w;
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(w))
            area = scroll->viewport();
        const QRect box(area->mapTo(window, QPoint(0, 0)) * ratio, area->size() * ratio);
        // Cut to the picture first, as copy() would fill the part outside with blank pixels that
        // would then be counted as a colour. An area wholly outside gives a null image and is
        // skipped.
        const QImage part = picture.copy(box.intersected(picture.rect()));
        if (part.isNull())
            continue;
        QHash<QRgb, int> counts;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                ++counts[part.pixel(x, y) | 0xFF000000u];
        // The commonest colour is taken as the ground: with 900 pixels of #353535 and 100 of
        // lighter shades, the ground is #353535.
        QRgb ground = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most)
                most = it.value(), ground = it.key();
        // The colour farthest from the ground stands for the text, since smoothed letter edges lie
        // between the two. An area of one flat colour stays at 1 and is reported, which catches
        // text drawn in its own ground colour.
        double farthest = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            farthest = std::max(farthest, platform::ContrastRatio(QColor(ground), QColor(it.key())));
        if (farthest < 3)
            unreadable << QStringLiteral("%1 (%2 : 1 on %3)").arg(nameOf(w)).arg(farthest, 0, 'f', 2).arg(QColor(ground).name());
    }
    return unreadable;
}

void ExpectReadable(QWidget* window)
{
    for (const QString& text : UnreadableTexts(window))
        ADD_FAILURE() << "unreadable: " << text.toStdString();
}

} // namespace qortest
