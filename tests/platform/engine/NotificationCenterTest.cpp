/*
 * Checks who receives a notification, in which order, and what happens when observers come and go
 * while a post is running. The Target objects and the lambdas append to one shared log, so
 * comparing the log with a list verifies both the calls and their order. The tests that change the
 * registry inside a post send the same event a second time, to show that the change has settled by
 * then. Most work on the fixture's own centre; the last one uses the shared instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Ref.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {

struct Target : Ref {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Ref* lastObject = nullptr;
    void onEvent(Ref* object) {
        lastObject = object;
        log->push_back(name);
    }
};

class NotificationCenterTest : public testing::Test {
protected:
    NotificationCenter centre;
    std::vector<std::string> log;
    Target a, b, c;

    void SetUp() override {
        // The targets have no log of their own: onEvent dereferences this pointer, so it must be
        // set before the first post.
        a.log = b.log = c.log = &log;
        a.name = "a";
        b.name = "b";
        c.name = "c";
    }
};

}  // namespace

TEST_F(NotificationCenterTest, DeliversInOrderOfRegistrationToObserversOfThatNameOnly) {
    centre.addObserver(&b, &Target::onEvent, "EVENT_X");
    centre.addObserver(&a, &Target::onEvent, "EVENT_X");
    centre.addObserver(&c, &Target::onEvent, "EVENT_Y");
    // Were the duplicate kept, b would appear in the log a second time after a.
    centre.addObserver(&b, &Target::onEvent, "EVENT_X");  // duplicate, ignored
    centre.postNotification("EVENT_X", &c);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a.lastObject, &c);

    centre.removeObserver(&b, "EVENT_X");
    centre.postNotification("EVENT_X");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "a"}));
    // A post without an object hands over null, which replaces the &c remembered from the first
    // post.
    EXPECT_EQ(a.lastObject, nullptr);
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfOrAnotherDuringAPost) {
    // a removes itself (its std::function is destroyed in the registry while it runs)
    // and removes c, which comes later in the same post.
    std::string captured = "kept alive";
    centre.addObserver(
        &a,
        [&, captured](Ref*) {
            centre.removeObserver(&a, "EVENT");
            centre.removeAllObservers(&c);
            // The string was captured by value and so lives inside the running closure. Reading it
            // after the removal works only if the post keeps the function alive until it returns.
            log.push_back(captured);
        },
        "EVENT");
    centre.addObserver(&b, &Target::onEvent, "EVENT");
    centre.addObserver(&c, &Target::onEvent, "EVENT");
    centre.postNotification("EVENT");
    EXPECT_EQ(log, (std::vector<std::string>{"kept alive", "b"}));
    EXPECT_FALSE(centre.hasObserver(&a, "EVENT"));
    EXPECT_FALSE(centre.hasObserver(&c, "EVENT"));

    log.clear();
    centre.postNotification("EVENT");
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostIsCalledFromTheNextPost) {
    centre.addObserver(
        &a,
        [&](Ref*) {
            log.push_back("a");
            // This runs in both posts. In the second one b is already registered, so the call is a
            // duplicate and b is still logged once.
            centre.addObserver(&b, &Target::onEvent, "EVENT");
        },
        "EVENT");
    centre.postNotification("EVENT");
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    centre.postNotification("EVENT");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, RemovedAndReaddedDuringAPostIsNotCalledTwice) {
    centre.addObserver(
        &a,
        [&](Ref*) {
            centre.removeObserver(&a, "EVENT");
            centre.removeObserver(&b, "EVENT");
            // b was due in this post when it was removed. Its new registration counts as added
            // during the post, so b has to wait for the next one; a is gone by then, which leaves
            // a single "b".
            centre.addObserver(&b, &Target::onEvent, "EVENT");
        },
        "EVENT");
    centre.addObserver(&b, &Target::onEvent, "EVENT");
    centre.postNotification("EVENT");
    EXPECT_TRUE(log.empty());
    centre.postNotification("EVENT");
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ResetOfTheSharedInstanceDropsEveryObserver) {
    NotificationCenter* shared = NotificationCenter::getInstance();
    shared->addObserver(&a, &Target::onEvent, "EVENT");
    NotificationCenter::resetInstance();
    // The pointer obtained before the reset is used on purpose: the reset empties the instance in
    // place, so callers that hold the pointer can go on using it.
    shared->postNotification("EVENT");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(NotificationCenter::getInstance(), shared);
}
