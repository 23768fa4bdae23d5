// The credit lines every menu, result screen and battle view carries: the
// free-game credit with the author's channel, the notice that joining the
// players' group is free, the line naming where free updates come from, and
// the battle watermark. Screens choose where the lines go; these operations
// fix their text, look and node names and never give a screen the credit twice.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"

class AuthorCredit {
  public:
    static constexpr const char* TEXT = "免费同人游戏｜B站：沐川砚";
    static constexpr const char* NOTICE = "入群免费，谨防付费售群号";
    static constexpr const char* UPDATE_PREFIX = "免费获取与更新：";
    static constexpr double FONT_SIZE = 36.0;
    static constexpr double UPDATE_FONT_SIZE = 40.0;
    static constexpr Rect2 RESULT_RECT{70.0, 1880.0, 940.0, 50.0};
    static constexpr Rect2 NOTICE_RECT{70.0, 2285.0, 940.0, 40.0};
    static constexpr Rect2 UPDATE_RECT{60.0, 2225.0, 960.0, 44.0};
    static constexpr Rect2 FOOTER_RECT{60.0, 2270.0, 960.0, 40.0};
    static constexpr Rect2 FOOTER_CREDIT_RECT{60.0, 2230.0, 960.0, 40.0};
    static constexpr Rect2 FOOTER_NOTICE_RECT{60.0, 2280.0, 960.0, 40.0};

    static constexpr const char* CREDIT_NAME = "AuthorCredit";
    static constexpr const char* NOTICE_NAME = "FreeEntryNotice";
    static constexpr const char* UPDATE_NAME = "FreeUpdateCredit";
    static constexpr const char* WATERMARK_NAME = "BattleWatermark";

    static constexpr Color NOTICE_COLOR = Color::hex("ffd783");
    static constexpr Color CREDIT_COLOR = Color::hex("82e5ff");

    // The official site, from the project settings ("links/official_url"); the
    // title screen opens it in the browser. Empty while no real address is
    // configured: the shipped file leaves the value empty until the site exists,
    // and an address that could not be opened counts as none.
    static std::string official_url();
    static bool has_official_site() { return !official_url().empty(); }
    // Its host name, for the update line; empty without a site.
    static std::string official_host();
    // "免费获取与更新：" followed by the host name; empty without a site, so no
    // screen can show a line that points nowhere.
    static std::string update_text();
    // Opens the site through `opener`; without a site it does nothing and says false.
    static bool open_official_site(UrlOpener& opener);
    // Stands in for the project's address until reset with std::nullopt (tests,
    // and builds that ship with another address).
    static void use_official_url(std::optional<std::string> url);

    // A centred, outlined line at the rectangle, named `id`, ignoring the mouse, added to `parent`.
    static Label* text_at(Control* parent, const std::string& text, const Rect2& rect, const std::string& id,
                          double alpha = 1.0);
    // The credit with the notice and (when asked, and only while a site is
    // configured) the update line; the existing credit when the parent already
    // has one, and then nothing is added.
    static Label* add_to(Control* parent, const Rect2& rect = RESULT_RECT, bool centered = true,
                         bool show_update = true);
    // The credit at the foot of a full-canvas screen, with the notice under it when asked.
    static void footer(Control* parent, bool notice = false);
    // The watermark line on a battle view; its caller adds it once.
    static Label* battle(Control* parent, const Rect2& rect);
};
