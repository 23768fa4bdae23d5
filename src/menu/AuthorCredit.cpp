#include "menu/AuthorCredit.h"

#include "engine/platform/ProjectSettings.h"
#include "engine/platform/WebUrl.h"
#include "menu/ExtractionUi.h"

namespace {
constexpr double OUTLINE_SIZE = 5.0;
constexpr double OUTLINE_OPACITY = 0.95;
constexpr double WATERMARK_ALPHA = 0.95;

// Built on first use, so it is ready whatever the order of static initialisation.
std::optional<std::string>& url_stand_in() {
    static std::optional<std::string> url;
    return url;
}
}  // namespace

void AuthorCredit::use_official_url(std::optional<std::string> url) {
    url_stand_in() = std::move(url);
}

std::string AuthorCredit::official_url() {
    const std::string url = url_stand_in().value_or(ProjectSettings::shared().official_url());
    // Never a made-up address: a broken one is as good as none.
    return WebUrl::is_openable(url) ? url : std::string();
}

std::string AuthorCredit::official_host() {
    return WebUrl::host(official_url());
}

std::string AuthorCredit::update_text() {
    const std::string host = official_host();
    return host.empty() ? std::string() : std::string(UPDATE_PREFIX) + host;
}

bool AuthorCredit::open_official_site(UrlOpener& opener) {
    const std::string url = official_url();
    return !url.empty() && opener.open(url);
}

Label* AuthorCredit::text_at(Control* parent, const std::string& text, const Rect2& rect,
                             const std::string& id, double alpha) {
    if (!parent) {
        return nullptr;
    }
    // alpha fades the text alone; the outline keeps its own opacity.
    const Color color = (id == NOTICE_NAME ? NOTICE_COLOR : CREDIT_COLOR).with_alpha(alpha);
    auto* label = parent->add(ExtractionUi::label(text, FONT_SIZE, color));
    label->set_name(id);
    label->set_mouse_filter(MouseFilter::IGNORE);
    label->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
    label->set_outline_size(OUTLINE_SIZE);
    label->set_outline_color(Color::black().with_alpha(OUTLINE_OPACITY));
    label->set_rect(rect);
    return label;
}

Label* AuthorCredit::add_to(Control* parent, const Rect2& rect, bool centered, bool show_update) {
    if (!parent) {
        return nullptr;
    }
    if (Node* existing = parent->find_child(CREDIT_NAME)) {
        // Null if the node of that name is not a Label; rect and centered are not applied to an
        // existing credit.
        return dynamic_cast<Label*>(existing);
    }
    Label* credit = text_at(parent, TEXT, rect, CREDIT_NAME);
    if (!centered) {
        credit->set_horizontal_alignment(HorizontalAlignment::LEFT);
    }
    text_at(parent, NOTICE, NOTICE_RECT, NOTICE_NAME);
    if (show_update && has_official_site()) {
        Label* update = text_at(parent, update_text(), UPDATE_RECT, UPDATE_NAME);
        update->set_font_size(UPDATE_FONT_SIZE);
    }
    return credit;
}

void AuthorCredit::footer(Control* parent, bool notice) {
    if (!parent || parent->find_child(CREDIT_NAME)) {
        return;
    }
    if (!notice) {
        text_at(parent, TEXT, FOOTER_RECT, CREDIT_NAME);
        return;
    }
    // The credit moves up from y 2270 to 2230, which leaves room for the notice at 2280.
    text_at(parent, TEXT, FOOTER_CREDIT_RECT, CREDIT_NAME);
    text_at(parent, NOTICE, FOOTER_NOTICE_RECT, NOTICE_NAME);
}

Label* AuthorCredit::battle(Control* parent, const Rect2& rect) {
    return text_at(parent, TEXT, rect, WATERMARK_NAME, WATERMARK_ALPHA);
}
