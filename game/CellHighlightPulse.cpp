// The pulse's growth, shrink and fade over its duration.
#include "game/CellHighlightPulse.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"

#include <algorithm>

namespace Tovan::Hueset {

void CellHighlightPulse::Play(Vector2 centre, float size) {
    if (group == nullptr) {
        group = Object().GetComponent<GroupAlpha>();
        if (group == nullptr) {
            group = Object().AddComponent<GroupAlpha>();
        }
        group->SetBlocksInput(false);
    }
    cellSize = size;
    elapsed = 0;
    playing = true;
    UIRect& rect = Object().Rect();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(centre);
    Object().SetActive(true);
    Show(0);
}

void CellHighlightPulse::Stop() {
    playing = false;
    Object().SetActive(false);
}

void CellHighlightPulse::OnUpdate() {
    if (!playing) {
        return;
    }
    elapsed += GetScene().DeltaTime();
    if (duration <= 0 || elapsed >= duration) {
        Stop();
        return;
    }
    Show(elapsed / duration);
}

void CellHighlightPulse::Show(float progress) {
    // Ease out: most of the shrink happens early, so the ring settles on the cell and lingers.
    float eased = 1 - (1 - progress) * (1 - progress) * (1 - progress);
    float cells = startCells + (1.2f - startCells) * eased;
    Object().Rect().SetSizeDelta({cells * cellSize, cells * cellSize});
    // Full strength for the first half, then a fade to nothing.
    group->SetAlpha(std::clamp(2 - 2 * progress, 0.0f, 1.0f));
}

} // namespace Tovan::Hueset
