// The frame step of LocalAdAnswerPump.
#include "ads/LocalAdAnswerPump.h"

namespace Tovan::Fieldkit {

void LocalAdAnswerPump::OnUpdate() {
    if (network != nullptr) {
        network->DeliverDueAnswers();
    }
}

} // namespace Tovan::Fieldkit
