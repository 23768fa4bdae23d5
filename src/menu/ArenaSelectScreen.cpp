/*
 * Lets the player choose a fighter for each of two sides, one step after the other, from a
 * scrolling grid beside a large card. Input changes `choices`, `step` or the remembered form, and
 * refresh() then rewrites the controls from that state; _build() makes them once, when the screen
 * first enters the tree. The details and forms pages share one layer reference, so one page is
 * open at a time and _close_details() puts back what either hid. Results leave through signals:
 * the choice, the request for the setup, for the sound page and for going back.
 */
#include "menu/ArenaSelectScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <utility>

#include "arena/ArenaSharedFighters.h"
#include "audio/AudioManager.h"
#include "data/DataLoader.h"
#include "data/DuelDomainData.h"
#include "data/LoadStatus.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/text/Utf8.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/AuthorCredit.h"
#include "menu/DragScrollContainer.h"
#include "menu/MenuStyle.h"

namespace {

constexpr Color BACKGROUND = Color::hex("050918");
constexpr Color LINE_COLOR = Color::hex("344e85");
constexpr double LINE_OPACITY = 0.2;
constexpr int LINE_COUNT = 10;
constexpr Color POSTER_TINT{0.65f, 0.72f, 1.0f, 0.65f};
constexpr Color CAPTION_COLOR = Color::hex("8ea3d1");
constexpr Color ARENA_COLOR = Color::hex("d7e2ff");
constexpr Color TAGLINE_COLOR = Color::hex("a3b4d6");
constexpr Color HEADING_SHADOW = Color::hex("6652c4");
constexpr Color OUTLINE = Color::hex("050918");
constexpr Color NAME_SHADOW = Color::hex("6550bc");
constexpr Color STEP_DONE = Color::hex("98abc9");
constexpr Color STEP_LATER = Color::hex("667797");
constexpr Color PLATE_FILL = Color::hex("111a30").with_alpha(0.7);
constexpr Color PLATE_LIT_FILL = Color::hex("284363");
constexpr Color PLATE_BORDER = Color::hex("536586").with_alpha(0.7);
constexpr Color RING = Color::hex("8392b4");
constexpr Color CELL_CAPTION = Color::hex("c9d5ee");
constexpr Color DETAILS_COVER = Color::hex("030817").with_alpha(0.97);
constexpr Color FORMS_COVER = Color::hex("030817").with_alpha(0.98);
constexpr Color DETAILS_TINT{0.55f, 0.62f, 0.8f, 0.65f};
constexpr Color KICKER_COLOR = Color::hex("9fb2d8");
constexpr Color NOTE_COLOR = Color::hex("a9b8d3");
constexpr Color GOLD = Color::hex("ffd478");
constexpr Color BODY_COLOR = Color::hex("d3ddef");
constexpr Color FACTS_COLOR = Color::hex("a6b8d6");
constexpr Color CLOSING_COLOR = Color::hex("8797b4");
constexpr Color TECHNIQUE_FILL = Color::hex("0c1730");

constexpr double CAPTION_SIZE = 28.0;
constexpr double ARENA_SIZE = 40.0;
constexpr double HEADING_SIZE = 102.0;
constexpr double TAGLINE_SIZE = 30.0;
constexpr double PAGE_BUTTON_SIZE = 31.0;
constexpr double HERO_SHADE = 0.6;
constexpr double HERO_OUTLINE = 5.0;
constexpr double NAME_CREATED_SIZE = 92.0;
constexpr double NAME_LONG_SIZE = 80.0;
constexpr double NAME_FORM_SIZE = 54.0;
constexpr double SUMMARY_LINE_SPACING = 6.0;
constexpr double CELL_CAPTION_SIZE = 29.0;
constexpr double STEP_SIZE = 32.0;
constexpr double PLATE_RADIUS = 96.0;
constexpr double CHOSEN_BORDER = 5.0;
constexpr double OTHER_BORDER = 2.0;
constexpr double GLOW_OPACITY = 0.6;
constexpr double GLOW_SIZE = 18.0;
constexpr double SCROLL_DEAD_ZONE = 16.0;
constexpr double DETAILS_TITLE_SIZE = 88.0;
constexpr double DETAILS_KICKER_SIZE = 28.0;
constexpr double DETAILS_NOTE_SIZE = 28.0;
constexpr double DETAILS_SPACING = 24.0;
constexpr double SECTION_SIZE = 38.0;
constexpr double TAGS_SIZE = 32.0;
constexpr double BODY_SIZE = 29.0;
constexpr double STATS_LINE_SPACING = 12.0;
constexpr double TECHNIQUE_NAME_SIZE = 34.0;
constexpr double FACTS_SIZE = 26.0;
constexpr double TECHNIQUE_SPACING = 12.0;
constexpr double TECHNIQUE_INSET = 22.0;
constexpr double FORMS_TITLE_SIZE = 64.0;
constexpr double FORM_NAME_SIZE = 46.0;
constexpr double FORM_CONTRIBUTOR_SIZE = 30.0;
constexpr double FORM_SHADE = 0.85;
// Counted in characters, not bytes; a name with more than this many gets the smaller font.
constexpr int LONG_NAME = 4;

constexpr const char* CAPTION_TEXT = "TESSARIL  /  角色选择";
constexpr const char* ARENA_TEXT = "无主结界·废墟擂台";
constexpr const char* TAGLINE_TEXT = "自由搭配，构筑你的对决。";
constexpr const char* SOUND_TEXT = "战斗音乐";
constexpr const char* DETAILS_TEXT = "查看详情  ↗";
constexpr const char* FORMS_TEXT = "角色形态";
constexpr const char* RANDOM_TEXT = "随机选择";
constexpr const char* BACK_TEXT = "←  返回";
constexpr const char* KICKER_TEXT = "术师档案  /  CHARACTER PROFILE";
constexpr const char* DETAILS_NOTE_TEXT = "基础配置 · 不含对局倍率与临时增益";
constexpr const char* STATS_HEADING = "基础属性";
constexpr const char* MECHANICS_HEADING = "角色机制";
constexpr const char* TECHNIQUES_HEADING = "术式档案";
constexpr const char* CLOSING_TEXT = "以上为当前角色配置。生命、伤害与咒力倍率可在战前调试中调整。";
constexpr const char* CLOSE_DETAILS_TEXT = "收起详情  ↓";
constexpr const char* FORMS_TITLE_TEXT = "角色形态";
constexpr const char* FORM_CHOSEN = "已选择";
constexpr const char* FORM_OTHER = "选择形态";
constexpr const char* CLOSE_FORMS_TEXT = "返回";
constexpr const char* TAG_SEPARATOR = " · ";
// The passive that lowers a fighter's energy costs, held as a fraction: 0.2 takes a fifth off.
constexpr const char* DISCOUNT_KEY = "clearveil_discount";

// The companion and its second form, which share one grid slot.
constexpr FighterRoster::SecondForm SHARED_SLOT = FighterRoster::SECOND_FORMS[0];
// Both form indexes come from the roster's table, so the special cases below follow it if the
// roster is reordered.
constexpr int first_form() {
    return SHARED_SLOT.first_form;
}
constexpr int second_form() {
    return SHARED_SLOT.index;
}

// A step other than 1 counts as the first side, the same reading that who(), pick() and refresh()
// use.
Color accent_of_step(int step) {
    return step == 1 ? ArenaSelectScreen::RED : ArenaSelectScreen::BLUE;
}

// For labels inside a column, which get their place from the container; DisplayKit::copy is used
// where the label has a fixed rectangle.
Label* line_label(Control* parent, const std::string& text, double size, const Color& color) {
    return parent->add(ExtractionUi::label(text, size, color));
}

// Used for text that lies directly on fighter art, where white letters could meet a bright patch.
void outline(Label* label) {
    label->set_outline_size(HERO_OUTLINE);
    label->set_outline_color(OUTLINE.with_alpha(0.9));
}

// For "  a b" and a line break, begin is 2 and the last kept character is at 4, so 4 - 2 + 1 = 3
// characters remain: "a b".
std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t begin = text.find_first_not_of(space);
    // Text of nothing but white space ends here, so the search from the end below is sure to find
    // a character.
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

// A line break after every full stop, unless the text already has one there.
std::string sentence_lines(const std::string& text) {
    // This stop takes three bytes in UTF-8, so the code steps over it by its size and not by 1. A
    // byte search cannot match in the middle of another character.
    static const std::string stop = "。";
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t found = text.find(stop, at);
        if (found == std::string::npos) {
            out += text.substr(at);
            break;
        }
        const size_t after = found + stop.size();
        out += text.substr(at, after - at);
        // No break is added at the very end or where one already follows. "甲。乙。" becomes two
        // lines, and a text that has its own break after the first stop keeps just that one.
        if (after < text.size() && text[after] != '\n' && text[after] != '\r') {
            out += '\n';
        }
        at = after;
    }
    return trimmed(out);
}

