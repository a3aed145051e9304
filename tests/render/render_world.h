#pragma once
// A stage whose game context holds an SVG art store with the test pictures, and pixel helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/clip/bitmap.h"
#include "engine/render/art_store.h"
#include "tests/core/world.h"

namespace engine::test {

// 200 x 100 units: a red panel at (10, 20) 50 x 30, a green round button of radius 40 whose
// centre sits at (150, 50) through its group's transform, and nothing elsewhere.
inline constexpr std::string_view kSceneSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
     width="200" height="100" viewBox="0 0 200 100">
  <rect id="panel" x="10" y="20" width="50" height="30" fill="#ff0000"/>
  <g transform="translate(100 0)">
    <circle id="button" cx="50" cy="50" r="40" fill="#00ff00"/>
  </g>
</svg>)svg";

// A picture whose coordinates start at (-50, -50): a blue square around its origin.
inline constexpr std::string_view kCentredSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
     viewBox="-50 -50 100 100">
  <rect id="square" x="-10" y="-10" width="20" height="20" fill="#0000ff"/>
</svg>)svg";

inline std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::shared_ptr<ArtStore> testArt() {
    std::shared_ptr<ArtStore> art = makeSvgArtStore();
    EXPECT_FALSE(art->addSvg("scene.svg", bytesOf(kSceneSvg)));
    EXPECT_FALSE(art->addSvg("centred.svg", bytesOf(kCentredSvg)));
    return art;
}

// A graphic of art taking its box and hit mask from the store, as the package loader does.
inline std::shared_ptr<Graphic> artGraphic(const ArtStore& art, const std::string& ref) {
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Art;
    g->art = ref;
    g->box = art.box(ref).value_or(Rect{});
    g->mask = art.mask(ref);
    return g;
}

inline std::shared_ptr<Graphic> textGraphic(std::string text, Rect r, double size) {
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Text;
    g->text = std::move(text);
    g->box = r;
    g->style.size = size;
    return g;
}

inline std::shared_ptr<Graphic> boxGraphic(Rect r, uint32_t rgba) {
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Box;
    g->box = r;
    g->color = rgba;
    return g;
}

// A game root made from the package's (empty) root symbol, on the stage. Clips that tests make
// in code and put inside it draw with the package's art, as a game's do.
struct ArtWorld : World {
    std::shared_ptr<ArtStore> art = testArt();
    ClipPtr game;
    explicit ArtWorld(std::shared_ptr<ArtStore> store = nullptr) {
        if (store) art = std::move(store);
        context->art = art;
        SymbolBuilder root("root");
        add(root);
        game = show("root");
    }
    // A clip holding one graphic of the package's art.
    ClipPtr artClip(const std::string& ref, std::string name = {}) {
        return stage.createContainer(std::move(name), artGraphic(*art, ref));
    }
};

// An unpremultiplied colour read back from a bitmap.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba pixel(const Bitmap& bitmap, int x, int y) {
    const uint32_t p = bitmap.at(x, y);
    Rgba c;
    c.a = static_cast<int>(p >> 24);
    if (c.a == 0) return c;
    const auto un = [&](uint32_t v) { return static_cast<int>(std::lround(v * 255.0 / c.a)); };
    c.r = un((p >> 16) & 0xffu);
    c.g = un((p >> 8) & 0xffu);
    c.b = un(p & 0xffu);
    return c;
}

// Within `tolerance` on every channel.
inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 2) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a << ") want ("
           << want.r << "," << want.g << "," << want.b << "," << want.a << ")";
}

inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};

// The grey filter of the games, its rows as the design gives them.
inline ColorMatrix greyFilter() {
    return ColorMatrix{{0.16202907288048685,
                        0.27314465309646985,
                        -0.0351737259769567,
                        0,
                        38.1,
                        0.09736466938070601,
                        0.2539085154776142,
                        0.048726815141679675,
                        0,
                        38.1,
                        0.16179695942226824,
                        0.17407134690353016,
                        0.06413169367420163,
                        0,
                        38.1,
                        0,
                        0,
                        0,
                        1,
                        0}};
}

}  // namespace engine::test
