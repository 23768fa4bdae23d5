/*
 * Binds a slider to a number box and lays a child over the box that colours its number by
 * strength. Building runs from number(), which links the two values, through row() to apply(),
 * which styles the pair and creates or reuses the overlay. After that the overlay polls: process()
 * notices a changed value, refresh() turns it into level and tint, and draw() paints from those
 * fields. Work that needs the renderer can wait for enter_tree(), so a row may be assembled before
 * it joins a tree.
 */
#include "menu/TuningValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"

namespace {
constexpr Color TRACK = Color::hex("1b2941");
constexpr Color FIELD_FILL = Color::hex("070f20");
constexpr Color FIELD_BORDER = Color::hex("304564");
constexpr Color GROUP_FILL = Color::hex("091328");
constexpr Color GROUP_BORDER = Color::hex("314766");
// Percentages at which the strength reaches 0, 0.25, 0.5, 0.75 and 1.
constexpr std::array<double, 5> PERCENT_STOPS = {100.0, 200.0, 400.0, 700.0, 1000.0};
constexpr double MIN_SPAN = 0.001;
constexpr double ROW_SPACING = 18.0;
constexpr double ROW_LABEL_WIDTH = 240.0;
constexpr double CONTROL_HEIGHT = 86.0;
constexpr double BOX_WIDTH = 220.0;
constexpr double BOX_FONT_SIZE = 36.0;

// In a range of 50 to 200, the value 80 gives 30 / 150 = 0.2; values outside the range end at 0 or
// 1.
double fraction_in(double value, double low, double high) {
    const double span = high - low;
    // A range that is empty (or backwards) still divides by something.
    return std::clamp((value - low) / (span > MIN_SPAN ? span : MIN_SPAN), 0.0, 1.0);
}

// Finds the first stop at or above p and interpolates within that segment, each segment being
// worth a quarter. For 300 the segment is 200 to 400, so i is 1 and the result is (1 + 0.5) / 4 =
// 0.375. Below 100 the clamp gives 0; above 1000 the loop runs out and gives 1. The divisor 4.0 is
// the number of segments and has to follow the table's size.
double percent_strength(double p) {
    for (size_t i = 0; i + 1 < PERCENT_STOPS.size(); ++i) {
        const double lo = PERCENT_STOPS[i], hi = PERCENT_STOPS[i + 1];
        if (hi >= p) {
            return (static_cast<double>(i) + std::clamp((p - lo) / (hi - lo), 0.0, 1.0)) / 4.0;
        }
    }
    return 1.0;
}

StyleBox track_style(const Color& fill) {
    StyleBox style(fill, Color::transparent(), 0.0, 5.0);
    style.shadow_size = 0.0;
    style.content_margins = {0.0, 5.0, 0.0, 5.0};
    return style;
}

// The variants made here differ only in border colour, so swapping one for the other leaves border
// width and margins unchanged.
StyleBox field_style(const Color& border) {
    StyleBox style(FIELD_FILL, border, 2.0, 10.0);
    style.shadow_size = 0.0;
    // The stepper arrows keep their strip at the right end.
    style.content_margins = {10.0, 4.0, 10.0 + SpinBox::ARROW_WIDTH, 4.0};
    return style;
}
}  // namespace

TuningValue::TuningValue(std::string name) : Control(std::move(name)) {
    // The flame covers the box, so it has to let the mouse through to the field and arrows
    // beneath.
    set_mouse_filter(MouseFilter::IGNORE);
}

double TuningValue::strength(double value, double low, double high, std::string_view mapping) {
    // NaN would pass straight through the clamps, and in the percent table it would fail each
    // comparison and come out as full strength. Stopping it here also keeps it out of the colour
    // index in refresh().
    if (std::isnan(value)) {
        return 0.0;
    }
    if (mapping == BOUNDED) {
        return fraction_in(value, low, high);
    }
    if (mapping == REVERSE) {
        return 1.0 - fraction_in(value, low, high);
    }
    // Any mapping name other than the three tested ones is read as a percentage. A multiplier of 3
    // becomes 300 and so has strength 0.375.
    return percent_strength(mapping == MULTIPLIER ? value * 100.0 : value);
}