StyleBox plate_style(const Color& fill, const Color& border, double width, bool glow, const Color& accent) {
    StyleBox style(fill, border, width, PLATE_RADIUS);
    // The shadow in the accent colour is what makes the chosen plate glow; without it the box
    // keeps its default shadow.
    if (glow) {
        style.shadow = accent.with_alpha(GLOW_OPACITY);
        style.shadow_size = GLOW_SIZE;
    }
    return style;
}

}  // namespace

// --- the card copy ----------------------------------------------------------------------------

const std::array<CharacterCopy, FighterRoster::COUNT> ArenaSelectScreen::CHARACTER_COPY = {{
    {"「站在澈幕之内，你连我的衣角都碰不到。」",
     {"苍赫合流", "澈幕常驻", "寂穹域"},
     "苍牵引、赫推开，两者相撞便成虚式·茈。\n澈幕让来袭之物越近越慢，近身须先破幕。",
     {{"blue", "向所选方向射出，命中或飞至射程尽头时展开引力场，把敌人拉向中心。"},
      {"red", "向所选方向射出，命中时向外爆开，把敌人远远击退。"},
      {"purple", "苍与赫相撞时合流而成，不能单独施放。"},
      {"super", "以自身为中心，释放覆盖四周的无限制茈。"},
      {"domain", "展开自己的领域，压制身处其中的对手。"},
      {"heal", "以反转术式持续恢复生命。"}}},
    {"「别眨眼——下一刀，连空间一起斩开。」",
     {"解与捌", "血庖殿", "空间斩"},
     "远以解、近以捌，斩击从不停歇。\n濒死时唤来奎尔瓦，借其适应领悟空间斩。",
     {{"dismantle", "沿所选方向飞出的远程斩击。"},
      {"cleave", "对近处敌人的精准切割；只有自己的领域生效时，化为必中。"},
      {"world", "奎尔瓦展示过对斩击的适应后解锁，长按施放。"},
      {"super", "蓄力射出火矢，命中时爆裂。"},
      {"domain", "展开自己的领域，以连绵不断的斩击压迫对手。"},
      {"heal", "以反转术式持续恢复生命。"}}},
    {"「你的每一招，我都会记住。」",
     {"法轮适应", "斩邪刃", "震地"},
     "每挨一种伤害，法轮便转一格，越打越轻。\n斩邪刃横扫与突进无视防御，越拖越难缠。",
     {}},
    {"「第一拳你躲开了，第二下是它自己追上来的。」",
     {"错震余劲", "奔雷突进", "破架重拳"},
     "错震击命中后，余震会迟半拍再砸一次。\n从第一拳起就可能迸出黑闪，近身最凶。",
     {}},
    {"「影子里不止我一个，你要先数清楚。」",
     {"影式神", "召仪", "影织苑"},
     "从影中唤出式神，三个槽位轮换出战。\n影织苑虽无必中，却能压住对手的领域。",
     {}},
    {"「钉子落在哪儿，哪儿就是你的死角。」",
     {"钉射", "钉心回响", "八音序爆"},
     "铁钉落地不散，最多八枚同时待命。\n钉痕未散时回响直击本体，齐鸣引爆全阵。",
     {}},
    {"「七比三，弱点就在这条线上。准时下班。」",
     {"七三弱点", "精算突刺", "加班时间"},
     "以七三比例标出弱点，从那一侧斩下伤害大增。\n工时积满就进入加班，越打越有精神。",
     {}},
    {"「血是我的弹药，也是我的账本。」",
     {"压血贯流", "血球·绽", "血毒"},
     "术式以血液支付，咒力只负责转化补充。\n贯流与血球命中都会留下拖慢对手的血毒。",
     {}},
    {"「拍一下手，你就站到我原来的位置了。」",
     {"易位拍掌", "佯拍", "喝彩黑闪"},
     "拍掌即与对手、落石或场上单位互换位置。\n半血以下完成交换，下一拳必成黑闪。",
     {}},
    {"「没有咒力？那就多带几件兵器。」",
     {"长柄横扫", "看破", "兵器解放"},
     "长柄、短刀、空手随时切换，看破接招反打。\n武技攒满便取出流棍，全面强化一段时间。",
     {}},
    {"「你的领域找不到我，你的术式也留不住我。」",
     {"断术匕", "斩灵刃", "锁链"},
     "断术匕封住术式，斩灵刃伤及灵魂。\n领域的必中与锁定对他无效，锁链拉近拽远。",
     {}},
    {"「我只说一个字，你就动不了。」",
     {"言缚·定", "言缚·爆", "言缚·碎"},
     "以言语命令对手：定住、震开或远远压碎。\n每句咒言都加重嗓子负担，糖浆能缓一口气。",
     {}},
    {"「碎了一颗核？哥哥和姐姐还在。」",
     {"三核", "哥哥核", "姐姐核"},
     "体内三颗核，倒下时碎一颗，换下一颗站起。\n哥哥核攻得更凶，姐姐核正面更硬。",
     {}},
    {"「塞芙拉，这一场我们一起上。」",
     {"塞芙拉显现", "模仿·捌", "双心同契"},
     "召出完全显现的塞芙拉，并肩放出咒力光束。\n领域里必中斩击接连落下，还会掉出术式刀。",
     {}},
    {"「下注吧，今天的运气站在我这边。」",
     {"赌命轮台", "闭门！", "大奖"},
     "领域不限时也无必中，门与弹球命中即可抽奖。\n三格相同即中大奖，咒力不竭、攻速齐升。",
     {}},
    {"「她还附在我身上的时候，我什么都不怕。」",
     {"冕灵庇佑", "契心炮", "复制咒言"},
     "塞芙拉附身替他挡伤，也能放出随行作战。\n蓄满契心炮，再配一句战前挑选的咒言。",
     {}},
}};

