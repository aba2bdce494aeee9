// Drives the game's settings store (engine::UserDefault) the way scripts/kill-loop needs it:
//
//   zeltrix-settings-writer write DIR NAME   saves NAME_0 .. NAME_49 = n for n = 1, 2, ...
//                                            (continuing from the folder's value) without
//                                            pause, printing n once each save returned true
//   zeltrix-settings-writer check DIR NAME=LAST ...
//                                            starts the store on DIR as the game does, then
//                                            checks the folder; prints NAME=value for each
//                                            writer as it is now, or exits 1 with a line on
//                                            a fault
//
// check wants: no line skipped and no copy kept aside; the keys FIXED_0 .. FIXED_19 as
// kill-loop wrote them (FIXED_i = int:1000 + i); for each NAME, NAME_0 .. NAME_49 all equal,
// and LAST or LAST + 1 (the save in flight when the kill came may have landed), where LAST
// is its last confirmed save, or the value the last check found when none was confirmed
// since; no temporary file left in DIR.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/UserDefault.h"

namespace {

constexpr int kKeysPerWriter = 50;
constexpr int kFixedKeys = 20;

std::string key(const std::string& name, int i) {
    return name + "_" + std::to_string(i);
}

int write(const std::string& dir, const std::string& name) {
    engine::UserDefault store(dir);
    for (int n = store.getIntegerForKey(key(name, 0), 0) + 1;; ++n) {
        for (int i = 0; i < kKeysPerWriter; ++i) {
            store.setIntegerForKey(key(name, i), n);
        }
        if (!store.flush()) {
            return 1;
        }
        const std::string line = std::to_string(n) + "\n";
        if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 1;
        }
    }
}

bool fault(const std::string& what) {
    std::fprintf(stderr, "kill-loop check: %s\n", what.c_str());
    return false;
}

bool checkWriter(const engine::UserDefault& store, const std::string& argument) {
    const std::size_t eq = argument.find('=');
    const std::string name = argument.substr(0, eq);
    const int last = eq == std::string::npos ? 0 : std::atoi(argument.c_str() + eq + 1);
    const int value = store.getIntegerForKey(key(name, 0), -1);
    for (int i = 0; i < kKeysPerWriter; ++i) {
        if (store.getIntegerForKey(key(name, i), -1) != value) {
            return fault(key(name, i) + " differs from " + key(name, 0) + ": a save was torn");
        }
    }
    if (value != last && value != last + 1 && !(last == 0 && value == -1)) {
        return fault(name + " is " + std::to_string(value) + " on disk, its last confirmed save was " +
                     std::to_string(last) + ": a value was lost");
    }
    std::printf("%s=%d\n", name.c_str(), value < 0 ? 0 : value);  // -1: never saved yet
    return true;
}

int check(const std::string& dir, const std::vector<std::string>& writers) {
    engine::UserDefault store(dir);
    bool ok = true;
    for (int i = 0; i < kFixedKeys; ++i) {
        if (store.getIntegerForKey(key("FIXED", i), -1) != 1000 + i) {
            ok = fault(key("FIXED", i) + " was damaged or lost");
        }
    }
    for (const std::string& writer : writers) {
        ok = checkWriter(store, writer) && ok;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        if (file != engine::UserDefault::kFileName) {
            ok = fault("left in the folder after the start: " + file);
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "write") {
        return write(args[1], args[2]);
    }
    if (args.size() >= 2 && args[0] == "check") {
        return check(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    }
    std::fprintf(stderr, "usage: zeltrix-settings-writer write DIR NAME | check DIR NAME=LAST ...\n");
    return 2;
}
