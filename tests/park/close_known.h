#pragma once
// The park game's clips that lie under the launcher's close button today, by screen (see
// tests/support/close_button.h): none. The table may only shrink.
#include <vector>

#include "tests/support/close_button.h"

namespace park::test {

inline const std::vector<tt::test::KnownCloseOffender> kKnownUnderClose = {};

}  // namespace park::test
