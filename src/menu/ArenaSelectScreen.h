// The first screen of the ruins arena: the player picks their own fighter,
// then the enemy, from the sixteen of the roster table (fifteen grid slots;
// the companion's second form shares slot 13 and is chosen on the forms
// page). A hero card shows the fighter being chosen, a details page its base
// stats, mechanics and techniques as its definition holds them. It answers
// only through its signals; `choices` is set before it enters the tree.
//
// The class also carries what the arena setup, battle and training screens
// read of the roster: display names, portraits and definitions (read from
// the roster table in place, never copied), the card copy, the two side
// colours and the arena art. The display kit's operations, which live on
// DisplayKit, stay reachable here under their old names.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Rng.h"
#include "data/CombatantDefinition.h"
#include "data/DuelTechniqueData.h"
#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Signal.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureRect.h"
#include "fighters/FighterRoster.h"
#include "fighters/RosterEntry.h"
#include "menu/CharacterCopy.h"
#include "menu/DisplayKit.h"
#include "menu/ExtractionUi.h"

class ArenaSelectScreen : public Control {
  public:
    using UI = ExtractionUi;

    // A text column of the roster table, read in place: NAMES[i], PORTRAITS[i];
    // "" outside the roster.
    template <std::string_view RosterEntry::*Field>
    struct RosterColumn {
        std::string_view operator[](int index) const {
            const RosterEntry* entry = FighterRoster::at(index);
            return entry ? entry->*Field : std::string_view{};
        }
    };
    // The fighters' definitions by roster index, each loaded once from the
    // path its roster row names; null for a fighter whose file is missing or
    // unreadable, and outside the roster.
    struct DefinitionColumn {
        const CombatantDefinition* operator[](int index) const;
    };

    static constexpr RosterColumn<&RosterEntry::display_name> NAMES{};
    static constexpr RosterColumn<&RosterEntry::portrait> PORTRAITS{};
    static constexpr DefinitionColumn DEFINITIONS{};
    static const std::array<CharacterCopy, FighterRoster::COUNT> CHARACTER_COPY;

    static constexpr int BASE_CHARACTER_COUNT = FighterRoster::GRID_SLOTS;
    static constexpr int GRID_COLUMNS = 4;
    static constexpr double CARD_QUOTE_SIZE = 35.0;
    static constexpr double CARD_SUMMARY_SIZE = 36.0;
    static constexpr Color BLUE = Color::hex("80caff");  // the own side (step 0)
    static constexpr Color RED = Color::hex("ff829d");   // the enemy side (step 1)
    static constexpr Color SUMMON_ACCENT = Color::hex("d2e7bd");
    static constexpr const char* RUINS_ARENA = "assets/duel/v2/ruins_arena";
    static constexpr const char* VEYL_CARD = "assets/duel/veyl_card";
    static constexpr const char* JAXTEL_CARD = "assets/menu/arena_jaxtel";
    static constexpr const char* MODE_POSTER = "assets/menu/mode_selection_poster";

    static constexpr const char* NODE_NAME = "ArenaSelectScreen";
    static constexpr const char* SOUND_NAME = "SoundButton";
    static constexpr const char* DETAILS_NAME = "DetailsButton";
    static constexpr const char* FORMS_NAME = "FormsButton";
    static constexpr const char* SCROLL_NAME = "CharacterScroll";
    static constexpr const char* GRID_NAME = "CharacterGrid";
    static constexpr const char* PORTRAIT_PREFIX = "Character";
    static constexpr const char* RANDOM_NAME = "RandomButton";
    static constexpr const char* BACK_NAME = "BackButton";
    static constexpr const char* CONFIRM_NAME = "ConfirmButton";
    static constexpr const char* DETAILS_PAGE_NAME = "CharacterDetails";
    static constexpr const char* DETAILS_TITLE_NAME = "DetailsTitle";
    static constexpr const char* DETAILS_SCROLL_NAME = "DetailsScroll";
    static constexpr const char* DETAILS_STATS_NAME = "DetailsStats";
    static constexpr const char* FACTS_PREFIX = "SkillFacts_";
    static constexpr const char* CLOSE_DETAILS_NAME = "CloseDetails";
    static constexpr const char* FORMS_PAGE_NAME = "CharacterForms";
    static constexpr const char* SELECT_FORM_PREFIX = "SelectForm";
    static constexpr const char* CLOSE_FORMS_NAME = "CloseForms";

    static constexpr std::array<const char*, 2> HEADINGS = {"选择我方角色", "选择敌方角色"};
    static constexpr std::array<const char*, 2> CONFIRM_TEXTS = {"确认选择  →", "战前调试  →"};
    static constexpr std::array<const char*, 3> STEP_TEXTS = {"①  选择我方", "②  选择敌方", "③  战前调试"};
    static constexpr const char* CONTRIBUTOR = "投稿人：";

