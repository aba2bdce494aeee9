/*
 * Keeps one element per target, holding that node's actions and a pause flag, and steps them once
 * per update. Removal during a pass only empties slots or detaches an element, so indexes and
 * element pointers stay usable; purge compacts both levels when the pass is over. Outside a pass,
 * removal purges at once. Operations by target go through the linear search in element and do
 * nothing when it finds no entry, except addAction, which creates one.
 */
#include "platform/engine/ActionManager.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace engine {

// Held by unique_ptr, so an Element* stays valid when elements_ grows while an action is being
// stepped.
struct ActionManager::Element {
    Node* target = nullptr;               // null once the target's actions were all removed
    std::vector<RefPtr<Action>> actions;  // null slots are removed actions
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto& e : elements_) {
        for (auto& a : e->actions) {
            if (a) {
                a->stop();
            }
        }
    }
}

ActionManager::Element* ActionManager::element(const Node* target) const {
    for (auto& e : elements_) {
        if (e->target == target) {
            return e.get();
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Element* e = element(target);
    if (!e) {
        elements_.push_back(std::make_unique<Element>());
        e = elements_.back().get();
        e->target = target;
        // Only a new element takes the flag: a target that already has one keeps its own paused
        // state.
        e->paused = paused;
    }
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (auto& e : elements_) {
        for (auto& slot : e->actions) {
            if (slot.get() != action) {
                continue;
            }
            RefPtr<Action> keep = std::move(slot);
            slot = nullptr;
            keep->stop();
            if (!updating_) {
                purge();
            }
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = element(target);
    if (!e) {
        return;
    }
    // Detached first, so element no longer finds it: an action added from a stop below gets a
    // fresh element.
    e->target = nullptr;
    std::vector<RefPtr<Action>> removed;
    removed.swap(e->actions);
    for (auto& a : removed) {
        if (a) {
            a->stop();
        }
    }
    if (!updating_) {
        purge();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) {
        removeAction(a);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = element(target)) {
        for (auto& a : e->actions) {
            if (a && a->getTag() == tag) {
                return a.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = element(target);
    if (!e) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                                  [](const RefPtr<Action>& a) { return a && !a->isDone(); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = element(target)) {
        e->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = element(target)) {
        e->paused = false;
    }
}

void ActionManager::update(float dt) {
    if (updating_) {
        return;
    }
    updating_ = true;
    const std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* e = elements_[i].get();
        if (!e->target || e->paused) {
            continue;
        }
        // An action may drop the last other reference to its node; this one lasts until the node's
        // turn is over.
        RefPtr<Node> keepTarget(e->target);
        // Actions added during this pass wait for the next one.
        const std::size_t actionCount = e->actions.size();
        // If A in [A, B, C] removes B, slot 1 turns null and C still steps at index 2. The size is
        // checked again because removing all actions swaps the vector empty.
        for (std::size_t k = 0; k < actionCount && k < e->actions.size(); ++k) {
            RefPtr<Action> action = e->actions[k];
            if (!action) {
                continue;
            }
            action->step(dt);
            // The step may have removed this action, and removal has already stopped it; comparing
            // the slot prevents a second stop.
            if (k < e->actions.size() && e->actions[k] == action && action->isDone()) {
                e->actions[k] = nullptr;
                action->stop();
            }
            if (!e->target || e->paused) {
                break;
            }
        }
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    for (auto& e : elements_) {
        std::erase_if(e->actions, [](const RefPtr<Action>& a) { return !a; });
    }
    // An element goes with its last action, and its paused flag too: the next addAction for that
    // node sets the flag anew.
    std::erase_if(elements_,
                  [](const std::unique_ptr<Element>& e) { return !e->target || e->actions.empty(); });
}

}  // namespace engine
