// A spawned object's fade in and out and its way back to the pool.
#include "ui/SpawnObject.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "ui/ObjectPool.h"
#include "ui/UIAnimation.h"

namespace Tovan {

UIRect* SpawnObject::ParentRectT() const {
    SceneObject* parent = Object().Parent();
    return parent != nullptr ? &parent->Rect() : nullptr;
}

void SpawnObject::Die() {
    // A fade-out that ends after this object has been handed out again must not take it back.
    if (UIAnimation* fade = UIAnimation::GetAnimation(Object(), UIAnimation::Type::Alpha)) {
        fade->OnAnimationFinished = nullptr;
        fade->Stop();
    }
    ObjectPool::ReturnObjectToPool(Object());
}

void SpawnObject::FadeIn(float duration) {
    GroupAlpha& group = CG();
    group.alpha = 0;
    UIAnimation& fade = UIAnimation::Alpha(group, 0, 1, duration);
    // The element's one alpha animation may be a fade-out reused: its hand-back must not follow.
    fade.OnAnimationFinished = nullptr;
    fade.Play();
}

void SpawnObject::FadeOut(float duration) {
    UIAnimation& fade = UIAnimation::Alpha(CG(), 1, 0, duration);
    fade.OnAnimationFinished = [](SceneObject& element) {
        if (auto* spawned = element.GetComponent<SpawnObject>()) {
            spawned->Die();
        }
    };
    fade.Play();
}

} // namespace Tovan
