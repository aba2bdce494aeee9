#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The port a host listens on and a guest calls when none is given.
inline constexpr std::uint16_t kDefaultGamePort = 24680;

// What --join names: a host and, when given, its port.
struct JoinAddress {
    std::string host;
    std::optional<std::uint16_t> port;
};

// "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT"; an IPv6 address without brackets takes no
// port ("::1"). A host is a name or address of letters, digits, '.', '-' and '_' (':' and
// hex digits inside brackets), at most 253 characters; a port is 1 to 65535. On a bad text,
// nothing, and `error` says why.
std::optional<JoinAddress> parseJoinAddress(std::string_view text, std::string& error);

// A port number 1 to 65535 written as decimal digits only.
std::optional<std::uint16_t> parsePort(std::string_view text);
// The value of a --port option into port; "" when good, else the message for the user.
std::string takePort(std::uint16_t& port, std::string_view text);

}  // namespace app
