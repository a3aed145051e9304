#pragma once
// A stage with one game context whose library the test fills in code.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"

namespace engine::test {

struct World {
    Stage stage;
    std::shared_ptr<Library> library = std::make_shared<Library>();
    std::shared_ptr<GameContext> context = std::make_shared<GameContext>();
    std::vector<std::string> log;  // what frame actions and methods reported

    World() { context->library = library; }

    void add(SymbolBuilder& b) { library->add(b.build()); }
    // Registers a game-root method that appends its name to the log.
    void logMethod(const std::string& name) {
        context->methods.add(name, [this, name] { log.push_back(name); });
    }
    // Makes the game root from a symbol and puts it on the stage.
    ClipPtr show(std::string_view symbol, std::string name = "game") {
        ClipPtr root = stage.instantiate(context, symbol, std::move(name));
        context->root = root;
        stage.root()->addChild(root);
        return root;
    }
};

// Captures what is written to stderr while it lives.
class StderrCapture {
  public:
    StderrCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
    ~StderrCapture() { std::cerr.rdbuf(old_); }
    std::string text() const { return buffer_.str(); }

  private:
    std::stringstream buffer_;
    std::streambuf* old_;
};

inline Element named(std::string symbol, std::string name, double x = 0, double y = 0) {
    DisplayProps p;
    p.x = x;
    p.y = y;
    return instance(std::move(symbol), std::move(name), p);
}

}  // namespace engine::test
