// Runs the ad network's own consent step when it starts: brings the network's consent information
// up to date, shows the network's consent form when the network says one is required, and then
// starts the network's SDK if ads may be requested. It works beside the ads manager's consent
// popup and does not talk to the manager.
#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <memory>

namespace Tovan::Fieldkit {

class LocalAdNetwork;
struct LocalFormError;

class UMPController : public Cloneable<UMPController> {
public:
    UMPController() = default;
    // A copy runs its own consent step when it starts.
    UMPController(const UMPController& other) : Cloneable(other) {}

    // How far the step has come, for the console and for checks.
    enum class Step { NotStarted, UpdatingConsentInfo, ShowingForm, Done, Failed };
    Step CurrentStep() const { return step; }

protected:
    void OnStart() override;

private:
    using Alive = std::weak_ptr<UMPController*>;
    // The network's answers come on its own thread; each goes on in the main thread's next frame,
    // and only while this controller still exists.
    static void OnMainThread(const Alive& alive, std::function<void()> action);
    void ConsentInfoUpdated(const LocalFormError* error);
    void ConsentFormAnswered(const LocalFormError* error);

    LocalAdNetwork* network = nullptr;
    Step step = Step::NotStarted;
    std::shared_ptr<UMPController*> self = std::make_shared<UMPController*>(this);
};

} // namespace Tovan::Fieldkit
