// snapshot: renders a named test scene with the software renderer, offscreen,
// and writes it as a PNG. For looking at screens without a display.
//   snapshot --list
//   snapshot [--accelerated] SCENE OUT.png [WIDTH HEIGHT]
// --accelerated draws through the window's accelerated renderer instead (OpenGL;
// with SDL_VIDEODRIVER=offscreen it needs no display either).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SnapshotRegistry.h"
#include "engine/core/App.h"
#include "engine/render/SdlRenderer.h"

namespace {
int usage() {
    std::fprintf(stderr, "usage: snapshot --list | snapshot [--accelerated] SCENE OUT.png [WIDTH HEIGHT]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    bool accelerated = false;
    if (argc > 1 && std::string(argv[1]) == "--accelerated") {
        accelerated = true;
        --argc;
        ++argv;
    }
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& [name, builder] : SnapshotRegistry::scenes()) {
            std::printf("%s\n", name.c_str());
        }
        return 0;
    }
    if (argc != 3 && argc != 5) {
        return usage();
    }
    const auto& scenes = SnapshotRegistry::scenes();
    const auto it = scenes.find(argv[1]);
    if (it == scenes.end()) {
        std::fprintf(stderr, "snapshot: no scene named \"%s\" (see --list)\n", argv[1]);
        return 2;
    }
    AppConfig config;
    config.headless = !accelerated;
    config.accelerated = accelerated;
    config.vsync = false;
    config.resizable = false;
    config.width = 1080;
    config.height = 2340;
    if (argc == 5) {
        config.width = std::atoi(argv[3]);
        config.height = std::atoi(argv[4]);
        if (config.width <= 0 || config.height <= 0 || config.width > 8192 || config.height > 8192) {
            return usage();
        }
    }
    App app(config);
    if (!app.open()) {
        std::fprintf(stderr, "snapshot: cannot render offscreen: %s\n", app.error().c_str());
        return 1;
    }
    const SnapshotPlan plan = it->second(app.tree());
    for (int i = 0; i < std::max(1, plan.frames); ++i) {
        app.step(plan.delta);
    }
    if (!app.save_png(argv[2])) {
        std::fprintf(stderr, "snapshot: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %dx%d, %zu geometry calls in the last frame (%s)\n", argv[2], config.width,
                config.height, app.last_geometry_calls(),
                app.sdl_renderer() ? app.sdl_renderer()->name().c_str() : "");
    return 0;
}
