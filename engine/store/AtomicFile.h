// Replaces a file all at once: the new bytes go to a temporary file in the same
// folder, which is flushed to the disk and renamed over the old one, and then
// the folder itself is flushed. A reader sees the old file or the new one,
// never half of either, and a failed write leaves the old file whole.
//
// Temporary files are named ".<name>.tmp.<process id>.<random token>", so a
// temporary left by a killed run never stands in the way of a later one. Such
// leftovers are cleared when the file is next written or loaded; a temporary
// that a write of this process is still filling is never touched.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/store/StoreError.h"

class AtomicFile {
  public:
    // The steps of a write, in order; a fault hook can make any of them fail.
    enum class Stage { FOLDER, OPEN, WRITE, SYNC, RENAME };
    // Returns true to make that step fail for that target path.
    using FaultHook = std::function<bool(Stage stage, const std::filesystem::path& target)>;

    // Creates the parent folders when missing. Never throws.
    static StoreError write(const std::filesystem::path& path, std::string_view bytes);

    // Removes the temporaries that writes of `path` left behind when they were
    // cut off, except those a write of this process still owns. Never throws;
    // answers how many were removed.
    static int remove_stale_temporaries(const std::filesystem::path& path);

    // Whether `name` is the name of a temporary of a file named `file_name`.
    static bool is_temporary_name(std::string_view name, std::string_view file_name);

    // Tests make writes fail through this; an empty hook turns faults off.
    // Not thread-safe: the game writes its files from the main thread only.
    static void set_fault_hook(FaultHook hook);

  private:
    static bool _fault(Stage stage, const std::filesystem::path& target);
    static std::string _temporary_prefix(std::string_view file_name);
    static std::filesystem::path _temporary_path(const std::filesystem::path& path);
    // Writes, flushes and closes the open temporary.
    static StoreError _fill_temporary(int fd, const std::filesystem::path& target, std::string_view bytes);
    static void _sync_folder(const std::filesystem::path& folder);
};
