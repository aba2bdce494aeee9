/*
 * Stores the trail in a deque whose front is the head, so growing it leaves the older sections
 * where they are; the end accessors check for an empty curve by assert only.
 */
#include "model/Curve.h"

#include <cassert>

namespace zeltrix {

void Curve::addSectionAtFront(const boost::shared_ptr<Section>& section) {
    sections_.push_front(section);
}

Section& Curve::getHead() {
    assert(!sections_.empty());
    return *sections_.front();
}

const Section& Curve::getHead() const {
    assert(!sections_.empty());
    return *sections_.front();
}

boost::shared_ptr<Section> Curve::getPtrHead() const {
    assert(!sections_.empty());
    return sections_.front();
}

const Section& Curve::getTail() const {
    assert(!sections_.empty());
    return *sections_.back();
}

void Curve::clearCurve() {
    sections_.clear();
}

float Curve::distanceToLastDifSection() const {
    if (sections_.empty()) {
        return 0.0f;
    }
    const Section::SectionType headType = sections_.front()->type();
    float sum = 0.0f;
    // Stops at the first other type: lengths 1, 2, 2 before a hole give 5, whatever lies behind
    // the hole.
    for (const boost::shared_ptr<Section>& section : sections_) {
        if (section->type() != headType) {
            break;
        }
        sum += section->getLength();
    }
    return sum;
}

}  // namespace zeltrix
