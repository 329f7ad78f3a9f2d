#include "text/documentfill.h"
#include <private/qtextdocument_p.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <new>

namespace {

using Fragments = QFragmentMapData<QTextFragmentData>;
using Blocks = QFragmentMapData<QTextBlockData>;

// A map keeps its tree private; an explicit instantiation may name a private member.
struct FragmentTree {
    using type = Fragments QFragmentMap<QTextFragmentData>::*;
    friend type tree(FragmentTree);
};
struct BlockTree {
    using type = Blocks QFragmentMap<QTextBlockData>::*;
    friend type tree(BlockTree);
};
template <class Key, typename Key::type Member>
struct Reach {
    friend typename Key::type tree(Key) { return Member; }
};
template struct Reach<FragmentTree, &QFragmentMap<QTextFragmentData>::data>;
template struct Reach<BlockTree, &QFragmentMap<QTextBlockData>::data>;

// The map's own colours.
constexpr quint32 Red = 0;
constexpr quint32 Black = 1;

// Room for that many more nodes, made before anything changes, so that taking them cannot fail.
template <class Node>
void Reserve(QFragmentMapData<Node>& map, size_t count)
{
    // The free list ends at the first slot never used; every slot after it is free too.
    quint32 last = map.head->freelist;
    while (last < map.head->allocated && map.F(last).right)
        last = map.F(last).right;
    const quint32 had = map.head->allocated;
    if (size_t(last) + count <= had)
        return;
    const size_t allocated = std::max(size_t(last) + count, size_t(had) + had / 2);
    if (allocated > UINT32_MAX)
        throw std::bad_alloc();
    auto* grown = static_cast<Node*>(std::realloc(map.fragments, allocated * sizeof(Node)));
    if (!grown)
        throw std::bad_alloc();
    map.fragments = grown;
    map.head->allocated = quint32(allocated);
    if (last == had)
        map.F(last).right = 0;
}

// A node from the map's free list, as the map takes one.
template <class Node>
quint32 Take(QFragmentMapData<Node>& map)
{
    const quint32 node = map.head->freelist;
    Q_ASSERT(node < map.head->allocated);
    quint32 next = map.F(node).right;
    if (!next) {
        next = node + 1;
        if (next < map.head->allocated)
            map.F(next).right = 0;
    }
    map.head->freelist = next;
    ++map.head->node_count;
    return node;
}

// Links the nodes, in their order in the text, as a balanced tree. Halving the order makes
// the depths of its ends differ by one at most: with the deepest level red, every way down
// meets as many black nodes, as a red-black tree must.
template <class Node>
class Relink {
public:
    Relink(QFragmentMapData<Node>& map, const std::vector<quint32>& order) : map(map), order(order)
    {
        Sizes sizes;
        map.head->root = Build(0, order.size(), 0, 0, sizes);
    }

private:
    using Sizes = std::array<quint32, Node::size_array_max>;

    quint32 Build(size_t from, size_t to, quint32 parent, int depth, Sizes& sizes)
    {
        if (from == to) {
            sizes.fill(0);
            return 0;
        }
        const size_t middle = from + (to - from) / 2;
        const quint32 node = order[middle];
        Sizes left;
        Sizes right;
        const quint32 l = Build(from, middle, node, depth + 1, left);
        const quint32 r = Build(middle + 1, to, node, depth + 1, right);
        Node& n = map.F(node);
        n.parent = parent;
        n.left = l;
        n.right = r;
        n.color = depth > 0 && depth == deepest ? Red : Black;
        for (size_t field = 0; field < sizes.size(); ++field) {
            n.size_left_array[field] = left[field];
            sizes[field] = left[field] + n.size_array[field] + right[field];
        }
        return node;
    }

    QFragmentMapData<Node>& map;
    const std::vector<quint32>& order;
    const int deepest = order.empty() ? 0 : int(std::bit_width(order.size())) - 1;
};

// The map's nodes in their order in the text, with the new ones after the one they follow.
template <class Node>
std::vector<quint32> Order(const QFragmentMapData<Node>& map, quint32 before, const std::vector<quint32>& added)
{
    std::vector<quint32> order;
    order.reserve(map.head->node_count);
    for (quint32 n = map.minimum(map.root()); n; n = map.next(n)) {
        order.push_back(n);
        if (n == before)
            order.insert(order.end(), added.begin(), added.end());
    }
    return order;
}

struct Part {
    quint32 size;
    int format;
};

// The text's fragments: each paragraph end alone, and between them the longest stretches of
// one format, as the document joins them.
std::vector<Part> Parts(const std::vector<DocumentFill::Run>& runs, const std::vector<qsizetype>& ends)
{
    std::vector<Part> parts;
    bool joinable = false;
    size_t end = 0;
    qsizetype from = 0;
    for (const DocumentFill::Run& run : runs) {
        while (from < run.end) {
            const qsizetype stop = end < ends.size() && ends[end] < run.end ? ends[end] : run.end;
            if (stop > from) {
                if (joinable && parts.back().format == run.format)
                    parts.back().size += quint32(stop - from);
                else
                    parts.push_back({ quint32(stop - from), run.format });
                joinable = true;
                from = stop;
            }
            if (from < run.end && end < ends.size() && ends[end] == from) {
                parts.push_back({ 1, run.format });
                joinable = false;
                ++from;
                ++end;
            }
        }
    }
    return parts;
}

} // namespace

