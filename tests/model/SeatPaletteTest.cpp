/*
 * Measures how far apart the four seat colours look, both to the formula's reference values and to
 * simulated colour-blind viewers. A colour goes from 8-bit sRGB to linear light, through a
 * simulation matrix, into Lab, and is then compared pairwise with CIEDE2000; the smallest distance
 * decides the result. The formula is first checked against known pairs, since the palette limits
 * mean nothing if it is off. The palette is shared state behind Constants, so tests that switch it
 * use a fixture that puts the standard one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "model/Constants.h"

namespace zeltrix {
namespace {

struct Lab {
    double l, a, b;
};

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Undoes the sRGB transfer curve, giving 0 to 1. Channels 0 to 10 take the straight part, as 10 /
// 255 is about 0.039; from 11 up the power applies. The simulation matrices need linear values, so
// this must come before them.
double toLinear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* (D65) of a colour given in linear sRGB.
Lab labOfLinear(const std::array<double, 3>& rgb) {
    const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    // The two branches meet at t = 216 / 24389, where both give 6 / 29. The straight part keeps
    // the slope finite near black: t = 0 gives 16 / 116, which makes the lightness exactly 0.
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    const double fx = f(x / 0.95047);
    const double fy = f(y);
    const double fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// CIEDE2000 (Sharma, Wu and Dalal's formulation).
double deltaE2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b);
    const double c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for weak colours: g is 0.5 when both chromas are 0 and nears 0 for
    // strong ones. The constant 25^7 also keeps the divisor above zero for two greys.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a;
    const double a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, p.b);
    const double c2p = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) {
            return 0.0;
        }
        const double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the hue circle. Hues 350 and 10 differ by -340 at first, which
        // becomes 20.
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    const double dL = q.l - p.l;
    const double dC = c2p - c1p;
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));
    const double lMean = (p.l + q.l) / 2.0;
    const double cMean = (c1p + c2p) / 2.0;
    // If either colour is grey its hue is 0, so the plain sum is simply the other colour's hue and
    // must not be halved.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0) {
            hMean = (h1 + h2) / 2.0;
        } else {
            // The mean has to lie on the short arc too: 300 and 20 give (320 + 360) / 2 = 340, not
            // 160.
            hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
                     0.32 * std::cos(radians(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMean, 7.0);
    const double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cMean;
    const double sh = 1.0 + 0.015 * cMean * t;
    // Couples the chroma and hue differences for blues. The angle peaks at 30 degrees for a mean
    // hue of 275, so rt is then about -0.866 * rc; it fades for other hues and is 0 without
    // chroma.
    const double rt = -std::sin(radians(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) +
                     rt * (dC / sc) * (dH / sh));
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1, applied to linear sRGB.
struct Simulation {
    const char* name;
    Matrix matrix;
};
// Each matrix row sums to about 1, so greys pass through nearly unchanged. The order matters: the
// standard palette check takes index 0 as protanopia.
const Simulation kSimulations[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Lab seen(engine::Color3B colour, const Matrix& m) {
    const std::array<double, 3> rgb = {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        // The matrices have negative entries and entries above 1, so results can leave the
        // displayable range: pure blue under protanopia gives a red of about -0.205, which becomes
        // 0.
        out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    return labOfLinear(out);
}

// The smallest difference between two seats' colours under one simulation, and which.
double closestPair(const Matrix& m, std::string& which) {
    double closest = 1e9;
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            const double d = deltaE2000(seen(Constants::colorForPlayer(static_cast<PlayerNumber>(i)), m),
                                        seen(Constants::colorForPlayer(static_cast<PlayerNumber>(j)), m));
            // The strict comparison keeps the first pair on a tie. Seats are named from 1, so i =
            // 0 and j = 2 read "seats 1 and 3".
            if (d < closest) {
                closest = d;
                which = "seats " + std::to_string(i + 1) + " and " + std::to_string(j + 1);
            }
        }
    }
    return closest;
}

class SeatPaletteTest : public ::testing::Test {
protected:
    void TearDown() override { Constants::setSeatPalette(Constants::SeatPalette::Standard); }
};

TEST(DeltaE2000, MatchesPublishedPairs) {
    // From Sharma, Wu and Dalal's test data.
    struct Pair {
        Lab p, q;
        double expected;
    };
    // The first pair is a blue near hue 272, where the rotation term is strong; the second has
    // hues on both sides of 0, so it goes through the wrap-around branches.
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(deltaE2000(pair.p, pair.q), pair.expected, 1e-4);
    }
}

TEST_F(SeatPaletteTest, ColourBlindSafeSeatsStayApartUnderEverySimulation) {
    Constants::setSeatPalette(Constants::SeatPalette::ColourBlindSafe);
    for (const Simulation& s : kSimulations) {
        std::string which;
        EXPECT_GE(closestPair(s.matrix, which), 20.0) << s.name << ": " << which;
    }
    // The standard colours are the fault this palette mends: green and yellow meet.
    Constants::setSeatPalette(Constants::SeatPalette::Standard);
    std::string which;
    EXPECT_LT(closestPair(kSimulations[0].matrix, which), 10.0);
    EXPECT_EQ(which, "seats 1 and 3");
}

TEST_F(SeatPaletteTest, StandardIsTheDefaultAndEverySeatHasItsOwnColour) {
    EXPECT_EQ(Constants::seatPalette(), Constants::SeatPalette::Standard);
    EXPECT_EQ(Constants::colorForPlayer(PLAYER_ONE), engine::Color3B(0, 255, 0));
    EXPECT_EQ(Constants::colorForPlayer(PLAYER_FOUR), engine::Color3B(255, 0, 0));
    Constants::setSeatPalette(Constants::SeatPalette::ColourBlindSafe);
    EXPECT_EQ(Constants::colorForPlayer(PLAYER_ONE), engine::Color3B(64, 160, 255));
    // A number beyond the four seats falls back to the first seat's colour in the palette now set.
    EXPECT_EQ(Constants::colorForPlayer(static_cast<PlayerNumber>(7)), Constants::colorForPlayer(PLAYER_ONE));
}

}  // namespace
}  // namespace zeltrix
