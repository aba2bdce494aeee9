/*
 * Translates seat kinds to and from their command-line names and splits comma lists. The reverse
 * lookup goes through seatName(), so each name is spelled in one place only.
 */
#include "app/SeatNames.h"

namespace app {

namespace {
// The kinds seatKindNamed() tries; a kind missing here could be printed but not read back.
constexpr zeltrix::CurveGamePlayerType kKinds[] = {zeltrix::PLAYER_TYPE_HUMAN, zeltrix::PLAYER_TYPE_EASY_CPU,
                                                   zeltrix::PLAYER_TYPE_HARD_CPU, zeltrix::PLAYER_TYPE_NONE};
}  // namespace

const char* seatName(zeltrix::CurveGamePlayerType type) {
    switch (type) {
        case zeltrix::PLAYER_TYPE_HUMAN:
            return "human";
        case zeltrix::PLAYER_TYPE_EASY_CPU:
            return "easy";
        case zeltrix::PLAYER_TYPE_HARD_CPU:
            return "hard";
        case zeltrix::PLAYER_TYPE_NONE:
            return "none";
    }
    return "unknown";
}

std::optional<zeltrix::CurveGamePlayerType> seatKindNamed(std::string_view name) {
    for (zeltrix::CurveGamePlayerType kind : kKinds) {
        if (name == seatName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::vector<std::string> splitCommaList(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) {
        return items;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // At the last item comma is npos, and substr() cuts the huge count at the end of the text.
        // For "a," start is then 2, the text's length, which substr() still accepts and answers
        // with "".
        items.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

}  // namespace app
