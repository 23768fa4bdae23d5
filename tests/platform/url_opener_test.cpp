/*
 * Checks which addresses may be handed to the system's browser launcher, how they are passed on,
 * and how the host is picked out of an address. The launcher is a function given to the opener, so
 * the address table runs without starting any program; only the spawn checks start real processes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/platform/WebUrl.h"

TEST(SystemUrlOpener, PassesOnlyWebAddressesAsOneArgument) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Refused are other schemes, a missing host, spaces and control characters, and very long
    // input. The row with the zero byte passes its length, 20 + 2 = 22, because a string built
    // from the pointer alone would end at the zero and look like a valid address.
    const std::vector<Case> cases = {
        {"https://example.com/tessaril", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"https://user@example.com:8080/x", true},
        {"https://[::1]:8080/", true},
        {"https://例子.测试/路径", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path-only", false},
        {"http:/example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\x1b[31m", false},
        {"", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so a refused address must leave it empty and an accepted one
        // must add exactly one launch.
        std::vector<std::vector<std::string>> launched;
        SystemUrlOpener opener([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
}

TEST(SystemUrlOpener, ReportsALauncherThatCannotStart) {
    SystemUrlOpener opener([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_FALSE(SystemUrlOpener::spawn({"tessaril-no-such-program-anywhere"}));
    EXPECT_FALSE(SystemUrlOpener::spawn({}));
    // Uses the standard true command, which starts and exits at once.
    EXPECT_TRUE(SystemUrlOpener::spawn({"true"}));
}

TEST(WebUrl, HostOfAnAddress) {
    EXPECT_EQ(WebUrl::host("https://example.com/tessaril"), "example.com");
    // User name, password and port are dropped, the letter case is kept, and the host ends at the
    // question mark even without a slash.
    EXPECT_EQ(WebUrl::host("http://user:pw@Example.com:81?x"), "Example.com");
    EXPECT_EQ(WebUrl::host("https://[::1]:80/"), "[::1]");
    EXPECT_EQ(WebUrl::host("ftp://example.com"), "");
    EXPECT_EQ(WebUrl::host("https://"), "");
}

TEST(RecordingUrlOpener, RemembersAndAnswers) {
    RecordingUrlOpener opener(false);
    UrlOpener& as_interface = opener;
    EXPECT_FALSE(as_interface.open("https://example.com"));
    opener.set_succeed(true);
    EXPECT_TRUE(as_interface.open("https://example.com/2"));
    // The first address is recorded although its open() answered false.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com", "https://example.com/2"}));
}
