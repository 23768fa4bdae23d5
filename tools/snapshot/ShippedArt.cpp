/*
 * Resolves a path below the resource root and loads it, answering null without a renderer or a
 * match.
 */
#include "ShippedArt.h"

#include "engine/platform/ResourcePaths.h"
#include "engine/render/Renderer.h"

TexturePtr ShippedArt::load(Renderer* renderer, const std::string& path) {
    if (!renderer) {
        return nullptr;
    }
    const auto found = ResourcePaths().resolve(path);
    return found ? renderer->load_texture(found->string()) : nullptr;
}
