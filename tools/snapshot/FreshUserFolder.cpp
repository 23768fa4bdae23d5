/*
 * Relies on mkdtemp rewriting the XXXXXX tail in place, so the same string then names the
 * directory exported as TESSARIL_USER_DIR.
 */
#include "FreshUserFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "duel/ui/PlayerMobilityControls.h"

void FreshUserFolder::use() {
    std::string folder = (std::filesystem::temp_directory_path() / "tessaril-snapshot-XXXXXX").string();
    if (::mkdtemp(folder.data())) {
        ::setenv("TESSARIL_USER_DIR", folder.c_str(), 1);
    }
    PlayerMobilityControls::reset_program_state();
}
