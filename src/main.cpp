// TESSARIL: checks the game's data and starts the game in a phone-shaped,
// resizable window (the canvas letterboxed in it), with music; closing the
// window ends it. On a bad data file it names the file and field and does
// not start at all.
//
// For smoke runs it can also play a fixed number of frames at 60 per second
// with scripted input and save the last one:
//   tessaril [--headless] [--size WxH] [--seed N] [--frames N] [--screenshot OUT.png]
//            [--press NAME@FRAME] [--hold KEY@FROM-TO] [--touch X,Y@FROM-TO]
// --press clicks the named button where it is shown (scrolled into view); --hold holds a key
// (A..Z, SPACE, ESCAPE, ENTER); --touch holds a finger on a canvas point.
// Frames count from 0; --headless draws offscreen without a display. A run
// whose script pressed a button that was not shown ends with status 3.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arena/RuinsBoundary.h"
#include "audio/AudioManager.h"
#include "data/DataCheck.h"
#include "data/DataLoader.h"
#include "duel/v2/DuelV2Settings.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioStreamCache.h"
#include "engine/core/App.h"
#include "engine/core/DesignCanvas.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"
#include "fighters/FighterRequirements.h"
#include "fighters/RosterEntry.h"
#include "front/ui/DuelV2Scene.h"
#include "training/TrainingCatalog.h"
#include "training/TrainingEnemyIds.h"

namespace {

constexpr double SCRIPT_FRAME = 1.0 / 60.0;

// One scripted input: a button press, a held key or a held finger.
struct ScriptStep {
    enum class Kind { PRESS, KEY, TOUCH };
    Kind kind = Kind::PRESS;
    std::string name;  // the button's node name
    Key key = Key::UNKNOWN;
    Vec2d point;  // canvas pixels
    int from = 0;
    int to = 0;
};

struct Options {
    bool headless = false;
    std::optional<std::pair<int, int>> size;
    std::optional<uint64_t> seed;
    std::optional<int> frames;
    std::string screenshot;
    std::vector<ScriptStep> script;
};

int usage() {
    std::fprintf(stderr,
                 "usage: tessaril [--headless] [--size WxH] [--seed N] [--frames N] [--screenshot OUT.png]\n"
                 "                [--press NAME@FRAME] [--hold KEY@FROM-TO] [--touch X,Y@FROM-TO]\n");
    return 2;
}

std::optional<long long> whole(std::string_view text) {
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<Key> key_named(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    }
    if (name == "SPACE") {
        return Key::SPACE;
    }
    if (name == "ESCAPE") {
        return Key::ESCAPE;
    }
    if (name == "ENTER") {
        return Key::ENTER;
    }
    return std::nullopt;
}

// "WHAT@FROM" or "WHAT@FROM-TO": the part before '@' and the frames.
bool split_frames(std::string_view arg, bool range, std::string_view& what, int& from, int& to) {
    const size_t at = arg.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        return false;
    }
    what = arg.substr(0, at);
    const std::string_view frames = arg.substr(at + 1);
    const size_t dash = frames.find('-');
    const auto first = whole(range ? frames.substr(0, dash) : frames);
    const auto last = range && dash != std::string_view::npos ? whole(frames.substr(dash + 1)) : first;
    if (!first || !last || (range && dash == std::string_view::npos) || *last < *first || *last > 1000000) {
        return false;
    }
    from = static_cast<int>(*first);
    to = static_cast<int>(*last);
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (!has_value) {
            return false;
        }
        const std::string_view value = argv[++i];
        ScriptStep step;
        std::string_view what;
        if (arg == "--size") {
            const size_t x = value.find('x');
            const auto w = whole(value.substr(0, x));
            const auto h = x == std::string_view::npos ? std::nullopt : whole(value.substr(x + 1));
            if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
                return false;
            }
            options.size = std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
        } else if (arg == "--seed") {
            const auto seed = whole(value);
            if (!seed) {
                return false;
            }
            options.seed = static_cast<uint64_t>(*seed);
        } else if (arg == "--frames") {
            const auto frames = whole(value);
            if (!frames || *frames > 1000000) {
                return false;
            }
            options.frames = static_cast<int>(*frames);
        } else if (arg == "--screenshot") {
            options.screenshot = std::string(value);
        } else if (arg == "--press") {
            if (!split_frames(value, false, what, step.from, step.to)) {
                return false;
            }
            step.kind = ScriptStep::Kind::PRESS;
            step.name = std::string(what);
            options.script.push_back(step);
        } else if (arg == "--hold") {
            const std::optional<Key> key =
                split_frames(value, true, what, step.from, step.to) ? key_named(what) : std::nullopt;
            if (!key) {
                return false;
            }
            step.kind = ScriptStep::Kind::KEY;
            step.key = *key;
            options.script.push_back(step);
        } else if (arg == "--touch") {
            if (!split_frames(value, true, what, step.from, step.to)) {
                return false;
            }
            const size_t comma = what.find(',');
            const auto x = whole(what.substr(0, comma));
            const auto y = comma == std::string_view::npos ? std::nullopt : whole(what.substr(comma + 1));
            if (!x || !y) {
                return false;
            }
            step.kind = ScriptStep::Kind::TOUCH;
            step.point = {static_cast<double>(*x), static_cast<double>(*y)};
            options.script.push_back(step);
        } else {
            return false;
        }
    }
    return true;
}

