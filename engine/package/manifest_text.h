#pragma once
// The small pieces of the manifest language that the parser, the writer and the checker share:
// names, numbers, colours, paths and art references.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::manifest_text {

// A name of code: a letter or '_', then letters, digits and '_' (instance, class, method names).
bool isIdentifier(std::string_view s);
// A symbol id, package name, sound name or label-like word: letters, digits, '_', '-', '.';
// not starting with '-' or '.'.
bool isPlainName(std::string_view s);
// A relative path of plain names joined by '/', none of them "." or "..".
bool isSafePath(std::string_view s);
bool endsWith(std::string_view s, std::string_view tail);

std::optional<int> parseInt(std::string_view s);
// A finite decimal number.
std::optional<double> parseNumber(std::string_view s);
// The shortest text that parses back to the same number.
std::string formatNumber(double v);
// "#rgb", "#rrggbb" or "#rrggbbaa" as RRGGBBAA.
std::optional<uint32_t> parseColor(std::string_view s);
std::string formatColor(uint32_t rrggbbaa);

// The two halves of an art reference "file.svg#id" (id empty for the whole picture).
struct ArtRef {
    std::string file;
    std::string id;
};
// Nothing when the reference is malformed; *why says how.
std::optional<ArtRef> splitArtRef(std::string_view ref, std::string* why);

// A token as the manifest writes it: bare when it reads back as the same single word,
// otherwise quoted with \" \\ \n \t escapes.
std::string quoteIfNeeded(std::string_view s);
std::string quote(std::string_view s);

}  // namespace engine::manifest_text
