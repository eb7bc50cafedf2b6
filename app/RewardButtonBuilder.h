// Builds the game screen's reward button in code: a round button with a gift left of the coins,
// with the coins it pays on a small chip under it. It keeps the same place in the top-right corner
// in both of the screen's arrangements: in portrait in the bar over the picture, in landscape at
// the head of the side panel between the back button and the coins.
#pragma once

#include "app/GameLook.h"
#include "platform/core/Vector2.h"

#include <string>

namespace Tovan {
class SceneObject;
class UIButton;
} // namespace Tovan

namespace Tovan::Hueset {

class GameSceneWidgets;

class RewardButtonBuilder {
public:
    // The name a test or a script can press.
    static constexpr const char* kName = "reward_button";
    static constexpr float kDiameter = 88;
    // The square round the disc that takes the presses: the least touch target.
    static constexpr float kHitSize = GameLook::kTouchTarget;
    // The centre from the screen's top-right corner: as far left of the coins as the home
    // screen's round buttons keep from each other, and level with them.
    static constexpr Vector2 kFromTopRight{316 + 14 + kDiameter / 2, 88};

    // The button in the game screen's top bar `bar`, showing "+`coins`".
    static UIButton& Build(SceneObject& bar, const GameSceneWidgets& widgets, int coins);
};

} // namespace Tovan::Hueset