    // Every literal rectangle of the screen and its two pages, in canvas pixels.
    struct Layout {
        static constexpr Rect2 SCREEN{{0.0, 0.0}, DesignCanvas::DESIGN_SIZE};
        static constexpr Rect2 POSTER_REGION{430.0, 0.0, 290.0, 300.0};  // of the mode poster's pixels
        static constexpr Rect2 POSTER{600.0, 0.0, 480.0, 496.0};
        static constexpr Rect2 CAPTION{64.0, 64.0, 700.0, 40.0};
        static constexpr Rect2 ARENA_NAME{64.0, 112.0, 700.0, 52.0};
        static constexpr Rect2 HEADING{56.0, 172.0, 940.0, 128.0};
        static constexpr Rect2 TAGLINE{64.0, 308.0, 700.0, 44.0};
        static constexpr Rect2 SOUND{804.0, 56.0, 212.0, 84.0};
        static constexpr Rect2 FORMS{508.0, 384.0, 228.0, 84.0};
        static constexpr Rect2 DETAILS{756.0, 384.0, 260.0, 84.0};

        static constexpr Rect2 HERO{64.0, 490.0, 952.0, 700.0};
        static constexpr Rect2 HERO_QUOTE{104.0, 528.0, 872.0, 96.0};
        // The summary stands on the text foot and grows upward; the name sits on it.
        static constexpr double HERO_TEXT_BOTTOM = 1166.0;
        static constexpr double HERO_SUMMARY_X = 104.0;
        static constexpr double HERO_NAME_X = 100.0;
        static constexpr double HERO_TEXT_WIDTH = 872.0;
        static constexpr double HERO_NAME_HEIGHT = 118.0;
        static constexpr double HERO_NAME_GAP = 4.0;

        static constexpr Rect2 GRID_SCROLL{48.0, 1220.0, 984.0, 552.0};
        static constexpr Vec2d GRID_SIZE{960.0, 1112.0};
        static constexpr Vec2d CELL_ORIGIN{30.0, 16.0};
        static constexpr Vec2d CELL_STEP{240.0, 278.0};
        static constexpr Vec2d CELL_SIZE{180.0, 244.0};
        static constexpr Rect2 CELL_BUTTON{0.0, 0.0, 180.0, 180.0};    // in the cell
        static constexpr Rect2 CELL_PORTRAIT{8.0, 8.0, 164.0, 164.0};  // in the button
        static constexpr Rect2 CELL_CAPTION{-20.0, 190.0, 220.0, 46.0};

        static constexpr std::array<Rect2, 3> STEPS = {Rect2{64.0, 1796.0, 296.0, 56.0},
                                                       Rect2{392.0, 1796.0, 296.0, 56.0},
                                                       Rect2{720.0, 1796.0, 296.0, 56.0}};
        static constexpr Rect2 RANDOM{64.0, 1884.0, 464.0, 112.0};
        static constexpr Rect2 BACK{552.0, 1884.0, 464.0, 112.0};
        static constexpr Rect2 CONFIRM{64.0, 2022.0, 952.0, 132.0};

        static constexpr Rect2 DETAILS_BAND{0.0, 0.0, 1080.0, 560.0};
        static constexpr Rect2 DETAILS_FRAME{28.0, 28.0, 1024.0, 2196.0};
        static constexpr Rect2 DETAILS_KICKER{64.0, 84.0, 952.0, 44.0};
        static constexpr Rect2 DETAILS_TITLE{64.0, 140.0, 952.0, 130.0};
        static constexpr Rect2 DETAILS_NOTE{64.0, 284.0, 952.0, 44.0};
        static constexpr Rect2 DETAILS_SCROLL{64.0, 380.0, 952.0, 1650.0};
        static constexpr Rect2 CLOSE_DETAILS{64.0, 2068.0, 952.0, 124.0};

        static constexpr Rect2 FORMS_TITLE{64.0, 80.0, 952.0, 100.0};
        static constexpr std::array<Rect2, 2> FORM_BANDS = {Rect2{64.0, 220.0, 952.0, 860.0},
                                                            Rect2{64.0, 1120.0, 952.0, 860.0}};
        // In a band, from its bottom-left corner.
        static constexpr Rect2 FORM_NAME{40.0, -300.0, 872.0, 70.0};
        static constexpr Rect2 FORM_CONTRIBUTOR{40.0, -222.0, 872.0, 44.0};
        static constexpr Rect2 FORM_BUTTON{40.0, -150.0, 872.0, 110.0};
        static constexpr Rect2 CLOSE_FORMS{64.0, 2030.0, 952.0, 120.0};
    };

    explicit ArenaSelectScreen(std::string name = NODE_NAME);

