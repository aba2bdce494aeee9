/*
 * Checks that the picture resources have the sizes, layout and colours that the drawing code
 * counts on, in every size tier. Some tests compare only the sizes from pngSize, while the others
 * open a Picture and go through its pixels. Expected measures are written for the small tier and
 * multiplied by the tier's scale, so one set of numbers serves all tiers. The sheets() table is
 * shared by the tests on sheet sizes and on cell contents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assets/ResourceFiles.h"

namespace assets_test {
namespace {

// Measured in small-tier pixels; whoever uses it multiplies by the scale.
struct Rect {
    int x, y, w, h;
};

// Left and top edges belong to a cell, right and bottom edges do not, so touching cells share no
// pixel. A cell at x 24, 24 wide, covers x 48 to 95 at scale 2.
bool inside(const std::vector<Rect>& cells, int x, int y, int scale) {
    for (const Rect& r : cells) {
        if (x >= r.x * scale && x < (r.x + r.w) * scale && y >= r.y * scale && y < (r.y + r.h) * scale) {
            return true;
        }
    }
    return false;
}

struct SheetCase {
    const char* name;
    int width;  // small tier
    int height;
    std::vector<Rect> cells;
};

// The pitch is the distance between the starts of two cells and may be larger than the cell, which
// leaves a gap. Four cells of 103 at a pitch of 104 start at 0, 104, 208 and 312; the last one
// ends at 415, the width of that sheet.
std::vector<Rect> row(int count, int pitch, int top, int size) {
    std::vector<Rect> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back({pitch * i, top, size, size});
    }
    return cells;
}

const std::vector<SheetCase>& sheets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In the second entry the cells start at row 1, so row 0 counts as outside and must be
    // blank.
    static const std::vector<SheetCase> cases = {
        {"curve-controls.png", 415, 103, row(4, 104, 0, 103)},
        {"curve-two-player-controls.png", 311, 78, row(4, 78, 1, 77)},
        {"power-ups.png", 144, 24, row(6, 24, 0, 24)},
        {"bubble-spritesheet.png", 192, 64, row(3, 64, 0, 64)},
        {"arrows.png", 64, 32, row(2, 32, 0, 32)},
    };
    return cases;
}

TEST(Pictures, SheetsHaveTheirSizePerTier) {
    for (const SheetCase& sheet : sheets()) {
        for (const Tier& tier : kTiers) {
            const PngSize size = pngSize(tierFile(tier, sheet.name));
            EXPECT_EQ(size.width, sheet.width * tier.scale) << tier.name << "/" << sheet.name;
            EXPECT_EQ(size.height, sheet.height * tier.scale) << tier.name << "/" << sheet.name;
        }
    }
}

TEST(Pictures, SquareCellSheetsAreRowsOfCellsOfTheirHeight) {
    // The game cuts these into square cells as tall as the picture.
    for (const auto& [name, cells] : {std::pair{"power-ups.png", 6}, std::pair{"arrows.png", 2}}) {
        for (const Tier& tier : kTiers) {
            const PngSize size = pngSize(tierFile(tier, name));
            // Compares the picture only with itself, as the game does when it cuts cells: six
            // cells of height 24 need a width of 144.
            EXPECT_EQ(size.width, cells * size.height) << tier.name << "/" << name;
        }
    }
}

// Each cell holds a drawing of its own, different from the others, and nothing is drawn
// outside the cells, so no cell shows a piece of its neighbour.
TEST(Pictures, SheetCellsHoldDistinctDrawingsAndNothingLiesBetweenThem) {
    for (const SheetCase& sheet : sheets()) {
        for (const Tier& tier : kTiers) {
            const Picture picture(tierFile(tier, sheet.name));
            ASSERT_TRUE(picture.ok()) << sheet.name;
            const int s = tier.scale;
            int stray = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    // Any alpha above zero counts, so even a barely visible pixel outside the
                    // cells fails the sheet.
                    if (!inside(sheet.cells, x, y, s) && picture.alpha(x, y) != 0) {
                        ++stray;
                    }
                }
            }
            EXPECT_EQ(stray, 0) << tier.name << "/" << sheet.name;
            for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
                const Rect a = sheet.cells[i];
                int covered = 0;
                for (int y = a.y * s; y < (a.y + a.h) * s; ++y) {
                    for (int x = a.x * s; x < (a.x + a.w) * s; ++x) {
                        covered += picture.alpha(x, y) > 32 ? 1 : 0;
                    }
                }
                // More than a tenth of the cell has to be visibly drawn: a 24 by 24 cell has 576
                // pixels and needs at least 58.
                EXPECT_GT(covered, a.w * a.h * s * s / 10) << tier.name << "/" << sheet.name << " cell " << i;
                // Compares only with earlier cells, so each pair is looked at once and no cell is
                // compared with itself.
                for (std::size_t j = 0; j < i; ++j) {
                    const Rect b = sheet.cells[j];
                    int differing = 0;
                    for (int y = 0; y < a.h * s; ++y) {
                        for (int x = 0; x < a.w * s; ++x) {
                            // Takes the same offset in both cells. The size of the first cell
                            // serves for both, which holds because row() makes all cells of a
                            // sheet equally large.
                            differing += picture.pixel(a.x * s + x, a.y * s + y) !=
                                                 picture.pixel(b.x * s + x, b.y * s + y)
                                             ? 1
                                             : 0;
                        }
                    }
                    // More than a fiftieth of the pixels must differ, at least 12 of 576, so a few
                    // stray pixels do not make two drawings distinct.
                    EXPECT_GT(differing, a.w * a.h * s * s / 50)
                        << tier.name << "/" << sheet.name << " cells " << j << " and " << i;
                }
            }
        }
    }
}

TEST(Pictures, EveryPictureIsTheSameDrawingAtTwiceAndFourTimesTheSize) {
    const char* const names[] = {
        "playing-field-bg.png",
        "playing-field-border.png",
        "start-position-indicator.png",
        "main-menu.png",
        "power-up-glow.png",
        "start-round.png",
        "start-round-glow.png",
        "yes.png",
        "no.png",
        "brondel.png",
        "brondel-ring.png",
        "zeltrix-title.png",
        "zeltrix-title-glow.png",
        "personalized_ads.png",
        "more-info.png",
        "random_ads.png",
        "brondel-title.png",
        "bubble-slot.png",
        "start-button.png",
        "start-game.png",
        "back.png",
    };
    for (const char* name : names) {
        const PngSize small = pngSize(tierFile(kTiers[0], name));
        // A size of zero would agree with every multiple of itself, so it is ruled out before the
        // tiers are compared.
        ASSERT_GT(small.width, 0) << name;
        for (const Tier& tier : kTiers) {
            const PngSize size = pngSize(tierFile(tier, name));
            EXPECT_EQ(size.width, small.width * tier.scale) << tier.name << "/" << name;
            EXPECT_EQ(size.height, small.height * tier.scale) << tier.name << "/" << name;
        }
    }
}

TEST(Pictures, FieldBackgroundCoversTheFieldInDarkOpaqueColour) {
    for (const Tier& tier : kTiers) {
        const Picture field(tierFile(tier, "playing-field-bg.png"));
        ASSERT_TRUE(field.ok());
        EXPECT_EQ(field.width(), 432 * tier.scale);
        EXPECT_EQ(field.height(), 242 * tier.scale);
        double luminance = 0;
        int transparent = 0;
        for (int y = 0; y < field.height(); ++y) {
            for (int x = 0; x < field.width(); ++x) {
                transparent += field.alpha(x, y) < 255 ? 1 : 0;
                // 765 is three channels of 255, so each pixel adds between 0 for black and 1 for
                // white.
                luminance +=
                    (field.channel(x, y, 0) + field.channel(x, y, 1) + field.channel(x, y, 2)) / 765.0;
            }
        }
        EXPECT_EQ(transparent, 0) << tier.name;
        // The mean over all pixels must stay below 0.15, which is about 38 on a channel scale of
        // 255.
        EXPECT_LT(luminance / (field.width() * field.height()), 0.15) << tier.name;
    }
}

// The border is a nine-slice the match scene stretches to the field: its wall line lies 9
// units in from each edge (where the field's edge falls), every row and column from 1 pixel
// before the 40-unit caps to the far caps is the same along the wall (so stretching the
// middle changes nothing), and nothing shows 17 units or more in from the edge (the scene
// fills only that band).
TEST(Pictures, FieldBorderIsANineSliceOfTheWallAroundTheField) {
    // These are small-tier units. Two caps of 40 in a side of 88 leave a middle of 8 to stretch.
    constexpr int kSide = 88;
    constexpr int kCap = 40;
    constexpr int kFrame = 17;
    constexpr int kMargin = 9;
    for (const Tier& tier : kTiers) {
        const Picture border(tierFile(tier, "playing-field-border.png"));
        ASSERT_TRUE(border.ok());
        const int s = tier.scale;
        const int side = kSide * s;
        ASSERT_EQ(border.width(), side) << tier.name;
        ASSERT_EQ(border.height(), side) << tier.name;
        // Finds the brightest pixel along one row or column and returns its position. Multiplying
        // by alpha keeps a bright but transparent pixel from winning. The start value of -1 lets
        // the first pixel count even if it is black, and of equal pixels the first one stays.
        auto brightest = [&](bool alongX, int from, int to, int fixed) {
            int best = from;
            int bestValue = -1;
            for (int i = from; i < to; ++i) {
                const int x = alongX ? i : fixed;
                const int y = alongX ? fixed : i;
                const int v = border.alpha(x, y) *
                              (border.channel(x, y, 0) + border.channel(x, y, 1) + border.channel(x, y, 2));
                if (v > bestValue) {
                    bestValue = v;
                    best = i;
                }
            }
            return best;
        };
        const int mid = side / 2;
        // Each scan covers half of the side, so it meets only one wall. At scale 2 the side is
        // 176, and the walls are expected near 18 and 158, within 3 pixels.
        EXPECT_NEAR(brightest(true, 0, mid, mid), kMargin * s, 1.5 * s) << tier.name;
        EXPECT_NEAR(brightest(true, mid, side, mid), side - kMargin * s, 1.5 * s) << tier.name;
        EXPECT_NEAR(brightest(false, 0, mid, mid), kMargin * s, 1.5 * s) << tier.name;
        EXPECT_NEAR(brightest(false, mid, side, mid), side - kMargin * s, 1.5 * s) << tier.name;

        int unlike = 0;
        int shown = 0;
        for (int a = 0; a < side; ++a) {
            // At scale 1 this runs from 39 to 48, while the middle is 40 to 47, so one pixel of
            // each cap is included.
            for (int b = kCap * s - 1; b < side - kCap * s + 1; ++b) {
                // Every column is compared with the first column of the middle, and the next line
                // does the same for rows. Running over the full side covers all four walls.
                unlike += border.pixel(b, a) != border.pixel(kCap * s, a) ? 1 : 0;
                unlike += border.pixel(a, b) != border.pixel(a, kCap * s) ? 1 : 0;
            }
            for (int b = kFrame * s; b < side - kFrame * s; ++b) {
                // Within this block the name hides the function inside() above. Both coordinates
                // must lie past the frame, at scale 1 from 17 to 70, because along the walls only
                // one of them does.
                const bool inside = a >= kFrame * s && a < side - kFrame * s;
                shown += inside && border.alpha(b, a) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(unlike, 0) << tier.name << ": the middle is not the same along the wall";
        EXPECT_EQ(shown, 0) << tier.name << ": pixels show inside the frame";
    }
}

// The splash turns the ring about its anchor (0.5, 39/70), measured from the bottom: the
// ring must be centred there or it wobbles as it turns.
TEST(Pictures, BrondelRingIsCentredOnItsPivot) {
    for (const Tier& tier : kTiers) {
        const Picture ring(tierFile(tier, "brondel-ring.png"));
        ASSERT_TRUE(ring.ok());
        const double pivotX = ring.width() * 0.5;
        // Picture rows count from the top while the anchor counts from the bottom, so the pivot
        // lies 31/70 of the height down: row 31 in a picture 70 high.
        const double pivotY = ring.height() * (1.0 - 39.0 / 70.0);
        // The ring's leftmost and rightmost columns are centred on the pivot's row.
        auto solid = [&](int x, int y) { return ring.alpha(x, y) > 200; };
        // Both start outside the picture on the wrong side, so the first solid pixel sets them
        // both.
        int left = ring.width();
        int right = -1;
        for (int y = 0; y < ring.height(); ++y) {
            for (int x = 0; x < ring.width(); ++x) {
                if (solid(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Averages the rows of the solid pixels in one column, adding a half to measure from pixel
        // centres. A column with none gives -1, which is not a possible row.
        auto meanRow = [&](int x) {
            double sum = 0;
            int count = 0;
            for (int y = 0; y < ring.height(); ++y) {
                if (solid(x, y)) {
                    sum += y + 0.5;
                    ++count;
                }
            }
            return count > 0 ? sum / count : -1.0;
        };
        const double leftRow = meanRow(left);
        const double rightRow = meanRow(right);
        EXPECT_NEAR(leftRow, pivotY, 1.0 * tier.scale) << tier.name;
        EXPECT_NEAR(rightRow, pivotY, 1.0 * tier.scale) << tier.name;
        // Both columns are inclusive, so the ring's right edge is at right + 1: columns 10 to 89
        // have their centre at 50.
        EXPECT_NEAR((left + right + 1) / 2.0, pivotX, 1.0 * tier.scale) << tier.name;
        // The pixel at the pivot must be fully transparent, so a filled disc does not pass as a
        // ring.
        EXPECT_EQ(ring.alpha(static_cast<int>(pivotX), static_cast<int>(pivotY)), 0) << tier.name;
    }
}

// Pictures the game tints must be white or grey, so that a tint gives the player's colour.
TEST(Pictures, TintedPicturesAreLightGreyOnTransparency) {
    const char* const names[] = {"power-up-glow.png",
                                 "start-round-glow.png",
                                 "zeltrix-title-glow.png",
                                 "bubble-slot.png",
                                 "start-position-indicator.png",
                                 "curve-controls.png",
                                 "curve-two-player-controls.png",
                                 "bubble-spritesheet.png",
                                 "start-round.png",
                                 "lcd-font.png"};
    for (const char* name : names) {
        for (const Tier& tier : kTiers) {
            const Picture picture(tierFile(tier, name));
            ASSERT_TRUE(picture.ok()) << name;
            int saturated = 0;
            int transparent = 0;
            double weightedLight = 0;
            double weight = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const int a = picture.alpha(x, y);
                    transparent += a == 0 ? 1 : 0;
                    // Faint pixels are left out of the colour checks, as their stored colour
                    // hardly shows. They are still counted as transparent above if their alpha is
                    // zero.
                    if (a < 64) {
                        continue;
                    }
                    const int r = picture.channel(x, y, 0);
                    const int g = picture.channel(x, y, 1);
                    const int b = picture.channel(x, y, 2);
                    // The gap between the strongest and weakest channel measures colour: 200, 180,
                    // 150 has a gap of 50 and counts as tinted, while 200, 190, 170 with 30 passes
                    // as grey.
                    saturated += std::max({r, g, b}) - std::min({r, g, b}) > 40 ? 1 : 0;
                    // Weighted by alpha, so solid areas decide the average and soft edges count
                    // for less. An opaque grey of 204 has a lightness of 0.8.
                    weightedLight += a * (r + g + b) / 765.0;
                    weight += a;
                }
            }
            EXPECT_EQ(saturated, 0) << tier.name << "/" << name;
            EXPECT_GT(transparent, 0) << tier.name << "/" << name;
            // Stops here if every pixel was skipped, since the average below would divide by zero.
            ASSERT_GT(weight, 0) << tier.name << "/" << name;
            EXPECT_GT(weightedLight / weight, 0.6) << tier.name << "/" << name;
        }
    }
}

}  // namespace
}  // namespace assets_test
