// Stands where the create-picture controller will, for tests of image pickers: keeps every answer
// it is sent, in order.
#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Tovan::Testing {

constexpr const char* kPickerReceiver = "create_picture_controller";
constexpr const char* kPickerMethod = "OnDeviceImagePicked";

class PickerAnswerReceiver : public Cloneable<PickerAnswerReceiver> {
public:
    std::vector<std::string> answers;

protected:
    void OnCreate() override {
        RegisterMessageHandler(kPickerMethod, [this](const std::string& text) { answers.push_back(text); });
    }
};

} // namespace Tovan::Testing
