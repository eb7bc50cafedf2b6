// One row of the promotion list: a game's banner and its download button, which opens the game's
// store page.
#pragma once

#include "platform/scene/Component.h"
#include "promo/OtherGame.h"

namespace Tovan {
class UIButton;
class UIImage;
} // namespace Tovan

namespace Tovan::Hueset {

class GamePromotionListItem : public Cloneable<GamePromotionListItem> {
public:
    // Scene settings
    UIImage* image = nullptr;
    UIButton* downloadButton = nullptr;

    const OtherGame& GetOtherGame() const { return otherGame; }
    // Shows the game: its banner goes on `image`.
    void SetOtherGame(const OtherGame& game);

    void RemapReferences(const CloneMap& map) override;

protected:
    // The first time: binds the download button to the game's store page.
    void OnEnable() override;

private:
    void OnDownloadClicked() const;

    OtherGame otherGame;
    bool bound = false;
};

} // namespace Tovan::Hueset
