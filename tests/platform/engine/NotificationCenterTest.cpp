/*
 * Checks who gets called, and in which order, when a notification is posted. Targets append their
 * names to one shared log, so comparing the log shows both the order and any missing or doubled
 * call. The middle tests change the registrations from inside a running post: a removal takes
 * effect at once, while an addition waits for the next post.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Ref.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {

// The log pointer must be set before the first event, as onEvent uses it unchecked; the fixture's
// SetUp does this for all three targets.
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
    NotificationCenter centre_;
    std::vector<std::string> log_;
    Target a_, b_, c_;

    void SetUp() override {
        a_.log = b_.log = c_.log = &log_;
        a_.name = "a";
        b_.name = "b";
        c_.name = "c";
    }
};

}  // namespace

TEST_F(NotificationCenterTest, DeliversInOrderOfRegistrationToObserversOfThatNameOnly) {
    // b is registered before a, so that order of registration cannot be confused with order of
    // name or of declaration.
    centre_.addObserver(&b_, &Target::onEvent, "EVENT_X");
    centre_.addObserver(&a_, &Target::onEvent, "EVENT_X");
    centre_.addObserver(&c_, &Target::onEvent, "EVENT_Y");
    centre_.addObserver(&b_, &Target::onEvent, "EVENT_X");  // duplicate, ignored
    // c is only the object handed along here; it listens to another name and must not be called.
    centre_.postNotification("EVENT_X", &c_);
    EXPECT_EQ(log_, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a_.lastObject, &c_);

    // One removal is enough, because the repeated registration above was not stored.
    centre_.removeObserver(&b_, "EVENT_X");
    // Posting without an object passes null, which overwrites the pointer remembered from the
    // first post.
    centre_.postNotification("EVENT_X");
    EXPECT_EQ(log_, (std::vector<std::string>{"b", "a", "a"}));
    EXPECT_EQ(a_.lastObject, nullptr);
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfOrAnotherDuringAPost) {
    // a removes itself (its std::function is destroyed in the registry while it runs)
    // and removes c, which comes later in the same post.
    std::string captured = "kept alive";
    centre_.addObserver(
        &a_,
        [&, captured](Ref*) {
            centre_.removeObserver(&a_, "EVENT");
            centre_.removeAllObservers(&c_);
            // Reads the closure's own copy of the string after its registration is gone, which
            // works only if the centre keeps the callable alive until it returns.
            log_.push_back(captured);
        },
        "EVENT");
    centre_.addObserver(&b_, &Target::onEvent, "EVENT");
    centre_.addObserver(&c_, &Target::onEvent, "EVENT");
    centre_.postNotification("EVENT");
    EXPECT_EQ(log_, (std::vector<std::string>{"kept alive", "b"}));
    EXPECT_FALSE(centre_.hasObserver(&a_, "EVENT"));
    EXPECT_FALSE(centre_.hasObserver(&c_, "EVENT"));

    log_.clear();
    centre_.postNotification("EVENT");
    EXPECT_EQ(log_, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostIsCalledFromTheNextPost) {
    centre_.addObserver(
        &a_,
        [&](Ref*) {
            log_.emplace_back("a");
            // Runs in both posts; the second time b is already registered, so the repeat is
            // ignored and b is logged once.
            centre_.addObserver(&b_, &Target::onEvent, "EVENT");
        },
        "EVENT");
    centre_.postNotification("EVENT");
    EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
    centre_.postNotification("EVENT");
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, RemovedAndReaddedDuringAPostIsNotCalledTwice) {
    centre_.addObserver(
        &a_,
        [&](Ref*) {
            centre_.removeObserver(&a_, "EVENT");
            centre_.removeObserver(&b_, "EVENT");
            // This registration is new, so the running post must skip it even though b was
            // registered under the same name when the post began.
            centre_.addObserver(&b_, &Target::onEvent, "EVENT");
        },
        "EVENT");
    centre_.addObserver(&b_, &Target::onEvent, "EVENT");
    centre_.postNotification("EVENT");
    EXPECT_TRUE(log_.empty());
    centre_.postNotification("EVENT");
    EXPECT_EQ(log_, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ResetOfTheSharedInstanceDropsEveryObserver) {
    NotificationCenter* shared = NotificationCenter::getInstance();
    shared->addObserver(&a_, &Target::onEvent, "EVENT");
    NotificationCenter::resetInstance();
    shared->postNotification("EVENT");
    EXPECT_TRUE(log_.empty());
    // The instance keeps its address across a reset, so pointers fetched earlier stay usable.
    EXPECT_EQ(NotificationCenter::getInstance(), shared);
}
