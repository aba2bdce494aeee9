/*
 * Runs the built program in a shell with chosen environment variables and checks how it ends when
 * SDL finds no video driver. The helper gathers exit code and output into one struct, which the
 * test then inspects.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct CommandRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

CommandRun runZeltrix(const std::string& environment) {
    const std::string command = "env " + environment + " '" ZELTRIX_EXECUTABLE "' 2>&1";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    // The exit status has a meaning only after a normal exit; other ends give -1, as a failed
    // popen does.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A video driver that does not exist stands for a machine on which SDL finds no display.
TEST(SdlNoDisplay, UnknownVideoDriverEndsWithOneLineNamingItAndExitCodeOne) {
    const CommandRun run = runZeltrix("SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind("zeltrix: no display: ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("SDL_VIDEODRIVER=no-such-driver"), std::string::npos) << run.output;
    // With empty output both sides of the next check would be npos and it would pass, so emptiness
    // is ruled out first.
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
}

}  // namespace