std::unique_ptr<SpinBox> TuningValue::number(Slider* slider, double factor, const std::string& suffix) {
    auto box = std::make_unique<SpinBox>();
    box->set_suffix(suffix);
    if (!slider) {
        return box;
    }
    // The box divides by the factor on the way back, so it is never zero.
    const double k = std::isfinite(factor) && factor != 0.0 ? factor : 1.0;
    // A negative factor swaps the two ends, so they are sorted below and the step uses the
    // factor's absolute value. A slider from 0.5 to 3 with step 0.1 and factor 100 gives a box
    // from 50 to 300 with step 10.
    const double a = slider->min_value() * k, b = slider->max_value() * k;
    box->set_range(std::min(a, b), std::max(a, b));
    box->set_step(slider->step() * std::fabs(k));
    box->set_value_no_signal(slider->value() * k);

    SpinBox* raw_box = box.get();
    // A number typed in the box goes to the slider, whose signal then comes back here. If the
    // box's number already maps to the slider's new value, the box is left alone, which ends the
    // round trip.
    raw_box->listen(slider->value_changed, [raw_box, slider, k](double value) {
        // A value typed past the slider's end stays in the box while the slider rests at its end.
        if (slider->constrained(raw_box->value() / k) == value) {
            return;
        }
        raw_box->set_value_no_signal(value * k);
    });
    // The box may outlive the slider, so this direction holds a reference that is checked on each
    // change.
    NodeRef<Slider> slider_ref(slider);
    raw_box->value_changed.connect([slider_ref, k](double value) {
        if (Slider* s = slider_ref.get()) {
            s->set_value(value / k);
        }
    });
    return box;
}

BoxContainer* TuningValue::row(Control* parent, std::unique_ptr<Control> label,
                               std::unique_ptr<Slider> slider, std::unique_ptr<SpinBox> box,
                               const Color& accent, const std::string& mapping) {
    // The controls were passed by ownership, so without a parent they are destroyed on return.
    if (!parent) {
        return nullptr;
    }
    auto* line = parent->make_child<HBoxContainer>();
    line->set_separation(ROW_SPACING);
    if (label) {
        // The fixed label width makes the sliders of stacked rows start at the same place; the
        // slider then expands into what the label and box leave over.
        label->set_custom_minimum_size({ROW_LABEL_WIDTH, label->custom_minimum_size().y});
        label->size_flags_vertical = SizeFlags::SHRINK_CENTER;
        line->add(std::move(label));
    }
    Slider* s = slider ? line->add(std::move(slider)) : nullptr;
    if (s) {
        s->set_custom_minimum_size({0.0, s->custom_minimum_size().y});
        s->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    }
    SpinBox* b = box ? line->add(std::move(box)) : nullptr;
    if (s && b) {
        apply(s, b, accent, mapping);
    }
    return line;
}

StyleBox TuningValue::group_style() {
    StyleBox style(GROUP_FILL, GROUP_BORDER, 1.0, 14.0);
    style.shadow_size = 0.0;
    style.content_margins = {24.0, 22.0, 24.0, 22.0};
    return style;
}

BoxContainer* TuningValue::group(Control* parent, const std::string& title, const Color& accent,
                                 std::function<void()> reset) {
    if (!parent) {
        return nullptr;
    }
    auto* panel = parent->make_child<PanelContainer>(group_style());
    auto* column = panel->make_child<VBoxContainer>();
    column->set_separation(22.0);

    auto* header = column->make_child<HBoxContainer>();
    auto* heading = header->add(ExtractionUi::label(title, 34.0, accent));
    heading->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    heading->size_flags_vertical = SizeFlags::SHRINK_CENTER;

    auto* restore = header->add(ExtractionUi::button(RESET_TEXT, accent));
    // Flat: only the text, and the gold outline while it holds keyboard focus.
    for (const ButtonState state :
         {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED, ButtonState::DISABLED}) {
        restore->set_style(state, StyleBox::empty());
    }
    restore->set_font_size(25.0);
    restore->set_custom_minimum_size({170.0, 64.0});
    restore->size_flags_vertical = SizeFlags::SHRINK_CENTER;
    if (reset) {
        restore->listen(restore->pressed, std::move(reset));
    }
    // The column is returned rather than the panel, so rows added by the caller land below the
    // header.
    return column;
}

