#include "quiettree.h"

namespace platform {

void QuietTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus()) {
        QTreeWidget::currentChanged(current, previous);
        return;
    }
    // The item view's own step, without the tree's word to a screen reader; the rows the tree
    // would draw anew are drawn with the rest.
    QAbstractItemView::currentChanged(current, previous);
    viewport()->update();
}

} // namespace platform
