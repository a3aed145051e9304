#pragma once
// Opening web addresses in the system's browser.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/process.h"

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // Opens the address in a browser window of that name ("_blank" for a new one) when
    // isOpenableWebAddress accepts it; otherwise refuses it with a line on stderr. True when the
    // address was handed on. Characters outside the URL set are percent-encoded on the way.
    bool open(const std::string& address, const std::string& windowName);

  protected:
    // Hands a checked address on; false (with a line on stderr) when that failed.
    virtual bool launch(const std::string& address, const std::string& windowName) = 0;
    // Told of each refused address.
    virtual void refused(const std::string& /*address*/, const std::string& /*windowName*/,
                         const std::string& /*reason*/) {}
};

// The desktop opener: xdg-open with the address as its one argument, no shell. The window
// name is not passed on: the desktop's browser chooses its window. The opener's children are
// reaped without blocking on later opens and at destruction.
class XdgUrlOpener : public UrlOpener {
  public:
    // `program` is the opener to run, looked up on PATH unless it holds a '/'.
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    // Waits for the openers started so far to end (for tests and for shutting down).
    void waitForChildren() { children_.waitAll(); }

  protected:
    bool launch(const std::string& address, const std::string& windowName) override;

  private:
    std::string program_;
    ChildReaper children_;
};

// The headless opener: records what it was asked to open and what it refused.
class FakeUrlOpener : public UrlOpener {
  public:
    struct Request {
        std::string address;
        std::string windowName;
        std::string reason;  // why it was refused; empty for an opened one
        friend bool operator==(const Request&, const Request&) = default;
    };

    const std::vector<Request>& opened() const { return opened_; }
    const std::vector<Request>& refusedRequests() const { return refused_; }
    void clear() {
        opened_.clear();
        refused_.clear();
    }

  protected:
    bool launch(const std::string& address, const std::string& windowName) override;
    void refused(const std::string& address, const std::string& windowName,
                 const std::string& reason) override;

  private:
    std::vector<Request> opened_;
    std::vector<Request> refused_;
};

}  // namespace engine
