// The author credit: its lines, their places and look, and that a screen
// never gets the credit twice, whichever operation placed it first.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/WebUrl.h"
#include "menu/AuthorCredit.h"
#include "menu/ExtractionUi.h"
#include "ui_kit_fixture.h"

namespace {

// Looks at direct children only, which is where the credit's lines are put.
int count_named(const Node* parent, const std::string& name) {
    int n = 0;
    for (const Node* c : parent->children()) {
        n += c->name() == name ? 1 : 0;
    }
    return n;
}

// Puts a configured site in place of the shipped file's empty address for the guard's life.
class SiteConfigured {
  public:
    explicit SiteConfigured(std::string url = "https://tessaril.test/download") {
        AuthorCredit::use_official_url(std::move(url));
    }
    // The address is shared by the whole program, not held by a scene. Without this reset it would
    // leak into later tests, among them the one that expects no address.
    ~SiteConfigured() { AuthorCredit::use_official_url(std::nullopt); }
    // A copy would have its own destructor and could take the address away while the first guard
    // is still in use.
    SiteConfigured(const SiteConfigured&) = delete;
    SiteConfigured& operator=(const SiteConfigured&) = delete;
};

// Gives null when the line was not placed, which several tests check for.
Label* line(const Node* parent, const char* name) {
    return parent->find_child_as<Label>(name);
}

// A label keeps the width and the centre of the box it is given; it is never lower
// than one line of its text, and a line taller than its box grows equally both ways.
void expect_placed(const Label* label, const Rect2& rect) {
    ASSERT_NE(label, nullptr);
    EXPECT_DOUBLE_EQ(label->position().x, rect.position.x) << label->name();
    EXPECT_DOUBLE_EQ(label->size().x, rect.size.x) << label->name();
    // The height is the larger of the box and the text's own need, so the top edge may differ from
    // the one asked for. That is why the centre is compared below and not the y position.
    EXPECT_DOUBLE_EQ(label->size().y, std::max(rect.size.y, label->combined_minimum_size().y))
        << label->name();
    EXPECT_NEAR(label->rect().center().y, rect.center().y, 1e-9) << label->name();
}

// The band a line's glyphs and outline can cover: its em box around the line's middle.
std::pair<double, double> ink_band(const Label* label) {
    // For the credit with font size 36 and outline 5 the half height is 18 + 5 = 23. Around the
    // middle 1905 of its box that gives a band from 1882 to 1928.
    const double middle = label->rect().center().y;
    const double half = label->font_size() * 0.5 + label->outline_size();
    return {middle - half, middle + half};
}

TEST(UiKitCredit, AddToPlacesTheCreditNoticeAndUpdateLine) {
    // Declared before the scene so that the address is set when the lines are placed; without one
    // there is no update line.
    SiteConfigured site;
    UiKitScene scene;
    Label* credit = AuthorCredit::add_to(scene.root);
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->name(), "AuthorCredit");
    EXPECT_EQ(credit->text(), "免费同人游戏｜B站：沐川砚");
    expect_placed(credit, {70, 1880, 940, 50});
    EXPECT_EQ(credit->font_color(), Color::hex("82e5ff"));
    EXPECT_EQ(credit->font(), ExtractionUi::heading_font());
    EXPECT_DOUBLE_EQ(credit->font_size(), 36);
    EXPECT_DOUBLE_EQ(credit->outline_size(), 5);
    // The colour channels are floats, so 0.95 is not stored exactly and needs a tolerance.
    EXPECT_NEAR(credit->outline_color().a, 0.95, 1e-6);
    EXPECT_EQ(credit->horizontal_alignment(), HorizontalAlignment::CENTER);
    EXPECT_EQ(credit->vertical_alignment(), VerticalAlignment::CENTER);