bool TuningValue::_give_grabber(Slider& slider, const Color& accent) {
    // A slider outside a tree has no renderer to draw the image with; apply() reacts to false by
    // keeping the accent for later.
    Renderer* renderer = slider.tree() ? slider.tree()->renderer() : nullptr;
    if (!renderer) {
        return false;
    }
    const TexturePtr image = Slider::disc_grabber(
        renderer, GRABBER_SIZE, {{18.0, accent.with_alpha(0.15)}, {12.0, accent}, {7.0, Color::white()}});
    slider.set_grabber(image, image);
    return true;
}

void TuningValue::_style_slider(Slider& slider, const Color& accent) {
    slider.set_track_style(track_style(TRACK));
    slider.set_fill_style(track_style(accent));
    const Vec2d min = slider.custom_minimum_size();
    // Minimum sizes are only ever raised, so a caller's larger size survives styling.
    slider.set_custom_minimum_size({min.x, std::max(min.y, CONTROL_HEIGHT)});
}

void TuningValue::_style_box(SpinBox& box, const Color& accent) {
    const Vec2d min = box.custom_minimum_size();
    box.set_custom_minimum_size({std::max(min.x, BOX_WIDTH), std::max(min.y, CONTROL_HEIGHT)});
    box.set_text_alignment(HorizontalAlignment::CENTER);
    box.set_font(MenuStyle::get_ui_font_bold());
    box.set_font_size(BOX_FONT_SIZE);
    box.set_field_style(field_style(FIELD_BORDER), field_style(accent));
}

TuningValue* TuningValue::apply(Slider* slider, SpinBox* box, const Color& accent,
                                const std::string& mapping) {
    if (!slider || !box) {
        return nullptr;
    }
    _style_slider(*slider, accent);
    _style_box(*box, accent);
    // Looking the flame up by name keeps one flame per box. The resize listener is attached only
    // on creation, so applying again does not stack listeners.
    auto* flame = box->find_child_as<TuningValue>(NODE_NAME);
    if (!flame) {
        flame = box->make_child<TuningValue>();
        // Layouts size the box after it is made; the flame keeps covering it.
        flame->listen(box->resized, [flame] { flame->refresh(); });
    }
    flame->input = NodeRef<SpinBox>(box);
    flame->slider = NodeRef<Slider>(slider);
    flame->mode = mapping;
    // Outside a tree there is no renderer yet: the flame makes the grabber when it enters one.
    flame->_pending_grabber.reset();
    if (!_give_grabber(*slider, accent)) {
        flame->_pending_grabber = accent;
    }
    // A flame already in the tree gets no new enter_tree() call for this binding, so it is
    // refreshed here.
    if (flame->is_inside_tree()) {
        flame->refresh();
    }
    return flame;
}

// Rescales the upper half of the strength to 0 to 1: a level of 0.75 gives a heat of 0.5.
double TuningValue::heat() const {
    return level >= 0.5 ? 2.0 * (level - 0.5) : 0.0;
}

// Ranges from 8 at no heat to 32 at full heat with a fresh flare.
double TuningValue::lick_height() const {
    return 8.0 + 16.0 * heat() + 8.0 * flare;
}

