#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/VungleX.h"

namespace zeltrix {

// Records each delegate call and the thread it arrived on, for the tests of the ad bridge
// with and without a JVM.
struct RecordingVungleXDelegate : VungleXDelegate {
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    void vungleViewWillDisappear() override { record("disappear"); }
    void vungleViewWillAppear() override { record("appear"); }
    void record(const char* call) {
        calls.emplace_back(call);
        threads.push_back(std::this_thread::get_id());
    }
};

}  // namespace zeltrix
