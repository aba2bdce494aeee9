/*
 * Checks that numbers are padded with leading zeros to a minimum width and that longer numbers are
 * not cut.
 */
#include <gtest/gtest.h>

#include "model/NumberToString.h"

using namespace zeltrix;

TEST(NumberToStringTest, PadsWithLeadingZeros) {
    struct Case {
        int number, digits;
        const char* expected;
    };
    // Zero comes out as "00" even at width 1, while 5 stays "5".
    const Case cases[] = {
        {7, 2, "07"},  {12, 2, "12"}, {123, 2, "123"}, {0, 2, "00"},   {0, 1, "00"},
        {5, 1, "5"},   {9, 3, "009"}, {10, 3, "010"},  {99, 3, "099"}, {100, 3, "100"},
        {0, 3, "000"}, {42, 0, "42"}, {1, 2, "01"},    {10, 2, "10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberToString(c.number, c.digits), c.expected) << c.number << " with " << c.digits;
    }
}
