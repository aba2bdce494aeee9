// Feeds arbitrary bytes to the settings reader as the content of settings.ini.
//
// Beyond not crashing: whatever flush() writes is read again without a line skipped, gives
// the same values, and is written back byte for byte the same.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/engine/UserDefault.h"

namespace fs = std::filesystem;

namespace {

const fs::path& scratchDirectory() {
    static const fs::path dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("zeltrix-fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void clear(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        fs::remove_all(entry.path());
    }
}

// The reader reports every corrupt file on stderr; that would drown the fuzzer's own output.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr() {
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_;
};

[[noreturn]] void failed(const char* what) {
    std::fprintf(stderr, "settings fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = scratchDirectory();
    clear(dir);
    const fs::path file = dir / engine::UserDefault::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::optional<QuietStderr> quiet(std::in_place);
    engine::UserDefault store(dir.string());
    // Reads of every kind, with a key taken from the input so that present keys are hit too.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string key = text.substr(0, text.find_first_of("=\n"));
    const bool asBool = store.getBoolForKey(key, true);
    const int asInt = store.getIntegerForKey(key, 7);
    (void)store.getBoolForKey("DATA_PRIVACY_SCREEN_SHOWN");

    quiet.reset();
    if (!store.flush()) {
        failed("flush into a writable folder failed");
    }
    const std::string written = readFile(file);
    const auto filesBefore = std::distance(fs::directory_iterator(dir), fs::directory_iterator());

    engine::UserDefault again(dir.string());
    if (std::distance(fs::directory_iterator(dir), fs::directory_iterator()) != filesBefore) {
        failed("the file flush() wrote had a line skipped when read back");
    }
    if (again.getBoolForKey(key, true) != asBool || again.getIntegerForKey(key, 7) != asInt) {
        failed("a value read differently from the file flush() wrote");
    }
    if (!again.flush() || readFile(file) != written) {
        failed("reading and writing the flushed file again changed it");
    }
    clear(dir);
    return 0;
}