// --- the roster's tables ----------------------------------------------------------------------

const CombatantDefinition* ArenaSelectScreen::DefinitionColumn::operator[](int index) const {
    // Looks the definition up by roster index and reads its file on first use. The result is null
    // for an index outside the roster or a file that could not be read, so callers must test it.
    const RosterEntry* entry = FighterRoster::at(index);
    if (entry == nullptr) {
        return nullptr;
    }
    // Keyed by the file a path resolves to, so a run that moves its data
    // root reads the files found there.
    static std::map<std::string, std::unique_ptr<const CombatantDefinition>, std::less<>> loaded;
    const std::string file = DataLoader::resolve(entry->data_path);
    auto found = loaded.find(file);
    if (found == loaded.end()) {
        auto definition = std::make_unique<CombatantDefinition>();
        // The ruins' own numbers for the fighters shared with the technique
        // duel, as the arena match fights them.
        const LoadStatus status =
            ArenaSharedFighters::load().read_definition(entry->id, entry->data_path, *definition);
        // A file read with spoilt fields still shows what it holds; one that
        // cannot be read at all gives no definition.
        const bool usable =
            status.code == LoadStatus::Code::OK || status.code == LoadStatus::Code::FIELD_ERRORS;
        // A failure is stored as null too, so a missing file is not tried again at each refresh.
        // Entries are not removed, and a map does not move its nodes, so the returned pointer
        // stays good for the rest of the run. A file edited meanwhile is not read again.
        found = loaded.emplace(file, usable ? std::move(definition) : nullptr).first;
    }
    return found->second.get();
}

// Gives the grid cell that shows a fighter. A second form without a slot of its own borrows the
// slot of its first form, so both light the same cell.
std::optional<int> ArenaSelectScreen::slot_of(int index) {
    const RosterEntry* entry = FighterRoster::at(index);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // A fighter's own slot comes first; the table of second forms is searched only for entries
    // that have none.
    if (entry->grid_slot) {
        return entry->grid_slot;
    }
    for (const FighterRoster::SecondForm& form : FighterRoster::SECOND_FORMS) {
        if (form.index == index) {
            const RosterEntry* first = FighterRoster::at(form.first_form);
            return first ? first->grid_slot : std::nullopt;
        }
    }
    return std::nullopt;
}

// The reverse of slot_of for fighters with a slot of their own; a borrowed slot leads to the first
// form. An entry without a slot compares unequal to every number, and -1 means that no fighter has
// the slot.
int ArenaSelectScreen::index_at_slot(int slot) {
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        if (entry.grid_slot == slot) {
            return entry.index;
        }
    }
    return -1;
}

// --- formatting -------------------------------------------------------------------------------

