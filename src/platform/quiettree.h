#pragma once
#include <QTreeWidget>

namespace platform {

// A tree that tells a screen reader of a move of its current row only while it has the focus:
// Qt's own tree tells every move as one of the focus, so a row chosen from another control (a
// line added from an edit area) is heard as the focus going into the tree.
class QuietTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace platform
