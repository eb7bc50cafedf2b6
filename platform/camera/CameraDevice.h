// One camera as the device list names it, and one frame as a camera delivers it.
#pragma once

#include "platform/core/Color.h"

#include <string>
#include <vector>

namespace Tovan {

struct CameraDevice {
    // Shown to the player and used to select the camera; unique within one device list.
    std::string name;
    // The backend's own handle on the camera (a device node, a file); never shown.
    std::string address;
};

// A picture from a camera, in the layout of the engine's textures: pixel (x, y) at x + y * width,
// row 0 the bottom row of the picture as the camera sees it.
struct CameraFrame {
    int width = 0;
    int height = 0;
    // Degrees clockwise by which the picture must be turned to stand upright; 0 for a webcam.
    int rotationAngle = 0;
    std::vector<Color32> pixels;
};

} // namespace Tovan
