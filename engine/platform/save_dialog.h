#pragma once
// Asking the user where to save a file.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SaveDialog {
  public:
    // The chosen path, or nullopt when the user cancelled (or nothing can be offered).
    using Path = std::optional<std::filesystem::path>;
    using Answer = std::function<void(Path)>;

    virtual ~SaveDialog() = default;
    // Asks for the path of a file offered under suggestedName ("Picture.jpg") and waits for the
    // answer.
    virtual Path askSavePath(const std::string& suggestedName) = 0;
    // Asks without waiting: `answer` is called with what askSavePath would have returned, at
    // once or from a later poll(). While a dialog is open a second ask does nothing and returns
    // false. The base asks synchronously.
    virtual bool ask(const std::string& suggestedName, Answer answer) {
        if (waiting()) return false;
        answer(askSavePath(suggestedName));
        return true;
    }
    // True while a dialog is open and its answer not yet given.
    virtual bool waiting() const { return false; }
    // Delivers the answer of an open dialog once it has come; called once per frame.
    virtual void poll() {}
};

// The headless dialog: gives scripted answers in order and records the names it was asked
// with. With no answer left it answers as a cancelled dialog. Held, it keeps each ask open
// until release(), as a dialog the user has not answered yet.
class FakeSaveDialog : public SaveDialog {
  public:
    // Queues an answer: a path, or nullopt for a cancel.
    void addAnswer(Path answer) { answers_.push_back(std::move(answer)); }

    Path askSavePath(const std::string& suggestedName) override {
        askedNames_.push_back(suggestedName);
        if (answers_.empty()) return std::nullopt;
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

    bool ask(const std::string& suggestedName, Answer answer) override {
        if (!hold_) return SaveDialog::ask(suggestedName, std::move(answer));
        if (waiting()) return false;
        pendingName_ = suggestedName;
        pending_ = std::move(answer);
        return true;
    }
    bool waiting() const override { return static_cast<bool>(pending_); }

    void hold(bool on) { hold_ = on; }
    // Answers the open dialog with the next scripted answer.
    void release() {
        if (!pending_) return;
        Answer answer = std::move(pending_);
        pending_ = nullptr;
        answer(askSavePath(pendingName_));
    }

    const std::vector<std::string>& askedNames() const { return askedNames_; }

  private:
    std::deque<Path> answers_;
    std::vector<std::string> askedNames_;
    bool hold_ = false;
    std::string pendingName_;
    Answer pending_;
};

}  // namespace engine
