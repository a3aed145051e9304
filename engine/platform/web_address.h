#pragma once
// Which web addresses the app hands to the system's browser.
#include <string>
#include <string_view>

namespace engine {

// True for an absolute http or https address with a host: the scheme (any case), "://", a
// non-empty host of letters, digits and "-._~%" (or a bracketed IPv6 literal), optionally
// user info before an '@' and a numeric port, then nothing or a path, query or fragment. Only
// visible ASCII other than the backslash is allowed anywhere: no spaces or control characters.
// Otherwise false, with *reason saying why.
bool isOpenableWebAddress(std::string_view address, std::string* reason = nullptr);

}  // namespace engine