    Label* notice = line(scene.root, "FreeEntryNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "入群免费，谨防付费售群号");
    expect_placed(notice, {70, 2285, 940, 40});
    EXPECT_EQ(notice->font_color(), Color::hex("ffd783"));

    Label* update = line(scene.root, "FreeUpdateCredit");
    ASSERT_NE(update, nullptr);
    // Only the host is shown; the path of the configured address is left out.
    EXPECT_EQ(update->text(), "免费获取与更新：tessaril.test");
    expect_placed(update, {60, 2225, 960, 44});
    EXPECT_DOUBLE_EQ(update->font_size(), 40);
}

TEST(UiKitCredit, TheCreditIsPlacedOnceWhateverComesFirst) {
    SiteConfigured site;
    {
        UiKitScene scene;
        Label* first = AuthorCredit::add_to(scene.root);
        // The second call gives back the label that is already there and ignores its new rectangle
        // and flags.
        EXPECT_EQ(AuthorCredit::add_to(scene.root, {0, 0, 500, 40}, false), first);
        AuthorCredit::footer(scene.root, true);
        expect_placed(first, {70, 1880, 940, 50});  // the existing credit is not moved
        // Credit, notice and update line, each once, after three calls that could each have added
        // them.
        EXPECT_EQ(scene.root->child_count(), 3u);
    }
    {
        UiKitScene scene;
        AuthorCredit::footer(scene.root);
        Label* footer = line(scene.root, "AuthorCredit");
        ASSERT_NE(footer, nullptr);
        expect_placed(footer, {60, 2270, 960, 40});
        // It works the other way round too: a footer placed first is found by add_to, since both
        // use the same node name.
        EXPECT_EQ(AuthorCredit::add_to(scene.root), footer);
        AuthorCredit::footer(scene.root, true);
        EXPECT_EQ(scene.root->child_count(), 1u) << "no notice or update line joins a placed credit";
    }
    for (const char* name : {"AuthorCredit", "FreeEntryNotice"}) {
        UiKitScene scene;
        AuthorCredit::footer(scene.root, true);
        AuthorCredit::footer(scene.root, true);
        AuthorCredit::add_to(scene.root);
        EXPECT_EQ(count_named(scene.root, name), 1);
    }
}

TEST(UiKitCredit, FooterWithNoticeStacksTheTwoLines) {
    UiKitScene scene;
    AuthorCredit::footer(scene.root, true);
    expect_placed(line(scene.root, "AuthorCredit"), {60, 2230, 960, 40});
    // The first box ends at 2230 + 40 = 2270 and the second begins at 2280, which leaves 10 pixels
    // between them.
    expect_placed(line(scene.root, "FreeEntryNotice"), {60, 2280, 960, 40});
    EXPECT_EQ(line(scene.root, "FreeUpdateCredit"), nullptr);
}

TEST(UiKitCredit, StackedLinesTallerThanTheirBoxesNeitherOverlapNorSinkToTheEdge) {
    SiteConfigured site;
    for (bool footer : {true, false}) {
        UiKitScene scene;
        if (footer) {
            AuthorCredit::footer(scene.root, true);
        } else {
            // Placed low on purpose, so the credit comes close above the update line at 2225 and
            // the notice at 2285.
            AuthorCredit::add_to(scene.root, {70, 2160, 940, 50});
        }
        std::vector<const Label*> lines;
        // Listed from top to bottom, because the loop below compares each line with the next. A
        // line that was not placed is skipped.
        for (const char* name : {"AuthorCredit", "FreeUpdateCredit", "FreeEntryNotice"}) {
            if (const Label* l = line(scene.root, name)) {
                lines.push_back(l);
                EXPECT_GT(l->size().y, 40.0) << name << ": the test needs lines taller than their boxes";
            }
        }
        ASSERT_GE(lines.size(), 2u);
        // Written as i + 1 < size because size() - 1 on an empty list would wrap round to a huge
        // unsigned number.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            // The ink is compared and not the boxes: boxes that have grown may overlap without the
            // letters touching.
            EXPECT_LE(ink_band(lines[i]).second, ink_band(lines[i + 1]).first)
                << lines[i]->name() << " runs into " << lines[i + 1]->name();
        }
        // The canvas ends at 2340, so the last line's ink may reach 2328 at most.
        EXPECT_LE(ink_band(lines.back()).second, 2340.0 - 12.0)
            << "the last line keeps clear of the bottom edge";
    }
}

TEST(UiKitCredit, ACentredLineGrowsAboutItsBoxAndShrinksBackToIt) {
    UiKitScene scene;
    Label* l = AuthorCredit::text_at(scene.root, "一行", {0, 100, 400, 20}, "Probe");
    // The box is only 20 high with its middle at 100 + 10 = 110. The text may need more, so the
    // real height is kept to compare with later.
    const double one_line = l->size().y;
    EXPECT_NEAR(l->rect().center().y, 110.0, 1e-9);
    l->set_text("一行\n两行");
    EXPECT_GT(l->size().y, one_line);
    EXPECT_NEAR(l->rect().center().y, 110.0, 1e-9);
    l->set_text("一行");
    // The label must remember the box it was given. If it grew from its current size instead, it
    // would stay tall after the second line is gone.
    EXPECT_DOUBLE_EQ(l->size().y, one_line);
    EXPECT_NEAR(l->rect().center().y, 110.0, 1e-9);
    l->set_position({0, 300});  // a place set outright is where the top goes
    EXPECT_DOUBLE_EQ(l->position().y, 300.0);
}

