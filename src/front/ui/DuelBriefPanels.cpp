/*
 * Builds the battle settings column and its two side pages out of widgets that write straight into
 * a DuelV2Match. Filling the column lays out the difficulty buttons, custom AI rows, volumes and
 * side scales in order, then runs a refresh pass that supplies the difficulty captions and shows
 * or hides the custom group. The tuning rows pair a slider with a number box, take their starting
 * value from the match without firing a signal, and send later changes back through listeners that
 * hold a plain pointer to it, so the match must outlive the widgets. Resets find these widgets
 * again by names composed from group or side, key and field, so building and resetting have to
 * share the same naming functions. The details page just reads the match and prints text lines.
 */
#include "front/ui/DuelBriefPanels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "audio/AudioManager.h"
#include "duel/DuelRules.h"
#include "duel/ui/DuelPanelFrame.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/TechniqueTuning.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpinBox.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/ArenaSelectScreen.h"
#include "menu/CursedButtonSkin.h"
#include "menu/DragScrollContainer.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"
#include "menu/TuningValue.h"

namespace {

constexpr double BUTTON_HEIGHT = 120.0;
constexpr double BUTTON_FONT_SIZE = 34.0;
constexpr double WIDE_BUTTON_WIDTH = 600.0;
constexpr double HEADING_SIZE = 36.0;
constexpr double ROW_SPACING = 16.0;
constexpr double SECTION_SPACING = 22.0;

constexpr const char* DIFFICULTY_TITLE = "难度选择";
constexpr const char* CUSTOM_HINT = "自行调整 AI 反应、出招节奏与奎尔瓦登场时机";
constexpr double CUSTOM_HINT_SIZE = 25.0;
constexpr double CUSTOM_LABEL_SIZE = 29.0;
constexpr double CUSTOM_LABEL_WIDTH = 240.0;

constexpr const char* AUDIO_TITLE = "音频调节";
constexpr double AUDIO_TITLE_WIDTH = 190.0;
constexpr double VOLUME_LABEL_SIZE = 27.0;
constexpr double VOLUME_LABEL_WIDTH = 90.0;
constexpr double VOLUME_MAX = 100.0;

constexpr const char* SCALE_SHOW = "数值自定义调节";
constexpr const char* SCALE_HIDE = "收起数值调节";
constexpr const char* SCALE_TITLE = "对战数值 · 双方独立";
constexpr double SCALE_TITLE_SIZE = 32.0;
constexpr const char* SCALE_NOTE = "拖动最高 1000%；右侧可手填更高数值。技能冷却最多减少 100%。";
constexpr double SCALE_NOTE_SIZE = 23.0;
constexpr const char* DETAILS_ACTION = "操作与机制说明";
constexpr double SCALE_LABEL_SIZE = 29.0;
constexpr double SCALE_LABEL_WIDTH = 150.0;

constexpr const char* TECHNIQUE_TITLE = "术式效果调节";
constexpr double TECHNIQUE_TITLE_SIZE = 60.0;
constexpr double TECHNIQUE_SIDE_SIZE = 46.0;
constexpr double TECHNIQUE_NAME_SIZE = 36.0;
constexpr double TECHNIQUE_LABEL_SIZE = 30.0;
constexpr double TECHNIQUE_LABEL_WIDTH = 280.0;
constexpr double TECHNIQUE_SPACING = 18.0;
constexpr double TECHNIQUE_DEAD_ZONE = 16.0;
constexpr const char* TECHNIQUE_DONE_TEXT = "完成";
constexpr Color TECHNIQUE_COVER = Color::hex("050a18");

// Indexed by side number, in step with SIDE_COLORS and TUNABLE_TECHNIQUES: entry 0 heads side 0's
// technique rows and entry 1 heads side 1's.
constexpr std::array<const char*, 2> SIDE_NAMES{"维尔", "莫拉克"};

constexpr const char* HELP_LINES =
    "摇杆同向连续双推冲刺；拖动术式瞄准。空间斩需适应后长按，短按取消。\n"
    "苍赫合流产生茈。对撞时必中暂停：血庖殿破坏结界，维尔通过重创莫拉克瓦解血庖殿。\n"
    "澈幕有效时，捌不能直接穿透；使用展延近战或争取领域破界机会。";
constexpr double HELP_SIZE = 26.0;
constexpr double FIGHTER_LINE_SIZE = 28.0;
constexpr double TECHNIQUE_LINE_SIZE = 24.0;
constexpr double TECHNIQUE_LINE_SPACING = 10.0;
constexpr Color HELP_COLOR = Color::hex("b9c8e2");
constexpr Color TECHNIQUE_LINE_COLOR = Color::hex("c8d4ea");

// One tuning row of a percent (or seconds) value: what the row shows, its
// range and step in the box's units, and its strength mapping.
struct Row {
    const char* label;
    // The key handed to TechniqueTuning::field and to configure_technique, and also the tail of
    // the row's widget names. The reset recovers it by cutting at the last underscore, so a field
    // name must not contain an underscore itself.
    std::string_view field;
    double low;
    double high;
    const char* mapping;
};

// The custom AI's three settings.
struct CustomSetting {
    const char* label;
    std::string_view setting;
    const char* slider_name;
    // Range and step are in the match's own units, not the box's. The damage row runs 0.5 to 2.0
    // with a factor of 100, so its box reads 50% to 200%, while the reaction row has a factor of 1
    // and shows the same seconds in both.
    double low;
    double high;
    double step;
    double factor;  // box = slider x factor
    const char* unit;
    const char* mapping;
};
// The order matters: _custom_options pairs these entries by position with an array of the match's
// current values. Reordering or inserting a setting here without changing that array would start a
// slider at another setting's value.
constexpr std::array<CustomSetting, 3> CUSTOM_SETTINGS{{
    {"AI决策间隔", "reaction", "CustomReaction", 0.01, 0.6, 0.01, 1.0, "秒", TuningValue::REVERSE},
    {"AI伤害倍率", "damage_scale", "CustomDamageScale", 0.5, 2.0, 0.05, 100.0, "%", TuningValue::PERCENT},
    {"奎尔瓦登场阈值", "quorvath_threshold", "CustomQuorvathThreshold", 0.3, 0.9, 0.01, 100.0, "%",
     TuningValue::BOUNDED},
}};

// The side-scale rows by key: label, slider range, whether typed values may
// pass the slider's end, and the glow.
struct ScaleRow {
    const char* label;
    double low;
    double high;
    // When true, the box accepts and keeps a number above `high` while the slider stops at its
    // end. The cooldown reduction row has it false, so its starting value is held within 0 to 100
    // in both widgets.
    bool open_above;
    const char* mapping;
};
// Looked up with a key's position in SCALE_KEYS, so the two tables must keep the same order. The
// rows are in percent, whereas the match stores the scales as fractions.
constexpr std::array<ScaleRow, 4> SCALE_ROWS{{
    {"生命", 10.0, 1000.0, true, TuningValue::PERCENT},
    {"伤害", 0.0, 1000.0, true, TuningValue::PERCENT},
    {"咒力", 10.0, 1000.0, true, TuningValue::PERCENT},
    {"冷却减免", 0.0, 100.0, false, TuningValue::BOUNDED},
}};

// The technique rows by field.
constexpr std::array<Row, 4> TECHNIQUE_ROWS{{
    {"范围倍率", "range", TechniqueTuning::RANGE.low, TechniqueTuning::RANGE.high, TuningValue::PERCENT},
    {"伤害倍率", "damage", TechniqueTuning::DAMAGE.low, TechniqueTuning::DAMAGE.high, TuningValue::PERCENT},
    {"冷却减免", "cooldown", TechniqueTuning::COOLDOWN.low, TechniqueTuning::COOLDOWN.high,
     TuningValue::BOUNDED},
    {"前后摇减免", "timing", TechniqueTuning::TIMING.low, TechniqueTuning::TIMING.high, TuningValue::BOUNDED},
}};
// The fusion has no cooldown or timing of its own to tune.
constexpr std::string_view RANGE_AND_DAMAGE_ONLY = "purple";

// Upper-cases the first byte alone, which is enough for ASCII keys: "damage" becomes "Damage". An
// empty word comes back empty.
std::string capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty()) {
        // The cast to unsigned char is needed because std::toupper has undefined behaviour for
        // negative values, which a plain char may hold.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

Label* heading(BoxContainer* column, const std::string& text, double size, const Color& color) {
    Label* label = column->add(ExtractionUi::label(text, size, color));
    label->set_horizontal_alignment(HorizontalAlignment::CENTER);
    return label;
}

// A slider over [low, high] in `step`s resting at `value`.
std::unique_ptr<Slider> slider(const std::string& name, double low, double high, double step, double value) {
    auto made = std::make_unique<Slider>(name);
    made->set_range(low, high);
    made->set_step(step);
    // The starting value is written without a signal, so building a row never counts as an edit by
    // the player.
    made->set_value_no_signal(value);
    return made;
}

// A tuning row: the caption at its own width, the slider and the box bound
// both ways; answers the box.
SpinBox* tuning_row(BoxContainer* column, const std::string& caption, double caption_size,
                    double caption_width, std::unique_ptr<Slider> made, double factor,
                    const std::string& unit, const Color& accent, const std::string& mapping) {
    // The raw pointers are taken before ownership moves into the row. Moving a unique_ptr leaves
    // the object where it is, so both stay usable afterwards, and the box can be bound to a slider
    // that is about to be handed over.
    Slider* raw = made.get();
    std::unique_ptr<SpinBox> box = TuningValue::number(raw, factor, unit);
    SpinBox* raw_box = box.get();
    BoxContainer* line = TuningValue::row(column, ExtractionUi::label(caption, caption_size, Color::white()),
                                          std::move(made), std::move(box), accent, mapping);
    if (line != nullptr && line->child_count() > 0) {
        // The caption is the row's first child. Its width is fixed so that sliders stacked in one
        // section start at the same x, and its existing minimum height is kept.
        if (auto* label = dynamic_cast<Control*>(line->child(0))) {
            label->set_custom_minimum_size({caption_width, label->custom_minimum_size().y});
        }
    }
    return raw_box;
}

// The details page's whole-number-or-two-decimals form.
std::string number(double value) {
    return ArenaSelectScreen::_number(value);
}

}  // namespace

