/*
 * Runs the built executable through a shell and judges it from outside: by its exit status, the
 * text it prints and the files it leaves behind. run() puts environment settings in front of the
 * command and sends both output streams to one file, which contents() reads back. That file is
 * written afresh by each run, so what one run printed has to be checked before the next run goes
 * to the same file. Each test works in its own temporary folder. Runs that open a window pass the
 * dummy drivers and usually a screenshot time, which also ends them; the file size limit and the
 * hangup need command lines of their own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace {

// Runs the built command with the given environment and arguments; returns its exit code.
int run(const std::string& environment, const std::string& arguments,
        const std::string& output = "/dev/null") {
    // The environment text goes to env unquoted, so it may hold options such as -u and -C as well
    // as assignments. The arguments are not quoted here either, so callers put single quotes round
    // their paths. 2>&1 has to follow the redirection to the file, or error messages would go to
    // the test's own output.
    const std::string command =
        "env " + environment + " '" ZELTRIX_EXECUTABLE "' " + arguments + " >'" + output + "' 2>&1";
    // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2. Anything but a normal exit becomes -1, which no test
    // expects.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opened as binary so that picture bytes arrive unchanged. A file that cannot be opened reads as
// an empty string, so callers check the size before they index into the result.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no fixed order, so the names are sorted to compare equal to a literal
// list. A missing folder throws and so fails the test.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

constexpr const char* kNoDisplay = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// Each char passes through uint8_t first, because a signed char would spread its sign bit over the
// higher bytes. The bytes 00 00 01 E0 give 256 + 224 = 480. The caller makes sure that at + 3 lies
// inside the string.
std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

class ZeltrixCommandTest : public ::testing::Test {
protected:
    // Declared before dir_, whose initializer reads it: members are set up in the order of
    // declaration.
    TempDir folder_;
    std::filesystem::path dir_ = folder_.path();
};

TEST_F(ZeltrixCommandTest, ExitCodesForHelpVersionBadOptionsAndNoDisplay) {
    const std::string out = (dir_ / "out.txt").string();
    EXPECT_EQ(run("", "--help", out), 0);
    EXPECT_NE(contents(out).find("--screenshot FILE"), std::string::npos);
    EXPECT_EQ(run("", "--version", out), 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the text without searching the rest.
    EXPECT_EQ(contents(out).rfind("zeltrix ", 0), 0u);

    EXPECT_EQ(run("", "-h", out), 0);
    EXPECT_NE(contents(out).find("--screenshot FILE"), std::string::npos);
    EXPECT_EQ(run("", "-V", out), 0);
    EXPECT_EQ(contents(out).rfind("zeltrix ", 0), 0u);

    // Mistakes on the command line end with 2. Failures met while starting, such as the missing
    // folder and the missing display further down, end with 1.
    EXPECT_EQ(run("", "--windowed 12", out), 2);
    EXPECT_EQ(contents(out).rfind("zeltrix: --windowed expects", 0), 0u) << contents(out);
    EXPECT_EQ(run("", "--no-such-option", out), 2);
    // Compared as a whole, so any additional line of output fails it too.
    EXPECT_EQ(contents(out), "zeltrix: unknown option '--no-such-option'\nTry 'zeltrix --help'.\n");
    EXPECT_EQ(run("", "--match hard,hard", out), 2);
    EXPECT_NE(contents(out).find("--match takes four seat kinds"), std::string::npos);
    EXPECT_EQ(run("", "extra"), 2);

    EXPECT_EQ(run("", "--resources '" + (dir_ / "missing").string() + "'", out), 1);
    EXPECT_NE(contents(out).find("does not exist"), std::string::npos);

    // The tests may themselves run in a desktop session, so -u takes the inherited display
    // variables away. Audio stays on the dummy driver, which leaves the display as the one thing
    // missing.
    EXPECT_EQ(run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy", "", out), 1);
    EXPECT_NE(contents(out).find("zeltrix: no display"), std::string::npos) << contents(out);
}

// SDL's dummy driver: a window without a display, drawn by the software renderer, and no GL
// driver whose leaks at exit AddressSanitizer would report.
TEST_F(ZeltrixCommandTest, ScreenshotRunWritesAPngOfTheWindowAndExits) {
    const std::filesystem::path shot = dir_ / "shot.png";
    const std::string out = (dir_ / "out.txt").string();
    ASSERT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--windowed 480x320 --data-dir '" + (dir_ / "data").string() + "' --screenshot '" +
                      shot.string() + "' --screenshot-at 0.2",
                  out),
              0);
    EXPECT_EQ(contents(out).find("D/main"), std::string::npos) << "the debug line needs --verbose";
    const std::string png = contents(shot);
    // A PNG opens with an 8-byte signature and the IHDR chunk: 4 bytes of length, 4 of type, 13 of
    // data and 4 of checksum, 33 in all. A longer file makes every offset read below valid.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The IHDR data starts at 8 + 4 + 4 = 16, with the width first and the height four bytes
    // later.
    EXPECT_EQ(bigEndian(png, 16), 480u);
    EXPECT_EQ(bigEndian(png, 20), 320u);

    // A folder that cannot take the file: the run ends with an error instead of running on.
    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--screenshot '" + (dir_ / "no" / "such" / "x.png").string() + "' --screenshot-at 0"),
              1);
}

TEST_F(ZeltrixCommandTest, HelpNamesTheSettingsFileAndEveryNewFlag) {
    const std::string out = (dir_ / "out.txt").string();
    ASSERT_EQ(run("", "--help --data-dir '" + (dir_ / "d").string() + "'", out), 0);
    const std::string help = contents(out);
    // The newline at the end of the expected text makes sure that the path stops at settings.ini.
    EXPECT_NE(help.find("Stored settings: " + (dir_ / "d" / "settings.ini").string() + "\n"),
              std::string::npos)
        << help;
    for (const char* flag :
         {"--match SEATS", "--autostart", "--demo", "--reset-settings", "--frame-times FILE"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // HOME and XDG_DATA_HOME are both set here, so the result shows which of them wins. The next
    // run removes XDG_DATA_HOME and gets the folder below HOME instead.
    ASSERT_EQ(
        run("HOME='" + dir_.string() + "' XDG_DATA_HOME='" + (dir_ / "xdg").string() + "'", "--help", out),
        0);
    EXPECT_NE(contents(out).find("Stored settings: " + (dir_ / "xdg").string() + "/"), std::string::npos)
        << "the per-user folder of this machine: " << contents(out);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "xdg")) << "help only names the folder";
    ASSERT_EQ(run("-u XDG_DATA_HOME HOME='" + dir_.string() + "'", "--help", out), 0);
    EXPECT_NE(contents(out).find("Stored settings: " + (dir_ / ".local" / "share").string() + "/"),
              std::string::npos)
        << contents(out);
    // HOME was the test folder in both runs, so a folder made by either would show up here.
    EXPECT_FALSE(std::filesystem::exists(dir_ / ".local"));
}

TEST_F(ZeltrixCommandTest, ResetSettingsRunsOnTheDefaultsAndKeepsTheOldFile) {
    const std::filesystem::path data = dir_ / "data";
    std::filesystem::create_directories(data);
    const std::string old = "DATA_PRIVACY_SCREEN_SHOWN=bool:true\nPOINTS_TO_VICTORY=int:4\n";
    // The unnamed stream is destroyed at the end of the statement, so the text is on disk before
    // the command starts.
    std::ofstream(data / "settings.ini") << old;
    const std::string out = (dir_ / "out.txt").string();
    ASSERT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--reset-settings --verbose --data-dir '" + data.string() + "' --screenshot '" +
                      (dir_ / "s.png").string() + "' --screenshot-at 0.2",
                  out),
              0);
    EXPECT_NE(contents(out).find("D/main"), std::string::npos) << contents(out);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        // The old file is kept under a name with a varying ending, so only the beginning is
        // compared. Counting the matches also catches a second copy.
        if (entry.path().filename().string().rfind("settings.ini.reset-", 0) == 0) {
            ++kept;
            EXPECT_EQ(contents(entry.path()), old);
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_NE(contents(data / "settings.ini"), old);
}

TEST_F(ZeltrixCommandTest, DemoRunWritesOneFrameDurationAndTriangleCountALine) {
    const std::filesystem::path frames = dir_ / "frames.txt";
    const std::string out = (dir_ / "out.txt").string();
    ASSERT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--demo --verbose --windowed 480x320 --data-dir '" + (dir_ / "data").string() +
                      "' --screenshot '" + (dir_ / "s.png").string() +
                      "' --screenshot-at 0.5 --frame-times '" + frames.string() + "'",
                  out),
              0);
    // A line is two whole numbers with one space between them, for example "16683 412": the space
    // is at 5, so the first number is the first five characters and the second starts at 6.
    std::ifstream in(frames);
    std::string line;
    unsigned long lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        const std::size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        EXPECT_EQ(line.find_first_not_of("0123456789 "), std::string::npos) << line;
        EXPECT_EQ(line.find(' ', space + 1), std::string::npos) << line;
        EXPECT_GT(std::stoul(line.substr(0, space)), 0u) << line;
        EXPECT_GT(std::stoul(line.substr(space + 1)), 0u) << "a match frame draws triangles: " << line;
    }
    // However fast the machine: a duration for each frame after the first.
    const std::string log = contents(out);
    const std::string::size_type drawn = log.find(" frames drawn\n");
    ASSERT_NE(drawn, std::string::npos) << log;
    // Finds the number in front of the phrase. In "x 31 frames drawn" the phrase starts at 4, the
    // search backwards from 3 finds the space at 1, and the number is the two characters from 2.
    // With no earlier space, npos + 1 wraps to 0 and the number starts the log.
    const std::string::size_type number = log.rfind(' ', drawn - 1) + 1;
    const unsigned long frameCount = std::stoul(log.substr(number, drawn - number));
    // With a single frame the comparison below would also hold for an empty file, so at least two
    // are required.
    EXPECT_GE(frameCount, 2u) << "a screenshot needs a presented frame";
    EXPECT_EQ(lines, frameCount - 1) << log;

    // The folder in the path does not exist, so the file cannot be created. The screenshot itself
    // can be written, which leaves the frame times as the reason for the exit status.
    EXPECT_EQ(
        run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
            "--data-dir '" + (dir_ / "data").string() + "' --screenshot '" + (dir_ / "s.png").string() +
                "' --screenshot-at 0 --frame-times '" + (dir_ / "no" / "such" / "f.txt").string() + "'"),
        1)
        << "a log that cannot be written fails the run";
}

// Paths the system refuses to look at: the run ends with a line, not with an exception.
TEST_F(ZeltrixCommandTest, ResourcesThatCannotBeCheckedEndTheRunWithALine) {
    const std::string out = (dir_ / "out.txt").string();
    std::string overPathMax;
    // 1000 rounds of five characters make 5000, beyond the 4096 that Linux allows for a path. The
    // other entry, a single name of 300 characters, is over the usual limit of 255 for one name.
    while (overPathMax.size() < 5000) {
        overPathMax += "/deep";
    }
    std::vector<std::string> paths = {(dir_ / std::string(300, 'n')).string(), overPathMax};
    const bool asRoot = ::geteuid() == 0;  // root may search any folder
    if (!asRoot) {
        std::filesystem::create_directories(dir_ / "locked" / "resources");
        // Without search permission on the outer folder, the system refuses to tell whether the
        // inner one exists, which is a different answer from "not there".
        std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::none);
        paths.push_back((dir_ / "locked" / "resources").string());
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path.substr(0, 80));
        // These are EXPECT checks on purpose of order: an ASSERT would leave the test before the
        // permissions are given back below.
        EXPECT_EQ(run(kNoDisplay, "--resources '" + path + "'", out), 1) << contents(out);
        EXPECT_NE(contents(out).find("cannot be searched"), std::string::npos) << contents(out);
    }
    // A folder without permissions cannot be listed or emptied, so they are restored before the
    // test folder is cleared away.
    if (!asRoot) {
        std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all);
    }
}

// Without a per-user folder nothing in the working folder is read or written, not even a
// settings.ini there that the game would otherwise take for its own and repair.
TEST_F(ZeltrixCommandTest, WithoutAPerUserFolderSettingsStayInMemoryAndTheWorkingFolderIsLeftAlone) {
    const std::filesystem::path here = dir_ / "here";
    std::filesystem::create_directories(here);
    const std::string someoneElses = "[section]\nPOINTS_TO_VICTORY=int:4\n";
    std::ofstream(here / "settings.ini") << someoneElses;
    // An ordinary file, so a home folder "below" it can never be created. The loop thus covers
    // HOME being absent and HOME being unusable.
    std::ofstream(dir_ / "plain") << "x";
    const std::string out = (dir_ / "out.txt").string();
    for (const std::string& home :
         {std::string("-u HOME"), "HOME='" + (dir_ / "plain" / "home").string() + "'"}) {
        SCOPED_TRACE(home);
        // env takes its options before the first assignment, so -C and -u come first, then home,
        // which may be either, then the driver settings. -C changes the folder before the command
        // is started, so the path of the executable must not be a relative one.
        ASSERT_EQ(run("-C '" + here.string() + "' -u XDG_DATA_HOME " + home + " " + kNoDisplay,
                      "--screenshot '" + (dir_ / "s.png").string() + "' --screenshot-at 0.2", out),
                  0)
            << contents(out);
        EXPECT_NE(contents(out).find("settings are kept in memory only"), std::string::npos) << contents(out);
        // The whole listing is compared, so any new file in the working folder fails the test,
        // whatever its name.
        EXPECT_EQ(filesIn(here), std::vector<std::string>{"settings.ini"});
        EXPECT_EQ(contents(here / "settings.ini"), someoneElses);
    }
}

// A screenshot that cannot be written whole fails the run and leaves nothing behind.
TEST_F(ZeltrixCommandTest, ScreenshotThatCannotBeWrittenWholeFailsTheRunAndLeavesNoFile) {
    const std::string out = (dir_ / "out.txt").string();
    // Linux lets /dev/full be opened but answers each write with "no space left", so the failure
    // comes while writing and not while opening.
    EXPECT_EQ(run(kNoDisplay, "--data-dir '" + (dir_ / "data").string() + "' --screenshot /dev/full", out),
              1);
    EXPECT_NE(
        contents(out).find("zeltrix: cannot write the screenshot /dev/full (No space left on device)\n"),
        std::string::npos)
        << contents(out);

    // A disk that fills up part-way, as a file size limit of 1 KiB makes it.
    const std::filesystem::path shots = dir_ / "shots";
    // A folder used for nothing but the picture, so that its listing shows a partial or temporary
    // file under any name.
    std::filesystem::create_directories(shots);
    // Writing past the limit normally kills a process with SIGXFSZ. An ignored signal stays
    // ignored across exec, so the write returns an error that the program can report. bash is
    // named because its ulimit -f counts in units of 1024 bytes. The limit applies to the log as
    // well.
    const std::string command = "trap '' XFSZ; ulimit -f 1; exec env " + std::string(kNoDisplay) + " '" +
                                ZELTRIX_EXECUTABLE "' --windowed 480x320 --data-dir '" +
                                (dir_ / "data").string() + "' --screenshot '" + (shots / "s.png").string() +
                                "' --screenshot-at 0.2 >'" + out + "' 2>&1";
    // The command goes inside double quotes for the outer shell, so it may use single quotes
    // itself but no double ones.
    const int status = std::system(("bash -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << contents(out);
    EXPECT_NE(contents(out).find("cannot write the screenshot"), std::string::npos) << contents(out);
    EXPECT_EQ(filesIn(shots), std::vector<std::string>{});
}

TEST_F(ZeltrixCommandTest, WindowLargerThanTheDisplayIsMadeToFitAndSaysSo) {
    const std::string out = (dir_ / "out.txt").string();
    const std::filesystem::path shot = dir_ / "big.png";
    ASSERT_EQ(run(kNoDisplay,
                  "--windowed 16384x16384 --data-dir '" + (dir_ / "data").string() + "' --screenshot '" +
                      shot.string() + "' --screenshot-at 0.2",
                  out),
              0);
    const std::string said = contents(out);
    const std::string note = "zeltrix: a 16384x16384 window does not fit on this display; using ";
    const std::size_t at = said.find(note);
    ASSERT_NE(at, std::string::npos) << said;
    const std::string png = contents(shot);
    ASSERT_GT(png.size(), 24u);
    // The size is taken from the picture's header and must be the one the message named. For a
    // 1024x768 picture the text after the note has to be "1024x768" and a newline, which is the
    // extra character in the substr.
    const std::string size = std::to_string(bigEndian(png, 16)) + "x" + std::to_string(bigEndian(png, 20));
    EXPECT_EQ(said.substr(at + note.size(), size.size() + 1), size + "\n");
    EXPECT_LT(bigEndian(png, 16), 16384u);
}

// A closed terminal ends the game the way SIGTERM does: exit status 0, the frame times
// written.
TEST_F(ZeltrixCommandTest, HangupEndsTheRunCleanly) {
    const std::filesystem::path frames = dir_ / "frames.txt";
    // exec replaces the shell by env, and env replaces itself by the game, so the forked process
    // id is the game's own and the signal reaches it. The screenshot time of 600 lies far off, so
    // the run does not end by itself first.
    const std::string command = std::string("exec env ") + kNoDisplay +
                                " '" ZELTRIX_EXECUTABLE "' --demo --data-dir '" + (dir_ / "data").string() +
                                "' --frame-times '" + frames.string() + "' --screenshot '" +
                                (dir_ / "s.png").string() + "' --screenshot-at 600 >/dev/null 2>&1";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // If the shell cannot be started, _exit leaves the child at once, without running the exit
    // handlers or flushing the buffers it shares with the test process.
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The frame-times file is made once the window is there, and with it the signal handling.
    for (int i = 0; i < 3000 && !std::filesystem::exists(frames); ++i) {
        // Waits at most 3000 times 10 ms, about 30 seconds, and goes on as soon as the file
        // appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // remove returns false when there was nothing to remove, so a game that never got this far
    // stops the test here as well.
    ASSERT_TRUE(std::filesystem::remove(frames));  // so that the one written at exit shows
    ASSERT_EQ(::kill(child, SIGHUP), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(frames));
    // No picture means that the signal ended the run, not the screenshot time.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "s.png"));
}

// The real picture decoder: a required picture cut in half fails the launch as a missing one
// does.
TEST_F(ZeltrixCommandTest, RequiredPictureCutShortFailsTheLaunch) {
    namespace fs = std::filesystem;
    const fs::path resources = dir_ / "resources";
    for (const auto& entry : fs::recursive_directory_iterator(ZELTRIX_TEST_RESOURCES)) {
        // Rebuilds the resource tree in the test folder. A subfolder is visited before its
        // contents, so it exists by the time its files are placed in it.
        const fs::path copy = resources / entry.path().lexically_relative(ZELTRIX_TEST_RESOURCES);
        if (entry.is_directory()) {
            fs::create_directories(copy);
        } else if (entry.path().filename() == "start-button.png") {
            // A real copy and not a link, because resize_file follows links and would cut the
            // original.
            fs::copy_file(entry.path(), copy);
            fs::resize_file(copy, fs::file_size(entry.path()) / 2);
        } else {
            // A link stores the path as it stands, and a relative one would be looked up from the
            // link's own folder, so ZELTRIX_TEST_RESOURCES has to be absolute.
            fs::create_symlink(entry.path(), copy);
        }
    }
    const std::string out = (dir_ / "out.txt").string();
    EXPECT_EQ(run(kNoDisplay,
                  "--resources '" + resources.string() + "' --data-dir '" + (dir_ / "data").string() +
                      "' --screenshot '" + (dir_ / "s.png").string() + "' --screenshot-at 0.2",
                  out),
              1);
    EXPECT_NE(contents(out).find("zeltrix: the picture start-button.png in the resources cannot be read"),
              std::string::npos)
        << contents(out);
}

}  // namespace
