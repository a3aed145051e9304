/*
 * Checks and converts the words of the manifest language: names, paths, numbers, colours, art
 * references and quoted tokens. The functions keep no state and report bad input by returning
 * false or an empty optional, so callers can test a word without catching anything. Path checks
 * are built from the plain-name check, and art references from the path check, so loosening the
 * lowest rule loosens the ones above it. The format and quote functions go the other way and
 * produce the text that a manifest holds.
 */
#include "engine/package/manifest_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::manifest_text {

namespace {
// ASCII ranges are compared directly, so the result does not depend on the locale and bytes of
// multi-byte characters are refused.
bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Gives 0 to 15, or -1 for a character that is not a hex digit; callers must test for -1 before
// shifting the value in.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// The first test only has to rule out an empty word and a leading digit; the loop then checks the
// characters.
bool isIdentifier(std::string_view s) {
    if (s.empty() || !(isAlpha(s[0]) || s[0] == '_')) return false;
    for (char c : s) {
        if (!(isAlpha(c) || isDigit(c) || c == '_')) return false;
    }
    return true;
}

bool isPlainName(std::string_view s) {
    if (s.empty() || s[0] == '-' || s[0] == '.') return false;
    for (char c : s) {
        if (!(isAlpha(c) || isDigit(c) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

// Splits at each '/' and checks every part. "ui/button.svg" gives "ui", then "button.svg". A
// leading, trailing or doubled '/' leaves an empty part, which isPlainName refuses, so absolute
// paths fail too.
bool isSafePath(std::string_view s) {
    if (s.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = s.find('/', start);
        const std::string_view part = s.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!isPlainName(part)) return false;  // also refuses "." and ".."
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool endsWith(std::string_view s, std::string_view tail) {
    // The size test must come first, or the subtraction would wrap around for a tail longer than
    // s.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::optional<int> parseInt(std::string_view s) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below cannot
    // overflow and its result needs no check. Signs are refused by the digit test.
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
    }
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::optional<double> parseNumber(std::string_view s) {
    if (s.empty() || s.size() > 64) return std::nullopt;
    // Plain decimal notation only: digits, one point, an optional sign and exponent.
    for (char c : s) {
        // Letters other than 'e' are refused here because from_chars would otherwise accept words
        // such as "inf" and "nan".
        if (!(isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) {
            return std::nullopt;
        }
    }
    // A '+' may stand only inside the exponent, as in "1e+3".
    if (s[0] == '+') return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses text that is a number only at its start: "1-2" passes the character
    // filter, but parsing stops at the '-'. A value out of range, such as "1e999", comes back as
    // an error code.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string formatNumber(double v) {
    if (v == 0) return "0";  // also for -0
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::optional<uint32_t> parseColor(std::string_view s) {
    if (s.size() < 2 || s[0] != '#') return std::nullopt;
    s.remove_prefix(1);
    std::string hex;
    if (s.size() == 3) {
        // Short colours double each digit and get full alpha: "#f80" becomes "ff8800ff", which
        // yields 0xff8800ff.
        for (char c : s) hex += std::string(2, c);
        hex += "ff";
    } else if (s.size() == 6) {
        hex = std::string(s) + "ff";
    } else if (s.size() == 8) {
        hex = std::string(s);
    } else {
        return std::nullopt;
    }
    uint32_t v = 0;
    for (char c : hex) {
        const int h = hexValue(c);
        if (h < 0) return std::nullopt;
        v = (v << 4) | static_cast<uint32_t>(h);
    }
    return v;
}

std::string formatColor(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08x", c);
    return buf;
}

std::optional<ArtRef> splitArtRef(std::string_view ref, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<ArtRef> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Splits at the first '#', so a second one lands in the id and is refused there. Without a
    // '#', the whole reference is the file and the id stays empty.
    const size_t hash = ref.find('#');
    ArtRef parts;
    parts.file = std::string(ref.substr(0, hash));
    if (hash != std::string_view::npos) {
        parts.id = std::string(ref.substr(hash + 1));
        if (parts.id.empty()) return fail("an element id must follow '#'");
        for (char c : parts.id) {
            // The cast keeps bytes above 0x7f from comparing as negative, so non-ASCII ids pass
            // while control characters do not.
            if (static_cast<unsigned char>(c) <= ' ' || c == '#' || c == '"') {
                return fail("the element id holds a space, '#' or '\"'");
            }
        }
    }
    if (!isSafePath(parts.file)) {
        return fail("the art file must be a relative path of plain names under art/");
    }
    if (!endsWith(parts.file, ".svg")) return fail("art files are SVG files (.svg)");
    return parts;
}

std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string quoteIfNeeded(std::string_view s) {
    // An empty word would vanish from the line if written bare, so it becomes a pair of quotes.
    if (s.empty() || s[0] == '#') return quote(s);
    for (char c : s) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || c == '=') {
            return quote(s);
        }
    }
    return std::string(s);
}

}  // namespace engine::manifest_text
