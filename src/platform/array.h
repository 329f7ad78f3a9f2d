#pragma once
#include "platform/exceptions.h"
#include <QString>
#include <deque>

namespace platform {

// An array with an upper bound: Array<T> a(14) holds elements 0..14.
// Access through a(i) is bounds-checked.
template <typename T>
class Array {
public:
    Array() = default;
    explicit Array(int upperBound) { redim(upperBound); }
    Array(std::initializer_list<T> items) : v(items) {}

    int ubound() const { return static_cast<int>(v.size()) - 1; }
    // redim(-1) empties; growing keeps existing elements.
    void redim(int upperBound) { v.resize(upperBound < -1 ? 0 : static_cast<size_t>(upperBound + 1)); }
    void append(const T& item) { v.push_back(item); }
    void insert(int index, const T& item)
    {
        if (index < 0 || index > ubound() + 1)
            throw OutOfBoundsException(QStringLiteral("Array index %1 out of bounds").arg(index));
        v.insert(v.begin() + index, item);
    }
    void remove(int index)
    {
        check(index);
        v.erase(v.begin() + index);
    }
    // Position of the first element equal to item, or -1.
    int indexOf(const T& item) const
    {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == item)
                return static_cast<int>(i);
        return -1;
    }

    T& operator()(int index)
    {
        check(index);
        return v[static_cast<size_t>(index)];
    }
    const T& operator()(int index) const
    {
        check(index);
        return v[static_cast<size_t>(index)];
    }

    auto begin() { return v.begin(); }
    auto end() { return v.end(); }
    auto begin() const { return v.begin(); }
    auto end() const { return v.end(); }
    bool operator==(const Array& other) const { return v == other.v; }

private:
    void check(int index) const
    {
        if (index < 0 || index > ubound())
            throw OutOfBoundsException(QStringLiteral("Array index %1 out of bounds (0..%2)").arg(index).arg(ubound()));
    }
    // A deque, not a vector: Array<bool> needs real elements to hand out references to.
    std::deque<T> v;
};

// The element types used all over are compiled once, in array.cpp, not in every source.
#define QOR_ARRAY_TYPES(X) X(QString) X(int) X(double) X(bool)
#define QOR_ARRAY_EXTERN(T) extern template class Array<T>;
QOR_ARRAY_TYPES(QOR_ARRAY_EXTERN)
#undef QOR_ARRAY_EXTERN

} // namespace platform

#define QOR_DEQUE_EXTERN(T) extern template class std::deque<T>;
QOR_ARRAY_TYPES(QOR_DEQUE_EXTERN)
#undef QOR_DEQUE_EXTERN