// --- the look and the names ------------------------------------------------------------

void DuelBriefPanels::_style_brief_button(Button& button, const Color& accent, bool selected, bool primary) {
    // Replaces the height and keeps whatever minimum width the button has, so a caller that wants
    // a width can set it before or after styling. This runs again at each difficulty refresh, and
    // must therefore give the same result when repeated.
    button.set_custom_minimum_size({button.custom_minimum_size().x, BUTTON_HEIGHT});
    button.set_font(MenuStyle::get_ui_font_bold());
    button.set_font_size(BUTTON_FONT_SIZE);
    // The skin takes `primary` before `selected`, the reverse of this method's own parameter
    // order. Both are bools, so a swap would compile silently.
    CursedButtonSkin::apply(&button, accent, primary, selected);
}

// The percent at which a technique field changes nothing, used as the starting value where no
// tuning is stored and as the reset value. A field without a range of its own falls back to the
// neutral value of the range field.
double DuelBriefPanels::untuned(std::string_view field) {
    const TechniqueTuning::Range* bounds = TechniqueTuning::range_of(field);
    return bounds ? bounds->neutral : TechniqueTuning::RANGE.neutral;
}

// In percent, as the widgets show it: a multiplier rests at 100, while cooldown is a reduction and
// rests at 0. Resetting cooldown to 100 would mean full reduction instead of none.
double DuelBriefPanels::scale_default(std::string_view key) {
    return key == "cooldown" ? 0.0 : 100.0;
}

