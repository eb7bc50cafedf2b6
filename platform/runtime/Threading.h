// Whether this platform lets the game run work on threads of its own. A browser page that is not
// cross-origin isolated has no shared memory and so no threads: work that would go to a thread
// runs on the main thread instead, a slice per frame.
#pragma once

namespace Tovan {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kPlatformHasThreads = false;
#else
inline constexpr bool kPlatformHasThreads = true;
#endif

} // namespace Tovan