void TuningValue::refresh() {
    SpinBox* box = input.get();
    if (!box) {
        return;
    }
    const double value = box->value();
    // The infinite starting value of previous marks the first reading, which therefore does not
    // flare.
    if (value != previous) {
        flare = (reduced || std::isinf(previous)) ? 0.0 : 1.0;
        previous = value;
    }
    level = strength(value, box->min_value(), box->max_value(), mode);
    // Level 0.6 gives 2.4, so band 2 with blend 0.4. Level 1 would give band 4, whose upper
    // neighbour is past the end of COLORS; the cap at 3 turns it into blend 1 instead.
    const int band = std::min(3, static_cast<int>(std::floor(4.0 * level)));
    const double blend = 4.0 * level - band;
    // The top of a band is its next stop exactly, so full strength is the pure red.
    tint = blend >= 1.0 ? COLORS[band + 1] : COLORS[band].lerp(COLORS[band + 1], blend);

    TextStyle text = box->text_style();
    text.color = tint;
    text.outline_color = tint.with_alpha(0.22 + 0.35 * level);
    // The outline is 1 wide below half strength, 2 from there on and 3 at full strength.
    text.outline_width = 1.0 + std::floor(2.0 * level);
    box->set_text_style(text);

    set_rect({0.0, 0.0, std::max(0.0, box->size().x - ARROW_CLEARANCE), box->size().y});
    queue_redraw();
}

void TuningValue::enter_tree() {
    // Read before refresh(), which uses it to decide whether a change may flare.
    reduced = ExtractionUi::reduced_motion();
    if (_pending_grabber) {
        // If the grabber still cannot be made, the accent stays pending for the next time the
        // flame enters a tree.
        if (Slider* s = slider.get(); s && _give_grabber(*s, *_pending_grabber)) {
            _pending_grabber.reset();
        }
    }
    refresh();
}

void TuningValue::process(double delta) {
    if (!is_visible_in_tree() || !input) {
        return;
    }
    // Frame times add up until an interval is full; at 60 frames per second that is every second
    // frame. A negative or non-finite delta counts as zero, so time cannot run backwards or turn
    // into NaN.
    clock += std::isfinite(delta) ? std::max(0.0, delta) : 0.0;
    if (clock < UPDATE_INTERVAL) {
        return;
    }
    time += clock;
    // Decay comes before refresh(), so a change found in this tick starts with a full flare. An
    // untouched flare lasts about 0.56 seconds.
    flare = std::max(0.0, flare - FLARE_DECAY * clock);
    clock = 0.0;
    // A weak value, or any value under reduced motion, is refreshed here only when it changes.
    if (input->value() != previous || (level >= 0.5 && !reduced)) {
        refresh();
    }
}

void TuningValue::draw(Canvas& canvas) {
    if (level < 0.5) {
        return;
    }
    const double h = heat();
    const Rect2 r = Rect2({}, size()).grown(-3.0);
    const double glow = 0.03 + 0.04 * h;
    for (int k = 0; k < 3; ++k) {
        // Each pass is one pixel further out, wider and fainter, which gives the glow a soft edge.
        canvas.draw_rect_outline(r.grown(k), tint.with_alpha(glow / (k + 1)), 6.0 + 2.0 * k);
    }
    canvas.draw_rect_outline(r, tint.with_alpha(0.18 + 0.3 * h), 2.0);
    if (reduced) {
        return;
    }
    const double lick = lick_height();
    for (int i = 0; i < 8; ++i) {
        // Each lick climbs from bottom to top as its phase runs from 0 to 1. The offset of 0.137
        // spreads the eight over nearly a whole cycle, alternating between left and right edge.
        const double phase = std::fmod(time * (0.5 + 0.3 * h) + 0.137 * i, 1.0);
        const double x = i % 2 == 0 ? 7.0 : size().x - 7.0;
        const Vec2d base{x, size().y * (1.0 - phase)};
        const double lean = 4.0 * std::sin(3.0 * time + i);
        // The sine is zero at both ends of the phase, which hides the jump from the top back to
        // the bottom.
        const double opacity = std::sin(std::numbers::pi * phase) * (0.3 + 0.4 * h);
        const Vec2d quad[4] = {base + Vec2d{-4.0, 0.0}, base + Vec2d{lean, -lick}, base + Vec2d{4.0, 0.0},
                               base + Vec2d{0.0, 5.0}};
        canvas.draw_polygon(quad, tint.with_alpha(opacity));
        // Sparks appear above the tips once the level passes 0.7.
        if (h > 0.4) {
            canvas.draw_disc(base + Vec2d{lean, -lick - 4.0}, 1.8, tint.lightened(0.35).with_alpha(opacity));
        }
    }
}
