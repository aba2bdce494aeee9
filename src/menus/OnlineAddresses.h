#pragma once

#include <string>
#include <vector>

namespace zeltrix {

// This machine's IPv4 addresses other than loopback ("192.168.1.20"), in the order the
// system lists its interfaces, each once: what a host tells its guests to join.
std::vector<std::string> localIpv4Addresses();

}  // namespace zeltrix
