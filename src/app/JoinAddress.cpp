/*
 * Splits the text that names a host, with or without a port, and checks the spelling of both
 * parts; no name is looked up here. Brackets and the number of colons decide where the host ends,
 * and that choice also picks the characters it may hold. Ports from either option go through
 * parsePort, so both obey one range.
 */
#include "app/JoinAddress.h"

#include <algorithm>

#include "app/OptionTable.h"

namespace app {

namespace {

constexpr std::size_t kMaxHostLength = 253;

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// The dot lets an IPv6 address end in IPv4 form; a zone suffix with '%' is refused.
bool isIpv6Character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

bool allOf(std::string_view text, bool (*allowed)(char)) {
    return std::all_of(text.begin(), text.end(), allowed);
}

}  // namespace

std::optional<std::uint16_t> parsePort(std::string_view text) {
    const auto port = parseWholeNumber(text, 1, 65535);
    if (!port) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*port);
}

// On a bad text port keeps its earlier value.
std::string takePort(std::uint16_t& port, std::string_view text) {
    const auto parsed = parsePort(text);
    if (!parsed) {
        return "--port expects a port from 1 to 65535, not '" + std::string(text) + "'";
    }
    port = *parsed;
    return {};
}

std::optional<JoinAddress> parseJoinAddress(std::string_view text, std::string& error) {
    JoinAddress address;
    std::string_view host = text;
    std::optional<std::string_view> port;
    bool bracketed = false;
    if (text.starts_with("[")) {
        const auto close = text.find(']');
        if (close == std::string_view::npos) {
            error = "'" + std::string(text) + "' opens '[' but does not close it";
            return std::nullopt;
        }
        // For "[::1]:80" close is 4, so the host is the 3 characters "::1" and rest is ":80".
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(":")) {
                error = "'" + std::string(text) + "': only ':PORT' may follow ']'";
                return std::nullopt;
            }
            port = rest.substr(1);
        }
        bracketed = true;
    } else if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        // One colon splits host from port: "box:80" gives "box" and "80".
        if (text.find(':', colon + 1) == std::string_view::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
        } else {
            bracketed = true;  // a bare IPv6 address: every colon is its own
        }
    }
    if (host.empty()) {
        error = "'" + std::string(text) + "' names no host";
        return std::nullopt;
    }
    // "[box]" fails here, since 'o' is no hex digit.
    if (host.size() > kMaxHostLength || !allOf(host, bracketed ? isIpv6Character : isNameCharacter)) {
        error = "'" + std::string(host) + "' is not a host name or address";
        return std::nullopt;
    }
    address.host = host;
    if (port) {
        // "box:" arrives with an empty port, which is refused and not taken as no port given.
        address.port = parsePort(*port);
        if (!address.port) {
            error = "the port in '" + std::string(text) + "' must be 1 to 65535";
            return std::nullopt;
        }
    }
    return address;
}

}  // namespace app
