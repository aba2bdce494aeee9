/*
 * Connects a delegate and a backend to the shared director, then drives that director frame by
 * frame. The constructor installs the backend and the lifecycle handlers, run launches once and
 * alternates tick with a sleep, and the destructor clears the handlers, which capture this, if the
 * director still exists.
 */
#include "platform/engine/Application.h"

#include <chrono>
#include <thread>

#include "platform/engine/Director.h"

namespace engine {

Application::Application(ApplicationDelegate& delegate, Backend& backend)
    : delegate_(delegate), backend_(backend) {
    Director* director = Director::getInstance();
    director->setBackend(&backend_);
    director->setLifecycleHandlers([this] { delegate_.applicationDidEnterBackground(); },
                                   [this] { delegate_.applicationWillEnterForeground(); });
}

Application::~Application() {
    if (Director* director = Director::instanceIfExists()) {
        director->setLifecycleHandlers(nullptr, nullptr);
        // A different backend installed since construction is left in place.
        if (director->getBackend() == &backend_) {
            director->setBackend(nullptr);
        }
    }
}

bool Application::launch() {
    if (!launched_) {
        // Set before the call, so a launch made from inside the delegate returns false instead of
        // starting it again.
        launched_ = true;
        launchResult_ = delegate_.applicationDidFinishLaunching();
    }
    return launchResult_;
}

bool Application::tick() {
    Director* director = Director::getInstance();
    if (director->isEnding()) {
        return false;
    }
    director->mainLoop();
    return !director->isEnding();
}

int Application::run() {
    if (!launch()) {
        return 1;
    }
    Director* director = Director::getInstance();
    while (tick()) {
        // Stopped, the loop only reads input: a sixtieth of a second is soon enough.
        double wait = director->isAnimating() ? director->timeUntilNextFrame() : 1.0 / 60.0;
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return 0;
}

}  // namespace engine
