#include "engine/platform/url_opener.h"

#include <iostream>

#include "engine/platform/web_address.h"

namespace engine {
namespace {

// The address as it may be shown on a terminal: bytes other than visible ASCII as \xNN.
std::string printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // A plain char may be negative, and shifting it would index outside kHex. A newline, 0x0a,
        // has the halves 0 and 10 and comes out as \x0a.
        const auto u = static_cast<unsigned char>(c);
        if (u > 0x20 && u < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

bool UrlOpener::open(const std::string& address, const std::string& windowName) {
    std::string reason;
    if (!isOpenableWebAddress(address, &reason)) {
        std::cerr << "Not opening web address \"" << printable(address) << "\": " << reason << "\n";
        refused(address, windowName, reason);
        return false;
    }
    // The opener is a shell script: it gets only characters an address is made of.
    return launch(encodeOutsideUrlSet(address), windowName);
}

bool XdgUrlOpener::launch(const std::string& address, const std::string& /*windowName*/) {
    children_.reapFinished();
    std::string error;
    const pid_t child = startProcess({program_, address}, &error);
    if (child < 0) {
        // The address is printed as it is, since the check has already refused all but visible
        // ASCII.
        std::cerr << "Cannot open web address " << address << ": " << error << "\n";
        return false;
    }
    children_.add(child);
    return true;
}

bool FakeUrlOpener::launch(const std::string& address, const std::string& windowName) {
    opened_.push_back({address, windowName, ""});
    return true;
}

void FakeUrlOpener::refused(const std::string& address, const std::string& windowName,
                            const std::string& reason) {
    refused_.push_back({address, windowName, reason});
}

}  // namespace engine
