// One recorded drawing call with all its parameters, and the state (transform,
// opacity, blend mode) in force when it was made. Unused fields keep defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Transform2D.h"
#include "engine/base/Vec2d.h"
#include "engine/render/BlendMode.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/Texture.h"

enum class DrawKind {
    SAVE,
    RESTORE,
    TRANSFORM,
    OPACITY,
    BLEND,
    PUSH_CLIP,
    POP_CLIP,
    RECT,
    RECT_OUTLINE,
    DISC,
    RING,
    ARC,
    LINE,
    POLYLINE,
    POLYGON,
    POLYGON_COLORS,
    TEXTURED_POLYGON,
    TEXTURE_RECT,
    TEXTURE_REGION,
    SPRITE,
    MESH,
};

struct DrawCommand {
    DrawKind kind = DrawKind::RECT;
    Rect2 rect;    // RECT, RECT_OUTLINE, PUSH_CLIP, TEXTURE_RECT and TEXTURE_REGION (destination)
    Rect2 source;  // TEXTURE_REGION, in texture pixels
    Vec2d center;  // DISC, RING, ARC, SPRITE; LINE's start
    Vec2d to;      // LINE's end
    Vec2d size;    // SPRITE
    double radius = 0.0;
    double start_angle = 0.0;
    double end_angle = 0.0;
    double angle = 0.0;  // SPRITE
    double width = 0.0;
    double value = 1.0;  // OPACITY's factor
    int point_count = 0;
    bool closed = false;
    Color color = Color::white();  // fill, stroke or tint
    std::vector<Vec2d> points;
    std::vector<Vec2d> uvs;
    std::vector<Color> colors;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    TexturePtr texture;
    Transform2D transform;  // TRANSFORM's argument
    BlendMode blend = BlendMode::ALPHA;
    std::string label;

    // State in force when the command was recorded (relative to where recording began).
    Transform2D state_transform;
    double state_opacity = 1.0;
    BlendMode state_blend = BlendMode::ALPHA;

    bool is_state() const { return kind <= DrawKind::POP_CLIP; }
};
