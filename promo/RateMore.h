// The three store links: rate this game on its store page, the publisher's page, and a feedback
// mail. Each handler asks the platform's link opener to open its link; a link that is not set, or
// that the platform cannot open, is logged and nothing else happens.
#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Tovan::Hueset {

class RateMore : public Cloneable<RateMore> {
public:
    // Scene settings
    // This game's details page in the store; it ends in the game's id there.
    std::string storeUrl;
    // The publisher's page in the store.
    std::string publisherUrl;
    // The feedback mail's address, and the subject and opening it suggests.
    std::string feedbackAddress;
    std::string feedbackSubject;
    std::string feedbackBody;

    void Rate();
    void More();
    void Feedback();

    // The mail link Feedback opens; empty when there is no address.
    std::string FeedbackUrl() const;

private:
    void Open(const std::string& url, const char* what);
};

} // namespace Tovan::Hueset
