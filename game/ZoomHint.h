// A short line over the picture that tells the player how to zoom in. It shows when a picture
// opens too small for its numbers and goes at the first zoom; once the player has zoomed a
// picture, it stays away from that picture for the rest of the run.
#pragma once

#include "platform/scene/SceneObject.h"

#include <set>
#include <string>

namespace Tovan::Hueset {

class GameController;
class PictureScrollArea;

class ZoomHint : public Cloneable<ZoomHint> {
public:
    // Set in the scene: what is shown and hidden; hidden until a picture needs it.
    SceneObject* hint = nullptr;

    // Follows the controller's levels and the scroll area's zoom. Either may go first when the scene
    // is torn down; the hint then lets go of it without touching it. A second call is logged and
    // ignored.
    void Watch(GameController& game, PictureScrollArea& scrollArea);
    // Whether the hint is on screen.
    bool IsShowing() const;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void OnPictureAreaLaidOut();
    void OnZoomed();
    void Show(bool visible);

    GameController* game = nullptr;
    PictureScrollArea* scrollArea = nullptr;
    // The objects the two live on, to know at the end whether they are still there to leave.
    ObjectRef gameObject;
    ObjectRef scrollAreaObject;
    int laidOutConnection = -1;
    int zoomConnection = -1;
    // Ids of the pictures the player has zoomed in this run.
    std::set<std::string> zoomedPictures;
};

} // namespace Tovan::Hueset
