#pragma once

#include <string_view>

namespace zeltrix::net {

// Whether two secrets are equal, in a time that depends on their lengths only, never on
// where they first differ.
bool constantTimeEqual(std::string_view a, std::string_view b);

}  // namespace zeltrix::net
