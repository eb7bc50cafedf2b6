// Opening the store page, the publisher's page and the feedback mail through the platform.
#include "promo/RateMore.h"

#include "platform/core/Log.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "promo/MailtoLink.h"

namespace Tovan::Hueset {

// Rate, More and Feedback each pass one link, and a short name for the log, to Open, which does
// the checks for all three. Feedback's link is built anew on each call from the mail settings.
void RateMore::Rate() {
    Open(storeUrl, "store page");
}

void RateMore::More() {
    Open(publisherUrl, "publisher's page");
}

void RateMore::Feedback() {
    Open(FeedbackUrl(), "feedback mail");
}

std::string RateMore::FeedbackUrl() const {
    // Open takes the empty string as a link that is not set.
    if (feedbackAddress.empty()) {
        return {};
    }
    return MailtoLink::Build(feedbackAddress, feedbackSubject, feedbackBody);
}

void RateMore::Open(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::Warning("[RateMore] This build has no {} to open", what);
        return;
    }
    IPlatformBackend* platform = GetScene().Service<IPlatformBackend>();
    // The null test comes first, so a scene without the service ends in the same warning as a
    // refused link.
    if (platform == nullptr || !platform->OpenURL(url)) {
        Log::Warning("[RateMore] Could not open the {} \"{}\"", what, url);
    }
}

} // namespace Tovan::Hueset
