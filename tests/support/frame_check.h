#pragma once
// Draws a stage as the app does, frame after frame at every tick with only what changed redrawn,
// and checks on demand that those pixels equal the whole frame drawn afresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/frame_renderer.h"
#include "engine/stage/stage.h"

namespace tt::test {

class FrameCheck final : public engine::TickSystem {
  public:
    FrameCheck(engine::Stage& stage, int width, int height)
        : stage_(stage), reference_(frames_.cache()), frame_(width, height), whole_(width, height) {
        reference_.setIncremental(false);
        stage_.addSystem(this);
    }
    ~FrameCheck() override { stage_.removeSystem(this); }
    FrameCheck(const FrameCheck&) = delete;
    FrameCheck& operator=(const FrameCheck&) = delete;

    void tick(int64_t) override { drawn_ += !frames_.render(*stage_.root(), frame_).empty(); }
    bool busy() const override { return false; }

    // The frame as the app has it now, against a full redraw; a failure names the screen and
    // the first pixel that differs.
    void expectLikeAFullRedraw(const std::string& screen) {
        // Twice: art first seen at a further scale is drawn from its vectors once, then from
        // its raster, which the full redraw shares.
        frames_.render(*stage_.root(), frame_);
        frames_.render(*stage_.root(), frame_);
        reference_.render(*stage_.root(), whole_);
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < frame_.pixels.size(); ++i) {
            if (frame_.pixels[i] != whole_.pixels[i] && differ++ == 0) first = i;
        }
        const int w = frame_.width;
        EXPECT_EQ(differ, 0u) << screen << ": first at (" << first % w << ", " << first / w
                              << "): " << std::hex << frame_.pixels[first] << " drawn, "
                              << whole_.pixels[first] << " in a full redraw";
    }
    int framesWithChanges() const { return drawn_; }

  private:
    engine::Stage& stage_;
    engine::FrameRenderer frames_;
    engine::FrameRenderer reference_;
    engine::Bitmap frame_, whole_;
    int drawn_ = 0;
};

}  // namespace tt::test
