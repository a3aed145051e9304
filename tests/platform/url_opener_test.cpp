#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include "engine/platform/web_address.h"
#include "test_support.h"

namespace engine {
namespace {

struct AddressCase {
    const char* address;
    bool openable;
};

TEST(WebAddressTest, OnlyAbsoluteHttpAndHttpsWithAHostAreOpenable) {
    const AddressCase cases[] = {
        {"https://games.example.org/x?a=1", true},
        {"http://games.example.org", true},
        {"HTTPS://Games.Example.org/", true},
        {"http://games.example.org:8080/more#top", true},
        {"http://user@games.example.org/", false},
        {"http://good.example@evil.example/", false},
        {"http://user:secret@games.example.org/", false},
        {"https://games.example.org/a@b", true},
        {"http://[2001:db8::1]/", true},
        {"https://games.example.org?type=game&campaign=x&source=y", true},
        {"dabbletongames.example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:x", false},
        {"http://", false},
        {"ftp://x.org", false},
        {"", false},
        {"https:games.example.org", false},
        {"https:/games.example.org", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://x.org:8o/", false},
        {"http://[zz]/", false},
        {"http://evil.example\\@good.example/", false},
        {"https://games.example.org/a b", false},
        {" https://games.example.org/", false},
        {"https://games.example.org/\n", false},
        {"https://games.example.org/\x7f", false},
        {"https://gämes.example.org/", false},
        {"httpx://games.example.org/", false},
        {"-https://games.example.org/", false},
    };
    for (const AddressCase& c : cases) {
        std::string reason;
        EXPECT_EQ(isOpenableWebAddress(c.address, &reason), c.openable) << c.address;
        EXPECT_EQ(reason.empty(), c.openable) << c.address << ": " << reason;
    }
}

TEST(WebAddressTest, CharactersOutsideTheUrlSetArePercentEncoded) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://games.example.org/x?a=1&b=2#top", "https://games.example.org/x?a=1&b=2#top"},
        {"https://games.example.org/$(id);'x'*!+,", "https://games.example.org/$(id);'x'*!+,"},
        {"https://games.example.org/a%20b", "https://games.example.org/a%20b"},
        {"https://games.example.org/\"<x>\"", "https://games.example.org/%22%3Cx%3E%22"},
        {"https://games.example.org/a|b`c^d{e}", "https://games.example.org/a%7Cb%60c%5Ed%7Be%7D"},
        {"https://games.example.org/100%", "https://games.example.org/100%25"},
        {"https://games.example.org/%zz%4", "https://games.example.org/%25zz%254"},
    };
    for (const auto& [address, encoded] : cases) {
        EXPECT_TRUE(isOpenableWebAddress(address)) << address;
        EXPECT_EQ(encodeOutsideUrlSet(address), encoded) << address;
    }
}

TEST(FakeUrlOpenerTest, RecordsWhatItOpensAndWhatItRefuses) {
    FakeUrlOpener opener;
    EXPECT_TRUE(opener.open("https://games.example.org/x?a=1", "_blank"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opener.open("javascript:x", "_self"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("javascript:x"), std::string::npos) << err;

    ASSERT_EQ(opener.opened().size(), 1u);
    // The last field is the reason, which stays empty for a request that was opened.
    EXPECT_EQ(opener.opened()[0],
              (FakeUrlOpener::Request{"https://games.example.org/x?a=1", "_blank", ""}));
    ASSERT_EQ(opener.refusedRequests().size(), 1u);
    EXPECT_EQ(opener.refusedRequests()[0].address, "javascript:x");
    EXPECT_EQ(opener.refusedRequests()[0].windowName, "_self");
    EXPECT_FALSE(opener.refusedRequests()[0].reason.empty());
}

TEST(XdgUrlOpenerTest, HandsTheAddressOnAsOneArgument) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://games.example.org/x?a=1&b=$(id);c", "https://games.example.org/x?a=1&b=$(id);c"},
        // percent-encoded on the way: xdg-open is a shell script
        {"https://games.example.org/a|b`c`\"", "https://games.example.org/a%7Cb%60c%60%22"},
    };
    for (const auto& [address, handed] : cases) {
        test::TempFolder folder;
        const auto args = folder / "args";
        const auto program = folder.writeScript(
            "xdg-open", "printf '%s\\n' \"$#\" \"$1\" > '" + args.string() + "'\n");
        XdgUrlOpener opener(program.string());
        EXPECT_TRUE(opener.open(address, "_blank"));
        opener.waitForChildren();
        EXPECT_EQ(test::readText(args), "1\n" + std::string(handed) + "\n");
    }
}

TEST(XdgUrlOpenerTest, RefusedAddressesStartNothing) {
    test::TempFolder folder;
    const auto ran = folder / "ran";
    const auto program = folder.writeScript("xdg-open", "touch '" + ran.string() + "'\n");
    XdgUrlOpener opener(program.string());
    testing::internal::CaptureStderr();
    for (const char* address : {"file:///etc/passwd", "http://", "ftp://x.org"}) {
        EXPECT_FALSE(opener.open(address, "_blank")) << address;
    }
    testing::internal::GetCapturedStderr();
    // Waiting makes the next check meaningful: a script that had been started by mistake would
    // have finished and left its file.
    opener.waitForChildren();
    EXPECT_FALSE(std::filesystem::exists(ran));
}

TEST(XdgUrlOpenerTest, AMissingOpenerIsReported) {
    XdgUrlOpener opener("/nonexistent/xdg-open");
    testing::internal::CaptureStderr();
    // The address itself is acceptable. It is the program that cannot be started, and open reports
    // that through its own return value.
    EXPECT_FALSE(opener.open("https://games.example.org/", "_blank"));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
}  // namespace engine
