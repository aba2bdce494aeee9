/*
 * Draws triangles through the backend's software renderer and checks single pixels of the result,
 * mostly in a window of 100 x 80. A typical test begins a frame, draws, ends it and reads it back
 * with frame(), comparing colours through near() to allow for rounding. Others cover textures,
 * clipping, blending, screenshots and the data folder, and two plain tests need no fixture: one
 * for the splitting of large triangles and one for starting without a display.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/sdl/SdlTestSupport.h"
#include "platform/sdl/TriangleSplitter.h"

namespace engine::test {
namespace {

const Color4B kBackground{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kYellow{255, 255, 0, 255};
const Color4B kWhite{255, 255, 255, 255};

using SdlRenderingTest = SdlBackendTest;

// An 8 x 8 picture in four single-coloured quadrants.
std::vector<Color4B> quadrants() {
    std::vector<Color4B> p(64);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Row by row from the top: red and green above, blue and yellow below. The pixel x =
            // 5, y = 2 is number 21 and green.
            p[static_cast<std::size_t>(y) * 8 + x] =
                y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kYellow);
        }
    }
    return p;
}

TEST_F(SdlRenderingTest, RotatedAndScaledTexturedQuadLandsWhereExpected) {
    const TextureInfo texture = backend_->loadTexture(writePng("quadrants.png", 8, 8, quadrants()));
    ASSERT_TRUE(texture.valid());
    EXPECT_EQ(texture.pixelWidth, 8);
    EXPECT_EQ(texture.pixelHeight, 8);

    // A 10 x 10 quad scaled by 4 and turned 45 degrees clockwise about its centre (50, 40).
    const float c = std::cos(std::numbers::pi_v<float> / 4);
    const float s = std::sin(std::numbers::pi_v<float> / 4);
    // Scales a corner, then turns it about (50, 40). As y grows downwards, this formula turns
    // clockwise: the top left corner (-5, -5) becomes (-20, -20) and lands at about (50, 11.7),
    // the top of the diamond.
    auto place = [&](float x, float y, float u, float v) {
        const float sx = x * 4;
        const float sy = y * 4;
        return vertex(50 + sx * c - sy * s, 40 + sx * s + sy * c, kWhite, u, v);
    };
    const Vertex tl = place(-5, -5, 0, 0), tr = place(5, -5, 1, 0);
    const Vertex bl = place(-5, 5, 0, 1), br = place(5, 5, 1, 1);
    // The two triangles share the diagonal from top right to bottom left.
    const std::vector<Vertex> vertices{tl, tr, bl, tr, br, bl};

    backend_->beginFrame(kBackground);
    backend_->drawTriangles(texture.id, vertices, BlendMode::Alpha);
    backend_->endFrame();

    const SdlFramePixels pixels = frame();
    ASSERT_EQ(pixels.width, 100);
    ASSERT_EQ(pixels.height, 80);
    // Each quadrant's centre (10 pixels out on the diagonals) turns onto an axis.
    EXPECT_TRUE(near(pixels.at(50, 26), kRed));
    EXPECT_TRUE(near(pixels.at(64, 40), kGreen));
    EXPECT_TRUE(near(pixels.at(36, 40), kBlue));
    EXPECT_TRUE(near(pixels.at(50, 54), kYellow));
    // The unturned quad's corners now lie outside the diamond.
    EXPECT_TRUE(near(pixels.at(32, 22), kBackground));
    EXPECT_TRUE(near(pixels.at(68, 58), kBackground));
    EXPECT_TRUE(near(pixels.at(5, 5), kBackground));
}

// SDL's software rasterizer overflows on large triangles and reads outside the texture; a
// quad reaching far past the window (as in a very large window, or a sprite zoomed in) must
// still show its own corner of the picture, on screen and in a screenshot.
TEST_F(SdlRenderingTest, HugeTexturedTrianglesDrawTheirOwnPixels) {
    std::vector<Color4B> picture(64 * 64);  // the quadrants, 32 pixels square each
    for (std::size_t i = 0; i < picture.size(); ++i) {
        // Repeats each of the 8 x 8 pixels as a block of 8 x 8. Pixel 2570 is row 40, column 10,
        // so it takes row 5, column 1 of the small picture, which is blue.
        picture[i] = quadrants()[(i / 64 / 8) * 8 + (i % 64) / 8];
    }
    const TextureInfo texture = backend_->loadTexture(writePng("quadrants-64.png", 64, 64, picture));
    ASSERT_TRUE(texture.valid());
    // Slightly skewed, so that SDL cannot take it for a rectangle and blit it.
    const float x0 = -7900, y0 = -5920, x1 = 100, y1 = 80, skew = 3;
    const Vertex tl = vertex(x0, y0, kWhite, 0, 0), tr = vertex(x1, y0 + skew, kWhite, 1, 0);
    const Vertex bl = vertex(x0, y1, kWhite, 0, 1), br = vertex(x1, y1 + skew, kWhite, 1, 1);
    const std::vector<Vertex> vertices{tl, tr, bl, tr, br, bl};

    backend_->beginFrame(kBackground);
    backend_->drawTriangles(texture.id, vertices, BlendMode::Alpha);
    backend_->endFrame();

    const SdlFramePixels pixels = frame();
    int wrong = 0;
    // Stops four rows above the quad's lower edge, which begins at y = 80.
    for (int y = 0; y < 76; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Counted rather than expected one by one, so a failure prints one number and not
            // thousands of lines.
            wrong += near(pixels.at(x, y), kYellow) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << "of the 7600 pixels of the picture's bottom-right quadrant";
}

TEST(TriangleSplitter, SplitsLargeTrianglesIntoPiecesUnderTheLimitCoveringTheSameArea) {
    // Texture coordinates run from 0 to 1 along each leg, so at any point they must equal x / 9000
    // and y / 7000. The loop below checks the new corners against this.
    const SDL_Vertex a{{0, 0}, {255, 0, 0, 255}, {0, 0}}, b{{9000, 0}, {0, 255, 0, 255}, {1, 0}},
        c{{0, 7000}, {0, 0, 255, 255}, {0, 1}};
    const float limit = TriangleSplitter::maxAreaFor(2048, 512);
    EXPECT_LT(limit, TriangleSplitter::maxAreaFor(64, 64)) << "larger textures overflow sooner";
    std::vector<SDL_Vertex> out;
    TriangleSplitter::append(a, b, c, limit, out);
    // The output is a flat list with three vertices to a piece.
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_GT(out.size(), 3u);
    // A double, because adding thousands of small floats to a large sum would lose more than the
    // tolerance below allows.
    double total = 0;  // of some thousand pieces
    for (std::size_t i = 0; i < out.size(); i += 3) {
        const float piece = TriangleSplitter::area(out[i], out[i + 1], out[i + 2]);
        EXPECT_LE(piece, limit);
        total += piece;
        for (std::size_t k = i; k < i + 3; ++k) {
            // The texture coordinates stay the affine image of the position.
            EXPECT_NEAR(out[k].tex_coord.x, out[k].position.x / 9000, 1e-5);
            EXPECT_NEAR(out[k].tex_coord.y, out[k].position.y / 7000, 1e-5);
        }
    }
    EXPECT_NEAR(total, TriangleSplitter::area(a, b, c), TriangleSplitter::area(a, b, c) * 1e-4);

    out.clear();
    TriangleSplitter::append(a, {{50, 0}, {}, {1, 0}}, {{0, 50}, {}, {0, 1}}, limit, out);
    EXPECT_EQ(out.size(), 3u) << "a small triangle stays whole";

    out.clear();
    TriangleSplitter::append(a, {{1e30f, 0}, {}, {1, 0}}, {{0, NAN}, {}, {0, 1}}, limit, out);
    // Halving never brings such coordinates under the limit, so only the depth ends the splitting.
    // The bound is 3 * 4^kMaxDepth vertices: four pieces from each piece at each level.
    EXPECT_LE(out.size(), std::size_t{3} << (2 * TriangleSplitter::kMaxDepth))
        << "absurd coordinates end the splitting";
}

TEST_F(SdlRenderingTest, TriangleStripHasItsColourAndLeavesTheRestAlone) {
    // A slanted band from a strip of four points, split into its two triangles.
    const Color4B band{30, 200, 90, 255};
    const Vertex p0 = vertex(10, 10, band), p1 = vertex(10, 30, band);
    const Vertex p2 = vertex(90, 40, band), p3 = vertex(90, 60, band);
    // The two triangles wind in opposite directions, so this also shows that neither winding is
    // left out.
    const std::vector<Vertex> triangles{p0, p1, p2, p1, p2, p3};

    backend_->beginFrame(kBackground);
    backend_->drawTriangles(kNoTexture, triangles, BlendMode::Alpha);
    backend_->endFrame();

    const SdlFramePixels pixels = frame();
    // At x = 50 the band's edges are at y = 25 and y = 45, so 35 is inside while 15 and 55 below
    // are outside.
    for (auto [x, y] : {std::pair{12, 20}, {50, 35}, {88, 50}}) {
        EXPECT_TRUE(near(pixels.at(x, y), band)) << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{50, 15}, {50, 55}, {5, 20}, {95, 50}, {12, 5}}) {
        EXPECT_TRUE(near(pixels.at(x, y), kBackground)) << x << ", " << y;
    }
}

TEST_F(SdlRenderingTest, BlendModesMixWithWhatIsBelow) {
    struct Case {
        BlendMode mode;
        Color4B below;
        Color4B above;
        Color4B expected;
    };
    // The source is weighted by its alpha: 255 at alpha 128 over black gives 128. Additive keeps
    // what is below, so 200 at alpha 128 adds about 100 red to the blue already there, and 200 +
    // 200 stops at 255.
    const Case cases[] = {
        {BlendMode::Alpha, {0, 0, 0, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
        {BlendMode::Alpha, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {BlendMode::Additive, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 255, 255}},
        {BlendMode::Additive, {0, 0, 100, 255}, {200, 0, 0, 128}, {100, 0, 100, 255}},
        {BlendMode::Additive, {200, 0, 0, 255}, {200, 0, 0, 255}, {255, 0, 0, 255}},
        {BlendMode::Opaque, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        // A fading opaque picture mixes like Alpha.
        {BlendMode::Opaque, {0, 0, 0, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        backend_->beginFrame(kBackground);
        // Covers the whole window, so the upper quad blends with `below` and not with the
        // background. The pixel at (10, 10), outside that quad, must keep it.
        backend_->drawTriangles(kNoTexture, quad(0, 0, 100, 80, c.below), BlendMode::Alpha);
        backend_->drawTriangles(kNoTexture, quad(20, 20, 40, 40, c.above), c.mode);
        backend_->endFrame();
        const SdlFramePixels pixels = frame();
        EXPECT_TRUE(near(pixels.at(40, 40), c.expected)) << "mode " << static_cast<int>(c.mode);
        EXPECT_TRUE(near(pixels.at(10, 10), c.below));
    }
}

TEST_F(SdlRenderingTest, ClipRectClipsUntilCleared) {
    backend_->beginFrame(kBackground);
    backend_->setClipRect({10, 10, 20, 20});
    backend_->drawTriangles(kNoTexture, quad(0, 0, 100, 80, kRed), BlendMode::Alpha);
    // No area at all, no height, and a negative width. If one of these were taken as no clipping,
    // blue would cover the window and the background checks below would fail.
    for (const PixelRect empty : {PixelRect{0, 0, 0, 0}, PixelRect{0, 0, 100, 0}, PixelRect{0, 0, -5, 80}}) {
        backend_->setClipRect(empty);  // lets nothing through
        backend_->drawTriangles(kNoTexture, quad(0, 0, 100, 80, kBlue), BlendMode::Alpha);
    }
    backend_->clearClipRect();
    backend_->drawTriangles(kNoTexture, quad(50, 0, 50, 80, kGreen), BlendMode::Alpha);
    backend_->setClipRect({0, 60, 40, 20});
    backend_->clearClipRect();
    backend_->drawTriangles(kNoTexture, quad(0, 70, 40, 10, kBlue), BlendMode::Alpha);
    backend_->endFrame();

    const SdlFramePixels pixels = frame();
    EXPECT_TRUE(near(pixels.at(10, 10), kRed));
    // The clip starts at 10 and is 20 wide, so 29 is the last pixel inside and 30 the first
    // outside.
    EXPECT_TRUE(near(pixels.at(29, 29), kRed));
    EXPECT_TRUE(near(pixels.at(30, 15), kBackground));
    EXPECT_TRUE(near(pixels.at(15, 30), kBackground));
    EXPECT_TRUE(near(pixels.at(9, 9), kBackground));
    EXPECT_TRUE(near(pixels.at(75, 5), kGreen));
    EXPECT_TRUE(near(pixels.at(20, 75), kBlue));
}

// The first frame ends with its clip still set; the second must draw over the whole window all the
// same.
TEST_F(SdlRenderingTest, ClipAppliesPerFrame) {
    backend_->beginFrame(kBackground);
    backend_->setClipRect({0, 0, 10, 10});
    backend_->endFrame();
    backend_->beginFrame(kBackground);
    backend_->drawTriangles(kNoTexture, quad(0, 0, 100, 80, kRed), BlendMode::Alpha);
    backend_->endFrame();
    EXPECT_TRUE(near(frame().at(50, 50), kRed));
}

TEST_F(SdlRenderingTest, MissingOrReleasedTexturesDrawNothing) {
    const TextureInfo missing = backend_->loadTexture((dir_ / "no-such.png").string());
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.id, kNoTexture);
    EXPECT_EQ(missing.pixelWidth, 0);
    std::filesystem::path notPng = dir_ / "not-a.png";
    FILE* f = std::fopen(notPng.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("this is no picture", f);
    std::fclose(f);
    EXPECT_FALSE(backend_->loadTexture(notPng.string()).valid());

    const TextureInfo released = backend_->loadTexture(writePng("white.png", 1, 1, {kWhite}));
    ASSERT_TRUE(released.valid());
    backend_->releaseTexture(released.id);
    // Releasing an id a second time has to be harmless.
    backend_->releaseTexture(released.id);

    backend_->beginFrame(kBackground);
    // Neither a released id nor one never given out may fall back to a plain quad in the vertex
    // colour, which is what kNoTexture draws.
    backend_->drawTriangles(released.id, quad(0, 0, 100, 80, kRed), BlendMode::Alpha);
    backend_->drawTriangles(12345, quad(0, 0, 100, 80, kRed), BlendMode::Alpha);
    // A count that is not a multiple of three draws the whole triangles only.
    std::vector<Vertex> partial = quad(0, 0, 50, 80, kGreen);
    // Four vertices are one triangle and one left over, which must be dropped rather than read
    // past the end.
    partial.resize(4);
    backend_->drawTriangles(kNoTexture, partial, BlendMode::Alpha);
    backend_->endFrame();

    const SdlFramePixels pixels = frame();
    EXPECT_TRUE(near(pixels.at(5, 5), kGreen));
    EXPECT_TRUE(near(pixels.at(90, 70), kBackground));
}

// With a reused id, code still holding the old one would draw the new picture instead of nothing.
TEST_F(SdlRenderingTest, LaterTexturesNeverReuseAReleasedId) {
    const std::string path = writePng("white.png", 1, 1, {kWhite});
    const TextureInfo first = backend_->loadTexture(path);
    backend_->releaseTexture(first.id);
    const TextureInfo second = backend_->loadTexture(path);
    EXPECT_NE(first.id, second.id);
}

TEST_F(SdlRenderingTest, ScreenshotWritesTheLastPresentedFrame) {
    EXPECT_FALSE(backend_->saveScreenshot((dir_ / "early.png").string())) << "nothing presented yet";

    backend_->beginFrame({0, 0, 255, 255});
    backend_->drawTriangles(kNoTexture, quad(0, 0, 50, 80, kRed), BlendMode::Alpha);
    backend_->endFrame();
    // A frame in progress is not the last presented one.
    backend_->beginFrame(kBackground);
    // Green covers the whole window, so it would show in the screenshot if the unfinished frame
    // were saved.
    backend_->drawTriangles(kNoTexture, quad(0, 0, 100, 80, kGreen), BlendMode::Alpha);

    const std::string path = (dir_ / "shot.png").string();
    ASSERT_TRUE(backend_->saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // In this format the bytes are red, green, blue and alpha in memory on any machine, which at()
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 100);
    EXPECT_EQ(rgba->h, 80);
    auto at = [&](int x, int y) {
        // Rows are stepped by the pitch, which is in bytes and may be larger than width * 4.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(10, 40), kRed));
    EXPECT_TRUE(near(at(90, 40), kBlue));
    EXPECT_EQ(at(90, 40).a, 255);
    SDL_FreeSurface(rgba);

    // Saving does not create the missing folder; it reports failure.
    EXPECT_FALSE(backend_->saveScreenshot((dir_ / "no-such-folder" / "shot.png").string()));
    // The frame in progress goes on as it was.
    backend_->endFrame();
    EXPECT_TRUE(near(frame().at(90, 40), kGreen));
}

TEST_F(SdlRenderingTest, PreferencesGoToTheGivenDataFolder) {
    SdlBackendOptions options;
    options.hidden = true;
    options.softwareRenderer = true;
    options.audio = false;
    // Two levels that do not exist yet, so the backend has to create both.
    options.dataDirectory = (dir_ / "data" / "nested").string();
    // Ends the fixture's backend first, so that two are never alive at once.
    backend_.reset();
    std::string error;
    backend_ = SdlBackend::create(options, error);
    ASSERT_NE(backend_, nullptr) << error;
    EXPECT_EQ(backend_->preferencesDirectory(), options.dataDirectory + "/");
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDirectory));
}

TEST(SdlBackendStartTest, NoDisplayIsAnErrorUnlessAHeadlessDriverIsAskedFor) {
    // Clears the variables by which SDL is told of a driver or finds X11 and Wayland, so that a
    // desktop session does not hide the error.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    SdlBackendOptions options;
    options.hidden = true;
    options.audio = false;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(options, error);
    if (backend != nullptr) {
        // A console display (KMS) is a display too; what must not happen is running unseen.
        const std::string driver = SDL_GetCurrentVideoDriver();
        EXPECT_NE(driver, "offscreen");
        EXPECT_NE(driver, "dummy");
        return;
    }
    // The message must begin with this text and stay on one line.
    EXPECT_EQ(error.rfind("no display: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);

    // dummy rather than offscreen: offscreen loads the GL driver, whose leaks at exit
    // AddressSanitizer reports.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The options are the same as before; only the variable has changed, so naming a headless
    // driver is what makes the start succeed.
    backend = SdlBackend::create(options, error);
    EXPECT_NE(backend, nullptr) << error;
}

}  // namespace
}  // namespace engine::test
