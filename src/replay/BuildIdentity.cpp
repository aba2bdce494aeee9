/*
 * Joins the build macros into one string on the first call; later calls return a reference to that
 * same string.
 */
#include "replay/BuildIdentity.h"

#include "ZeltrixBuildCommit.h"

namespace zeltrix {

const std::string& BuildIdentity::current() {
    static const std::string name = std::string("zeltrix ") + ZELTRIX_BUILD_VERSION + " " +
                                    ZELTRIX_BUILD_COMMIT + " " + ZELTRIX_BUILD_COMPILER + " " +
                                    ZELTRIX_BUILD_PROCESSOR;
    return name;
}

}  // namespace zeltrix