namespace DocumentFill {

void Insert(QTextDocument& document, int position, const QString& text, const std::vector<Run>& runs,
    const std::vector<qsizetype>& ends, const std::vector<int>& paragraphFormats)
{
    if (text.isEmpty())
        return;
    Q_ASSERT(!document.isUndoRedoEnabled());
    Q_ASSERT(!runs.empty() && runs.back().end == text.size() && paragraphFormats.size() == ends.size());
    QTextDocumentPrivate* inside = QTextDocumentPrivate::get(&document);
    Fragments& fragments = inside->fragmentMap().*tree(FragmentTree {});
    Blocks& blocks = inside->blockMap().*tree(BlockTree {});
    const std::vector<Part> parts = Parts(runs, ends);
    // The insertion's own fragment, then the rest.
    Reserve(fragments, parts.size());
    Reserve(blocks, ends.size());
    // Nobody sees the document until its trees hold again.
    inside->beginEditBlock();
    // One insertion moves the cursors and tells the layout of the change: the paragraph ends
    // only divide what it inserted.
    inside->insert(position, text, runs.front().format);

    if (parts.size() > 1) {
        // The inserted fragment, joined to the one before it where the two are alike.
        const quint32 first = fragments.findNode(position);
        QTextFragmentData& joined = fragments.F(first);
        joined.size_array[0] = quint32(position) - fragments.position(first) + parts.front().size;
        int string = joined.stringPosition + int(joined.size_array[0]);
        std::vector<quint32> added;
        added.reserve(parts.size() - 1);
        for (size_t i = 1; i < parts.size(); ++i) {
            const quint32 node = Take(fragments);
            QTextFragmentData& f = fragments.F(node);
            f.size_array[0] = parts[i].size;
            f.stringPosition = string;
            f.format = parts[i].format;
            string += int(parts[i].size);
            added.push_back(node);
        }
        Relink(fragments, Order(fragments, first, added));
    }

    if (!ends.empty()) {
        const quint32 paragraph = blocks.findNode(position);
        const qsizetype begins = blocks.position(paragraph);
        const qsizetype separator = begins + qsizetype(blocks.size(paragraph)) - 1;
        const size_t count = ends.size();
        // Each paragraph end begins a paragraph, up to the next end or to the old paragraph's own.
        std::vector<quint32> sizes(count);
        for (size_t i = 0; i < count; ++i)
            sizes[i] = quint32((i + 1 < count ? position + ends[i + 1] : separator) - (position + ends[i]));
        // Revisions as a cursor's paragraph ends give them, one after another: the paragraph it
        // splits keeps its revision where nothing of it is left after the end, or before it.
        const quint32 firstSize = quint32(position + ends.front() + 1 - begins);
        const bool atEnd = position + text.size() == separator;
        const int now = document.revision();
        int carried = blocks.F(paragraph).revision;
        std::vector<int> revisions(count);
        for (size_t i = 0; i < count; ++i) {
            const bool atStart = (i == 0 ? firstSize : sizes[i - 1]) == 1;
            const int split = atEnd && !atStart ? carried : now;
            if (i == 0)
                blocks.F(paragraph).revision = split;
            else
                revisions[i - 1] = split;
            carried = atStart ? carried : now;
        }
        revisions.back() = carried;
        blocks.F(paragraph).size_array[0] = firstSize;
        std::vector<quint32> added;
        added.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const quint32 node = Take(blocks);
            QTextBlockData& b = blocks.F(node);
            b.initialize();
            b.size_array[0] = sizes[i];
            std::fill(b.size_array + 1, b.size_array + QTextBlockData::size_array_max, 1u);
            b.format = paragraphFormats[i];
            b.revision = revisions[i];
            added.push_back(node);
        }
        Relink(blocks, Order(blocks, paragraph, added));
    }
    inside->endEditBlock();
}

} // namespace DocumentFill
