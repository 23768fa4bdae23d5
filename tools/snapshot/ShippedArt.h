// The game's own images for the snapshot scenes, so every scene is looked at
// with the art a player sees. A missing file gives null and the scene shows
// the gap rather than a stand-in.
#pragma once

#include <string>

#include "engine/render/Texture.h"

class Renderer;

class ShippedArt {
  public:
    // `path` below the resource root, with or without its extension ("assets/duel/veyl").
    static TexturePtr load(Renderer* renderer, const std::string& path);
};
