// A short pulse over a cell of the picture, to show the player where the view has gone: the
// object it sits on grows to a few cells, then shrinks onto the cell as it fades out, and switches
// itself off. Its look (a ring, say) is its children's, stretched over it.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

namespace Tovan {
class GroupAlpha;
} // namespace Tovan

namespace Tovan::Hueset {

class CellHighlightPulse : public Cloneable<CellHighlightPulse> {
public:
    // Scene settings: how long a pulse lasts, in seconds, and how many cells across it starts.
    float duration = 0.9f;
    float startCells = 4;

    // Starts a pulse on the cell whose centre is `centre` from the parent's centre, in the parent's
    // units, a cell being `cellSize` of them; a pulse still running starts again there.
    void Play(Vector2 centre, float cellSize);
    // Ends a pulse at once.
    void Stop();
    bool IsPlaying() const { return playing; }

protected:
    void OnUpdate() override;

private:
    void Show(float progress);

    GroupAlpha* group = nullptr;
    float cellSize = 1;
    float elapsed = 0;
    bool playing = false;
};

} // namespace Tovan::Hueset
