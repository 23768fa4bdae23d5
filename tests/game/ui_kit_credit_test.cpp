// The author credit: its lines, their places and look, and that a screen
// never gets the credit twice, whichever operation placed it first.
#include <gtest/gtest.h>

#include "engine/platform/WebUrl.h"
#include "menu/AuthorCredit.h"
#include "menu/ExtractionUi.h"
#include "ui_kit_fixture.h"

namespace {

int count_named(const Node* parent, const std::string& name) {
    int n = 0;
    for (const Node* c : parent->children()) {
        n += c->name() == name ? 1 : 0;
    }
    return n;
}

Label* line(const Node* parent, const char* name) {
    return parent->find_child_as<Label>(name);
}

// A label keeps the place and width it is given; it is never lower than one line of its text.
void expect_placed(const Label* label, const Rect2& rect) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->position(), rect.position) << label->name();
    EXPECT_DOUBLE_EQ(label->size().x, rect.size.x) << label->name();
    EXPECT_DOUBLE_EQ(label->size().y, std::max(rect.size.y, label->combined_minimum_size().y))
        << label->name();
}

TEST(UiKitCredit, AddToPlacesTheCreditNoticeAndUpdateLine) {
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
    EXPECT_EQ(update->text(), AuthorCredit::update_text());
    expect_placed(update, {60, 2225, 960, 44});
    EXPECT_DOUBLE_EQ(update->font_size(), 40);
}

TEST(UiKitCredit, TheCreditIsPlacedOnceWhateverComesFirst) {
    {
        UiKitScene scene;
        Label* first = AuthorCredit::add_to(scene.root);
        EXPECT_EQ(AuthorCredit::add_to(scene.root, {0, 0, 500, 40}, false), first);
        AuthorCredit::footer(scene.root, true);
        expect_placed(first, {70, 1880, 940, 50});  // the existing credit is not moved
        EXPECT_EQ(scene.root->child_count(), 3u);
    }
    {
        UiKitScene scene;
        AuthorCredit::footer(scene.root);
        Label* footer = line(scene.root, "AuthorCredit");
        ASSERT_NE(footer, nullptr);
        expect_placed(footer, {60, 2270, 960, 40});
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
    expect_placed(line(scene.root, "FreeEntryNotice"), {60, 2280, 960, 40});
    EXPECT_EQ(line(scene.root, "FreeUpdateCredit"), nullptr);
}

TEST(UiKitCredit, ACustomRectangleMovesOnlyTheCredit) {
    UiKitScene scene;
    Label* credit = AuthorCredit::add_to(scene.root, {64, 2070, 952, 50}, false, false);
    expect_placed(credit, {64, 2070, 952, 50});
    EXPECT_EQ(credit->horizontal_alignment(), HorizontalAlignment::LEFT);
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
    scene.touch(0, {540, 2290}, true);
    scene.touch(0, {540, 2290}, false);
    EXPECT_EQ(fired, 1);
}

TEST(UiKitCredit, TheOfficialAddressIsOneOpenableSetting) {
    const std::string url = AuthorCredit::official_url();
    EXPECT_TRUE(WebUrl::is_openable(url)) << url;
    EXPECT_FALSE(AuthorCredit::official_host().empty());
    EXPECT_EQ(AuthorCredit::update_text(), std::string("免费获取与更新：") + WebUrl::host(url));
}

}  // namespace
