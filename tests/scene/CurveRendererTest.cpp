/*
 * Checks how a CurveRenderer turns a curve into triangles. A typical test fills the curve of a
 * fake data source, adds a renderer to the headless scene and calls step() to draw a frame.
 * getTriangles() then holds the thinned strips of the solid pieces, newest piece first, followed
 * by two 20-triangle dots. Expected values come from the renderer's own split and vertex steps,
 * from the sections' boxes or from an engine circle. The invincible colour counter and the reduced
 * flashing setting are shared by the process, so tests bring them to a known state or put them
 * back.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/Constants.h"
#include "model/Curve.h"
#include "scene/CurveRenderer.h"
#include "scene/StripThinning.h"
#include "widgets/HeadlessTestSupport.h"

namespace zeltrix {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

// Holds its state in public fields, and getCurve() hands out a reference, so a test can change the
// curve, colour or flag between frames and see the change at the next step().
class FakeSource : public CurveRendererDataSource {
public:
    Curve& getCurve() override { return curve; }
    Color3B getCurveColor() override { return color; }
    bool isInvincible() const override { return invincible; }

    Curve curve;
    Color3B color{0, 255, 0};
    bool invincible = false;
};

// start is the leading end and end the trailing one: a section that grows from x 10 to x 12 has
// its start at 12. Swapping them would move the box corners that the strip is built from.
boost::shared_ptr<Section> section(Vec2 start, Vec2 end, Section::SectionType type = Section::SOLID) {
    return boost::make_shared<Section>(start, end, type);
}

// A curve along y = 50 from x = 10, one 2-unit section per type, the first type the tail's.
// Returns the sections oldest first.
std::vector<boost::shared_ptr<Section>> buildCurve(Curve& curve,
                                                   const std::vector<Section::SectionType>& types) {
    std::vector<boost::shared_ptr<Section>> made;
    float x = 10.0f;
    for (Section::SectionType type : types) {
        // A section's end is the start of the one before it, so the curve has no gaps. Three types
        // give starts at x 12, 14 and 16.
        made.push_back(section(Vec2(x + 2.0f, 50.0f), Vec2(x, 50.0f), type));
        curve.addSectionAtFront(made.back());
        x += 2.0f;
    }
    return made;
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class CurveRendererTest : public testing::HeadlessTest {
protected:
    // From here on the renderer is in the scene and the next step() draws it. It reads source_ at
    // that time, so the curve may be filled or emptied after this call.
    CurveRenderer* addRenderer() {
        CurveRenderer* renderer = CurveRenderer::createRenderer(source_);
        scene_->addChild(renderer);
        return renderer;
    }

    // The triangles of a 20-segment dot around centre, as the engine draws it.
    static std::vector<engine::DrawNode::Triangle> dot(Vec2 centre, Color4B color) {
        auto* node = engine::DrawNode::create();
        node->drawSolidCircle(centre, Constants::curveThickness() * 0.5f, 20, color);
        return node->getTriangles();
    }

    // Compares the run of triangles that begins at index from. Triangles after the run go
    // unnoticed, so the callers assert the total count first.
    static void expectSameTriangles(const std::vector<engine::DrawNode::Triangle>& actual, std::size_t from,
                                    const std::vector<engine::DrawNode::Triangle>& expected) {
        // Keeps the loop from reading past the end. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_GE(actual.size(), from + expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            expectNear(actual[from + i].a, expected[i].a);
            expectNear(actual[from + i].b, expected[i].b);
            expectNear(actual[from + i].c, expected[i].c);
            EXPECT_EQ(actual[from + i].color, expected[i].color);
        }
    }

    FakeSource source_;
};

TEST_F(CurveRendererTest, OneSectionIsItsBoxThenTwoDotsAtTheTip) {
    const auto made = buildCurve(source_.curve, {Section::SOLID});
    CurveRenderer* renderer = addRenderer();

    const auto pieces = renderer->splitCurveAtHoles();
    ASSERT_EQ(pieces.size(), 1u);
    const std::vector<Vec2> vertices = renderer->calculateCurveVertices(pieces[0]);
    const Rectangle& box = made[0]->getBoundingBox();
    ASSERT_EQ(vertices.size(), 4u);
    // Corners 3 and 0 lie at the section's start, 2 and 1 at its end. The order 3, 0, 2, 1 zigzags
    // across the band, as a triangle strip needs; going round the box would fold it.
    expectNear(vertices[0], box[3]);
    expectNear(vertices[1], box[0]);
    expectNear(vertices[2], box[2]);
    expectNear(vertices[3], box[1]);
    // Left of the direction of travel (+x) is +y.
    expectNear(vertices[0], Vec2(12.0f, 51.75f));
    expectNear(vertices[3], Vec2(10.0f, 48.25f));

    step();
    const auto& triangles = renderer->getTriangles();
    // A strip of n points makes n - 2 triangles, so the 4 corners give 2, and each dot adds 20.
    ASSERT_EQ(triangles.size(), 2u + 20u + 20u);
    const Color4B green(0, 255, 0, 255);
    for (std::size_t i = 0; i < 2; ++i) {
        expectNear(triangles[i].a, vertices[i]);
        expectNear(triangles[i].b, vertices[i + 1]);
        expectNear(triangles[i].c, vertices[i + 2]);
        EXPECT_EQ(triangles[i].color, green);
    }
    expectSameTriangles(triangles, 2, dot(Vec2(12.0f, 50.0f), green));
    // With one section the newest and the oldest start coincide, so both dots land on (12, 50).
    expectSameTriangles(triangles, 22, dot(Vec2(12.0f, 50.0f), green));
}

// Three starts give three pairs of points and the newest box adds the pair at its end: 2 * 3 + 2 =
// 8. The starts are at x 12, 14 and 16, and the closing pair is at x 14.
TEST_F(CurveRendererTest, LongPieceRunsThroughStartPointsOldestFirstAndEndsWithNewestBox) {
    const auto made = buildCurve(source_.curve, {Section::SOLID, Section::SOLID, Section::SOLID});
    CurveRenderer* renderer = addRenderer();

    const auto pieces = renderer->splitCurveAtHoles();
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].size(), 3u);
    EXPECT_EQ(pieces[0][0], made[0]);
    EXPECT_EQ(pieces[0][2], made[2]);

    const std::vector<Vec2> vertices = renderer->calculateCurveVertices(pieces[0]);
    ASSERT_EQ(vertices.size(), 8u);
    for (std::size_t i = 0; i < 3; ++i) {
        expectNear(vertices[2 * i], made[i]->getBoundingBox()[3]);
        expectNear(vertices[2 * i + 1], made[i]->getBoundingBox()[0]);
    }
    expectNear(vertices[6], made[2]->getBoundingBox()[2]);
    expectNear(vertices[7], made[2]->getBoundingBox()[1]);
}

// Sections are 2 units long from x 10, so S0 spans 10 to 12, S3 and S4 span 16 to 20, and H5 spans
// 20 to 22. Two holes in a row and a hole at the head are the cases where a plain cut at every
// hole would give an empty piece.
TEST_F(CurveRendererTest, HolesSplitTheCurveAndOpenNoEmptyPieces) {
    // Tail first: S0, H1, H2, S3, S4, H5 (the head is a hole).
    const auto made = buildCurve(source_.curve, {Section::SOLID, Section::HOLE, Section::HOLE, Section::SOLID,
                                                 Section::SOLID, Section::HOLE});
    CurveRenderer* renderer = addRenderer();

    const auto pieces = renderer->splitCurveAtHoles();
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0].size(), 2u);
    // Pieces come newest first, while the sections inside a piece run oldest first.
    EXPECT_EQ(pieces[0][0], made[3]);
    EXPECT_EQ(pieces[0][1], made[4]);
    ASSERT_EQ(pieces[1].size(), 1u);
    EXPECT_EQ(pieces[1][0], made[0]);

    step();
    const auto& triangles = renderer->getTriangles();
    // Bands of 6 and 4 points, then the two dots.
    ASSERT_EQ(triangles.size(), 4u + 2u + 40u);
    // Nothing is drawn over the holes (x in 12..16 and 20..22), except the head's dot.
    for (std::size_t i = 0; i < 6; ++i) {
        // The six triangles checked are the two bands. The head's dot comes after them, is centred
        // on x 22 and would fail here. The 0.01 margin admits points on a hole's edge.
        for (Vec2 p : {triangles[i].a, triangles[i].b, triangles[i].c}) {
            EXPECT_FALSE(p.x > 12.01f && p.x < 15.99f) << "band point in the first hole at x " << p.x;
            EXPECT_LE(p.x, 20.01f) << "band point in the head's hole";
        }
    }
}

TEST_F(CurveRendererTest, HeadInAHoleStillGetsItsDotAtTheTip) {
    buildCurve(source_.curve, {Section::SOLID, Section::SOLID, Section::HOLE});
    CurveRenderer* renderer = addRenderer();
    step();
    const auto& triangles = renderer->getTriangles();
    const Color4B green(0, 255, 0, 255);
    // Two solid sections give 2 * 2 + 2 = 6 points and so 4 triangles, which puts the dots at
    // indices 4 and 24. The first dot sits at the hole's far end, x 16, and the second at the
    // oldest section's start, x 12.
    ASSERT_EQ(triangles.size(), 4u + 40u);
    expectSameTriangles(triangles, 4, dot(Vec2(16.0f, 50.0f), green));
    expectSameTriangles(triangles, 24, dot(Vec2(12.0f, 50.0f), green));
}

TEST_F(CurveRendererTest, DrawnBandsAreTheThinnedStripsOfThePiecesForEveryPatternOfHoles) {
    // Seeded patterns of solid and hole runs on a winding curve; the tail is always solid.
    std::uint32_t state = 12345;
    // The multiplication wraps modulo 2^32, which is well defined for unsigned types. The shift
    // keeps the upper 16 bits because the low bits of such a generator repeat quickly.
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 16; };
    for (int pattern = 0; pattern < 20; ++pattern) {
        SCOPED_TRACE("pattern " + std::to_string(pattern));
        Curve& curve = source_.curve;
        curve.clearCurve();
        Vec2 at(100.0f, 100.0f);
        const int count = 1 + static_cast<int>(next() % 60);
        for (int i = 0; i < count; ++i) {
            // Headings run from 0 to 31 * 0.2 = 6.2 radians, nearly a full turn, so sharp
            // reversals can occur as well as gentle bends.
            const float heading = 0.2f * static_cast<float>(next() % 32);
            const Vec2 tip = at + Vec2(std::cos(heading), std::sin(heading)) * 2.0f;
            // For i = 0 the condition stops before next() is called, so the tail is solid and uses
            // one random number fewer than later sections.
            const bool hole = i > 0 && next() % 3 == 0;
            curve.addSectionAtFront(section(tip, at, hole ? Section::HOLE : Section::SOLID));
            at = tip;
        }
        CurveRenderer* renderer = addRenderer();
        std::vector<engine::DrawNode::Triangle> expected;
        for (const auto& piece : renderer->splitCurveAtHoles()) {
            std::vector<Vec2> strip = renderer->calculateCurveVertices(piece);
            // Thins strip in place. The tolerance has to be the renderer's own, or the expected
            // triangles would differ from the drawn ones.
            thinStrip(strip, CurveRenderer::edgeTolerance());
            for (std::size_t i = 2; i < strip.size(); ++i) {
                expected.push_back({strip[i - 2], strip[i - 1], strip[i], Color4B(0, 255, 0, 255)});
            }
        }
        step();
        const auto& drawn = renderer->getTriangles();
        ASSERT_EQ(drawn.size(), expected.size() + 40u);
        expectSameTriangles(drawn, 0, expected);
        // The comparison has to be finished before the renderer leaves the scene. Removing it
        // keeps the scene to one renderer per pattern.
        renderer->removeFromParent();
    }
}

TEST_F(CurveRendererTest, EmptyCurveDrawsNothing) {
    CurveRenderer* renderer = addRenderer();
    step();
    EXPECT_TRUE(renderer->getTriangles().empty());
    EXPECT_TRUE(backend_->draws().empty());

    // A curve that empties again leaves nothing of its last frame behind.
    buildCurve(source_.curve, {Section::SOLID});
    step();
    EXPECT_FALSE(renderer->getTriangles().empty());
    source_.curve.clearCurve();
    step();
    EXPECT_TRUE(renderer->getTriangles().empty());
}

// The counter is shared by the whole process, and tests run before this one in the same
// process may have advanced it: each case first turns it to green, after which the cycle
// starts again. Five calls pass every colour once.
void restartInvincibleCycle() {
    // The condition does the work, as each call moves the cycle on. If red is next, the calls give
    // red, white and green, and the loop stops with magenta next.
    for (int i = 0; i < 5 && CurveRenderer::getInvincibleColor() != Color3B(0, 255, 0); ++i) {
    }
}

TEST(CurveRendererColorTest, InvincibleCycleStartsAtMagentaAndWraps) {
    // The first call of a process, in a fresh child process whatever ran here before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the binary again for this one test, and the child executes the
    // lines above too. A colour call placed before this point would advance the child's counter as
    // well.
    EXPECT_EXIT(std::exit(CurveRenderer::getInvincibleColor() == Color3B(255, 0, 255) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");

    restartInvincibleCycle();
    const std::vector<Color3B> expected = {{255, 0, 255},   {255, 255, 0}, {255, 0, 0},
                                           {255, 255, 255}, {0, 255, 0},   {255, 0, 255}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(CurveRenderer::getInvincibleColor(), expected[i]) << "call " << i + 1;
    }
}

// A renderer takes one colour per frame, in the order it was added. The first gets magenta and the
// second yellow, then red and white, then green and magenta again.
TEST_F(CurveRendererTest, InvincibleCurveChangesColourEveryFrameBandsAndDotsAlike) {
    restartInvincibleCycle();
    buildCurve(source_.curve, {Section::SOLID, Section::SOLID});
    source_.invincible = true;
    CurveRenderer* renderer = addRenderer();
    // A second invincible curve advances the same counter: each sees every other colour.
    FakeSource other;
    buildCurve(other.curve, {Section::SOLID});
    other.invincible = true;
    CurveRenderer* second = CurveRenderer::createRenderer(other);
    scene_->addChild(second);

    const std::vector<Color4B> firstSees = {{255, 0, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};
    const std::vector<Color4B> secondSees = {{255, 255, 0, 255}, {255, 255, 255, 255}, {255, 0, 255, 255}};
    for (std::size_t frame = 0; frame < firstSees.size(); ++frame) {
        step();
        for (const auto& t : renderer->getTriangles()) {
            ASSERT_EQ(t.color, firstSees[frame]) << "frame " << frame;
        }
        for (const auto& t : second->getTriangles()) {
            ASSERT_EQ(t.color, secondSees[frame]) << "frame " << frame;
        }
    }

    source_.invincible = false;
    step();
    for (const auto& t : renderer->getTriangles()) {
        EXPECT_EQ(t.color, Color4B(0, 255, 0, 255));
    }
}

// Reduced flashing: at most three colour changes in any second of frames, and still a cycle.
TEST_F(CurveRendererTest, ReducedFlashingChangesTheInvincibleColourAtMostThreeTimesASecond) {
    buildCurve(source_.curve, {Section::SOLID, Section::SOLID});
    source_.invincible = true;
    CurveRenderer* renderer = addRenderer();
    struct Case {
        bool reduced;
        int fewest;
        int most;
    };
    // A window of 60 frames has 59 neighbouring pairs, so a colour that changes every frame gives
    // 59 changes. A colour held for 20 frames would give 2 or 3, depending on where the window
    // starts.
    for (const Case c : {Case{true, 2, 3}, Case{false, 59, 60}}) {
        SCOPED_TRACE(c.reduced ? "reduced" : "full");
        CurveRenderer::setReducedFlashing(c.reduced);
        std::vector<Color4B> colours;
        // Three seconds of frames yield seven overlapping windows, starting at frames 0, 20 and so
        // on up to 120.
        for (int frame = 0; frame < 180; ++frame) {
            step();
            ASSERT_FALSE(renderer->getTriangles().empty());
            colours.push_back(renderer->getTriangles().front().color);
        }
        // Changes within every window of 60 frames (one second).
        for (std::size_t start = 0; start + 60 <= colours.size(); start += 20) {
            int changes = 0;
            for (std::size_t i = start + 1; i < start + 60; ++i) {
                changes += colours[i] != colours[i - 1] ? 1 : 0;
            }
            EXPECT_GE(changes, c.fewest) << "from frame " << start;
            EXPECT_LE(changes, c.most) << "from frame " << start;
        }
    }
    // The setting is static and would otherwise carry over into later tests of the same process.
    CurveRenderer::setReducedFlashing(false);
}

}  // namespace
}  // namespace zeltrix
