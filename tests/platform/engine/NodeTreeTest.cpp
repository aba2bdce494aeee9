/*
 * Checks the node tree without a real window: child order, coordinate conversion, inherited
 * opacity and colour, and the triangles a DrawNode collects. Most tests only build nodes and read
 * results from them directly. The last one runs a scene for a step and reads the renderer's
 * commands, which shows position and opacity being applied to the stored triangles.
 */
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Touch.h"

using namespace engine;

namespace {

// Compares with a tolerance, since rotation by 90 degrees goes through floating point and rarely
// lands on whole numbers.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST_F(EngineTest, ChildrenSortByZThenOrderOfAdding) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // a and c share z 1, so the order of adding decides between them: a comes first until its z is
    // set again.
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    a->setLocalZOrder(1);  // re-set: becomes the last of its z
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    EXPECT_EQ(parent->getChildByTag(10), a);
    parent->removeChildByTag(10);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
}

TEST_F(EngineTest, ConversionsThroughRotatedAndScaledParents) {
    Node* outer = Node::create();
    outer->setPosition({100, 50});
    outer->setRotation(90);  // clockwise: local +x points down in the world
    Node* inner = Node::create();
    inner->setContentSize({20, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setScale(2);
    inner->setPosition({10, 0});
    outer->addChild(inner);
    // inner's centre (10, 5) is its anchor: at outer (10, 0) -> world (100, 40).
    expectNear(inner->convertToWorldSpace({10, 5}), {100, 40});
    // One unit right in inner is two in outer, i.e. two down in the world.
    expectNear(inner->convertToWorldSpace({11, 5}), {100, 38});
    // The inverse of the conversion just above: the same pair of points must come back.
    expectNear(inner->convertToNodeSpace({100, 38}), {11, 5});
    auto* touch = Touch::create(1, {104, 40});
    // World +x is outer +y there, i.e. inner +y at half the distance.
    expectNear(inner->convertTouchToNodeSpace(touch), {10, 7});
    // The box is in the parent's space, so outer's rotation plays no part: 20 * 2 = 40 wide and
    // centred on x = 10, it starts at 10 - 20 = -10.
    const Rect box = inner->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3f);
    EXPECT_NEAR(box.minX(), -10, 1e-3f);
}

TEST_F(EngineTest, OpacityCascadesAndColourCascadesOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 0});
    child->setColor({0, 255, 255});
    // The two opacities multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(0, 255, 255));
    // Enabled after both colours were set, so the switch itself must refresh the child. Each
    // channel is multiplied, and red times cyan leaves 0 in all three.
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(0, 0, 0));
}

TEST_F(EngineTest, TriangleStripClosesATriangleWithEveryPointAfterTheSecond) {
    DrawNode* d = DrawNode::create();
    const Vec2 pts[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    d->drawTriangleStrip(pts, Color4B(1, 2, 3, 4));
    // n points give n - 2 triangles, here 5 - 2 = 3, each sharing two points with the one before.
    // The points keep their order, with no swap on every second triangle.
    ASSERT_EQ(d->getTriangles().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d->getTriangles()[i].a, pts[i]);
        EXPECT_EQ(d->getTriangles()[i].b, pts[i + 1]);
        EXPECT_EQ(d->getTriangles()[i].c, pts[i + 2]);
    }
    d->clear();
    // Two points close no triangle, and the list was cleared first, so the circle below also
    // starts counting from zero.
    d->drawTriangleStrip(std::span<const Vec2>(pts, 2), Color4B());
    EXPECT_TRUE(d->getTriangles().empty());
    // The circle is a fan of 8 segments: a is the centre, b and c lie on the rim.
    d->drawSolidCircle({5, 5}, 2, 8, Color4B());
    ASSERT_EQ(d->getTriangles().size(), 8u);
    for (const auto& t : d->getTriangles()) {
        EXPECT_EQ(t.a, Vec2(5, 5));
        EXPECT_NEAR(t.b.distance({5, 5}), 2, 1e-4f);
        EXPECT_NEAR(t.c.distance({5, 5}), 2, 1e-4f);
    }
}

TEST_F(EngineTest, DrawNodeIsDrawnWithItsTransformAndOpacity) {
    // A scene has to be running, because step() draws only what hangs below it.
    director_->runWithScene(Scene::create());
    DrawNode* d = DrawNode::create();
    d->setPosition({10, 20});
    d->setOpacity(128);
    d->drawTriangle({0, 0}, {1, 0}, {0, 1}, Color4B(255, 255, 255, 255));
    director_->getRunningScene()->addChild(d);
    step();
    const auto& cmds = director_->getRenderer().commands();
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].vertices.size(), 3u);
    // Design (10, 20) in a 480 × 320 window with y down.
    EXPECT_FLOAT_EQ(cmds[0].vertices[0].x, 10);
    // The first corner is the node's own position, and 320 - 20 = 300 once y is turned downwards.
    EXPECT_FLOAT_EQ(cmds[0].vertices[0].y, 300);
    // The triangle is opaque, so its alpha becomes the node's opacity: 255 * 128 / 255.
    EXPECT_EQ(cmds[0].vertices[0].color.a, 128);
}
