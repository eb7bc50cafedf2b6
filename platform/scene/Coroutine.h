// The coroutine library under one name, wherever the standard library keeps it: <coroutine> in
// C++20 libraries, <experimental/coroutine> (namespace std::experimental) in older libc++. Engine
// code names these types only through `Tovan::Coroutines`.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>

namespace Tovan::Coroutines {
using std::coroutine_handle;
using std::suspend_always;
} // namespace Tovan::Coroutines

#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>

namespace Tovan::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace Tovan::Coroutines

#else
#error "This standard library has no coroutine header"
#endif
