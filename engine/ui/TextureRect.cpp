/*
 * Works out where an image goes in the control's box and draws it there. placement() does the
 * geometry afresh from the current size, region and stretch mode, and draw() passes its result on
 * or draws nothing when there is none. Setters that can alter the image's natural size also
 * refresh the minimum size.
 */
#include "engine/ui/TextureRect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"

TextureRect::TextureRect(TexturePtr texture, std::string name)
    : Control(std::move(name)), _texture(std::move(texture)) {}

void TextureRect::set_texture(TexturePtr texture) {
    _texture = std::move(texture);
    update_minimum_size();
    queue_redraw();
}

void TextureRect::set_stretch(TextureStretch stretch) {
    _stretch = stretch;
    queue_redraw();
}

void TextureRect::set_region(std::optional<Rect2> region) {
    _region = region;
    update_minimum_size();
    queue_redraw();
}

void TextureRect::set_tint(const Color& tint) {
    _tint = tint;
    queue_redraw();
}

void TextureRect::set_ignore_texture_size(bool ignore) {
    _ignore_size = ignore;
    update_minimum_size();
}

Vec2d TextureRect::minimum_size() const {
    if (_ignore_size || !_texture) {
        return {};
    }
    return _region ? _region->size : _texture->size();
}

std::optional<TextureRect::Placement> TextureRect::placement() const {
    // The size test is negated so that a NaN size is refused as well as an empty one.
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0 ||
        !(size().x > 0.0 && size().y > 0.0)) {
        return std::nullopt;
    }
    // The region is cut to the image's bounds; one that lies wholly outside leaves no area and so
    // no placement.
    Rect2 source = _region ? _region->intersection(Rect2({}, _texture->size())) : Rect2({}, _texture->size());
    if (!source.has_area()) {
        return std::nullopt;
    }
    const Vec2d box = size();
    const Vec2d image = source.size;
    Placement out{Rect2({}, box), source};
    switch (_stretch) {
        case TextureStretch::STRETCH:
            break;
        case TextureStretch::KEEP_ASPECT: {
            // The smaller ratio makes both sides fit: a 200x100 image in a 100x100 box gets k =
            // 0.5 and is shown as 100x50, 25 down.
            const double k = std::min(box.x / image.x, box.y / image.y);
            const Vec2d shown = image * k;
            out.dest = Rect2((box - shown) * 0.5, shown);
            break;
        }
        case TextureStretch::COVER: {
            // Scale until both sides are covered, then show the middle of the image.
            const double k = std::max(box.x / image.x, box.y / image.y);
            // The box measured in image pixels. For 200x100 in 100x100, k is 1, so a 100x100 piece
            // is taken from 50 pixels in.
            const Vec2d visible = box / k;
            out.source = Rect2(source.position + (image - visible) * 0.5, visible);
            break;
        }
        case TextureStretch::CENTERED:
            // An image larger than the box gets a negative position and reaches past the box
            // equally on both sides.
            out.dest = Rect2((box - image) * 0.5, image);
            break;
    }
    return out;
}

void TextureRect::draw(Canvas& canvas) {
    if (const auto p = placement()) {
        canvas.draw_texture_region(_texture, p->dest, p->source, _tint);
    }
}
