// Which mouse button pressed a pointer. Fingers press with the left button, so code that only knows
// taps and drags keeps working unchanged on a touch screen.
#pragma once

namespace Tovan {

// Left is the finger and the mouse's painting button; Right and Middle are a desktop's panning
// buttons, which the event system never turns into clicks.
enum class PointerButton { Left, Right, Middle };

} // namespace Tovan
