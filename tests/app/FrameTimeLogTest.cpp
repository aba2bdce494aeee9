#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FrameTimeLog.h"
#include "support/HeadlessEngine.h"

namespace app {
namespace {

class FrameTimeLogTest : public ::testing::Test {
protected:
    void TearDown() override {
        log_.detach();
        engine::test::resetEngineSingletons();
    }
    // A frame that took `seconds` on the clock.
    void frame(double seconds) {
        backend_.advanceClock(seconds);
        director_->stepFrame(static_cast<float>(seconds));
    }

    engine::test::HeadlessEngine harness_;
    engine::HeadlessBackend& backend_ = *harness_.backend();
    engine::Director* director_ = harness_.director();
    FrameTimeLog log_;
};

TEST_F(FrameTimeLogTest, EveryFrameCountsOnceWhateverItsNumberOfSteps) {
    log_.attach(*director_, backend_);
    frame(0.010);
    frame(1.0 / 60.0);
    frame(0.050);  // three steps
    frame(0.5);    // four steps, the rest dropped by the director
    frame(0.000250);
    EXPECT_EQ(log_.durations(), (std::vector<std::uint32_t>{16667, 50000, 500000, 250}));

    log_.detach();
    frame(0.1);
    EXPECT_EQ(log_.durations().size(), 4u) << "nothing recorded once detached";
}

TEST_F(FrameTimeLogTest, WritesOneDurationAndTriangleCountALine) {
    log_.frameStarted(0.0, 7);
    log_.frameStarted(0.016, 12);
    log_.frameStarted(0.040, 0);
    log_.frameStarted(0.040, 3);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zeltrix-frames-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(log_.writeTo(file.string()));
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "16000 12\n24000 0\n0 3\n");
    std::filesystem::remove(file);
    EXPECT_FALSE(log_.writeTo("/nonexistent-folder/frames.txt"));
}

}  // namespace
}  // namespace app
