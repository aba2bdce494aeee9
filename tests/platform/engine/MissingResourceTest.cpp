/*
 * Runs one test body over a table of cases, each of which loses a different resource file. SetUp
 * writes a complete set of files, the body deletes the case's file, and the case's function then
 * asks for it repeatedly and also uses resources that are still there. Afterwards the captured
 * stderr must hold exactly one line naming the file, while the draws and recorded audio calls show
 * that the rest kept working.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "VisualFixture.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/LabelBMFont.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

using namespace engine;

namespace {

// A closing newline adds no extra entry and empty text gives an empty vector, but a blank line in
// between counts as a line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Declared ahead because the fixture takes the case type as its parameter while the case's
// function takes the fixture.
struct MissingCase;

// A folder with one resource of every kind; each case deletes one file and asks for it twice.
class MissingResourceTest : public VisualTest, public ::testing::WithParamInterface<MissingCase> {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        writePng("ball.png", 40, 40);
        writePng("lcd-font.png", 64, 64);
        dir_.write("medium/lcd-font.fnt",
                   "common lineHeight=40 base=32 scaleW=64 scaleH=64 pages=1\n"
                   "page id=0 file=\"lcd-font.png\"\n"
                   "char id=49 x=0 y=0 width=20 height=32 xoffset=0 yoffset=4 xadvance=24 page=0\n");
        dir_.write("medium/Arial.ttf", "font");
        dir_.write("medium/click.wav", "wav");
        dir_.write("medium/music.m4a", "m4a");
    }

public:
    // Public so that the lambdas in the table can call it. A null node is skipped, which lets them
    // pass the result of create() straight in.
    void show(Node* node) {
        if (node != nullptr) {
            scene_->addChild(node);
        }
    }
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The hidden file is given relative to "medium/", and the function runs only after that file is
// deleted.
struct MissingCase {
    const char* name;
    const char* hidden;
    std::function<void(MissingResourceTest&)> use;
};

const MissingCase kCases[] = {
    {"Picture", "ball.png",
     [](MissingResourceTest& t) {
         EXPECT_EQ(Sprite::create("ball.png"), nullptr);
         EXPECT_EQ(Sprite::create("ball.png", Rect(0, 0, 10, 10)), nullptr);
         EXPECT_EQ(Scale9Sprite::create("ball.png", Rect(0, 0, 20, 20), Rect(5, 5, 10, 10)), nullptr);
         // Both fonts are still there, and these labels supply the draws that the test body
         // expects.
         t.show(LabelTTF::create("1", "Arial.ttf", 12));
         t.show(LabelBMFont::create("1", "lcd-font.fnt"));
     }},
    {"BitmapFontDescriptor", "lcd-font.fnt",
     [](MissingResourceTest& t) {
         EXPECT_EQ(LabelBMFont::create("1", "lcd-font.fnt"), nullptr);
         EXPECT_EQ(LabelBMFont::create("11", "lcd-font.fnt"), nullptr);
         t.show(Sprite::create("ball.png"));
     }},
    {"BitmapFontPage", "lcd-font.png",
     [](MissingResourceTest& t) {
         // The descriptor is present but its page is not, so the single message has to name the
         // png and not the fnt.
         EXPECT_EQ(LabelBMFont::create("1", "lcd-font.fnt"), nullptr);
         EXPECT_EQ(LabelBMFont::create("11", "lcd-font.fnt"), nullptr);
         t.show(Sprite::create("ball.png"));
     }},
    {"TrueTypeFont", "Arial.ttf",
     [](MissingResourceTest& t) {
         for (const char* text : {"START", "BACK"}) {
             LabelTTF* label = LabelTTF::create(text, "Arial.ttf", 12);
             // A failed ASSERT returns from this lambda only; the test body carries on with its
             // own checks.
             ASSERT_NE(label, nullptr) << "a label without its font still exists";
             EXPECT_EQ(label->getTexture(), nullptr);
             t.show(label);
         }
         t.show(Sprite::create("ball.png"));
     }},
    {"Effect", "click.wav",
     [](MissingResourceTest& t) {
         AudioEngine* audio = AudioEngine::getInstance();
         // One preload and two plays make three requests for the file, still with a single
         // message; 0 is the result when no sound starts.
         audio->preloadEffect("click.wav");
         EXPECT_EQ(audio->playEffect("click.wav"), 0);
         EXPECT_EQ(audio->playEffect("click.wav"), 0);
         audio->playBackgroundMusic("music.m4a");
         EXPECT_TRUE(audio->isBackgroundMusicPlaying());
         t.show(Sprite::create("ball.png"));
     }},
    {"Music", "music.m4a",
     [](MissingResourceTest& t) {
         AudioEngine* audio = AudioEngine::getInstance();
         audio->preloadBackgroundMusic("music.m4a");
         audio->playBackgroundMusic("music.m4a");
         audio->playBackgroundMusic("music.m4a");
         EXPECT_FALSE(audio->isBackgroundMusicPlaying());
         // Losing the music must not silence effects, so this play returns a non-zero id.
         EXPECT_NE(audio->playEffect("click.wav"), 0);
         t.show(Sprite::create("ball.png"));
     }},
};

TEST_P(MissingResourceTest, IsNamedOnceAndNothingIsDrawnOrPlayedForIt) {
    const MissingCase& c = GetParam();
    const std::string hiddenPath = dir_.file(std::string("medium/") + c.hidden);
    // remove() returns false when nothing was there, so a misspelt name in the table fails here.
    ASSERT_TRUE(std::filesystem::remove(hiddenPath));

    testing::internal::CaptureStderr();
    c.use(*this);
    // Drawn before the capture ends, so that a message repeated while drawing would be counted
    // too.
    drawFrame();
    const std::vector<std::string> said = linesOf(testing::internal::GetCapturedStderr());

    // Fatal on a mismatch, because the next checks index the first line.
    ASSERT_EQ(said.size(), 1u) << "one line, however often the file is asked for";
    EXPECT_NE(said[0].find(c.hidden), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("not found"), std::string::npos) << said[0];
    // What is there is drawn; nothing refers to the missing file.
    EXPECT_FALSE(backend_.draws().empty());
    for (const auto& call : backend_.recordedAudio().calls()) {
        EXPECT_NE(call.path, hiddenPath) << call.call;
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, MissingResourceTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
