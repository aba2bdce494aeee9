#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, in order of adding per node. The manager retains its
// actions and, while stepping a node's actions, the node. Actions added, removed or stopped
// from inside an action (a call-back stopping its own node's actions, removing a node)
// take effect safely: removed actions never step again, added ones first step in the next
// update. A finished action is stopped and dropped. Main thread only.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on target at once (start values are read now).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;
    Element* element(const Node* target) const;
    void purge();

    std::vector<std::unique_ptr<Element>> elements_;
    bool updating_ = false;
};

}  // namespace engine
