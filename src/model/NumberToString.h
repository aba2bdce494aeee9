#pragma once

#include <string>

namespace zeltrix {

// number in decimal with a leading "0" for each power of ten from 10^(digits-1) down to
// 10^1 that exceeds it (10^0 when digits is 1): "07" for (7, 2), "123" for (123, 2), and
// "00" for both (0, 2) and (0, 1).
std::string numberToString(int number, int digits);

}  // namespace zeltrix
