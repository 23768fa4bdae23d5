// Replaces a file all at once: the new bytes go to a temporary file in the same
// folder, which is flushed to the disk and renamed over the old one, and then
// the folder itself is flushed. A reader sees the old file or the new one,
// never half of either, and a failed write leaves the old file whole.
#pragma once

#include <filesystem>
#include <functional>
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

    // Tests make writes fail through this; an empty hook turns faults off.
    // Not thread-safe: the game writes its files from the main thread only.
    static void set_fault_hook(FaultHook hook);

  private:
    static bool _fault(Stage stage, const std::filesystem::path& target);
    static std::filesystem::path _temporary_path(const std::filesystem::path& path);
    static StoreError _write_temporary(const std::filesystem::path& temporary,
                                       const std::filesystem::path& target, std::string_view bytes);
    static void _sync_folder(const std::filesystem::path& folder);
};
