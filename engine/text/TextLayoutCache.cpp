/*
 * Holds a single layout and returns it by reference; a rebuild replaces it in place, so fetch it
 * again instead of keeping the reference.
 */
#include "engine/text/TextLayoutCache.h"

const TextLayout& TextLayoutCache::get(const std::shared_ptr<const Font>& font, double font_size,
                                       std::string_view text, const TextLayoutOptions& options) {
    if (!_layout || text != _text || options.box_width != _box_width) {
        _layout.emplace(font, font_size, text, options);
        _text = text;
        _box_width = options.box_width;
    }
    return *_layout;
}
