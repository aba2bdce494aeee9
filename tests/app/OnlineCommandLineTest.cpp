/*
 * Feeds CommandLine::parse rows of arguments for hosting and joining an online game, and checks
 * what comes back. The first table pairs accepted rows with the options they must set, the second
 * pairs refused rows with the beginning of their error, and the last test looks for the online
 * options in the help text. The rows share no state, since each parse call gets its own argument
 * list. On a failure the arguments, joined into one string, tell which row it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/JoinAddress.h"

namespace app {
namespace {

using Args = std::vector<std::string_view>;

// Puts a space after every argument, the last one included, so an empty argument still shows:
// {"--join", ""} ends in two spaces. The text serves the failure messages only.
std::string joined(const Args& args) {
    std::string s;
    for (auto a : args) {
        s += std::string(a) + " ";
    }
    return s;
}

// What an accepted row must leave in the options. An option the row does not give is expected at
// its default: kDefaultGamePort for the port, an empty string for the rest.
struct Online {
    Options::Online mode;
    std::string host;
    std::uint16_t port;
    std::string password;
    std::string name;
};

TEST(OnlineCommandLineTest, HostAndJoinRows) {
    using enum Options::Online;
    // The port may come from --port, before or after --join, or from the address itself:
    // "den.local:65535" splits into the host "den.local" and port 65535. An IPv6 address needs
    // brackets to carry a port, and the stored host loses them. Without brackets "::1" is all
    // host, so its colons must not be read as a port separator.
    const std::vector<std::pair<Args, Online>> cases{
        {{}, {None, "", kDefaultGamePort, "", ""}},
        {{"--host"}, {Host, "", kDefaultGamePort, "", ""}},
        {{"--host", "--port", "4000", "--password", "s3cret word", "--name", "Ann-2"},
         {Host, "", 4000, "s3cret word", "Ann-2"}},
        {{"--join", "192.168.1.20"}, {Join, "192.168.1.20", kDefaultGamePort, "", ""}},
        {{"--join=den.local:65535"}, {Join, "den.local", 65535, "", ""}},
        {{"--port", "1", "--join", "den"}, {Join, "den", 1, "", ""}},
        {{"--join", "[fe80::1]:7000"}, {Join, "fe80::1", 7000, "", ""}},
        {{"--join", "::1"}, {Join, "::1", kDefaultGamePort, "", ""}},
        {{"--join", "[::1]"}, {Join, "::1", kDefaultGamePort, "", ""}},
        {{"--join", "den", "--password", "x"}, {Join, "den", kDefaultGamePort, "x", ""}},
        {{"--join", "den", "--steer-script", "7", "--net-stats", "s.json"},
         {Join, "den", kDefaultGamePort, "", ""}},
    };
    for (const auto& [args, want] : cases) {
        const CommandLine::Result r = CommandLine::parse(args);
        // A refused row ends the test here, because its options would mean nothing. The checks
        // below are EXPECTs, so one wrong field does not hide the others.
        ASSERT_TRUE(r.ok()) << joined(args) << ": " << r.error;
        EXPECT_EQ(r.options.online, want.mode) << joined(args);
        EXPECT_EQ(r.options.joinHost, want.host) << joined(args);
        EXPECT_EQ(r.options.port, want.port) << joined(args);
        EXPECT_EQ(r.options.password, want.password) << joined(args);
        EXPECT_EQ(r.options.playerName, want.name) << joined(args);
    }
}

TEST(OnlineCommandLineTest, RejectedOnlineArgumentsSayWhy) {
    // One character over the limit of 64. The table holds string_views into this string, so it has
    // to be declared before the table and outlive it.
    const std::string longPassword(65, 'p');
    // Numbers are tried just outside their range (0 and 65536 for a port) and with trailing
    // letters. The row with "a\0b" gives its length explicitly, since a view made from the bare
    // literal would end at the NUL and become a valid-looking "a".
    const std::vector<std::pair<Args, std::string>> cases{
        {{"--host", "--join", "den"}, "--host and --join exclude each other"},
        {{"--port", "4000"}, "--port needs --host or --join"},
        {{"--password", "x"}, "--password needs --host or --join"},
        {{"--name", "Ann"}, "--name needs --host or --join"},
        {{"--host", "--port", "0"}, "--port expects a port from 1 to 65535, not '0'"},
        {{"--host", "--port", "65536"}, "--port expects"},
        {{"--host", "--port", "80x"}, "--port expects"},
        {{"--join", "den:4000", "--port", "5000"}, "give the port once"},
        {{"--join", ""}, "--join expects HOST or HOST:PORT: '' names no host"},
        {{"--join", ":4000"}, "--join expects HOST or HOST:PORT: ':4000' names no host"},
        {{"--join", "den:"}, "--join expects HOST or HOST:PORT: the port in 'den:' must be 1 to 65535"},
        {{"--join", "den:99999"}, "--join expects HOST or HOST:PORT: the port in"},
        {{"--join", "den;rm -rf"}, "--join expects HOST or HOST:PORT: 'den;rm -rf' is not a host"},
        {{"--join", "[::1"}, "--join expects HOST or HOST:PORT: '[::1' opens '['"},
        {{"--join", "[::1]x"}, "--join expects HOST or HOST:PORT: '[::1]x': only ':PORT'"},
        {{"--join", "[den]:1"}, "--join expects HOST or HOST:PORT: 'den' is not a host"},
        {{"--join", std::string_view("a\0b", 3)}, "--join expects HOST or HOST:PORT:"},
        {{"--host", "--password", ""}, "--password takes 1 to 64 printable characters"},
        {{"--host", "--password", longPassword}, "--password takes 1 to 64"},
        {{"--host", "--password", "tab\there"}, "--password takes 1 to 64"},
        {{"--host", "--name", ""}, "--name takes 1 to 16"},
        {{"--host", "--name", " Ann"}, "--name takes 1 to 16"},
        {{"--host", "--name", "Ann<b>"}, "--name takes 1 to 16"},
        {{"--host", "--name", "Annabelle-Maximilia"}, "--name takes 1 to 16"},
        {{"--host", "--match", "human,hard,none,none"}, "--host starts from a lobby"},
        {{"--join", "den", "--demo"}, "--join starts from a lobby"},
        {{"--steer-script", "4"}, "--steer-script needs --join"},
        {{"--host", "--steer-script", "4"}, "--steer-script needs --join"},
        {{"--join", "den", "--steer-script", "-4"}, "--steer-script takes a whole number"},
        {{"--net-stats", "s.json"}, "--net-stats needs --host or --join"},
    };
    for (const auto& [args, message] : cases) {
        const CommandLine::Result r = CommandLine::parse(args);
        EXPECT_FALSE(r.ok()) << joined(args);
        // rfind from position 0 can match only at the very beginning, so this is a starts-with
        // check: 0 on a match, npos otherwise. A row may therefore stop early, as "--port expects"
        // does, where the rest of the wording is covered by another row.
        EXPECT_EQ(r.error.rfind(message, 0), 0u) << joined(args) << ": got '" << r.error << "'";
    }
}

TEST(OnlineCommandLineTest, UsageAndHelpNameTheOnlineRows) {
    const std::string help = CommandLine::help("zeltrix", "settings.ini");
    for (const char* text : {"--host", "--join HOST[:PORT]", "--port P", "--password W", "--name NAME",
                             "zeltrix server --help"}) {
        // Each text is searched for on its own, so the help may change its order and layout
        // without breaking this test.
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace app
