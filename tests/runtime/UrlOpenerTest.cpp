/*
 * Checks which addresses count as web addresses, and that only those reach the opener. The first
 * test covers the check alone, the second puts a recording callback behind openURL(), and the last
 * runs the desktop route with no program to find.
 */
#include "runtime/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

TEST(UrlOpener, OnlyPlainWebAddressesCountAsWebAddresses) {
    struct Case {
        std::string address;
        bool web;
    };
    // An upper-case scheme passes, but an empty host, a space, quotes, a backtick, a line break or
    // non-ASCII bytes do not. The last case is 20 characters over the limit: the prefix plus
    // kMaxAddressLength letters.
    const std::vector<Case> cases = {
        {"https://store.example.com/apps/game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/?id=1&x=2#top", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/'x'", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://example.com/" + std::string(rt::UrlOpener::kMaxAddressLength, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::UrlOpener::IsWebAddress(c.address), c.web) << c.address;
}

TEST(UrlOpener, OpensCheckedAddressesOnlyThroughItsOpener) {
    rt::UrlOpener opener;
    std::vector<std::string> opened;
    bool answer = true;
    opener.setOpener([&](const std::string& address) {
        opened.push_back(address);
        return answer;
    });
    EXPECT_TRUE(opener.openURL("https://store.example.com/game"));
    EXPECT_FALSE(opener.openURL("file:///etc/passwd"));
    EXPECT_FALSE(opener.openURL("https://example.com/; rm -rf ~"));
    answer = false;
    EXPECT_FALSE(opener.openURL("http://example.com")) << "a failed hand-over is reported";
    // The refused addresses never reached the callback, while the one it answered false to did.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/game", "http://example.com"}));
}

TEST(UrlOpener, ADesktopWithoutTheOpenerReportsFailure) {
    // With no program to run, the spawn fails and nothing is opened.
    const char* path = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    const bool opened = rt::UrlOpener::OpenWithDesktop("https://store.example.com/game");
    // PATH belongs to the whole process, so it is put back before later tests run.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
}