// The name is the group's prefix, the capitalised key and "Slider", for example the prefix
// followed by "DamageSlider". _reset_scale_group looks the slider up by this exact string. A group
// outside 0 to 2 is clamped to the nearest one, so such a call yields another group's name instead
// of failing.
std::string DuelBriefPanels::scale_slider_name(int group, std::string_view key) {
    return std::string(SCALE_GROUPS[std::clamp(group, 0, 2)].prefix) + capitalised(key) + "Slider";
}

std::string DuelBriefPanels::scale_input_name(int group, std::string_view key) {
    return std::string(SCALE_GROUPS[std::clamp(group, 0, 2)].prefix) + capitalised(key) + "Input";
}

// Names the number box of a technique row, and the slider beside it gets the same name plus
// "Slider". The field goes last because _reset_techniques reads it back from the end of the name,
// which keeps working even when the technique key contains underscores.
std::string DuelBriefPanels::technique_name(int side, std::string_view key, std::string_view field) {
    return std::string(TECHNIQUE_PREFIX) + std::to_string(side) + "_" + std::string(key) + "_" +
           std::string(field);
}

Button* DuelBriefPanels::_wide_button(BoxContainer* column, const std::string& title, const char* name) {
    Button* button = column->add(ExtractionUi::button(title, BRIEF_ACCENT));
    button->set_name(name);
    button->set_custom_minimum_size({WIDE_BUTTON_WIDTH, BUTTON_HEIGHT});
    button->size_flags_horizontal = SizeFlags::SHRINK_CENTER;
    // Styling comes after the width is set and preserves it, so the button ends up 600 wide.
    _style_brief_button(*button, BRIEF_ACCENT);
    return button;
}

// --- the column ------------------------------------------------------------------------

void DuelBriefPanels::fill(BoxContainer* column, DuelV2Match& match, const Hooks& hooks) {
    if (column == nullptr) {
        return;
    }
    _difficulty_row(column, match, hooks);
    _custom_options(column, match);
    // Without an AudioManager reachable from the column there is nothing to read or set, so the
    // volume section is left out entirely. The lookup starts from the column itself.
    if (AudioManager::find(*column) != nullptr) {
        _audio_row(column);
    }
    _side_scales(column, match, hooks);
    Button* techniques = _wide_button(column, TECHNIQUE_TITLE, TECHNIQUE_BUTTON);
    // The hooks are captured by copy, so the listener does not depend on the caller's Hooks object
    // staying alive. An empty hook makes the press do nothing.
    techniques->listen(techniques->pressed, [hooks] {
        if (hooks.show_technique_settings) {
            hooks.show_technique_settings();
        }
    });
    // Must come last: the difficulty buttons were created with blank captions and the custom group
    // without a visibility of its own, and this call looks both up by name to complete them.
    show_difficulty(column, match);
}

void DuelBriefPanels::_difficulty_row(BoxContainer* column, const DuelV2Match& /*match*/,
                                      const Hooks& hooks) {
    heading(column, DIFFICULTY_TITLE, HEADING_SIZE, Color::white())->set_name("DifficultyTitle");
    auto* row = column->make_child<HBoxContainer>(DIFFICULTY_ROW);
    row->set_separation(ROW_SPACING);
    for (const int level : DIFFICULTY_LEVELS) {
        // The caption stays blank here because it depends on which level is chosen.
        // show_difficulty fills it in, and can be called again after a choice to move the check
        // mark.
        Button* button = row->add(ExtractionUi::button("", BRIEF_ACCENT));
        button->set_name(level == DuelV2Match::CUSTOM_DIFFICULTY ? CUSTOM_DIFFICULTY
                                                                 : "Difficulty" + std::to_string(level));
        button->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
        button->listen(button->pressed, [hooks, level] {
            if (hooks.choose_difficulty) {
                hooks.choose_difficulty(level);
            }
        });
    }
}

