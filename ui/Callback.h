// How the framework and the game tell one another of events. There are two kinds, and the type
// of a member or parameter says which one it is:
//
// - An event that any number of parts may hear is a Signal (platform/scene/Signal.h), named after
//   the event: OnClick, OnColorSelected, OnSwitchingScreens (a setting's event keeps its field
//   name, as a transition's onTransition and the engine's onClick do). A listener Connects, and
//   keeps the id when it must Disconnect before the sender goes; a copy starts with no listeners.
// - A hook with exactly one listener is a Callback<Signature> or an alias of one: a callback
//   handed to a call (a popup's closed callback, a worker's finished callback), or the link from
//   a pooled list row to the one list that owns it. Setting it replaces the previous listener, so
//   a row set up again never reports twice. Aliases end in "Callback" (ItemClickedCallback), unless
//   the design names the callback type itself (PopupClosed, OnTweenFinished, MainThreadAction);
//   members keep the event's name (OnAnimationFinished, OnStopped), and parameters end in
//   "callback" or say when they are called (onEnd).
//
// A function that is asked something rather than told of something (a predicate handed to a
// search, a decoder, a "may the wheel zoom now" query) is neither: it stays a plain std::function
// named after what it answers.
#pragma once

#include <functional>

namespace Tovan {

// A hook with exactly one listener; see above.
template <typename Signature> using Callback = std::function<Signature>;

} // namespace Tovan
