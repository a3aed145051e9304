#pragma once
// Which web addresses the app hands to the system's browser.
#include <string>
#include <string_view>

namespace engine {

// True for an absolute http or https address with a host: the scheme (any case), "://", a
// non-empty host of letters, digits and "-._~%" (or a bracketed IPv6 literal), optionally a
// numeric port, then nothing or a path, query or fragment. User info ("name@") is refused. Only
// visible ASCII other than the backslash is allowed anywhere: no spaces or control characters.
// Otherwise false, with *reason saying why.
bool isOpenableWebAddress(std::string_view address, std::string* reason = nullptr);

// The address with every character outside RFC 3986's unreserved and reserved sets (such as
// '"', '<', '>', '^', '`', '{', '|', '}', or a '%' that starts no escape) written as %XX, as it
// is handed to the system's opener.
std::string encodeOutsideUrlSet(std::string_view address);

}  // namespace engine