// Repaints the buttons and the custom group from match.difficulty and changes nothing in the
// match. `under` may be any ancestor of the two parts, and a part that isn't found below it is
// skipped.
void DuelBriefPanels::show_difficulty(Control* under, const DuelV2Match& match) {
    if (under == nullptr) {
        return;
    }
    if (auto* row = under->find_descendant_as<Control>(DIFFICULTY_ROW)) {
        // Buttons are matched to levels by position, so the row must hold one button per level in
        // DIFFICULTY_LEVELS order. Any other child placed among them would shift the captions that
        // follow.
        for (size_t i = 0; i < DIFFICULTY_LEVELS.size() && i < row->child_count(); ++i) {
            auto* button = dynamic_cast<Button*>(row->child(i));
            if (button == nullptr) {
                continue;
            }
            const int level = DIFFICULTY_LEVELS[i];
            const bool chosen = match.difficulty == level;
            // The custom level has its own name because it is not looked up in the rules' table.
            // Other levels index DIFFICULTIES directly, so a level added to DIFFICULTY_LEVELS
            // needs an entry at that index.
            const std::string name = level == DuelV2Match::CUSTOM_DIFFICULTY
                                         ? std::string(CUSTOM_NAME)
                                         : DuelRules::DIFFICULTIES[static_cast<size_t>(level)].name;
            button->set_text((chosen ? CHECK : "") + name);
            _style_brief_button(*button, BRIEF_ACCENT, chosen);
        }
    }
    if (auto* custom = under->find_descendant_as<Control>(CUSTOM_OPTIONS)) {
        custom->set_visible(match.difficulty == DuelV2Match::CUSTOM_DIFFICULTY);
    }
}

void DuelBriefPanels::_custom_options(BoxContainer* column, DuelV2Match& match) {
    auto* box = column->make_child<PanelContainer>(TuningValue::group_style(), CUSTOM_OPTIONS);
    auto* inner = box->make_child<VBoxContainer>("CustomColumn");
    inner->set_separation(SECTION_SPACING);
    inner->add(ExtractionUi::label(CUSTOM_HINT, CUSTOM_HINT_SIZE, CUSTOM_ACCENT.lightened(0.35)))
        ->set_name("CustomHint");
    // Listed in CUSTOM_SETTINGS order, since the loop below pairs the two by index.
    const std::array<double, 3> current{match.custom_reaction, match.custom_damage_scale,
                                        match.custom_quorvath_threshold};
    for (size_t i = 0; i < CUSTOM_SETTINGS.size(); ++i) {
        const CustomSetting& s = CUSTOM_SETTINGS[i];
        _custom_slider(inner, match, s.label, s.setting, s.low, s.high, s.step, current[i]);
    }
}

void DuelBriefPanels::_custom_slider(BoxContainer* column, DuelV2Match& match, const std::string& title,
                                     std::string_view setting, double low, double high, double step,
                                     double current) {
    // The title, range and step arrive as arguments, but the slider's name, factor, unit and
    // mapping come from the table. A setting the table does not know therefore adds no row.
    const auto found = std::find_if(CUSTOM_SETTINGS.begin(), CUSTOM_SETTINGS.end(),
                                    [setting](const CustomSetting& s) { return s.setting == setting; });
    if (found == CUSTOM_SETTINGS.end()) {
        return;
    }
    std::unique_ptr<Slider> made = slider(found->slider_name, low, high, step, current);
    Slider* raw = made.get();
    SpinBox* box = tuning_row(column, title, CUSTOM_LABEL_SIZE, CUSTOM_LABEL_WIDTH, std::move(made),
                              found->factor, found->unit, CUSTOM_ACCENT, found->mapping);
    box->set_name(std::string(found->slider_name) + "Input");
    // A typed value moves the slider, so the slider's change is the one to follow.
    DuelV2Match* m = &match;
    // The listener owns a copy of the key, because a string_view could point at text that is gone
    // by the time the slider moves.
    const std::string key(setting);
    raw->listen(raw->value_changed, [m, key](double value) { _update_custom_setting(*m, key, value); });
}

// Changes one setting through a call that takes all of them: the current values are read first,
// one is replaced, and the set is sent together. Moving the damage slider to 1.5 thus resends the
// reaction and threshold unchanged. An unknown setting or a non-finite value leaves the match
// untouched.
void DuelBriefPanels::_update_custom_setting(DuelV2Match& match, std::string_view setting, double value) {
    if (!std::isfinite(value)) {
        return;
    }
    double reaction = match.custom_reaction;
    double damage = match.custom_damage_scale;
    double threshold = match.custom_quorvath_threshold;
    if (setting == "reaction") {
        reaction = value;
    } else if (setting == "damage_scale") {
        damage = value;
    } else if (setting == "quorvath_threshold") {
        threshold = value;
    } else {
        return;
    }
    // The attack gap has no row in this panel, so its current value is passed through as it is.
    match.configure_custom_difficulty(reaction, match.custom_attack_gap, damage, threshold);
}

