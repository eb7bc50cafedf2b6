// The player's data folder in a browser page: kept in the browser's database (IndexedDB) and
// loaded into the page's memory file system before the game reads it.
//
// A page cannot wait for the database, so loading answers later through a callback, and writes
// reach the database a moment after the game wrote them: every change to a file in the folder
// (through FileSystem) asks for one sync, and changes made in the same frame share it.
#pragma once

#include <filesystem>
#include <functional>

namespace Tovan {

class WebStorage {
public:
    // Creates `folder`, mounts the database on it and loads what an earlier visit kept. `onLoaded`
    // runs once, later, with false (logged) when the database could not be read; the folder then
    // works for this visit but nothing is kept. Call once per page.
    static void Open(const std::filesystem::path& folder, std::function<void(bool loaded)> onLoaded);

    // Told after a file under `path` was written, replaced, moved or deleted: when it lies in the
    // opened folder, the folder is written to the database after the current frame. Does nothing
    // before Open or for a path elsewhere.
    static void Changed(const std::filesystem::path& path);
};

} // namespace Tovan
