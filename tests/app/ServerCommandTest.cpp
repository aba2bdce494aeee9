/*
 * Runs the built server command as a child process and judges it by its exit code and its combined
 * output. Wrong options have to end it with the usage exit code and a hint at --help, and --help
 * itself with 0. A port that is taken and guests who stay away are failures of a valid command, so
 * they end it with 1. The second test first holds a port with a socket of its own, then releases
 * it and gives the same port to another run.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ServerCommand.h"
#include "support/TempDir.h"

namespace app {
namespace {

// A file that cannot be opened gives an empty string, so a command that left no output fails the
// text checks and not the reading.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `zeltrix server ARGUMENTS`; the exit code and what it printed.
std::pair<int, std::string> server(const std::string& arguments) {
    // Every call has its own folder. The output is read while the return value is built, before
    // this object goes out of scope.
    const TempDir folder;
    const std::string output = folder.path() + "/out.txt";
    // The order of the redirections matters: stdout goes to the file first, then stderr is sent to
    // the same place, so messages from both end up in one text.
    const std::string command = "'" ZELTRIX_EXECUTABLE "' server " + arguments + " >'" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(output)};
}

TEST(ServerCommandTest, OptionsAreCheckedBeforeAnythingListens) {
    // Several rows have well-formed values that do not fit together: "guest,hard,hard,hard" has
    // one seat for a guest, so --guests 2 asks for too many, and "hard,hard,none,none" leaves no
    // guest seat at all.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--seats hard,hard,none,none", "--seats needs at least one guest seat"},
        {"--seats guest,none,none,none", "--seats needs at least two players"},
        {"--seats guest,guest,robot,none", "--seats: unknown seat kind 'robot' for seat 3"},
        {"--seats guest,guest", "--seats takes four of guest, easy, hard or none"},
        {"--seats guest,hard,hard,hard --guests 2", "--guests 2 is more than the 1 seats guests can take"},
        {"--guests 4", "--guests takes a whole number from 1 to 3"},
        {"--port 0", "--port expects a port from 1 to 65535, not '0'"},
        {"--points 0", "--points takes a whole number from 1 to 99"},
        {"--powerups wings", "unknown power-up 'wings'"},
        {"--window", "unknown option '--window'"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto [code, printed] = server(arguments);
        EXPECT_EQ(code, ServerCommand::kUsageExitCode) << arguments;
        // The message must be the first thing printed; anything the server said before it would
        // move it away from position 0.
        EXPECT_EQ(printed.rfind("zeltrix server: " + message, 0), 0u) << arguments << ": " << printed;
        EXPECT_NE(printed.find("Try 'zeltrix server --help'."), std::string::npos) << printed;
    }
    const auto [code, printed] = server("--help");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(printed.rfind("usage: zeltrix server", 0), 0u) << printed;
    for (const char* option : {"--port P", "--seats SEATS", "--guests N", "--password W", "--stats FILE"}) {
        EXPECT_NE(printed.find(option), std::string::npos) << option;
    }
}

TEST(ServerCommandTest, APortInUseOrGuestsThatNeverComeEndTheServerWithStatusOne) {
    // A UDP port of this machine that something else holds.
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(holder, 0);
    // The braces set every field to zero, and a bind to port 0 makes the system pick a free port.
    // The number is known only afterwards, through getsockname.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Takes the port on every IPv4 address of the machine, not just on one of them.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The address stores the port in network byte order, while the command line needs the plain
    // number.
    const int port = ntohs(address.sin_port);

    const auto [taken, takenSays] = server("--port " + std::to_string(port));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(takenSays.rfind("zeltrix server: cannot listen on port " + std::to_string(port), 0), 0u)
        << takenSays;
    // The port must be free again before the next run, which is to get past listening and fail for
    // lack of guests instead.
    close(holder);

    const auto [alone, aloneSays] = server("--port " + std::to_string(port) + " --wait 1");
    EXPECT_EQ(alone, 1);
    // Searched for anywhere in the output, since the server may print other lines before it gives
    // up. No seats were named, so the two guests come from the default seating.
    EXPECT_NE(aloneSays.find("zeltrix server: 0 of 2 guests came in 1 s"), std::string::npos) << aloneSays;
}

}  // namespace
}  // namespace app
