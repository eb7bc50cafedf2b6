// UMPController: the network's consent information, its form, and the SDK's start.
#include "ads/UMPController.h"

#include "ads/sdk/LocalAdNetwork.h"
#include "create/InvokeOnMainThread.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <optional>

namespace Tovan::Fieldkit {

namespace {

// The answer of a consent step, copied off the network's thread.
std::optional<LocalFormError> Copied(const LocalFormError* error) {
    // The network passes a pointer to an error that lives only during its callback, so the value
    // must be copied before the main thread can use it later.
    return error != nullptr ? std::optional<LocalFormError>(*error) : std::nullopt;
}

} // namespace

// The action may lock `alive` and dereference the result without a test, since it runs only while
// the token lives.
void UMPController::OnMainThread(const Alive& alive, std::function<void()> action) {
    InvokeOnMainThread::ActionWhileAlive(alive, std::move(action));
}

void UMPController::OnStart() {
    network = GetScene().Service<LocalAdNetwork>();
    if (network == nullptr) {
        Log::Warning("[UMPController] No ad network in the scene; there is no consent step to run");
        step = Step::Failed;
        return;
    }
    // Comes before the request, whose answer is handed over through this instance from another
    // thread.
    InvokeOnMainThread::CreateInstance();
    step = Step::UpdatingConsentInfo;
    // The lambdas capture the weak token and not `this`, so an answer that arrives after the
    // controller is gone has nothing to reach.
    Alive alive = self;
    network->RequestConsentInfoUpdate({}, [alive](const LocalFormError* error) {
        OnMainThread(alive, [alive, error = Copied(error)] {
            (*alive.lock())->ConsentInfoUpdated(error ? &*error : nullptr);
        });
    });
}

// Second stage, on the main thread: an error ends the run at Failed, and only a successful update
// goes on to the form.
void UMPController::ConsentInfoUpdated(const LocalFormError* error) {
    if (error != nullptr) {
        Log::Error("[UMPController] {}", error->message);
        step = Step::Failed;
        return;
    }
    step = Step::ShowingForm;
    Alive alive = self;
    network->LoadAndShowConsentFormIfRequired([alive](const LocalFormError* formError) {
        OnMainThread(alive, [alive, formError = Copied(formError)] {
            (*alive.lock())->ConsentFormAnswered(formError ? &*formError : nullptr);
        });
    });
}

void UMPController::ConsentFormAnswered(const LocalFormError* error) {
    if (error != nullptr) {
        Log::Error("[UMPController] {}", error->message);
        step = Step::Failed;
        return;
    }
    // Done means the form step ended without an error, not that ads are allowed; CanRequestAds
    // decides separately whether the SDK is started.
    step = Step::Done;
    if (network->CanRequestAds()) {
        // Its completion needs nothing: loads do not wait for the start.
        network->Initialize(nullptr);
    }
}

} // namespace Tovan::Fieldkit
