#pragma once
// Asking the user where to save a file.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SaveDialog {
  public:
    virtual ~SaveDialog() = default;
    // Asks for the path of a file offered under suggestedName ("Picture.jpg"). The chosen
    // path, or nullopt when the user cancelled (or nothing can be offered).
    virtual std::optional<std::filesystem::path> askSavePath(const std::string& suggestedName) = 0;
};

// The headless dialog: gives scripted answers in order and records the names it was asked
// with. With no answer left it answers as a cancelled dialog.
class FakeSaveDialog : public SaveDialog {
  public:
    // Queues an answer: a path, or nullopt for a cancel.
    void addAnswer(std::optional<std::filesystem::path> answer) {
        answers_.push_back(std::move(answer));
    }

    std::optional<std::filesystem::path> askSavePath(const std::string& suggestedName) override {
        askedNames_.push_back(suggestedName);
        if (answers_.empty()) return std::nullopt;
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

    const std::vector<std::string>& askedNames() const { return askedNames_; }

  private:
    std::deque<std::optional<std::filesystem::path>> answers_;
    std::vector<std::string> askedNames_;
};

}  // namespace engine
