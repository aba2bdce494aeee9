/*
 * Builds the floor's geometry in window pixels and keeps it between frames as two triangle lists,
 * the glow and the marks. Each draw works out the transform to the window and calls layOut() only
 * when it differs from the one last laid out. Laying out takes the glow's tiles from PlanarTiles
 * and cuts the lines and crosses with coverageBoxes. Tint and opacity are applied while the
 * vertices are sent, so a fade costs no new layout.
 */
#include "scene/FieldFloor.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/engine/Renderer.h"
#include "scene/CoverageBoxes.h"
#include "scene/FieldFloorLook.h"
#include "scene/PlanarTiles.h"

namespace zeltrix {

namespace ff = field_floor;

namespace {

// Rounds to the nearest level rather than truncating: 0.85 is 216.75 and becomes 217. The clamp
// keeps a channel outside 0..1 from wrapping in the byte.
std::uint8_t toLevel(double channel) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(channel * 255.0), 0L, 255L));
}

// Two triangles over a rectangle of window pixels, bottom left first, with a colour per
// corner (top left, top right, bottom left, bottom right).
void appendRectangle(std::vector<engine::Vertex>& out, const PixelArea& a, const engine::Color4B (&c)[4]) {
    const engine::Vertex topLeft{a.x0, a.y0, 0.0f, 0.0f, c[0]};
    const engine::Vertex topRight{a.x1, a.y0, 0.0f, 0.0f, c[1]};
    const engine::Vertex bottomLeft{a.x0, a.y1, 0.0f, 0.0f, c[2]};
    const engine::Vertex bottomRight{a.x1, a.y1, 0.0f, 0.0f, c[3]};
    out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

// The field's own rectangles (units, y down from the top left) of one stroke each: the grid
// lines, one cross.
struct Stroke {
    // A cross has two overlapping parts, handed to coverageBoxes together under a single alpha.
    std::vector<PixelArea> parts;  // in field units until mapped
    double alpha = 0.0;
};

// Columns stand at 216 + 24 i, so the outermost ones are centred on the field's edges (0 and 432)
// and half their width lies outside it. Rows run from 121 - 120 = 1 to 241.
std::vector<Stroke> strokes() {
    std::vector<Stroke> out;
    const double cx = ff::kWidth / 2;
    const double cy = ff::kHeight / 2;
    const auto box = [](double x0, double y0, double x1, double y1) {
        return PixelArea{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                         static_cast<float>(y1)};
    };
    const auto alphaOf = [](int i) {
        // The remainder of a negative multiple is 0 too, so -8, -4, 0, 4 and 8 are the brighter
        // lines on both sides of the centre.
        return i % ff::kMajorEvery == 0 ? ff::kMajorLineAlpha : ff::kLineAlpha;
    };
    const double half = ff::kLineWidth / 2;
    for (int i = -ff::kColumnsEachSide; i <= ff::kColumnsEachSide; ++i) {
        const double x = cx + i * ff::kGridStep;
        out.push_back({{box(x - half, 0, x + half, ff::kHeight)}, alphaOf(i)});
    }
    for (int j = -ff::kRowsEachSide; j <= ff::kRowsEachSide; ++j) {
        const double y = cy + j * ff::kGridStep;
        out.push_back({{box(0, y - half, ff::kWidth, y + half)}, alphaOf(j)});
    }
    const double arm = ff::kCrossArm;
    const double w = ff::kCrossWidth / 2;
    // Starting at -8 and stepping by 4 lands on brighter lines only because the each-side counts
    // are multiples of kMajorEvery. With 8 and 4 this gives 5 x 3 crosses.
    for (int i = -ff::kCrossColumnsEachSide; i <= ff::kCrossColumnsEachSide; i += ff::kMajorEvery) {
        for (int j = -ff::kCrossRowsEachSide; j <= ff::kCrossRowsEachSide; j += ff::kMajorEvery) {
            const double x = cx + i * ff::kGridStep;
            const double y = cy + j * ff::kGridStep;
            out.push_back({{box(x - arm, y - w, x + arm, y + w), box(x - w, y - arm, x + w, y + arm)},
                           ff::kCrossAlpha});
        }
    }
    return out;
}

}  // namespace

FieldFloor* FieldFloor::create() {
    auto* floor = new FieldFloor;
    if (!floor->init()) {
        delete floor;
        return nullptr;
    }
    floor->autorelease();
    return floor;
}