// --- volumes ---------------------------------------------------------------------------

void DuelBriefPanels::_audio_row(BoxContainer* column) {
    AudioManager* music = AudioManager::find(*column);
    if (music == nullptr) {
        return;
    }
    auto* panel = column->make_child<PanelContainer>(TuningValue::group_style(), "AudioOptions");
    auto* row = panel->make_child<HBoxContainer>("AudioRow");
    row->set_separation(ROW_SPACING);
    Label* title = row->add(ExtractionUi::label(AUDIO_TITLE, HEADING_SIZE, VOLUME_ACCENT));
    title->set_name("AudioTitle");
    title->set_custom_minimum_size({AUDIO_TITLE_WIDTH, 0.0});
    title->size_flags_vertical = SizeFlags::SHRINK_CENTER;
    auto* rows = row->make_child<VBoxContainer>("AudioRows");
    rows->set_separation(SECTION_SPACING);
    rows->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;

    // Each change is heard in the next battle and saved at once; a failed
    // save says nothing here (the music modal reports its own).
    const auto setter = [rows](void (AudioManager::*set)(double)) {
        return [rows, set](double volume) {
            if (AudioManager* found = AudioManager::find(*rows)) {
                (found->*set)(volume);
                found->save_volume_settings();
            }
        };
    };
    _brief_volume_slider(rows, "音乐", MUSIC_SLIDER, music->get_duel_music_volume(),
                         setter(&AudioManager::set_duel_music_volume));
    _brief_volume_slider(rows, "音效", SFX_SLIDER, music->get_duel_sfx_volume(),
                         setter(&AudioManager::set_duel_sfx_volume));
}

void DuelBriefPanels::_brief_volume_slider(BoxContainer* column, const std::string& title,
                                           const char* node_name, double value,
                                           std::function<void(double)> update) {
    // Volumes are stored as 0 to 1 and shown as whole percents: 0.456 becomes 45.6 and then 46,
    // and 1.7 is clamped to 100. A NaN or infinite volume shows as 100, and it has to be tested
    // first because rounding and clamping would not turn a NaN into a number.
    const double shown =
        std::isfinite(value) ? std::round(std::clamp(value, 0.0, 1.0) * VOLUME_MAX) : VOLUME_MAX;
    std::unique_ptr<Slider> made = slider(node_name, 0.0, VOLUME_MAX, 1.0, shown);
    Slider* raw = made.get();
    SpinBox* box = tuning_row(column, title, VOLUME_LABEL_SIZE, VOLUME_LABEL_WIDTH, std::move(made), 1.0, "%",
                              VOLUME_ACCENT, TuningValue::BOUNDED);
    box->set_name(std::string(node_name) + "Input");
    raw->listen(raw->value_changed, [update = std::move(update)](double percent) {
        if (update) {
            // Converts back to the stored 0 to 1 form, so 46 on the slider is sent as 0.46.
            update(percent / VOLUME_MAX);
        }
    });
}

// --- side scales -----------------------------------------------------------------------

void DuelBriefPanels::_side_scales(BoxContainer* column, DuelV2Match& match, const Hooks& hooks) {
    Button* toggle = _wide_button(column, SCALE_SHOW, SCALE_TOGGLE);
    auto* options = column->make_child<VBoxContainer>(SCALE_OPTIONS);
    options->set_separation(SECTION_SPACING);
    options->set_visible(false);
    // The listeners below hold this reference instead of the bare pointer, so they can tell when
    // the options box is gone and then do nothing.
    NodeRef<Control> options_ref(options);
    toggle->listen(toggle->pressed, [toggle, options_ref] {
        if (Control* shown = options_ref.get()) {
            // The caption is chosen after the flip, from the new state: once the rows are showing,
            // the button offers to hide them.
            shown->set_visible(!shown->is_visible());
            toggle->set_text(shown->is_visible() ? SCALE_HIDE : SCALE_SHOW);
        }
    });

    heading(options, SCALE_TITLE, SCALE_TITLE_SIZE, Color::white())->set_name("SideScaleTitle");
    Label* note = heading(options, SCALE_NOTE, SCALE_NOTE_SIZE, ExtractionUi::TEXT.faded(0.75));
    note->set_name("SideScaleNote");
    DuelV2Match* m = &match;
    Button* reset_all = _wide_button(options, TuningValue::RESET_TEXT, RESET_SCALES);
    reset_all->listen(reset_all->pressed, [options_ref, m] {
        if (Control* shown = options_ref.get()) {
            _reset_side_scales(shown, *m);
        }
    });
    // The group number has three uses: it picks the entry in SCALE_GROUPS, becomes part of the
    // reset button's name, and tells _configure_scale whether the values belong to a side or to
    // the summon.
    for (int group = 0; group < static_cast<int>(SCALE_GROUPS.size()); ++group) {
        const ScaleGroup& g = SCALE_GROUPS[group];
        BoxContainer* rows = TuningValue::group(options, g.title, g.accent, [options_ref, m, group] {
            if (Control* shown = options_ref.get()) {
                _reset_scale_group(shown, *m, group);
            }
        });
        // The group's own reset is the button in its header.
        if (Node* header = rows->child(0)) {
            if (Node* reset = header->child(1)) {
                reset->set_name(RESET_GROUP_PREFIX + std::to_string(group));
            }
        }
        // A group takes the first key_count entries of SCALE_KEYS, so a key that some groups lack
        // has to stand after those they share. The group reset walks the same prefix.
        for (int k = 0; k < g.key_count; ++k) {
            _side_scale_row(rows, match, group, SCALE_KEYS[k]);
        }
    }
    Button* details = _wide_button(options, DETAILS_ACTION, DETAILS_BUTTON);
    details->listen(details->pressed, [hooks] {
        if (hooks.show_details) {
            hooks.show_details();
        }
    });
}

