/*
 * Wraps one ENet host so that callers deal in strings, events and opaque peer pointers. listen()
 * and client() first take a share in the ENet library, then create the host; the destructor gives
 * these back in reverse order. After that service() drives the traffic: it sends what send()
 * queued, receives, and hands out one event per call, so callers repeat it until it gives nothing.
 */
#include "net/EnetEndpoint.h"

#include <enet/enet.h>

#include <mutex>

#include "net/Messages.h"

namespace zeltrix::net {

namespace {

// Held across the library's start and stop as well as the count, so a first start cannot overlap a
// last release.
std::mutex libraryLock;
int libraryUsers = 0;

bool acquireLibrary() {
    const std::lock_guard<std::mutex> guard(libraryLock);
    // Only the first user starts ENet; a failed start leaves the count at 0, so the next endpoint
    // tries again.
    if (libraryUsers == 0 && enet_initialize() != 0) {
        return false;
    }
    ++libraryUsers;
    return true;
}

void releaseLibrary() {
    const std::lock_guard<std::mutex> guard(libraryLock);
    if (--libraryUsers == 0) {
        enet_deinitialize();
    }
}

std::unique_ptr<EnetEndpoint> failed(std::string& error, std::string reason) {
    error = std::move(reason);
    return nullptr;
}

}  // namespace

void EnetEndpoint::HostDeleter::operator()(_ENetHost* host) const {
    enet_host_destroy(host);
}

std::unique_ptr<EnetEndpoint> EnetEndpoint::listen(const std::string& address, std::uint16_t port,
                                                   const Limits& limits, std::string& error) {
    std::unique_ptr<EnetEndpoint> endpoint(new EnetEndpoint());
    if (!acquireLibrary()) {
        return failed(error, "ENet cannot start");
    }
    // Set only once the library is acquired: an early return below destroys the endpoint, whose
    // destructor then gives back exactly this share.
    endpoint->initialised_ = true;
    ENetAddress bind{};
    bind.host = ENET_HOST_ANY;
    bind.port = port;
    // Accepts a numeric address only, without a name lookup; an empty string keeps ENET_HOST_ANY.
    if (!address.empty() && enet_address_set_host_ip(&bind, address.c_str()) != 0) {
        return failed(error, "not an address: " + address);
    }
    endpoint->host_.reset(enet_host_create(&bind, limits.peers, kChannelCount, limits.incomingBytesPerSecond,
                                           limits.outgoingBytesPerSecond));
    if (!endpoint->host_) {
        return failed(error, "cannot listen on port " + std::to_string(port));
    }
    // enet_host_create() fills in ENet's own defaults, so these limits have to be set after it.
    // The packet size also bounds what send() can queue.
    endpoint->host_->maximumPacketSize = limits.maximumPacketBytes;
    endpoint->host_->maximumWaitingData = limits.maximumWaitingBytes;
    return endpoint;
}

std::unique_ptr<EnetEndpoint> EnetEndpoint::client(const Limits& limits, std::string& error) {
    std::unique_ptr<EnetEndpoint> endpoint(new EnetEndpoint());
    if (!acquireLibrary()) {
        return failed(error, "ENet cannot start");
    }
    endpoint->initialised_ = true;
    endpoint->host_.reset(enet_host_create(nullptr, 1, kChannelCount, limits.incomingBytesPerSecond,
                                           limits.outgoingBytesPerSecond));
    if (!endpoint->host_) {
        return failed(error, "cannot open a UDP socket");
    }
    endpoint->host_->maximumPacketSize = limits.maximumPacketBytes;
    endpoint->host_->maximumWaitingData = limits.maximumWaitingBytes;
    return endpoint;
}

EnetEndpoint::~EnetEndpoint() {
    // The host must go while the library is still up; left to the member's own destructor, it
    // would go after releaseLibrary(). Destroying it does not notify connected peers.
    host_.reset();
    if (initialised_) {
        releaseLibrary();
    }
}

EnetEndpoint::Peer EnetEndpoint::connect(const std::string& host, std::uint16_t port, std::uint32_t data,
                                         std::string& error) {
    ENetAddress address{};
    // Looks the name up and can block until the resolver answers. A peer returned below is only an
    // attempt; the Connect event tells that it succeeded.
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        error = "cannot find the host " + host;
        return nullptr;
    }
    address.port = port;
    ENetPeer* peer = enet_host_connect(host_.get(), &address, kChannelCount, data);
    if (peer == nullptr) {
        error = "no connection slot free";
    }
    return peer;
}

std::optional<EnetEndpoint::Event> EnetEndpoint::service(std::uint32_t waitMs) {
    ENetEvent raw{};
    // ENet returns 0 for no event and a negative value for a failure; both become nullopt here.
    if (enet_host_service(host_.get(), &raw, waitMs) <= 0) {
        return std::nullopt;
    }
    Event event;
    event.peer = raw.peer;
    event.data = raw.data;
    event.channel = raw.channelID;
    switch (raw.type) {
        case ENET_EVENT_TYPE_CONNECT:
            event.type = Event::Type::Connect;
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            event.type = Event::Type::Disconnect;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            event.type = Event::Type::Receive;
            // Copied by length, so zero bytes inside the data survive. A received packet belongs
            // to the receiver, hence the destroy.
            event.bytes.assign(reinterpret_cast<const char*>(raw.packet->data), raw.packet->dataLength);
            enet_packet_destroy(raw.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            return std::nullopt;
    }
    return event;
}

bool EnetEndpoint::send(Peer peer, std::uint8_t channel, std::string_view bytes, bool reliable) {
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr) {
        return false;
    }
    // ENet takes the packet over only when it accepts it; after a refusal, such as for a peer that
    // is not connected, it must be freed here.
    if (enet_peer_send(peer, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetEndpoint::flush() {
    enet_host_flush(host_.get());
}

void EnetEndpoint::disconnect(Peer peer, std::uint32_t reason) {
    enet_peer_disconnect(peer, reason);
}

void EnetEndpoint::disconnectLater(Peer peer, std::uint32_t reason) {
    enet_peer_disconnect_later(peer, reason);
}

void EnetEndpoint::setTimeout(Peer peer, std::uint32_t minimumMs, std::uint32_t maximumMs) {
    // The 0 selects ENet's default timeout limit, so only the two time bounds are changed.
    enet_peer_timeout(peer, 0, minimumMs, maximumMs);
}

void EnetEndpoint::keepUnreliableFlowing(Peer peer) {
    // Neither acceleration nor deceleration: the throttle stays where it starts, at its
    // full scale, so ENet never drops an unreliable packet of its own accord.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
}

std::uint32_t EnetEndpoint::roundTripMs(Peer peer) {
    return peer->roundTripTime;
}

std::uint16_t EnetEndpoint::port() const {
    return host_->address.port;
}

std::uint64_t EnetEndpoint::totalSentBytes() const {
    return host_->totalSentData;
}

std::uint64_t EnetEndpoint::totalReceivedBytes() const {
    return host_->totalReceivedData;
}

}  // namespace zeltrix::net