    // --- the display kit, under the names the other screens know ---
    static std::shared_ptr<const Font> brush_font() { return DisplayKit::brush_font(); }
    static std::shared_ptr<const Font> display_font() { return DisplayKit::display_font(); }
    static Label* copy(Control* parent, const std::string& text, const Rect2& rect, double font_size,
                       const Color& color) {
        return DisplayKit::copy(parent, text, rect, font_size, color);
    }
    static TextureRect* art(Control* parent, TexturePtr texture, const Rect2& rect,
                            const Color& tint = Color::white()) {
        return DisplayKit::art(parent, std::move(texture), rect, tint);
    }
    static void shade(Control* parent, const Rect2& rect, double opacity = 1.0) {
        DisplayKit::shade(parent, rect, opacity);
    }
    static void frame(Control* parent, const Rect2& rect, const Color& color) {
        DisplayKit::frame(parent, rect, color);
    }
    static Button* action(Control* parent, const std::string& text, const Rect2& rect, bool primary = false) {
        return DisplayKit::action(parent, text, rect, primary);
    }
    static TextureRect* portrait(Control* parent, TexturePtr texture, const Rect2& rect, const Color& accent,
                                 bool selected) {
        return DisplayKit::portrait(parent, std::move(texture), rect, accent, selected);
    }

    // --- the roster's grid ---
    // The grid slot a roster index is shown in: its own, or its first form's.
    static std::optional<int> slot_of(int index);
    // The roster index whose own slot this is, or -1.
    static int index_at_slot(int slot);

    // --- formatting ---
    // Two decimals with up to two trailing zeros and then a trailing point
    // dropped: 1.5, 2, 0.25, 12.3.
    static std::string _number(double value);
    // The facts lines of one technique of the fighter at `index`.
    static std::string facts(const CombatantDefinition& definition, const DuelTechniqueData& technique,
                             int index);
    // The details page's stats lines of a definition.
    static std::string stats(const CombatantDefinition& definition);
    // The hero card's art of a fighter: the wide cards of the first fixed
    // fighter and the slot-machine fighter, else the portrait.
    static std::string_view hero_art(int index);
    // The size the hero card and the details page show a name at.
    static double name_size(int index);

    // --- inputs and state ---
    std::array<int, 2> choices{0, 1};
    int step = 0;
    // The form grid slot 13 stands for; it lives for the whole run.
    static inline int _lioren_form = 13;
    // The random button's die; seeded from the system at construction.
    Rng dice;

    Signal<> back_requested;
    Signal<> setup_requested;
    Signal<> sound_requested;
    Signal<std::array<int, 2>> selection_changed;

    // --- what the buttons do ---
    void pick(int index);
    void pick_random();
    void _confirm_choice();
    void _back();
    void _open_details();
    void _open_forms();
    void _close_details();
    void choose_form(int index);
    void refresh();

    // The fighter being chosen now.
    int who() const;
    bool page_open() const { return static_cast<bool>(_details_layer); }

    Label* heading() const { return _heading; }
    TextureRect* hero_art() const { return _hero_art; }
    Label* hero_name() const { return _name; }
    Label* hero_quote() const { return _quote; }
    Label* hero_summary() const { return _summary; }
    Button* confirm_button() const { return _confirm; }
    Button* details_button() const { return _details_button; }
    Button* forms_button() const { return _forms_button; }
    Label* step_label(int i) const { return i >= 0 && i < 3 ? _steps[i] : nullptr; }
    Button* portrait_button(int slot) const;
    TextureRect* portrait_image(int slot) const;
    ScrollContainer* grid_scroll() const { return _scroll; }
    Control* details_layer() const { return _details_layer.get(); }

  protected:
    void enter_tree() override;
    void draw(Canvas& canvas) override;
    void unhandled_input(InputEvent& event) override;

  private:
    void _build();
    void _build_grid();
    void _style_portrait(Button& button, bool chosen, const Color& accent);
    void _show_chosen_cell();
    void _place_hero_text();
    void _details_body(Control* column, int index, const Color& accent);
    void _form_band(Control* page, int band, int index);
    void _click();
    Control* _new_page(const char* name, const Color& color);

    bool _built = false;
    Label* _heading = nullptr;
    TextureRect* _hero_art = nullptr;
    Label* _name = nullptr;
    Label* _quote = nullptr;
    Label* _summary = nullptr;
    Button* _confirm = nullptr;
    Button* _details_button = nullptr;
    Button* _forms_button = nullptr;
    std::array<Label*, 3> _steps{};
    ScrollContainer* _scroll = nullptr;
    std::array<Button*, BASE_CHARACTER_COUNT> _portraits{};
    std::array<TextureRect*, BASE_CHARACTER_COUNT> _portrait_images{};
    std::array<Control*, BASE_CHARACTER_COUNT> _cells{};
    NodeRef<Control> _details_layer;
    std::vector<NodeRef<Control>> _details_focus;
    std::vector<NodeRef<Control>> _under_page;
};
