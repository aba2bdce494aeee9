#pragma once

#include <boost/shared_ptr.hpp>
#include <deque>

#include "model/Section.h"

namespace zeltrix {

// A player's trail: sections newest first. The front is the head, whose start point is
// the tip; sections behind it are never changed again. Held by boost::shared_ptr (the
// player and its manipulator); changed on the main thread only.
class Curve {
public:
    using Sections = std::deque<boost::shared_ptr<Section>>;

    void addSectionAtFront(const boost::shared_ptr<Section>& section);

    // These three require a non-empty curve.
    Section& getHead();
    const Section& getHead() const;
    boost::shared_ptr<Section> getPtrHead() const;
    const Section& getTail() const;

    Sections& getSections() { return sections_; }
    const Sections& getSections() const { return sections_; }
    void clearCurve();
    bool isEmpty() const { return sections_.empty(); }

    // The summed length of the run of sections at the front that share the head's type;
    // 0 for an empty curve.
    float distanceToLastDifSection() const;

private:
    Sections sections_;
};

}  // namespace zeltrix
