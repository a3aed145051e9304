/*
 * Decides whether an address may go to the browser, and rewrites an address so that it holds only
 * URL characters. The check works from left to right (bytes, scheme, "://", authority, host, port)
 * and stops at the first broken rule with its reason. Path, query and fragment get no test beyond
 * the byte scan. The two functions share no state: UrlOpener::open runs the check first and
 * encodes what passed.
 */
#include "engine/platform/web_address.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// The result is false whatever the input, so a check can record its reason and fail in one return
// statement; a null `reason` drops the text.
bool refuse(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return false;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isHostChar(char c) {
    return isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}

// RFC 3986's unreserved and reserved characters: what may stand in an address as it is.
bool isUrlChar(char c) {
    if (isAlnum(c)) return true;
    static constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=";
    return kOthers.find(c) != std::string_view::npos;
}

}  // namespace

std::string encodeOutsideUrlSet(std::string_view address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(address.size());
    for (size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        // A '%' stays only before two hex digits, so existing escapes are not encoded twice: "%41"
        // is kept, while the '%' of "50%" becomes "%25".
        const bool escape =
            c == '%' && i + 2 < address.size() && isHex(address[i + 1]) && isHex(address[i + 2]);
        if (isUrlChar(c) || escape) {
            out += c;
        } else {
            // Unsigned, so that both halves index kHex within 0 to 15: '^' is 0x5E and gives
            // "%5E".
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

bool isOpenableWebAddress(std::string_view address, std::string* reason) {
    if (address.empty()) return refuse(reason, "the address is empty");
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) {
            return refuse(reason,
                          "the address holds a space, a control character or non-ASCII text");
        }
        // Browsers read a backslash as a slash, which would move the host they see.
        if (c == '\\') return refuse(reason, "the address holds a backslash");
    }
    // The first colon ends the scheme, so "localhost:80" is refused for its scheme "localhost".
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos) return refuse(reason, "the address has no scheme");
    const std::string_view scheme = address.substr(0, colon);
    if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https")) {
        return refuse(reason, "only http and https addresses are opened");
    }
    // substr shortens at the end of the text, so "http:" compares ":" and fails here; past this
    // test, colon + 3 is within the address.
    if (address.substr(colon, 3) != "://")
        return refuse(reason, "the address is not absolute (no \"://\")");

    const std::string_view rest = address.substr(colon + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // User info ("http://good.example@evil.example/") only serves to make an address look like
    // another host's; no address of ours needs it.
    if (authority.find('@') != std::string_view::npos)
        return refuse(reason, "the address holds user info (an '@' before the host)");
    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return refuse(reason, "the address has an unclosed IPv6 host");
        // For "[::1]:80", close is 4, the host "::1" and the port "80".
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return refuse(reason, "the address has a malformed host");
        if (!after.empty()) port = after.substr(1);
        if (host.empty() || !std::all_of(host.begin(), host.end(),
                                         [](char c) { return isHex(c) || c == ':' || c == '.'; })) {
            return refuse(reason, "the address has a malformed IPv6 host");
        }
    } else {
        // An unbracketed "::1" has its first colon at 0, which leaves the host empty.
        const size_t portColon = authority.find(':');
        host = authority.substr(0, portColon);
        if (portColon != std::string_view::npos) port = authority.substr(portColon + 1);
        if (host.empty()) return refuse(reason, "the address has no host");
        if (!std::all_of(host.begin(), host.end(), isHostChar)) {
            return refuse(reason, "the address has a malformed host");
        }
    }
    // An empty port passes, since all_of holds for an empty range; "80:90" fails on its colon.
    if (!std::all_of(port.begin(), port.end(), isDigit))
        return refuse(reason, "the address has a malformed port");
    return true;
}

}  // namespace engine
