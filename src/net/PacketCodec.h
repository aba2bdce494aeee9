#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/DisconnectReason.h"
#include "net/Messages.h"

namespace zeltrix::net {

// The bytes of one packet. decode treats every byte as hostile: it checks the size (at
// most kMaxPacketBytes), the magic, the protocol version, the message type and every
// field's range (seats 0..3, directions, names of printable ASCII up to kMaxNameBytes,
// rounds and steps within a match's bounds, counts within their limits, seats not
// repeated), refuses bytes after the message, and names the first fault. A fault is
// WrongVersion when only the version differs, BadPacket otherwise.
class PacketCodec {
public:
    struct Decoded {
        std::optional<Message> message;
        DisconnectReason fault = DisconnectReason::BadPacket;  // when message is empty
        std::string error;
    };

    static std::string encode(const Message& message);
    static Decoded decode(std::string_view bytes);
};

}  // namespace zeltrix::net