void DuelBriefPanels::_side_scale_row(BoxContainer* column, DuelV2Match& match, int group,
                                      std::string_view key) {
    const auto index =
        static_cast<size_t>(std::find(SCALE_KEYS.begin(), SCALE_KEYS.end(), key) - SCALE_KEYS.begin());
    if (index >= SCALE_ROWS.size() || group < 0 || group >= static_cast<int>(SCALE_GROUPS.size())) {
        return;
    }
    const ScaleRow& row = SCALE_ROWS[index];
    // The summon's scales live in a separate object, and for the other groups the group number is
    // the side index. A null field means that there is no stored value for this key, and the row
    // then starts at its default.
    const double* stored = group == SUMMON_GROUP ? match.quorvath_scales.field(key)
                                                 : match.side_scales[static_cast<size_t>(group)].field(key);
    // A stored fraction becomes a percent, while the default is a percent already. For health
    // stored as 15.0 this gives 1500: the slider below is clamped to its end at 1000, and the box
    // still shows 1500.
    const double percent = stored ? *stored * 100.0 : scale_default(key);

    std::unique_ptr<Slider> made =
        slider(scale_slider_name(group, key), row.low, row.high, 1.0, std::clamp(percent, row.low, row.high));
    Slider* raw = made.get();
    SpinBox* box = tuning_row(column, row.label, SCALE_LABEL_SIZE, SCALE_LABEL_WIDTH, std::move(made), 1.0,
                              "%", SCALE_GROUPS[group].accent, row.mapping);
    box->set_name(scale_input_name(group, key));
    box->set_allow_greater(row.open_above);
    // An open row is held at its lower end alone, so a value above the slider's range survives
    // reopening the panel. Clamping it here would show a number that differs from what the match
    // uses.
    box->set_value_no_signal(row.open_above ? std::max(percent, row.low)
                                            : std::clamp(percent, row.low, row.high));
    box->set_custom_minimum_size({SIDE_SCALE_INPUT_WIDTH, box->custom_minimum_size().y});
    box->set_font(MenuStyle::get_ui_font_bold());
    box->set_font_size(SIDE_SCALE_VALUE_FONT_SIZE);

    // The box holds the row's value: a number typed past the slider's end
    // stays in it while the slider rests at its end, so both changes send
    // what the box shows.
    DuelV2Match* m = &match;
    const std::string k(key);
    NodeRef<SpinBox> box_ref(box);
    // The number carried by the signal is ignored and the box is read instead. With 1500 typed,
    // the slider's own value is 1000, and forwarding that would overwrite the larger figure.
    const auto send = [m, group, k, box_ref](double) {
        if (SpinBox* b = box_ref.get()) {
            _configure_scale(*m, group, k, b->value());
        }
    };
    raw->listen(raw->value_changed, send);
    box->listen(box->value_changed, send);
}

// The common way into the match for edits and resets, taking percents as shown in the box.
// Non-finite input is dropped before either call, and a group other than the summon's is passed on
// as a side number.
void DuelBriefPanels::_configure_scale(DuelV2Match& match, int group, std::string_view key, double percent) {
    if (!std::isfinite(percent)) {
        return;
    }
    if (group == SUMMON_GROUP) {
        match.configure_quorvath_scale(key, percent);
    } else {
        match.configure_side_scale(group, key, percent);
    }
}

void DuelBriefPanels::_reset_scale_group(Control* options, DuelV2Match& match, int group) {
    if (options == nullptr || group < 0 || group >= static_cast<int>(SCALE_GROUPS.size())) {
        return;
    }
    for (int k = 0; k < SCALE_GROUPS[group].key_count; ++k) {
        const std::string_view key = SCALE_KEYS[k];
        const double percent = scale_default(key);
        // The match is set directly and the widgets are then updated without signals. Letting them
        // signal would send the same settings again through the row listeners. A widget that
        // cannot be found is skipped, but the match is reset all the same.
        _configure_scale(match, group, key, percent);
        if (auto* s = options->find_descendant_as<Slider>(scale_slider_name(group, key))) {
            s->set_value_no_signal(percent);
        }
        if (auto* b = options->find_descendant_as<SpinBox>(scale_input_name(group, key))) {
            b->set_value_no_signal(percent);
        }
    }
}

