// media_images: paints every picture the game ships and writes it under the
// given root (the repository root when none is given).
//
//   media_images [OUT_ROOT] [--only SUBSTRING] [--list] [--contact-sheet OUT.png]
//
// --contact-sheet reads the pictures back from OUT_ROOT after painting (or,
// with --no-paint, without painting) and lays them out in one labelled PNG.
// The output is the same on every run: each picture draws from its own fixed seed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ContactSheet.h"
#include "ImageCatalogue.h"
#include "Studio.h"

namespace {
// Hands back 2 for main to exit with, so a mistyped command line can be told from the 1 of a run
// in which something failed.
int usage() {
    std::fprintf(stderr,
                 "usage: media_images [OUT_ROOT] [--only SUBSTRING] [--list] [--contact-sheet OUT.png] "
                 "[--no-paint]\n");
    return 2;
}

// Paints and writes one entry. The size is checked before the write, so a picture of the wrong
// size leaves any file already at that path as it was. On false the reason has already been
// printed, and main only has to count it.
bool paint_entry(Studio& studio, const ImageCatalogue::Entry& entry, const std::filesystem::path& root) {
    studio.begin_picture();
    // The seed is asked for by path and not by position in the loop, so a picture painted under
    // --only starts from the same seed as in a full run.
    Rng rng(ImageCatalogue::seed_for(entry.path));
    const PixelBuffer picture = entry.paint(studio, rng);
    std::string error;
    if (picture.width() != entry.width || picture.height() != entry.height) {
        std::fprintf(stderr, "media_images: %s: painted %dx%d, expected %dx%d\n", entry.path.c_str(),
                     picture.width(), picture.height(), entry.width, entry.height);
        return false;
    }
    const std::filesystem::path path = root / entry.path;
    if (!ImageFileWriter::write_png(path, picture, entry.kind, error)) {
        std::fprintf(stderr, "media_images: %s: %s\n", entry.path.c_str(), error.c_str());
        return false;
    }
    // The error_code form reports a failure instead of throwing. The size is only for the log: if
    // it can't be read, 0.0 KB is printed and the entry still counts as painted.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    std::printf("%-52s %5dx%-5d %8.1f KB  %s\n", entry.path.c_str(), entry.width, entry.height,
                ec ? 0.0 : static_cast<double>(bytes) / 1024.0, entry.shows.c_str());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = TESSARIL_ROOT_DIR;
    std::string only, sheet;
    bool list = false, paint = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value matches only when another argument follows. A trailing
        // "--only" therefore falls through to usage(), while "--only --list" searches for the text
        // "--list".
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--no-paint") {
            paint = false;
        } else if (!arg.empty() && arg[0] != '-') {
            root = arg;
        } else {
            return usage();
        }
    }
    const auto& entries = ImageCatalogue::entries();
    // Listing comes before SDL is started and ignores --only, so it prints the whole catalogue.
    if (list) {
        for (const auto& entry : entries) {
            std::printf("%s\t%dx%d\t%s\n", entry.path.c_str(), entry.width, entry.height,
                        entry.shows.c_str());
        }
        return 0;
    }
    // IMG_Init answers with a mask of the formats that are ready, hence the test of the PNG bit.
    // SDL_Init(0) starts no subsystem, so no display is needed.
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "media_images: SDL_image cannot write PNG: %s\n", SDL_GetError());
        return 1;
    }
    Studio studio;
    int failures = 0;
    if (paint) {
        for (const auto& entry : entries) {
            if (!only.empty() && entry.path.find(only) == std::string::npos) {
                continue;
            }
            // A failed picture doesn't stop the run, so one pass names every entry that went
            // wrong.
            if (!paint_entry(studio, entry, root)) {
                ++failures;
            }
        }
    }
    // The sheet is attempted even after failed pictures, and takes the same --only filter as the
    // painting.
    if (!sheet.empty()) {
        std::string error;
        if (!ContactSheet::write(studio, root, sheet, only, error)) {
            std::fprintf(stderr, "media_images: contact sheet: %s\n", error.c_str());
            ++failures;
        } else {
            std::printf("contact sheet: %s\n", sheet.c_str());
        }
    }
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
