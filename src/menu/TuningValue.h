// The kit that turns a slider and a number box into one tuning row: it binds
// the two, lays out rows and titled groups, styles both, and adds to the box
// a "ValueFlame" (an instance of this class) that tints the number by how
// strong the value is, and makes it glow and burn when the value is high.
// The flame updates at about 30 Hz and only keeps animating a strong value.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Control.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpinBox.h"
#include "engine/ui/StyleBox.h"

class TuningValue : public Control {
  public:
    static constexpr const char* NODE_NAME = "ValueFlame";
    // Strength mappings: a percentage where 100 is normal, a factor where 1 is
    // normal, a plain range, and a range where smaller is stronger.
    static constexpr const char* PERCENT = "percent";
    static constexpr const char* MULTIPLIER = "multiplier";
    static constexpr const char* BOUNDED = "bounded";
    static constexpr const char* REVERSE = "reverse";

    static constexpr Color DEFAULT_ACCENT = Color::hex("66c4ff");
    // Colours of strength 0, 0.25, 0.5, 0.75 and 1: green, blue, violet, gold, red.
    static constexpr std::array<Color, 5> COLORS = {Color::hex("60e9a0"), Color::hex("58baff"),
                                                    Color::hex("bc7aff"), Color::hex("ffd465"),
                                                    Color::hex("ff4b60")};
    static constexpr double UPDATE_INTERVAL = 0.033;
    static constexpr double FLARE_DECAY = 1.8;  // per second
    static constexpr double ARROW_CLEARANCE = 20.0;
    static constexpr int GRABBER_SIZE = 38;
    static constexpr const char* RESET_TEXT = "恢复默认";

    explicit TuningValue(std::string name = NODE_NAME);

    // How strong a value is, from 0 to 1, under one of the mappings.
    static double strength(double value, double low, double high, std::string_view mapping);
    // A number box showing the slider's value times `factor`, bound both ways without echo.
    static std::unique_ptr<SpinBox> number(Slider* slider, double factor = 1.0,
                                           const std::string& suffix = "%");
    // Label, slider and box in one row added to `parent`, styled by apply().
    static BoxContainer* row(Control* parent, std::unique_ptr<Control> label, std::unique_ptr<Slider> slider,
                             std::unique_ptr<SpinBox> box, const Color& accent = DEFAULT_ACCENT,
                             const std::string& mapping = PERCENT);
    // A titled panel added to `parent` whose header has a "恢复默认" button
    // calling `reset`; returns the column the caller adds rows to.
    static BoxContainer* group(Control* parent, const std::string& title, const Color& accent,
                               std::function<void()> reset);
    // The look of a group's panel, also for panels that want a group's frame without its header.
    static StyleBox group_style();
    // Styles the pair and gives the box its flame (the same flame when applied again).
    static TuningValue* apply(Slider* slider, SpinBox* box, const Color& accent = DEFAULT_ACCENT,
                              const std::string& mapping = PERCENT);

    // Reads the box's value: flare on a change, strength, tint, the box's text colours and the flame's place.
    void refresh();
    // Height of the flame licks now.
    double lick_height() const;
    double heat() const;

    NodeRef<SpinBox> input;
    NodeRef<Slider> slider;
    std::string mode = PERCENT;
    double time = 0.0;
    double clock = 0.0;
    double previous = std::numeric_limits<double>::infinity();
    double flare = 0.0;
    double level = 0.0;
    Color tint = COLORS[0];
    bool reduced = false;

  protected:
    void enter_tree() override;
    void process(double delta) override;
    void draw(Canvas& canvas) override;

  private:
    static void _style_slider(Slider& slider, const Color& accent);
    static void _style_box(SpinBox& box, const Color& accent);
    // Rasterises the three-disc grabber when a renderer is at hand.
    static bool _give_grabber(Slider& slider, const Color& accent);

    std::optional<Color> _pending_grabber;
};