TEST(UiKitCredit, ACustomRectangleMovesOnlyTheCredit) {
    UiKitScene scene;
    Label* credit = AuthorCredit::add_to(scene.root, {64, 2070, 952, 50}, false, false);
    expect_placed(credit, {64, 2070, 952, 50});
    EXPECT_EQ(credit->horizontal_alignment(), HorizontalAlignment::LEFT);
    // The notice keeps its usual place however the credit's rectangle is chosen.
    expect_placed(line(scene.root, "FreeEntryNotice"), {70, 2285, 940, 40});
    EXPECT_EQ(line(scene.root, "FreeUpdateCredit"), nullptr);
}

TEST(UiKitCredit, WatermarkIsTheCreditTextSlightlyFaded) {
    UiKitScene scene;
    Label* mark = AuthorCredit::battle(scene.root, {60, 326, 960, 50});
    EXPECT_EQ(mark->name(), "BattleWatermark");
    EXPECT_EQ(mark->text(), AuthorCredit::TEXT);
    EXPECT_NEAR(mark->font_color().a, 0.95, 1e-6);
    EXPECT_EQ(mark->horizontal_alignment(), HorizontalAlignment::CENTER);
}

TEST(UiKitCredit, CreditLinesNeverBlockAButtonUnderThem) {
    UiKitScene scene;
    // Added before the credit lines, so they lie over it and would take its touches if their mouse
    // filter let them.
    auto* button = scene.root->add(ExtractionUi::button("返回选择"));
    button->set_rect({60, 2200, 960, 120});
    AuthorCredit::add_to(scene.root);
    AuthorCredit::battle(scene.root, {60, 2200, 960, 120});
    for (const Node* c : scene.root->children()) {
        if (auto* l = dynamic_cast<const Label*>(c)) {
            EXPECT_EQ(l->mouse_filter(), MouseFilter::IGNORE) << l->name();
        }
    }
    int fired = 0;
    button->pressed.connect([&] { ++fired; });
    scene.frame();
    // The point is inside the button, which spans 2200 to 2320, and also inside the watermark and
    // the notice box that begins at 2285, so two labels are in the way.
    scene.touch(0, {540, 2290}, true);
    scene.touch(0, {540, 2290}, false);
    EXPECT_EQ(fired, 1);
}

TEST(UiKitCredit, WithoutARealAddressNoScreenShowsTheUpdateLineOrOpensAnything) {
    // The shipped settings hold no address yet.
    EXPECT_EQ(AuthorCredit::official_url(), "");
    EXPECT_FALSE(AuthorCredit::has_official_site());
    EXPECT_EQ(AuthorCredit::official_host(), "");
    EXPECT_EQ(AuthorCredit::update_text(), "");
    UiKitScene scene;
    AuthorCredit::add_to(scene.root);
    EXPECT_EQ(line(scene.root, "FreeUpdateCredit"), nullptr);
    EXPECT_NE(line(scene.root, "FreeEntryNotice"), nullptr);
    RecordingUrlOpener opener;
    EXPECT_FALSE(AuthorCredit::open_official_site(opener));
    EXPECT_TRUE(opener.opened().empty());

    // An address that could not be opened counts as none: never a made-up one in its place.
    for (const char* broken : {"example", "ftp://tessaril.test", "https://tessaril.test/a b"}) {
        // The guard lives for one pass, so each address is put in and taken out again before the
        // next.
        SiteConfigured site(broken);
        EXPECT_FALSE(AuthorCredit::has_official_site()) << broken;
        EXPECT_FALSE(AuthorCredit::open_official_site(opener)) << broken;
    }
    // The opener is shared by all the attempts, so this shows that not one of them reached it.
    EXPECT_TRUE(opener.opened().empty());
}

TEST(UiKitCredit, AConfiguredAddressIsShownAndOpened) {
    SiteConfigured site;
    EXPECT_TRUE(AuthorCredit::has_official_site());
    EXPECT_EQ(AuthorCredit::official_host(), "tessaril.test");
    RecordingUrlOpener opener;
    EXPECT_TRUE(AuthorCredit::open_official_site(opener));
    // The full address is opened, path included, although the screen shows only its host.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://tessaril.test/download"}));
    // From here the opener refuses, so a valid address alone is not enough for a true result.
    opener.set_succeed(false);
    EXPECT_FALSE(AuthorCredit::open_official_site(opener)) << "a refused address is reported";
}

}  // namespace
