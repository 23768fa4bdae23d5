// Shows an image (or a region of it) in its rectangle: stretched, fitted
// with its aspect kept, covering the rectangle with the overflow cropped, or
// centred at its own size; multiplied by a tint.
#pragma once

#include <optional>

#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

enum class TextureStretch { STRETCH, KEEP_ASPECT, COVER, CENTERED };

class TextureRect : public Control {
  public:
    explicit TextureRect(TexturePtr texture = nullptr, std::string name = "");

    const TexturePtr& texture() const { return _texture; }
    void set_texture(TexturePtr texture);
    TextureStretch stretch() const { return _stretch; }
    void set_stretch(TextureStretch stretch);
    // The part of the image shown, in its pixels; none shows all of it.
    void set_region(std::optional<Rect2> region);
    const Color& tint() const { return _tint; }
    void set_tint(const Color& tint);
    // When set (the default), the image's own size is no minimum size.
    void set_ignore_texture_size(bool ignore);

    // Where the image lands and which part of it is shown, for the current size.
    struct Placement {
        Rect2 dest;
        Rect2 source;  // in the image's pixels
    };
    std::optional<Placement> placement() const;

  protected:
    void draw(Canvas& canvas) override;
    Vec2d minimum_size() const override;

  private:
    TexturePtr _texture;
    TextureStretch _stretch = TextureStretch::STRETCH;
    std::optional<Rect2> _region;
    Color _tint = Color::white();
    bool _ignore_size = true;
};
