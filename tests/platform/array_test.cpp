/*
 * Pins down the bounds rules of platform::Array: an index runs from 0 to ubound() inclusive, so
 * the number given to the constructor or to redim is the last index, not a count. Indexing, insert
 * and remove throw OutOfBoundsException outside their range.
 */
#include "platform/array.h"
#include <gtest/gtest.h>

using platform::Array;
using platform::OutOfBoundsException;

TEST(Array, UpperBoundAndBoundsErrors)
{
    Array<QString> a(14);
    EXPECT_EQ(a.ubound(), 14);
    a(0) = QStringLiteral("first");
    a(14) = QStringLiteral("last");
    EXPECT_EQ(a(14), QStringLiteral("last"));
    EXPECT_THROW(a(15), OutOfBoundsException);
    EXPECT_THROW(a(-1), OutOfBoundsException);
    const Array<QString>& c = a;
    EXPECT_THROW(c(15), OutOfBoundsException);

    // Holding nothing is an upper bound of -1, so even index 0 is refused.
    Array<int> empty;
    EXPECT_EQ(empty.ubound(), -1);
    EXPECT_THROW(empty(0), OutOfBoundsException);
    EXPECT_THROW(empty.remove(0), OutOfBoundsException);
}

TEST(Array, RedimKeepsElements)
{
    Array<int> a { 1, 2, 3 };
    EXPECT_EQ(a.ubound(), 2);
    a.redim(5);
    EXPECT_EQ(a.ubound(), 5);
    EXPECT_EQ(a(2), 3);
    // Elements gained by growing are value-initialised: 0 for int.
    EXPECT_EQ(a(5), 0);
    a.redim(1);
    EXPECT_EQ(a, (Array<int> { 1, 2 }));
    a.redim(-1);
    EXPECT_EQ(a.ubound(), -1);
    // Below -1 there is nothing left to drop, so -5 ends at -1 too.
    a.redim(-5);
    EXPECT_EQ(a.ubound(), -1);
}

TEST(Array, AppendInsertRemoveIndexOf)
{
    Array<QString> a;
    a.append(QStringLiteral("b"));
    a.insert(0, QStringLiteral("a"));
    a.insert(2, QStringLiteral("d"));
    a.insert(2, QStringLiteral("c"));
    EXPECT_EQ(a, (Array<QString> { "a", "b", "c", "d" }));
    // With four elements insert takes 0 to 4, where 4 appends; 5 would leave a gap.
    EXPECT_THROW(a.insert(5, QStringLiteral("x")), OutOfBoundsException);
    EXPECT_THROW(a.insert(-1, QStringLiteral("x")), OutOfBoundsException);
    a.remove(1);
    EXPECT_EQ(a, (Array<QString> { "a", "c", "d" }));
    a.remove(2);
    EXPECT_EQ(a, (Array<QString> { "a", "c" }));
    EXPECT_THROW(a.remove(2), OutOfBoundsException);
    EXPECT_EQ(a.indexOf(QStringLiteral("c")), 1);
    EXPECT_EQ(a.indexOf(QStringLiteral("z")), -1);

    int n = 0;
    for (const QString& s : a)
        n += s.size();
    EXPECT_EQ(n, 2);
}

TEST(Array, OfBooleans)
{
    // Check box states are kept in arrays of bool; their elements must be assignable.
    Array<bool> checked(3);
    checked(2) = true;
    // Binding a plain bool& needs real bool storage, which the packed std::vector<bool> does not
    // give.
    bool& first = checked(0);
    first = true;
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
    EXPECT_TRUE(checked(2));
    EXPECT_THROW(checked(4), OutOfBoundsException);
}
