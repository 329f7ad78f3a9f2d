/*
 * Instantiates once the deques and Arrays that array.h declares extern.
 */
#include "platform/array.h"

#define QOR_DEQUE_INSTANCE(T) template class std::deque<T>;
QOR_ARRAY_TYPES(QOR_DEQUE_INSTANCE)

namespace platform {
#define QOR_ARRAY_INSTANCE(T) template class Array<T>;
QOR_ARRAY_TYPES(QOR_ARRAY_INSTANCE)
} // namespace platform
