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

// Clang 14 warns at every coroutine that it will drop std::experimental in its next version; the
// library that sends us here has nothing else, so the warning stays off for the rest of each file
// that includes this one.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

namespace Tovan::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace Tovan::Coroutines

#else
#error "This standard library has no coroutine header"
#endif
