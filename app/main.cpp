// Entry point of the game.
#include "platform/core/Log.h"

int main() {
    Tovan::Log::Info("Hueset starting");
    return 0;
}