bool FieldFloor::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize({static_cast<float>(ff::kWidth), static_cast<float>(ff::kHeight)});
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void FieldFloor::layOut(const engine::Transform& toWindow) {
    glow_.clear();
    marks_.clear();
    // Field units (y down from the top left) to window pixels; the node's own space has y up.
    const double sx = toWindow.a;
    // A field y is kHeight - y in the node's space, so the window y is d * (kHeight - y) + ty:
    // slope -d, offset d * kHeight + ty. With d = -2 and ty = 484, field y 0 maps to 0 and 242 to
    // 484. The b and c terms are left out because draw() passes only transforms where they are
    // zero.
    const double sy = -toWindow.d;
    const double ox = toWindow.tx;
    const double oy = toWindow.d * ff::kHeight + toWindow.ty;
    const auto toPixels = [&](const PixelArea& units) {
        const double xa = ox + sx * units.x0;
        const double xb = ox + sx * units.x1;
        const double ya = oy + sy * units.y0;
        const double yb = oy + sy * units.y1;
        // A negative scale swaps the ends: under the identity sy is -1 and the field's top maps to
        // 242, its bottom to 0. Without the ordering PlanarTiles::cover would take the area for
        // empty.
        return PixelArea{static_cast<float>(std::min(xa, xb)), static_cast<float>(std::min(ya, yb)),
                         static_cast<float>(std::max(xa, xb)), static_cast<float>(std::max(ya, yb))};
    };
    const PixelArea field =
        toPixels({0.0f, 0.0f, static_cast<float>(ff::kWidth), static_cast<float>(ff::kHeight)});

    // Goes back from a window pixel to field units from the centre, the inverse of toPixels. A
    // zero scale never reaches the divisions, as the field is then empty and cover() returns
    // before asking for a level.
    const auto levels = [&](double x, double y) {
        const double u = (x - ox) / sx - ff::kWidth / 2;
        const double v = (y - oy) / sy - ff::kHeight / 2;
        const ff::Rgb c = ff::colorAtRadius(std::hypot(u, v));
        return std::array<double, 3>{c.r * 255.0, c.g * 255.0, c.b * 255.0};
    };
    for (const PlanarTile& tile : PlanarTiles::cover(field, levels)) {
        engine::Color4B corners[4];
        for (std::size_t i = 0; i < 4; ++i) {
            // A tile's corners come in the order appendRectangle expects: top left, top right,
            // bottom left, bottom right.
            corners[i] = engine::Color4B(tile.rgb[i][0], tile.rgb[i][1], tile.rgb[i][2], 255);
        }
        appendRectangle(glow_, tile.area, corners);
    }

    const engine::Color3B line(toLevel(ff::kLineColor.r), toLevel(ff::kLineColor.g),
                               toLevel(ff::kLineColor.b));
    for (Stroke& stroke : strokes()) {
        for (PixelArea& part : stroke.parts) {
            // Mapped before the boxes are cut, because coverage is a share of window pixels, not
            // of field units.
            part = toPixels(part);
        }
        for (const CoverageBox& b : coverageBoxes(stroke.parts, field)) {
            const engine::Color4B c(line.r, line.g, line.b, toLevel(stroke.alpha * b.coverage));
            // Slivers that round to no alpha add only vertices: a faint line at coverage 0.04
            // gives 0.045 * 0.04 * 255 = 0.46, so 0.
            if (c.a == 0) {
                continue;
            }
            const PixelArea area{static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                                 static_cast<float>(b.y1)};
            appendRectangle(marks_, area, {c, c, c, c});
        }
    }
}

void FieldFloor::draw(engine::Renderer& renderer, const engine::Transform& worldTransform) {
    const bool turned = worldTransform.b != 0.0f || worldTransform.c != 0.0f ||
                        renderer.designToWindow().b != 0.0f || renderer.designToWindow().c != 0.0f;
    // Rectangles along the pixel axes cannot follow a turn, so a turned floor is laid out in its
    // own units and worldTransform is applied when drawing. The identity stays the same from frame
    // to frame, so a spinning floor is not laid out again each time.
    const engine::Transform toWindow =
        turned ? engine::Transform::identity() : renderer.designToWindow() * worldTransform;
    const engine::Transform& t = laidOutFor_;
    const bool same = t.a == toWindow.a && t.b == toWindow.b && t.c == toWindow.c && t.d == toWindow.d &&
                      t.tx == toWindow.tx && t.ty == toWindow.ty;
    // The comparison is exact, so the smallest move or zoom rebuilds. The flag forces the first
    // layout, whatever laidOutFor_ starts as.
    if (!laidOut_ || !same) {
        layOut(toWindow);
        laidOutFor_ = toWindow;
        laidOut_ = true;
    }
    const std::uint8_t opacity = getDisplayedOpacity();
    const engine::Color3B tint = getDisplayedColor();
    const auto shade = [&](engine::Color4B c) {
        // Integer products divided by 255, rounding down: level 200 under tint 128 gives 100, and
        // 255 leaves a level unchanged.
        return engine::Color4B(
            static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
            static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * opacity / 255));
    };
    const auto emit = [&](const std::vector<engine::Vertex>& vertices, engine::BlendMode blend) {
        const auto fill = [&](engine::Renderer::VertexSink& sink) {
            for (const engine::Vertex& v : vertices) {
                sink.put(v.x, v.y, 0.0f, 0.0f, shade(v.color));
            }
        };
        if (turned) {
            renderer.drawTriangles(engine::kNoTexture, vertices.size(), worldTransform, blend, fill);
        } else {
            // These vertices are window pixels already; applying worldTransform here would move
            // them twice.
            renderer.drawWindowTriangles(engine::kNoTexture, vertices.size(), blend, fill);
        }
    };
    // The glow must go first: it is opaque and would cover the marks, which blend over it.
    emit(glow_, engine::BlendMode::Opaque);
    emit(marks_, engine::BlendMode::Alpha);
}

}  // namespace zeltrix
