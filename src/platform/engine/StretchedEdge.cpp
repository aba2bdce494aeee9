/*
 * Turns one edge piece of a picture into a list of colour stops that strips can be filled from, or
 * gives nothing when the piece cannot be drawn that way. The picture and both spans are checked
 * first, then the texels that filtering would read are compared along the stretch. If they agree,
 * one line of texels across the piece is sampled at its two ends and at each texel centre between
 * them. Stops that a longer strip reproduces closely enough are dropped at the end.
 */
#include "platform/engine/StretchedEdge.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

struct IndexRange {
    int first = 0;
    int last = 0;
};

// The texels that bilinear samples at positions from span.from to span.to read.
IndexRange texelsRead(PixelSpan span, int size) {
    // Texel i has its centre at i + 0.5, so a sample at p mixes texels floor(p - 0.5) and the one
    // after. A span from 2 to 5 reads texels 1 to 5; in a picture of size 5 the last is clamped to
    // 4, as the border texel repeats.
    const int first = static_cast<int>(std::floor(span.from - 0.5f));
    const int last = static_cast<int>(std::floor(span.to - 0.5f)) + 1;
    return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
}

// Swaps x and y for a vertical stretch, so the code below is written once in terms of along and
// across. It keeps a reference, so the picture must outlive it.
class EdgeTexels {
public:
    EdgeTexels(const PicturePixels& picture, StretchAxis stretch) : picture_(picture), stretch_(stretch) {}

    int alongSize() const { return stretch_ == StretchAxis::Horizontal ? picture_.width : picture_.height; }
    int acrossSize() const { return stretch_ == StretchAxis::Horizontal ? picture_.height : picture_.width; }
    Color4B at(int along, int across) const {
        return stretch_ == StretchAxis::Horizontal ? picture_.at(along, across) : picture_.at(across, along);
    }

private:
    const PicturePixels& picture_;
    StretchAxis stretch_;
};

// Each line along the stretch is compared with its own first texel, so lines may differ from one
// another. The match is exact in all four channels, even for the colour of fully transparent
// texels.
bool sameAlong(const EdgeTexels& texels, IndexRange along, IndexRange across) {
    for (int c = across.first; c <= across.last; ++c) {
        const Color4B first = texels.at(along.first, c);
        for (int a = along.first + 1; a <= along.last; ++a) {
            const Color4B other = texels.at(a, c);
            if (other.r != first.r || other.g != first.g || other.b != first.b || other.a != first.a) {
                return false;
            }
        }
    }
    return true;
}

// Bilinear sampling across, texels clamped at the picture's edges.
ColorStop sample(const EdgeTexels& texels, int along, float at) {
    // At 3.25, q is 2.75: a quarter of texel 2 and three quarters of texel 3. At 0, below is -1
    // and both indices clamp to texel 0.
    const float q = at - 0.5f;
    const float below = std::floor(q);
    const float t = q - below;
    const int last = texels.acrossSize() - 1;
    const Color4B a = texels.at(along, std::clamp(static_cast<int>(below), 0, last));
    const Color4B b = texels.at(along, std::clamp(static_cast<int>(below) + 1, 0, last));
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
    };
    return {at, {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)}};
}

// Whether a strip from `start` to `end` draws `middle` within the tolerance: the strip mixes
// colour and alpha apart, and what shows is their product.
bool liesBetween(const ColorStop& start, const ColorStop& end, const ColorStop& middle) {
    // Needs end.at > start.at; stops builds its list in rising order, so the divisor is positive.
    const float t = (middle.at - start.at) / (end.at - start.at);
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    const float alpha = mix(start.rgba[3], end.rgba[3]);
    if (std::abs(alpha - middle.rgba[3]) > StretchedEdge::kTolerance) {
        return false;
    }
    for (std::size_t ch = 0; ch < 3; ++ch) {
        // Comparing products lets colour differ freely where it cannot show: a middle stop of
        // alpha 0 wants 0 whatever its colour.
        const float drawn = mix(start.rgba[ch], end.rgba[ch]) * alpha / 255.0f;
        const float wanted = middle.rgba[ch] * middle.rgba[3] / 255.0f;
        if (std::abs(drawn - wanted) > StretchedEdge::kTolerance) {
            return false;
        }
    }
    return true;
}

// Greedy: from each kept stop the strip grows until some stop inside it no longer fits. Every
// inner stop is tested again for each candidate, because moving the end changes the line through
// all of them. The direct neighbour is accepted untested, so the loop advances and the last stop
// is kept. The list must not be empty.
std::vector<ColorStop> merged(const std::vector<ColorStop>& all) {
    std::vector<ColorStop> out{all.front()};
    std::size_t start = 0;
    while (start + 1 < all.size()) {
        std::size_t end = start + 1;
        while (end + 1 < all.size()) {
            const std::size_t candidate = end + 1;
            const bool fits =
                std::all_of(all.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                            all.begin() + static_cast<std::ptrdiff_t>(candidate),
                            [&](const ColorStop& m) { return liesBetween(all[start], all[candidate], m); });
            if (!fits) {
                break;
            }
            end = candidate;
        }
        out.push_back(all[end]);
        start = end;
    }
    return out;
}

}  // namespace

std::optional<std::vector<ColorStop>> StretchedEdge::stops(const PicturePixels& picture, StretchAxis stretch,
                                                           PixelSpan along, PixelSpan across) {
    const EdgeTexels texels(picture, stretch);
    // These checks come before any texel is read. The negated comparisons also turn away NaN
    // bounds, which a plain <= would let through.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() <
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4 ||
        !(along.to > along.from) || !(across.to > across.from)) {
        return std::nullopt;
    }
    const IndexRange alongTexels = texelsRead(along, texels.alongSize());
    if (!sameAlong(texels, alongTexels, texelsRead(across, texels.acrossSize()))) {
        return std::nullopt;
    }
    std::vector<ColorStop> all{sample(texels, alongTexels.first, across.from)};
    // Starts at the first texel centre past across.from: 2.0 gives 2.5, while 2.5 gives 3.5
    // because the start already has its stop. Strict bounds at both ends keep positions from
    // repeating.
    for (float centre = std::floor(across.from - 0.5f) + 1.5f; centre < across.to; centre += 1.0f) {
        if (centre > across.from) {
            all.push_back(sample(texels, alongTexels.first, centre));
        }
    }
    all.push_back(sample(texels, alongTexels.first, across.to));
    return merged(all);
}

}  // namespace engine