void DuelBriefPanels::_reset_side_scales(Control* options, DuelV2Match& match) {
    for (int group = 0; group < static_cast<int>(SCALE_GROUPS.size()); ++group) {
        _reset_scale_group(options, match, group);
    }
}

// --- the technique tuning panel --------------------------------------------------------

Control* DuelBriefPanels::open_technique_settings(Control* screen, DuelV2Match& match) {
    // One panel at a time: a null answer means either that no screen was given or that the screen
    // already has a child with the panel's name. Callers must check the result before using it.
    if (screen == nullptr || screen->find_child(TECHNIQUE_PANEL) != nullptr) {
        return nullptr;
    }
    auto* panel = screen->make_child<ColorRect>(TECHNIQUE_COVER, TECHNIQUE_PANEL);
    panel->set_rect(Layout::SCREEN);
    // The panel covers the screen and stops the mouse, so presses don't reach the controls beneath
    // it.
    panel->set_mouse_filter(MouseFilter::STOP);

    Label* title = panel->add(ExtractionUi::label(TECHNIQUE_TITLE, TECHNIQUE_TITLE_SIZE, Color::white()));
    title->set_name("TechniqueTitle");
    title->set_rect(Layout::TECHNIQUE_TITLE);
    title->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);

    auto* scroll = panel->make_child<DragScrollContainer>("TechniqueScroll");
    scroll->set_rect(Layout::TECHNIQUE_LIST);
    scroll->set_horizontal_mode(ScrollMode::DISABLED);
    scroll->set_dead_zone(TECHNIQUE_DEAD_ZONE);
    VBoxContainer* list = ExtractionUi::scroll_column(scroll, "TechniqueList", TECHNIQUE_SPACING);
    for (int side = 0; side < 2; ++side) {
        _technique_rows(list, match, side);
    }

    DuelV2Match* m = &match;
    NodeRef<Control> panel_ref(panel);
    Button* reset = panel->add(ExtractionUi::button(TuningValue::RESET_TEXT, BRIEF_ACCENT));
    reset->set_name(TECHNIQUE_RESET);
    reset->set_rect(Layout::TECHNIQUE_RESET);
    _style_brief_button(*reset, BRIEF_ACCENT);
    reset->listen(reset->pressed, [panel_ref, m] {
        if (Control* open = panel_ref.get()) {
            _reset_techniques(open, *m);
        }
    });
    Button* done = panel->add(ExtractionUi::button(TECHNIQUE_DONE_TEXT, BRIEF_ACCENT));
    done->set_name(TECHNIQUE_DONE);
    done->set_rect(Layout::TECHNIQUE_DONE);
    _style_brief_button(*done, BRIEF_ACCENT, false, true);
    done->listen(done->pressed, [panel_ref] {
        if (Control* open = panel_ref.get()) {
            // Hiding takes the panel off the screen at once. The free is queued because the
            // pressed button is a child of this panel, and destroying it here would delete the
            // button while its own handler is still running.
            open->hide();
            open->queue_free();
        }
    });
    ExtractionUi::reveal(panel);
    return panel;
}

// Adds a heading for the side and then, per tunable technique, a name and its rows. `side` indexes
// several two-entry tables unchecked, so it must be 0 or 1.
void DuelBriefPanels::_technique_rows(BoxContainer* list, DuelV2Match& match, int side) {
    const Color accent = SIDE_COLORS[static_cast<size_t>(side)];
    heading(list, SIDE_NAMES[static_cast<size_t>(side)], TECHNIQUE_SIDE_SIZE, accent)
        ->set_name("TechniqueSide" + std::to_string(side));
    DuelV2Match* m = &match;
    for (const std::string_view key : DuelV2Match::TUNABLE_TECHNIQUES[static_cast<size_t>(side)]) {
        const DuelTechniqueData* data = match.skill_data(side, key);
        // The technique's key stands in when the match has no data for it or its display name is
        // empty, so the rows beneath still have a heading.
        Label* name = list->add(
            ExtractionUi::label(data && !data->display_name.empty() ? data->display_name : std::string(key),
                                TECHNIQUE_NAME_SIZE, Color::white()));
        name->set_name("TechniqueName_" + std::to_string(side) + "_" + std::string(key));
        const auto tuned = match.technique_tuning[static_cast<size_t>(side)].find(key);
        for (const Row& row : TECHNIQUE_ROWS) {
            if (key == RANGE_AND_DAMAGE_ONLY && (row.field == "cooldown" || row.field == "timing")) {
                continue;
            }
            double value = untuned(row.field);
            if (tuned != match.technique_tuning[static_cast<size_t>(side)].end()) {
                // Works on a copy because field() hands out a pointer that could be written
                // through. A value is taken when the field exists and its optional is filled, and
                // otherwise the neutral value stays. These values are percents already, unlike the
                // side scales, so nothing is multiplied by 100.
                TechniqueTuning copy = tuned->second;
                if (std::optional<double>* stored = copy.field(row.field); stored && *stored) {
                    value = **stored;
                }
            }
            const std::string node = technique_name(side, key, row.field);
            // The slider's position is clamped to the row's range without writing anything back. A
            // stored value outside the range stays in the match until the player moves the slider.
            std::unique_ptr<Slider> made =
                slider(node + "Slider", row.low, row.high, 1.0, std::clamp(value, row.low, row.high));
            Slider* raw = made.get();
            SpinBox* box = tuning_row(list, row.label, TECHNIQUE_LABEL_SIZE, TECHNIQUE_LABEL_WIDTH,
                                      std::move(made), 1.0, "%", accent, row.mapping);
            box->set_name(node);
            const std::string k(key), field(row.field);
            raw->listen(raw->value_changed, [m, side, k, field](double percent) {
                if (std::isfinite(percent)) {
                    m->configure_technique(side, k, field, percent);
                }
            });
        }
    }
}

