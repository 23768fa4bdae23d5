// Keeps a control's laid-out text from frame to frame. The layout is made again
// only when the text or the width of its box differs from what it was made
// from, or after clear(), which the control calls when its font, size,
// alignment or wrapping changes; so glyphs are not re-laid every frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"

class TextLayoutCache {
  public:
    const TextLayout& get(const std::shared_ptr<const Font>& font, double font_size, std::string_view text,
                          const TextLayoutOptions& options);
    void clear() { _layout.reset(); }

  private:
    std::optional<TextLayout> _layout;
    std::string _text;
    std::optional<double> _box_width;
};
