#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/SharedEnums.h"

namespace app {

// The command line's names of the seat kinds: "human", "easy", "hard", "none".
const char* seatName(zeltrix::CurveGamePlayerType type);
// Nothing for a name that is not one of them (names are lower case).
std::optional<zeltrix::CurveGamePlayerType> seatKindNamed(std::string_view name);

// "a,b,,c" to {"a", "b", "", "c"}: empty items are kept, so a caller can reject them;
// "" gives no item and "a," gives {"a", ""}.
std::vector<std::string> splitCommaList(std::string_view text);

}  // namespace app
