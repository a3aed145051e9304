#pragma once
// The chores game's clips that lie under the launcher's close button today, by screen (see
// tests/support/close_button.h). Move the art clear and take the entry off: the table may only
// shrink.
#include <vector>

#include "tests/support/close_button.h"

namespace chores::test {

inline const std::vector<tt::test::KnownCloseOffender> kKnownUnderClose = {};

}  // namespace chores::test
