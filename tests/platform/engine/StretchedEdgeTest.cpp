#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/StretchedEdge.h"

using namespace engine;

namespace {

// A picture whose rows are the same from left to right, each row the profile's colour, as
// the top edge of a nine-slice wall.
PicturePixels rowsOf(int width, const std::vector<Color4B>& profile) {
    PicturePixels p;
    p.width = width;
    p.height = static_cast<int>(profile.size());
    for (const Color4B& c : profile) {
        for (int x = 0; x < width; ++x) {
            p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return p;
}

// What bilinear sampling of column 0 shows at `at` rows, premultiplied, as a rasterizer
// blends it.
std::array<float, 4> sampled(const PicturePixels& p, float at) {
    const float q = at - 0.5f;
    const int below = static_cast<int>(std::floor(q));
    const float t = q - static_cast<float>(below);
    const Color4B a = p.at(0, std::clamp(below, 0, p.height - 1));
    const Color4B b = p.at(0, std::clamp(below + 1, 0, p.height - 1));
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
    };
    const float alpha = mix(a.a, b.a);
    return {mix(a.r, b.r) * alpha / 255, mix(a.g, b.g) * alpha / 255, mix(a.b, b.b) * alpha / 255, alpha};
}

// What strips between the stops show at `at`: colour and alpha each in a line.
std::array<float, 4> drawn(const std::vector<ColorStop>& stops, float at) {
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        if (at <= stops[i + 1].at) {
            const float t = (at - stops[i].at) / (stops[i + 1].at - stops[i].at);
            const auto mix = [&](std::size_t ch) {
                return stops[i].rgba[ch] + (stops[i + 1].rgba[ch] - stops[i].rgba[ch]) * t;
            };
            const float alpha = mix(3);
            return {mix(0) * alpha / 255, mix(1) * alpha / 255, mix(2) * alpha / 255, alpha};
        }
    }
    return {};
}

const std::vector<Color4B> kGlowProfile = {
    {0, 0, 0, 0},         {0, 255, 255, 2},     {40, 215, 255, 19},  {37, 218, 255, 41},
    {38, 217, 255, 80},   {37, 216, 255, 110},  {64, 222, 255, 147}, {114, 231, 255, 255},
    {241, 253, 255, 255}, {114, 231, 255, 255}, {37, 216, 255, 110}, {36, 219, 255, 56},
    {0, 255, 255, 3},     {0, 0, 0, 0},
};

}  // namespace

TEST(StretchedEdgeTest, StripsShowWhatBilinearSamplingShowsAcrossTheEdgeAtAnySpan) {
    const PicturePixels picture = rowsOf(12, kGlowProfile);
    struct Span {
        float from;
        float to;
    };
    // The whole picture, a band starting mid-texel, and one inside a single texel.
    for (const Span span : {Span{0.0f, 14.0f}, Span{1.3f, 9.7f}, Span{4.6f, 4.9f}}) {
        SCOPED_TRACE(span.from);
        const auto stops =
            StretchedEdge::stops(picture, StretchAxis::Horizontal, {2.0f, 10.0f}, {span.from, span.to});
        ASSERT_TRUE(stops.has_value());
        EXPECT_FLOAT_EQ(stops->front().at, span.from);
        EXPECT_FLOAT_EQ(stops->back().at, span.to);
        for (float at = span.from; at <= span.to; at += 0.05f) {
            const auto want = sampled(picture, at);
            const auto got = drawn(*stops, at);
            for (std::size_t ch = 0; ch < 4; ++ch) {
                EXPECT_NEAR(got[ch], want[ch], StretchedEdge::kTolerance + 0.01f)
                    << "at " << at << " channel " << ch;
            }
        }
    }
}

TEST(StretchedEdgeTest, StraightRunsMergeIntoOneStripAndBendsKeepTheirStops) {
    // Alpha climbs by 50 a row, then jumps.
    const PicturePixels ramp = rowsOf(4, {{255, 0, 0, 0},
                                          {255, 0, 0, 50},
                                          {255, 0, 0, 100},
                                          {255, 0, 0, 150},
                                          {255, 0, 0, 200},
                                          {255, 0, 0, 255}});
    const auto stops = StretchedEdge::stops(ramp, StretchAxis::Horizontal, {0.0f, 4.0f}, {0.5f, 5.5f});
    ASSERT_TRUE(stops.has_value());
    ASSERT_EQ(stops->size(), 3u);  // 0 .. 200 in one line, then the last row's 55
    EXPECT_FLOAT_EQ((*stops)[1].at, 4.5f);
    EXPECT_FLOAT_EQ((*stops)[1].rgba[3], 200.0f);
}

TEST(StretchedEdgeTest, EdgesWhoseTexelsChangeAlongTheStretchOrAreEmptyAreLeftToTheTexture) {
    PicturePixels picture = rowsOf(10, kGlowProfile);
    // Row 3 changes at column 7: a piece over columns 2..6 samples column 7 when it reaches
    // 6.6 (bilinear reads the neighbour), one ending at 6.4 does not.
    picture.rgba[(3 * 10 + 7) * 4] = 99;
    EXPECT_TRUE(
        StretchedEdge::stops(picture, StretchAxis::Horizontal, {2.0f, 6.4f}, {0.0f, 14.0f}).has_value());
    EXPECT_FALSE(
        StretchedEdge::stops(picture, StretchAxis::Horizontal, {2.0f, 6.6f}, {0.0f, 14.0f}).has_value());
    // The same picture read as a left or right edge: its columns are not the same downwards.
    EXPECT_FALSE(
        StretchedEdge::stops(picture, StretchAxis::Vertical, {0.0f, 14.0f}, {0.0f, 10.0f}).has_value());
    EXPECT_FALSE(
        StretchedEdge::stops(picture, StretchAxis::Horizontal, {2.0f, 2.0f}, {0.0f, 14.0f}).has_value());
    EXPECT_FALSE(StretchedEdge::stops(PicturePixels{}, StretchAxis::Horizontal, {0.0f, 1.0f}, {0.0f, 1.0f})
                     .has_value());
    PicturePixels truncated = picture;
    truncated.rgba.resize(16);
    EXPECT_FALSE(
        StretchedEdge::stops(truncated, StretchAxis::Horizontal, {0.0f, 1.0f}, {0.0f, 1.0f}).has_value());
}
