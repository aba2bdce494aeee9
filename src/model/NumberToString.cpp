/*
 * Pads by comparing the number with falling powers of ten.
 */
#include "model/NumberToString.h"

#include <cmath>

namespace zeltrix {

std::string numberToString(int number, int digits) {
    std::string text;
    const int lowestExponent = digits == 1 ? 0 : 1;
    for (int e = digits - 1; e >= lowestExponent; --e) {
        // For (7, 3), 0.07 and 0.7 are both below 1, giving "007".
        if (static_cast<float>(number) / std::pow(10.0f, static_cast<float>(e)) < 1.0f) {
            text += '0';
        }
    }
    return text + std::to_string(number);
}

}  // namespace zeltrix
