#pragma once
// Quitting the app: a request that the frame loop reads and acts on.
namespace engine {

class AppControl {
  public:
    virtual ~AppControl() = default;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

// Holds the request; the frame loop ends when it sees it. Serves the app and the tests alike.
class BasicAppControl : public AppControl {
  public:
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

  private:
    bool quitRequested_ = false;
};

}  // namespace engine
