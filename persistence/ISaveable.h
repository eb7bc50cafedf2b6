// Anything the save manager writes to a file of its own and hands back when the game starts.
#pragma once

#include "platform/core/SaveRecord.h"

#include <string>

namespace Tovan {

class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The file's base name; unique among saveables.
    virtual std::string SaveId() const = 0;
    // A save is skipped while this is false.
    virtual bool ShouldSave() const = 0;
    virtual void SetShouldSave(bool value) = 0;
    // A record built fresh on every call. May throw; the save of this file then fails, is logged,
    // and leaves the file as it was.
    virtual SaveRecord Save() = 0;
};

} // namespace Tovan