std::string ArenaSelectScreen::_number(double value) {
    // NaN and infinity would print as words, so they show as 0.
    if (!std::isfinite(value)) {
        return "0";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // Takes off the zeros of the two decimals and then a bare point: "2.50" becomes "2.5", and
    // "1500.00" becomes "1500." and then "1500".
    for (int dropped = 0; dropped < 2 && !out.empty() && out.back() == '0'; ++dropped) {
        out.pop_back();
    }
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    // A tiny negative such as -0.001 prints as "-0.00" and is cut to "-0"; the sign is dropped.
    return out == "-0" ? "0" : out;
}

// The two columns are spaced with blanks inside the text, so the second one shifts with the length
// of the first number.
std::string ArenaSelectScreen::stats(const CombatantDefinition& definition) {
    return "生命  " + _number(definition.max_health) + "       攻击  " + _number(definition.attack) +
           "\n咒力  " + _number(definition.max_energy) + "       移速  " + _number(definition.speed);
}

// Writes the lines under a technique's description. The cases are tested from the most special to
// the general, and the first match returns.
std::string ArenaSelectScreen::facts(const CombatantDefinition& definition,
                                     const DuelTechniqueData& technique, int index) {
    // The share of a cost that is left: a discount of 0.2 gives 0.8, and a fighter without the
    // passive gets 1.0 from the fallback of 0.
    const double d = 1.0 - definition.passive(DISCOUNT_KEY, 0.0);
    // Must come before the upkeep test, since healing is also paid per second and would otherwise
    // get the short upkeep line without its windup, limit and cooldown. The 5% and 40% are part of
    // the text and are not read from the technique.
    if (technique.id == "heal") {
        return "每秒 " + _number(technique.upkeep_per_second * d) + " 咒力 · 恢复最大生命5%\n前摇 " +
               _number(technique.windup) + " 秒 · 最多 " + _number(technique.duration) + " 秒 · 结束后冷却 " +
               _number(technique.cooldown) + " 秒\n治疗期间伤害降低40%（消耗已计入角色减免）";
    }
    // A technique paid by the second shows its upkeep alone; cost, cooldown and windup are left
    // out.
    if (technique.upkeep_per_second > 0.0) {
        return "常驻维持：每秒 " + _number(technique.upkeep_per_second * d) + " 咒力（已计入澄瞳减免）";
    }
    // Tied to this one fighter as well as to the id, so another fighter's technique with the same
    // id gets the ordinary lines.
    if (technique.id == "purple" && index == FighterRoster::VEYL_INDEX) {
        return "苍赫碰撞触发，不额外扣除合流咒力。";
    }
    // Rounds halves away from zero before printing: 0.125 becomes 12.5, then 13, then 0.13, where
    // formatting to two decimals alone could print 0.12.
    const double cost = std::round(technique.energy_cost * d * 100.0) / 100.0;
    std::string lines = "最终消耗 " + _number(cost) + " 咒力  ·  冷却 " + _number(technique.cooldown) +
                        " 秒\n前摇 " + _number(technique.windup) + " 秒  ·  后摇 " +
                        _number(technique.recovery) + " 秒";
    if (technique.hold_seconds > 0.0) {
        lines += "\n长按触发 " + _number(technique.hold_seconds) + " 秒";
    }
    // Only a domain has this line; the test asks the technique for its domain form instead of
    // comparing ids.
    if (technique.as_domain() != nullptr) {
        lines += "\n领域持续 " + _number(technique.duration) + " 秒；领域恢复须等待，不能耗血跳过。";
    }
    return lines;
}

// Two fighters have a separate picture for the large card and the rest use their grid portrait.
// The index must lie in the roster, because the last line reads the table with it unchecked; who()
// gives such an index.
std::string_view ArenaSelectScreen::hero_art(int index) {
    if (index == FighterRoster::VEYL_INDEX) {
        return VEYL_CARD;
    }
    const RosterEntry* entry = FighterRoster::at(index);
    if (entry != nullptr && entry->id == FighterRoster::JAXTEL_ID) {
        return JAXTEL_CARD;
    }
    return PORTRAITS[index];
}

// Picks the font size so that the name fits on one line, as it does not wrap. The second form has
// its own smaller size whatever its length.
double ArenaSelectScreen::name_size(int index) {
    if (index == second_form()) {
        return NAME_FORM_SIZE;
    }
    // Decoding first matters because a Chinese character takes three bytes in UTF-8: a name of
    // four is 12 bytes long but still gets the large size, and a fifth character brings the
    // smaller one.
    return static_cast<int>(Utf8::decode(NAMES[index]).size()) > LONG_NAME ? NAME_LONG_SIZE
                                                                           : NAME_CREATED_SIZE;
}

// --- building ---------------------------------------------------------------------------------

ArenaSelectScreen::ArenaSelectScreen(std::string name)
    : Control(std::move(name)), dice(std::random_device{}()) {
    // No controls are made here. They wait for enter_tree(), which also checks `choices` and
    // `step`, so values set between construction and entry are used.
    set_rect(Layout::SCREEN);
    set_mouse_filter(MouseFilter::STOP);
}

// The roster index of the side being chosen. A choice outside the roster reads as 0, so callers
// can index the tables of names, portraits and card copy with the result.
int ArenaSelectScreen::who() const {
    const int chosen = choices[step == 1 ? 1 : 0];
    return FighterRoster::at(chosen) ? chosen : 0;
}

// Null for a slot outside the grid, so callers may pass a number they have not checked.
Button* ArenaSelectScreen::portrait_button(int slot) const {
    return slot >= 0 && slot < BASE_CHARACTER_COUNT ? _portraits[slot] : nullptr;
}

TextureRect* ArenaSelectScreen::portrait_image(int slot) const {
    return slot >= 0 && slot < BASE_CHARACTER_COUNT ? _portrait_images[slot] : nullptr;
}

void ArenaSelectScreen::enter_tree() {
    // A screen that leaves the tree and enters it again keeps its controls and choices; without
    // the flag it would build a second set.
    if (!_built) {
        _built = true;
        // Choices from outside the roster fall back to the technique duel's pair.
        for (int s = 0; s < 2; ++s) {
            if (FighterRoster::at(choices[s]) == nullptr) {
                choices[s] = s == 0 ? FighterRoster::VEYL_INDEX : FighterRoster::MORRAK_INDEX;
            }
        }
        // Any other value, such as 2 or -1, becomes the first step, so the code below can rely on
        // 0 or 1.
        step = step == 1 ? 1 : 0;
        _build();
    }
}

void ArenaSelectScreen::draw(Canvas& canvas) {
    canvas.draw_rect(Layout::SCREEN, BACKGROUND);
    const double h = Layout::SCREEN.size.y;
    // Each line rises from the bottom edge to the top and leans 600 units to the right: the first
    // goes from x = -350 to 250, the last from 1270 to 1870. Starting and ending outside the
    // screen leaves no empty corner.
    for (int i = 0; i < LINE_COUNT; ++i) {
        canvas.draw_line({180.0 * i - 350.0, h}, {180.0 * i + 250.0, 0.0}, LINE_COLOR.faded(LINE_OPACITY),
                         1.0);
    }
}

// Makes the fixed controls and keeps pointers to those that change with the choice. Texts,
// pictures and rectangles left empty here are filled by the refresh() at the end.
void ArenaSelectScreen::_build() {
    const TexturePtr poster = ExtractionUi::image(*this, MODE_POSTER);
    // The poster is cut to a region only if it loaded; otherwise the art control gets no texture
    // and the rest of the page is built as usual.
    DisplayKit::art(this, poster ? Texture::make_region(poster, Layout::POSTER_REGION) : nullptr,
                    Layout::POSTER, POSTER_TINT)
        ->set_name("PosterArt");
    DisplayKit::shade(this, Layout::POSTER);

    DisplayKit::copy(this, CAPTION_TEXT, Layout::CAPTION, CAPTION_SIZE, CAPTION_COLOR)->set_name("Caption");
    DisplayKit::copy(this, ARENA_TEXT, Layout::ARENA_NAME, ARENA_SIZE, ARENA_COLOR)->set_name("ArenaName");
    _heading = DisplayKit::copy(this, "", Layout::HEADING, HEADING_SIZE, Color::white());
    _heading->set_name("Heading");
    _heading->set_autowrap(false);
    _heading->set_shadow(HEADING_SHADOW, {0.0, 6.0});
    DisplayKit::copy(this, TAGLINE_TEXT, Layout::TAGLINE, TAGLINE_SIZE, TAGLINE_COLOR)->set_name("Tagline");

    Button* sound = DisplayKit::action(this, SOUND_TEXT, Layout::SOUND);
    sound->set_name(SOUND_NAME);
    sound->set_font_size(PAGE_BUTTON_SIZE);
    sound->listen(sound->pressed, [this] { sound_requested.emit(); });
    _forms_button = DisplayKit::action(this, FORMS_TEXT, Layout::FORMS);
    _forms_button->set_name(FORMS_NAME);
    _forms_button->set_font_size(PAGE_BUTTON_SIZE);
    _forms_button->listen(_forms_button->pressed, [this] { _open_forms(); });
    _details_button = DisplayKit::action(this, DETAILS_TEXT, Layout::DETAILS);
    _details_button->set_name(DETAILS_NAME);
    _details_button->set_font_size(PAGE_BUTTON_SIZE);
    _details_button->listen(_details_button->pressed, [this] { _open_details(); });

    auto* hero = make_child<Control>("HeroCard");
    hero->set_rect(Layout::HERO);
    // The art is cut off at the card's edge. The frame and the texts are children of the screen
    // instead, so this clip does not touch them.
    hero->set_clip_contents(true);
    hero->set_mouse_filter(MouseFilter::IGNORE);
    const Rect2 card{{0.0, 0.0}, Layout::HERO.size};
    _hero_art = DisplayKit::art(hero, nullptr, card);
    _hero_art->set_name("HeroArt");
    DisplayKit::shade(hero, card, HERO_SHADE);
    DisplayKit::frame(this, Layout::HERO, BLUE);
    _quote = DisplayKit::copy(this, "", Layout::HERO_QUOTE, CARD_QUOTE_SIZE, Color::white());
    _quote->set_name("HeroQuote");
    outline(_quote);
    // The rectangle is empty because the name's place depends on the height of the summary;
    // _place_hero_text() sets it.
    _name = DisplayKit::copy(this, "", {}, NAME_CREATED_SIZE, Color::white());
    _name->set_name("HeroName");
    _name->set_autowrap(false);
    // Keeps the foot of the letters at the same distance from the summary for all three name
    // sizes.
    _name->set_vertical_alignment(VerticalAlignment::BOTTOM);
    _name->set_shadow(NAME_SHADOW, {0.0, 6.0});
    // The width is fixed now, so the summary can wrap and be measured before it has a height.
    _summary = DisplayKit::copy(this, "", {Layout::HERO_SUMMARY_X, 0.0, Layout::HERO_TEXT_WIDTH, 0.0},
                                CARD_SUMMARY_SIZE, Color::white());
    _summary->set_name("HeroSummary");
    _summary->set_line_spacing(SUMMARY_LINE_SPACING);
    outline(_summary);

    _build_grid();

    for (int i = 0; i < 3; ++i) {
        _steps[i] = DisplayKit::copy(this, STEP_TEXTS[i], Layout::STEPS[i], STEP_SIZE, STEP_LATER);
        _steps[i]->set_name("Step" + std::to_string(i));
        _steps[i]->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
    }

    Button* random = DisplayKit::action(this, RANDOM_TEXT, Layout::RANDOM);
    random->set_name(RANDOM_NAME);
    random->listen(random->pressed, [this] { pick_random(); });
    Button* back = DisplayKit::action(this, BACK_TEXT, Layout::BACK);
    back->set_name(BACK_NAME);
    back->listen(back->pressed, [this] { _back(); });
    _confirm = DisplayKit::action(this, CONFIRM_TEXTS[0], Layout::CONFIRM, true);
    _confirm->set_name(CONFIRM_NAME);
    _confirm->listen(_confirm->pressed, [this] { _confirm_choice(); });

    AuthorCredit::footer(this);
    // Must come last: refresh() tests only the heading for null and uses the card, the steps and
    // the buttons unchecked.
    refresh();
}

void ArenaSelectScreen::_build_grid() {
    _scroll = make_child<DragScrollContainer>(SCROLL_NAME);
    _scroll->set_rect(Layout::GRID_SCROLL);
    _scroll->set_horizontal_mode(ScrollMode::DISABLED);
    _scroll->set_dead_zone(SCROLL_DEAD_ZONE);
    _scroll->set_follow_focus(true);
    // The grid keeps its own width; the strip beside it holds the scroll bar.
    auto* margin = _scroll->make_child<MarginContainer>("GridMargin");
    // The right margin is the part of the scroll area that the grid does not use.
    margin->set_margins({0.0, 0.0, Layout::GRID_SCROLL.size.x - Layout::GRID_SIZE.x, 0.0});
    auto* grid = margin->make_child<Control>(GRID_NAME);
    // Division rounded up, so a part-filled last row still counts: with 3 columns, 15 fighters
    // take 5 rows and 16 take 6.
    const int rows = (BASE_CHARACTER_COUNT + GRID_COLUMNS - 1) / GRID_COLUMNS;
    grid->set_custom_minimum_size({Layout::GRID_SIZE.x, Layout::CELL_STEP.y * rows});
    grid->set_mouse_filter(MouseFilter::IGNORE);

    for (int slot = 0; slot < BASE_CHARACTER_COUNT; ++slot) {
        // Each slot below the count must belong to a roster entry. The index is used below to read
        // the portrait and name tables, and the -1 for an empty slot has no place in them.
        const int index = index_at_slot(slot);
        auto* cell = grid->make_child<Control>("Cell" + std::to_string(slot));
        // Slots run left to right and then down: with 3 columns, slot 7 is in column 1 of row 2,
        // both counted from 0.
        cell->set_rect({Layout::CELL_ORIGIN.x + Layout::CELL_STEP.x * (slot % GRID_COLUMNS),
                        Layout::CELL_ORIGIN.y + Layout::CELL_STEP.y * (slot / GRID_COLUMNS),
                        Layout::CELL_SIZE.x, Layout::CELL_SIZE.y});
        cell->set_mouse_filter(MouseFilter::IGNORE);
        _cells[slot] = cell;

        auto* button = cell->make_child<Button>("", PORTRAIT_PREFIX + std::to_string(slot));
        button->set_rect(Layout::CELL_BUTTON);
        button->set_cursor_shape(CursorShape::POINTING_HAND);
        button->set_mouse_filter(MouseFilter::PASS);
        ExtractionUi::press_feedback(button);
        // The index is captured by value because the loop variable is gone when the button is
        // pressed. The shared cell passes the first form's index, which pick() may turn into the
        // second.
        button->listen(button->pressed, [this, index] { pick(index); });
        _portraits[slot] = button;
        _portrait_images[slot] = DisplayKit::portrait(button, ExtractionUi::image(*this, PORTRAITS[index]),
                                                      Layout::CELL_PORTRAIT, RING, false);

        Label* caption = DisplayKit::copy(cell, std::string(NAMES[index]), Layout::CELL_CAPTION,
                                          CELL_CAPTION_SIZE, CELL_CAPTION);
        caption->set_name("Name");
        caption->set_autowrap(false);
        caption->set_horizontal_alignment(HorizontalAlignment::CENTER);
        caption->set_mouse_filter(MouseFilter::IGNORE);
    }
}

// Sets the style of every button state, since a state left out would lose the border that marks
// the choice. Hover, press and focus get a brighter fill and a white border, while the width and
// the glow still tell the chosen cell apart.
void ArenaSelectScreen::_style_portrait(Button& button, bool chosen, const Color& accent) {
    const Color border = chosen ? accent : PLATE_BORDER;
    const double width = chosen ? CHOSEN_BORDER : OTHER_BORDER;
    button.set_style(ButtonState::NORMAL, plate_style(PLATE_FILL, border, width, chosen, accent));
    const StyleBox lit = plate_style(PLATE_LIT_FILL, Color::white(), width, chosen, accent);
    for (ButtonState state :
         {ButtonState::HOVER, ButtonState::PRESSED, ButtonState::HOVER_PRESSED, ButtonState::FOCUS}) {
        button.set_style(state, lit);
    }
    button.set_style(ButtonState::DISABLED, plate_style(PLATE_FILL, border, width, chosen, accent));
}

// Brings the whole page in line with `step`, `choices` and the remembered form. It changes none of
// them and emits nothing, so it can be called again at no risk of a loop.
void ArenaSelectScreen::refresh() {
    const int index = who();
    const Color accent = accent_of_step(step);
    // Before _build() there is nothing to update; a pick made that early is kept in `choices` and
    // shown once the screen is built.
    if (_heading == nullptr) {
        return;
    }
    _heading->set_text(HEADINGS[step == 1 ? 1 : 0]);

    // The shared cell shows the form chosen last, even while the card shows another fighter.
    const std::optional<int> shared_slot = slot_of(first_form());
    if (shared_slot) {
        if (TextureRect* image = portrait_image(*shared_slot)) {
            image->set_texture(ExtractionUi::image(*this, PORTRAITS[_lioren_form]));
        }
    }

    _hero_art->set_texture(ExtractionUi::image(*this, hero_art(index)));
    _name->set_text(std::string(NAMES[index]));
    _name->set_font_size(name_size(index));
    const CharacterCopy& card_copy = CHARACTER_COPY[static_cast<size_t>(index)];
    _quote->set_text(std::string(card_copy.quote));
    std::string summary(card_copy.summary);
    // The second form's card also credits its contributor. Without a definition the credit line
    // has no name after it.
    if (index == second_form()) {
        const CombatantDefinition* definition = DEFINITIONS[index];
        summary += "\n" + std::string(CONTRIBUTOR) + (definition ? definition->contributor : std::string());
    }
    _summary->set_text(summary);
    // Has to follow the new summary text, since the summary's height decides where both texts
    // stand.
    _place_hero_text();

    // Only the two fighters of the shared slot have a forms page to open.
    _forms_button->set_disabled(index != first_form() && index != second_form());
    _confirm->set_text(CONFIRM_TEXTS[step == 1 ? 1 : 0]);
    for (int i = 0; i < 3; ++i) {
        // Steps before the current one look done and later ones dim: at step 1 the first label is
        // done, the second has the accent and the third is still dim. `step` does not go past 1
        // here, so the third label keeps the dim colour.
        _steps[i]->set_font_color(i == step ? accent : (i < step ? STEP_DONE : STEP_LATER));
    }

    const std::optional<int> chosen_slot = slot_of(index);
    for (int slot = 0; slot < BASE_CHARACTER_COUNT; ++slot) {
        if (Button* button = _portraits[slot]) {
            // An empty chosen_slot equals no number, so a fighter without a cell lights none.
            _style_portrait(*button, chosen_slot == slot, accent);
        }
    }
    // Once the grid is laid out, at the end of the frame.
    call_deferred([this] { _show_chosen_cell(); });
}

void ArenaSelectScreen::_place_hero_text() {
    // The summary stands on the card's foot, however many lines it has, and the name on the summary.
    const double height = std::max(_summary->layout().size().y, CARD_SUMMARY_SIZE);
    // The card is laid out from the bottom up. With the foot at 1000 and a summary 120 high, the
    // summary starts at 880 and the name's box ends the fixed gap above that. The height is at
    // least one font size, so an empty summary still holds its place.
    const double top = Layout::HERO_TEXT_BOTTOM - height;
    _summary->set_rect({Layout::HERO_SUMMARY_X, top, Layout::HERO_TEXT_WIDTH, height});
    _name->set_rect({Layout::HERO_NAME_X, top - Layout::HERO_NAME_HEIGHT - Layout::HERO_NAME_GAP,
                     Layout::HERO_TEXT_WIDTH, Layout::HERO_NAME_HEIGHT});
}

// Runs later than the refresh that asked for it, so it looks up the choice afresh and checks that
// the screen is still in the tree.
void ArenaSelectScreen::_show_chosen_cell() {
    const std::optional<int> slot = slot_of(who());
    if (_scroll != nullptr && slot && is_inside_tree()) {
        _scroll->ensure_control_visible(_cells[static_cast<size_t>(*slot)]);
    }
}

// --- picking -----------------------------------------------------------------------------------

void ArenaSelectScreen::_click() {
    // Without an audio manager in reach the click is silent and the action goes on.
    if (AudioManager* music = AudioManager::find(*this)) {
        music->play_sfx("button");
    }
}

// The one way a fighter is chosen, for the grid, the random button and the forms page alike. An
// index outside the roster is dropped with no signal, sound or change.
void ArenaSelectScreen::pick(int index) {
    if (FighterRoster::at(index) == nullptr) {
        return;
    }
    // The shared slot stands for whichever form was chosen last.
    if (index == first_form()) {
        index = _lioren_form;
    } else if (index == second_form()) {
        // Remembers the second form however it was reached, a random draw included, so the shared
        // cell leads to it from now on.
        _lioren_form = index;
    }
    // The other side's choice is left alone, and both sides may hold the same fighter.
    choices[step == 1 ? 1 : 0] = index;
    // Listeners hear of the choice before this screen has redrawn itself, and get both sides
    // together.
    selection_changed.emit(choices);
    _click();
    refresh();
}

void ArenaSelectScreen::pick_random() {
    // Draws from the whole roster, the second form included, and may give the fighter already
    // chosen. A draw of the first form goes through the same swap in pick() and yields the form
    // remembered for the shared slot.
    pick(static_cast<int>(dice.randi_range(0, FighterRoster::COUNT - 1)));
}

void ArenaSelectScreen::_confirm_choice() {
    // On the second side the screen only asks for the setup and keeps its state, so it still shows
    // the same choice if the player comes back to it.
    if (step == 1) {
        setup_requested.emit();
        return;
    }
    // The second side starts from what `choices` already holds for it, so confirming again without
    // a pick is possible.
    step = 1;
    _click();
    refresh();
}

void ArenaSelectScreen::_back() {
    _click();
    // Leaves the screen from the first side only; from the second it returns to the first, and
    // both choices stay as they were.
    if (step == 0) {
        back_requested.emit();
        return;
    }
    step = 0;
    refresh();
}

// --- the details and forms pages ----------------------------------------------------------------

Control* ArenaSelectScreen::_new_page(const char* name, const Color& color) {
    // What lies under a page is hidden while it is up: through a cover that
    // is not quite opaque the hero card's text would ghost behind the page's.
    for (Node* child : children()) {
        auto* control = dynamic_cast<Control*>(child);
        // A control that is already hidden is not listed, or closing the page would reveal it.
        if (control != nullptr && control->is_visible()) {
            control->hide();
            _under_page.push_back(NodeRef<Control>(control));
        }
    }
    // Made after the loop above, which would otherwise hide the new page with the rest.
    auto* page = make_child<ColorRect>(color, name);
    page->set_rect(Layout::SCREEN);
    page->set_mouse_filter(MouseFilter::STOP);
    // Set for the details page and the forms page alike; the guards that keep a second page from
    // opening and the cancel action both test it.
    _details_layer = NodeRef<Control>(page);
    return page;
}

void ArenaSelectScreen::_open_details() {
    // Opening over an open page would hide that page and lose the only reference through which it
    // can be closed.
    if (_details_layer) {
        return;
    }
    _click();
    const int index = who();
    const Color accent = index == FighterRoster::VEYL_INDEX                           ? BLUE
                         : FighterRoster::at(index)->id == FighterRoster::QUORVATH_ID ? SUMMON_ACCENT
                                                                                      : RED;
    // Takes keyboard focus away from the screen's own buttons, so it cannot wander to a control
    // behind the page. Only direct children are looked at, and the list lets _close_details() give
    // the focus back. The page does not exist yet, so it is not caught by this.
    for (Node* child : children()) {
        auto* control = dynamic_cast<Control*>(child);
        if (control != nullptr && control->focus_mode() != FocusMode::NONE) {
            control->set_focus_mode(FocusMode::NONE);
            _details_focus.push_back(NodeRef<Control>(control));
        }
    }

    Control* page = _new_page(DETAILS_PAGE_NAME, DETAILS_COVER);
    auto* band = page->make_child<Control>("HeaderBand");
    band->set_rect(Layout::DETAILS_BAND);
    band->set_clip_contents(true);
    band->set_mouse_filter(MouseFilter::IGNORE);
    // Children of the band are placed from its own corner, so this rectangle starts at 0, 0 and
    // not at the band's place on the page.
    const Rect2 band_rect{{0.0, 0.0}, Layout::DETAILS_BAND.size};
    DisplayKit::art(band, ExtractionUi::image(*this, PORTRAITS[index]), band_rect, DETAILS_TINT);
    // Shaded twice, so the band's foot fades into the page rather than ending on an edge.
    DisplayKit::shade(band, band_rect);
    DisplayKit::shade(band, band_rect);
    DisplayKit::frame(page, Layout::DETAILS_FRAME, accent);

    DisplayKit::copy(page, KICKER_TEXT, Layout::DETAILS_KICKER, DETAILS_KICKER_SIZE, KICKER_COLOR)
        ->set_name("Kicker");
    // The second form's title needs the small size used on the card; other names share one size
    // whatever their length.
    const bool form = index == second_form();
    Label* title = DisplayKit::copy(page, std::string(NAMES[index]), Layout::DETAILS_TITLE,
                                    form ? NAME_FORM_SIZE : DETAILS_TITLE_SIZE, Color::white());
    title->set_name(DETAILS_TITLE_NAME);
    title->set_autowrap(false);
    title->set_vertical_alignment(VerticalAlignment::CENTER);
    DisplayKit::copy(page, DETAILS_NOTE_TEXT, Layout::DETAILS_NOTE, DETAILS_NOTE_SIZE, NOTE_COLOR)
        ->set_name("Note");

    auto* scroll = page->make_child<ScrollContainer>(DETAILS_SCROLL_NAME);
    scroll->set_rect(Layout::DETAILS_SCROLL);
    scroll->set_horizontal_mode(ScrollMode::DISABLED);
    scroll->set_dead_zone(SCROLL_DEAD_ZONE);
    scroll->set_follow_focus(true);
    VBoxContainer* column = ExtractionUi::scroll_column(scroll, "DetailsColumn", DETAILS_SPACING);
    _details_body(column, index, accent);

    Button* close = DisplayKit::action(page, CLOSE_DETAILS_TEXT, Layout::CLOSE_DETAILS, true);
    close->set_name(CLOSE_DETAILS_NAME);
    close->listen(close->pressed, [this] { _close_details(); });
    // The control that had the focus has just lost its focus mode, so the page needs a focused
    // button for keys or a gamepad to work on.
    close->grab_focus();
}

// Fills the scrolling column from top to bottom: tags, contributor, figures, mechanics, techniques
// and a closing note. The tags and the note do not depend on the definition.
void ArenaSelectScreen::_details_body(Control* column, int index, const Color& accent) {
    const CharacterCopy& card_copy = CHARACTER_COPY[static_cast<size_t>(index)];
    std::string tags;
    for (const std::string_view tag : card_copy.tags) {
        // The separator goes before each tag but the first, which gives "苍赫合流 · 澈幕常驻 · 寂穹域" for
        // the first fighter.
        tags += (tags.empty() ? "" : TAG_SEPARATOR) + std::string(tag);
    }
    line_label(column, tags, TAGS_SIZE, accent)->set_name("Tags");

    // Without its definition the fighter keeps its card, and shows no facts.
    const CombatantDefinition* definition = DEFINITIONS[index];
    if (definition != nullptr) {
        if (!definition->contributor.empty()) {
            line_label(column, CONTRIBUTOR + definition->contributor, BODY_SIZE, GOLD)
                ->set_name("Contributor");
        }
        line_label(column, STATS_HEADING, SECTION_SIZE, accent);
        Label* stats_label = line_label(column, stats(*definition), BODY_SIZE, BODY_COLOR);
        stats_label->set_name(DETAILS_STATS_NAME);
        stats_label->set_line_spacing(STATS_LINE_SPACING);
        line_label(column, MECHANICS_HEADING, SECTION_SIZE, accent);
        line_label(column, sentence_lines(definition->passive_description), BODY_SIZE, BODY_COLOR)
            ->set_name("Mechanics");
        // The list can hold empty places, so its size does not tell whether there is something to
        // show; the heading appears only with at least one real technique below it.
        const bool any_technique = std::any_of(definition->techniques.begin(), definition->techniques.end(),
                                               [](const auto& technique) { return technique != nullptr; });
        if (any_technique) {
            line_label(column, TECHNIQUES_HEADING, SECTION_SIZE, accent);
        }

        StyleBox style = MenuStyle::panel_style(TECHNIQUE_FILL, accent.faded(0.3), 8.0, 1.0, 0.0);
        style.set_content_margins(TECHNIQUE_INSET, TECHNIQUE_INSET);
        for (const auto& technique : definition->techniques) {
            if (!technique) {
                continue;
            }
            auto* panel = column->make_child<PanelContainer>(style, "Technique_" + technique->id);
            panel->set_mouse_filter(MouseFilter::IGNORE);
            auto* lines = panel->make_child<VBoxContainer>("Lines");
            lines->set_separation(TECHNIQUE_SPACING);
            line_label(lines, technique->display_name, TECHNIQUE_NAME_SIZE, accent)->set_name("Name");
            // A description in the fighter's data wins over the one in the card copy, which is
            // looked up by the technique's id. If both are empty, the panel shows the name and the
            // figures alone.
            const std::string description = technique->description.empty()
                                                ? std::string(card_copy.skill(technique->id))
                                                : technique->description;
            if (!description.empty()) {
                line_label(lines, description, BODY_SIZE, BODY_COLOR)->set_name("Description");
            }
            // The id is part of the label's name, so the figures of one technique can be found
            // among the panels.
            line_label(lines, facts(*definition, *technique, index), FACTS_SIZE, FACTS_COLOR)
                ->set_name(FACTS_PREFIX + technique->id);
        }
    }
    line_label(column, CLOSING_TEXT, FACTS_SIZE, CLOSING_COLOR)->set_name("Closing");
}

void ArenaSelectScreen::_open_forms() {
    const int index = who();
    // The button is disabled for other fighters, but the test is repeated here so that the page
    // cannot open without a form to mark as chosen.
    if (_details_layer || (index != first_form() && index != second_form())) {
        return;
    }
    Control* page = _new_page(FORMS_PAGE_NAME, FORMS_COVER);
    Label* title =
        DisplayKit::copy(page, FORMS_TITLE_TEXT, Layout::FORMS_TITLE, FORMS_TITLE_SIZE, Color::white());
    title->set_name("FormsTitle");
    title->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
    _form_band(page, 0, first_form());
    _form_band(page, 1, second_form());

    Button* close = DisplayKit::action(page, CLOSE_FORMS_TEXT, Layout::CLOSE_FORMS);
    close->set_name(CLOSE_FORMS_NAME);
    close->listen(close->pressed, [this] { _close_details(); });
}

// Makes one of the two large bands on the forms page. The art and shade lie inside the clipped
// band, while the frame, texts and button are placed on the page in page coordinates.
void ArenaSelectScreen::_form_band(Control* page, int band_index, int index) {
    const Rect2 band_rect = Layout::FORM_BANDS[static_cast<size_t>(band_index)];
    // Compares with the side being chosen now, so the other side's form does not count.
    const bool chosen = who() == index;
    auto* band = page->make_child<Control>("Form" + std::to_string(index));
    band->set_rect(band_rect);
    band->set_clip_contents(true);
    band->set_mouse_filter(MouseFilter::IGNORE);
    const Rect2 inside{{0.0, 0.0}, band_rect.size};
    DisplayKit::art(band, ExtractionUi::image(*this, PORTRAITS[index]), inside);
    DisplayKit::shade(band, inside, FORM_SHADE);
    DisplayKit::frame(page, band_rect, chosen ? accent_of_step(step) : PLATE_BORDER);

    // Turns a layout rectangle measured from the band's lower left corner into page coordinates; a
    // negative y lies above the foot. With the band at x = 60 and its foot at 900, a rectangle at
    // (30, -120) lands at (90, 780).
    const auto from_bottom = [&band_rect](const Rect2& rect) {
        return Rect2{band_rect.position.x + rect.position.x, band_rect.end().y + rect.position.y, rect.size.x,
                     rect.size.y};
    };
    Label* name = DisplayKit::copy(page, std::string(NAMES[index]), from_bottom(Layout::FORM_NAME),
                                   FORM_NAME_SIZE, Color::white());
    name->set_name("FormName" + std::to_string(index));
    outline(name);
    const CombatantDefinition* definition = DEFINITIONS[index];
    if (definition != nullptr && !definition->contributor.empty()) {
        DisplayKit::copy(page, CONTRIBUTOR + definition->contributor, from_bottom(Layout::FORM_CONTRIBUTOR),
                         FORM_CONTRIBUTOR_SIZE, GOLD)
            ->set_name("FormContributor" + std::to_string(index));
    }
    Button* select =
        DisplayKit::action(page, chosen ? FORM_CHOSEN : FORM_OTHER, from_bottom(Layout::FORM_BUTTON), chosen);
    select->set_name(SELECT_FORM_PREFIX + std::to_string(index));
    // The band already marked as chosen can be pressed too; that picks the same form again and
    // closes the page.
    select->listen(select->pressed, [this, index] { choose_form(index); });
}

void ArenaSelectScreen::choose_form(int index) {
    if (index != first_form() && index != second_form()) {
        return;
    }
    // Must be set before pick(), which replaces the first form's index with the remembered one.
    // Going back from the second form to the first would otherwise give the second again.
    _lioren_form = index;
    // Closing first shows the hidden controls again, so the refresh inside pick() is the last to
    // touch them.
    _close_details();
    pick(index);
}

// Closes whichever page is open and undoes what opening it changed; with no page open it does
// nothing, not even the click.
void ArenaSelectScreen::_close_details() {
    Control* page = _details_layer.get();
    if (page == nullptr) {
        return;
    }
    _click();
    page->hide();
    // The call often comes from a button on this very page, which is still handling its press, so
    // the page is hidden now and its deletion is queued.
    page->queue_free();
    // Cleared at once and not when the page is deleted, so another page can be opened straight
    // away.
    _details_layer = {};
    for (const NodeRef<Control>& ref : _under_page) {
        // The lists hold references that can turn null, so a control deleted while the page was up
        // is passed over.
        if (Control* control = ref.get()) {
            control->show();
        }
    }
    _under_page.clear();
    for (const NodeRef<Control>& ref : _details_focus) {
        if (Control* control = ref.get()) {
            // The earlier mode was not stored; the listed controls come back with full focus. The
            // list is empty after the forms page, which takes no focus away.
            control->set_focus_mode(FocusMode::ALL);
        }
    }
    _details_focus.clear();
    // Comes after the loops above, because the button must be visible and focusable again before
    // it can take the focus.
    if (_details_button) {
        _details_button->grab_focus();
    }
}

void ArenaSelectScreen::unhandled_input(InputEvent& event) {
    // With no page open the cancel action is left unhandled for others to use; with one open it
    // closes the page and goes no further.
    if (!_details_layer || !event.is_action_pressed(ACTION_CANCEL)) {
        return;
    }
    event.set_handled();
    _close_details();
}
