// Power-ups: arming the bomb and the magic wand, and their fills. The coins are charged by the tap
// that uses a power-up (see ColorPixel); arming costs nothing.
#include "game/GameController.h"
#include "game/PowerUpButton.h"
#include "game/PowerUpFills.h"
#include "render/PictureScrollArea.h"
#include "ui/PopupManager.h"

namespace Tovan::Hueset {

void GameController::OnBombSelected() {
    SetSelectedPowerUp(selectedPowerUp == PowerUp::Bomb ? PowerUp::None : PowerUp::Bomb);
}

void GameController::OnMagicWandSelected() {
    SetSelectedPowerUp(selectedPowerUp == PowerUp::Wand ? PowerUp::None : PowerUp::Wand);
}

void GameController::SetSelectedPowerUp(PowerUp powerUp) {
    selectedPowerUp = powerUp;
    bool cannotPay = (powerUp == PowerUp::Wand && currencyAmount < magicWandCost) ||
                     (powerUp == PowerUp::Bomb && currencyAmount < bombCost);
    if (cannotPay) {
        selectedPowerUp = PowerUp::None;
        ShowNotEnoughCoins(powerUp == PowerUp::Wand ? magicWandCost : bombCost);
    }
    if (pictureScrollArea != nullptr) {
        pictureScrollArea->SetPowerUpMode(selectedPowerUp != PowerUp::None);
    }
    if (bombPowerUpButton != nullptr) {
        bombPowerUpButton->SetSelected(selectedPowerUp == PowerUp::Bomb);
    }
    if (wandPowerUpButton != nullptr) {
        wandPowerUpButton->SetSelected(selectedPowerUp == PowerUp::Wand);
    }
}

void GameController::FillArea(int x, int y) {
    if (!IsOnActivePicture(x, y)) {
        return;
    }
    PictureInformation& picture = *activePictureInfo;
    const CellGrid& numbers = picture.ColorNumbers();
    // Every cell is written first; the texture goes up once, at the end of the frame.
    for (const Pos& cell : PowerUpFills::BombCells(picture, x, y, bombRadius)) {
        int number = numbers[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)];
        // A blank cell has nothing to paint (its progress is -1 as well).
        if (number != -1) {
            ColorCell(cell.x, cell.y, number);
        }
    }
}

void GameController::FillCluster(int x, int y) {
    if (!IsOnActivePicture(x, y)) {
        return;
    }
    PictureInformation& picture = *activePictureInfo;
    int number = picture.ColorNumbers()[static_cast<size_t>(y)][static_cast<size_t>(x)];
    // The walk keeps its own stack, so a region of any size is safe; it paints in the order a
    // depth-first visit of left, right, down and up neighbours would.
    for (const Pos& cell : PowerUpFills::WandCells(picture, x, y)) {
        ColorCell(cell.x, cell.y, number);
    }
}

} // namespace Tovan::Hueset
