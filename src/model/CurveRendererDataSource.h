#pragma once

#include "platform/engine/Color.h"

namespace zeltrix {

class Curve;

// What a curve renderer reads of a player; it never changes the model through it.
class CurveRendererDataSource {
public:
    virtual Curve& getCurve() = 0;
    virtual engine::Color3B getCurveColor() = 0;
    virtual bool isInvincible() const = 0;
    virtual ~CurveRendererDataSource() = default;
};

}  // namespace zeltrix
