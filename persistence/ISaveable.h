// Anything the save manager writes to a file of its own and hands back when the game starts.
#pragma once

#include "platform/core/SaveRecord.h"
#include "platform/core/SaveRecordWriter.h"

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
    // The same record written straight into `writer` as its text, for a saveable whose record is
    // too large to build as a tree at every save. The text must be the very text that Save()'s
    // record converts to. Returns false, having written nothing, when the saveable has no such
    // path (the default); the save manager then builds the record with Save(). May throw, as
    // Save() may, with the same outcome.
    virtual bool WriteSave(SaveRecordWriter& /*writer*/) { return false; }
};

} // namespace Tovan
