// The pictures' complexity budget: elements, references (nested ones multiplied out) and filter
// area are counted from the SVG text, and a package whose picture is over the budget is refused
// with the file named, before the renderer reads it.
#include "engine/package/art_budget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Wraps the body in a root element that counts towards the budget too. Both namespaces are
// declared so that a body may use href as well as xlink:href.
std::string svg(const std::string& body, const std::string& size = "width=\"800\" height=\"480\"") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
           size + ">" + body + "</svg>";
}

// Joins n copies of the part; zero or a negative n gives an empty string.
std::string repeated(const std::string& part, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += part;
    return out;
}

// Ten uses of the level below, `levels` deep: 10^levels dots drawn from a few dozen elements.
std::string nestedUses(int levels) {
    std::string defs = "<circle id=\"l0\" r=\"2\"/>";
    // Each level is a group of ten references to the one before, so a level adds 11 elements to
    // the text but multiplies the dots drawn by ten. Level 3 draws 1000 dots and level 5 draws
    // 100000.
    for (int l = 1; l <= levels; ++l) {
        defs += "<g id=\"l" + std::to_string(l) + "\">" +
                repeated("<use href=\"#l" + std::to_string(l - 1) + "\"/>", 10) + "</g>";
    }
    // The outermost reference uses the older xlink:href and the inner ones plain href, so both
    // spellings have to be followed.
    return svg("<defs>" + defs + "</defs><use xlink:href=\"#l" + std::to_string(levels) + "\"/>");
}

// The filter has the id "t", and the filtered markup must name it as url(#t) for the filter to
// apply.
std::string turbulence(const std::string& filterAttributes, const std::string& filtered) {
    return "<defs><filter id=\"t\" " + filterAttributes +
           "><feTurbulence baseFrequency=\"0.05\" numOctaves=\"4\"/></filter></defs>" + filtered;
}

TEST(ArtBudget, CountsWhatThePictureAsksOfTheRenderer) {
    struct Case {
        const char* what;
        std::string svg;
        const char* over;  // nullptr: within the budget
    };
    // The sums behind the cases: 20001 rectangles and the root make 20002 elements, while 19000
    // uses with the root, defs and circle make 19003 and pass. A pattern of 200 drawn by 200 fills
    // makes 40000. A side of 8000 gives 64 million pixels, and a filtered 100 x 100 square used a
    // thousand times gives at least 10 million. The cycle has to end without being counted as over
    // the budget.
    const Case cases[] = {
        {"a picture of the games' kind", svg(repeated("<rect width=\"10\" height=\"10\"/>", 300)),
         nullptr},
        {"a few uses",
         svg("<defs><circle id=\"c\" r=\"3\"/></defs>" + repeated("<use href=\"#c\"/>", 100)),
         nullptr},
        {"too many elements", svg(repeated("<rect width=\"1\" height=\"1\"/>", 20001)),
         "20002 elements (at most 20000)"},
        {"too many uses",
         svg("<defs><circle id=\"c\" r=\"3\"/></defs>" +
             repeated("<use xlink:href=\"#c\"/>", 19000)),
         nullptr},
        {"uses nested within the budget", nestedUses(3), nullptr},
        {"uses nested over the budget", nestedUses(5), "drawn through references"},
        {"a pattern of many drawn by many fills",
         svg("<defs><pattern id=\"p\" width=\"4\" height=\"4\">" +
             repeated("<rect width=\"1\" height=\"1\"/>", 200) + "</pattern></defs>" +
             repeated("<rect width=\"9\" height=\"9\" fill=\"url(#p)\"/>", 200)),
         "drawn through references"},
        {"a small filter",
         svg(turbulence("", "<rect width=\"100\" height=\"100\" filter=\"url(#t)\"/>")), nullptr},
        {"a huge filtered element",
         svg(turbulence("", "<rect width=\"8000\" height=\"8000\" filter=\"url(#t)\"/>")),
         "pixels of filter area"},
        {"a filter over a huge picture",
         svg(turbulence("", "<g filter=\"url(#t)\"><path d=\"M0 0h10v10z\"/></g>"),
             "width=\"8000\" height=\"8000\""),
         "pixels of filter area"},
        {"a huge region in user space",
         svg(turbulence(
             "filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"8000\" height=\"8000\"",
             "<rect width=\"10\" height=\"10\" style=\"filter:url(#t)\"/>")),
         "pixels of filter area"},
        {"a small filter drawn a thousand times",
         svg(turbulence("", "<rect id=\"r\" width=\"100\" height=\"100\" filter=\"url(#t)\"/>") +
             repeated("<use href=\"#r\"/>", 1000)),
         "pixels of filter area"},
        {"a reference cycle",
         svg("<g id=\"a\"><use href=\"#b\"/></g><g id=\"b\"><use href=\"#a\"/></g>"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto over = overArtBudget(bytesOf(c.svg));
        // No value means the picture is within the budget; otherwise the value is the message. It
        // is streamed just when the expectation fails, and so when there is a message to read.
        if (!c.over) {
            EXPECT_FALSE(over) << *over;
        } else {
            ASSERT_TRUE(over);
            EXPECT_THAT(*over, HasSubstr(c.over));
            EXPECT_THAT(*over, HasSubstr("complexity budget"));
        }
    }
}

TEST(ArtBudget, DeepNestingIsOverAnyBudgetAndDoesNotExhaustTheStack) {
    // A chain of references each naming the next: deeper than any picture of ours.
    std::string body;
    // The text holds about 10000 elements, under the limit of 20000, and each level has a single
    // reference, so nothing multiplies. Depth alone can refuse it. The last group names g5000,
    // which isn't defined, so the chain ends there and is no cycle.
    for (int i = 0; i < 5000; ++i) {
        body += "<g id=\"g" + std::to_string(i) + "\"><use href=\"#g" + std::to_string(i + 1) +
                "\"/></g>";
    }
    const auto over = overArtBudget(bytesOf(svg("<defs>" + body + "</defs><use href=\"#g0\"/>")));
    ASSERT_TRUE(over);
    EXPECT_THAT(*over, HasSubstr("nested too deep"));
}

TEST(ArtBudget, APackageWithAPictureOverTheBudgetIsRefusedWithTheFileNamed) {
    test::SourceFixture source;
    source.manifest(
        "package fix\ngame fixture\nroot main\nsymbol main frames=1\n  layer\n"
        "    1 art dot.svg#a\n");
    // The manifest draws dot.svg and doesn't mention this file, yet its presence in the package is
    // enough for a refusal. Seven levels stand for ten million dots in a short text.
    source.file("art/stall.svg", nestedUses(7));
    const std::vector<std::string> faults = test::faultLines(source.check().faults);
    // Exactly one fault shows that the manifest and the other art pass, so the refusal comes from
    // this picture.
    ASSERT_EQ(faults.size(), 1u) << test::joined(faults);
    EXPECT_THAT(faults[0], ::testing::StartsWith("art/stall.svg: "));
    EXPECT_THAT(faults[0], HasSubstr("complexity budget"));
}

}  // namespace
}  // namespace engine
