#pragma once

#include <string>

namespace zeltrix {

// The name of this build as match records carry it: "zeltrix VERSION COMMIT COMPILER
// PROCESSOR". Builds of the same commit with the same compiler on the same kind of
// processor share it, wherever they were built; a record of any other build is refused.
class BuildIdentity {
public:
    static const std::string& current();
};

}  // namespace zeltrix
