#pragma once
// What is wrong with a package: the file inside the package, the line (when there is one) and a
// sentence saying what is wrong.
#include <string>
#include <vector>

namespace engine {

struct Fault {
    std::string file;  // inside the package ("manifest.txt", "art/bar.svg"); empty: the whole
    int line = 0;      // 1-based; 0 when the fault is about the file as a whole
    std::string message;

    // "file:line" or "file"; empty when the fault is about the whole package.
    std::string place() const;
    // "<origin>/<file>:<line>: <message>", the form the packer prints (one fault per line).
    std::string format(const std::string& origin) const;
    // "<origin>: <file>:<line>: <message>", the form of a load error.
    std::string formatLoadError(const std::string& origin) const;
};

using Faults = std::vector<Fault>;

}  // namespace engine
