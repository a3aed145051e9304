/*
 * Turns a fault into one line of text. Both formatters build on place() and leave the place out
 * when it is empty, so a whole-package fault shows no stray separator.
 */
#include "engine/package/fault.h"

namespace engine {

std::string Fault::place() const {
    if (file.empty()) return {};
    // A line of 0 gives "a.svg", not "a.svg:0".
    return line > 0 ? file + ":" + std::to_string(line) : file;
}

std::string Fault::format(const std::string& origin) const {
    const std::string where = place();
    if (where.empty()) return origin.empty() ? message : origin + ": " + message;
    if (origin.empty()) return where + ": " + message;
    return origin + "/" + where + ": " + message;
}

std::string Fault::formatLoadError(const std::string& origin) const {
    const std::string where = place();
    if (where.empty()) return origin + ": " + message;
    return origin + ": " + where + ": " + message;
}

}  // namespace engine