// Every roster fighter's file, the training enemies, the duel's settings and
// the ruins' outline, each checked against what its rules need; the report names what is wrong.
bool data_ready() {
    DataCheck check;
    for (const RosterEntry* entry : FighterRequirements::checked_fighters()) {
        CombatantDefinition def;
        check.add(FighterRequirements::load(*entry, def));
    }
    for (std::string_view id : TrainingEnemyIds::CURSES) {
        CombatantDefinition def;
        check.add(TrainingCatalog::load_enemy(id, def));
    }
    DuelV2Settings settings;
    check.add(settings.load());
    LoadStatus ruins;
    RuinsBoundary::load(RuinsBoundary::RESOURCE, &ruins);
    check.add(ruins);
    if (check.ready()) {
        return true;
    }
    std::fprintf(stderr, "TESSARIL cannot start: data from %s\n%s%s\n", DataLoader::root_dir().c_str(),
                 check.report().c_str(), check.notice().c_str());
    return false;
}

InputEvent pointer_event(InputType type, Vec2d window_point, bool pressed) {
    InputEvent e;
    e.type = type;
    e.index = type == InputType::TOUCH ? 0 : -1;
    e.button = type == InputType::MOUSE_BUTTON ? MouseButton::LEFT : MouseButton::NONE;
    e.position = window_point;
    e.pressed = pressed;
    return e;
}

Button* shown_button(Node& under, std::string_view name) {
    if (auto* button = dynamic_cast<Button*>(&under);
        button != nullptr && under.name() == name && button->is_visible_in_tree() && !button->is_disabled()) {
        return button;
    }
    for (Node* child : under.children()) {
        if (Button* found = shown_button(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The script's events that fall on this frame; false when a press found no
// button to press.
bool play_script(App& app, const std::vector<ScriptStep>& script, int frame) {
    bool played = true;
    const CanvasFit fit = app.tree().canvas_fit();
    for (const ScriptStep& step : script) {
        switch (step.kind) {
            case ScriptStep::Kind::PRESS:
                if (frame == step.from) {
                    Button* button = shown_button(app.tree().root(), step.name);
                    if (button == nullptr) {
                        std::fprintf(stderr, "frame %d: no button \"%s\" is shown\n", frame,
                                     step.name.c_str());
                        played = false;
                        break;
                    }
                    // A button in a scrolled list is scrolled into view first, as a player would.
                    for (Node* up = button->parent(); up != nullptr; up = up->parent()) {
                        if (auto* scroll = dynamic_cast<ScrollContainer*>(up)) {
                            scroll->ensure_control_visible(button);
                        }
                    }
                    const Vec2d point = button->global_transform().xform(button->size() * 0.5);
                    app.inject(pointer_event(InputType::MOUSE_BUTTON, point, true));
                    app.inject(pointer_event(InputType::MOUSE_BUTTON, point, false));
                }
                break;
            case ScriptStep::Kind::KEY:
                if (frame == step.from || frame == step.to) {
                    InputEvent e;
                    e.type = InputType::KEY;
                    e.key = step.key;
                    e.pressed = frame == step.from;
                    app.inject(e);
                }
                break;
            case ScriptStep::Kind::TOUCH:
                if (frame == step.from || frame == step.to) {
                    const Vec2d point = fit.offset + step.point * fit.scale;
                    app.inject(pointer_event(InputType::TOUCH, point, frame == step.from));
                }
                break;
        }
    }
    return played;
}

uint64_t clock_seed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return usage();
    }
    if (!data_ready()) {
        return 1;
    }

    // The sound service outlives the window and every node that plays on it.
    const std::unique_ptr<AudioServer> sound = AudioServer::create();
    AppConfig config;
    config.headless = options.headless;
    if (options.size) {
        config.width = options.size->first;
        config.height = options.size->second;
    } else {
        config.fit_to_display = true;
    }
    App app(config);
    if (!app.open()) {
        std::fprintf(stderr, "TESSARIL cannot open its window: %s\n", app.error().c_str());
        return 1;
    }
    app.tree().add_global(std::make_unique<AudioManager>(*sound));
    app.tree().set_main_scene(std::make_unique<DuelV2Scene>(*sound, AudioStreamCache::shared(),
                                                            options.seed.value_or(clock_seed())));

    if (!options.frames) {
        app.run();
        return 0;
    }
    bool played = true;
    for (int frame = 0; frame < *options.frames && !app.finished(); ++frame) {
        played = play_script(app, options.script, frame) && played;
        app.step(SCRIPT_FRAME);
    }
    if (!options.screenshot.empty() && !app.save_png(options.screenshot)) {
        std::fprintf(stderr, "TESSARIL cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return played ? 0 : 3;
}