// Clears both sides' tuning in one assignment and resets the match, then walks the panel's tree to
// bring the widgets back in line. Widgets are updated without signals, since their listeners would
// otherwise store explicit tuning values again right after the clearing.
void DuelBriefPanels::_reset_techniques(Control* panel, DuelV2Match& match) {
    match.technique_tuning = {};
    match.reset();
    std::vector<Node*> pending{panel};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        // Children are queued before the name test, because the containers that hold the rows
        // don't need to carry the prefix themselves. Skipping them first would cut off the widgets
        // inside.
        for (Node* child : node->children()) {
            pending.push_back(child);
        }
        if (!node->name().starts_with(TECHNIQUE_PREFIX)) {
            continue;
        }
        const std::string& name = node->name();
        // Everything after the last underscore: a box name ending in "0_purple_range" gives
        // "range". For a slider this would be "rangeSlider", which is why that branch strips the
        // suffix before cutting again.
        const std::string field = name.substr(name.rfind('_') + 1);
        if (auto* box = dynamic_cast<SpinBox*>(node)) {
            box->set_value_no_signal(untuned(field));
        } else if (auto* s = dynamic_cast<Slider*>(node); s && name.ends_with("Slider")) {
            const std::string bare = name.substr(0, name.size() - std::string_view("Slider").size());
            s->set_value_no_signal(untuned(bare.substr(bare.rfind('_') + 1)));
        }
    }
}

// --- the details page ------------------------------------------------------------------

void DuelBriefPanels::fill_details(BoxContainer* column, const DuelV2Match& match) {
    if (column == nullptr) {
        return;
    }
    DuelPanelFrame::line(column, HELP_LINES, HELP_SIZE, HELP_COLOR)->set_name("Help");
    for (int side = 0; side < 2; ++side) {
        const CombatantDefinition& who = match.fighters[static_cast<size_t>(side)].definition;
        const Color accent = SIDE_COLORS[static_cast<size_t>(side)];
        DuelPanelFrame::line(column,
                             who.display_name + " · 生命 " + number(who.max_health) + " / 攻击 " +
                                 number(who.attack) + " / 咒力 " + number(who.max_energy) + " / 移速 " +
                                 number(who.speed),
                             FIGHTER_LINE_SIZE, accent)
            ->set_name("Fighter" + std::to_string(side));
        // Each side's techniques stand close together under its fighter line.
        auto* lines = column->make_child<VBoxContainer>("Techniques" + std::to_string(side));
        lines->set_separation(TECHNIQUE_LINE_SPACING);
        // Null entries are passed over, so a fighter's technique list may have gaps.
        for (const auto& technique : who.techniques) {
            if (!technique) {
                continue;
            }
            const DuelTechniqueData& t = *technique;
            std::string line;
            // A positive upkeep marks a technique as continuous, and its line gives the cost per
            // second in place of power, cost and cooldown. Upkeep and cost are asked of the match
            // for this side, whereas power and cooldown are read from the definition.
            if (t.upkeep_per_second > 0.0) {
                line = t.display_name + "：常驻 · 每秒" + number(match.skill_upkeep(side, t.id)) + "咒力";
            } else {
                line = t.display_name + "：" + number(t.power) + "倍攻击 · " +
                       number(match.skill_cost(side, t.id)) + "咒力 · 冷却" + number(t.cooldown) + "秒";
                // The optional parts are added when their value is above zero. The ratio is a
                // fraction of the target's maximum health, so 0.08 prints as 8%.
                if (t.target_max_hp_ratio > 0.0) {
                    line += " + 目标生命" + number(t.target_max_hp_ratio * 100.0) + "%";
                }
                if (t.hold_seconds > 0.0) {
                    line += " · 长按" + number(t.hold_seconds) + "秒";
                }
            }
            DuelPanelFrame::line(lines, line, TECHNIQUE_LINE_SIZE, TECHNIQUE_LINE_COLOR)
                ->set_name("Technique" + std::to_string(side) + "_" + t.id);
        }
    }
}
