#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// ENet's own names for its types, declared here so that only EnetEndpoint.cpp sees enet.h.
struct _ENetHost;  // NOLINT(bugprone-reserved-identifier)
struct _ENetPeer;  // NOLINT(bugprone-reserved-identifier)

namespace zeltrix::net {

// One ENet host: a listening host's or a connecting guest's UDP socket and its peers. It
// owns the ENetHost (and with it every ENetPeer, which stay valid until their Disconnect
// event has been taken) and keeps ENet's library initialised while any endpoint lives.
// Received packets are copied out and freed at once. Main thread only.
class EnetEndpoint {
public:
    using Peer = _ENetPeer*;

    struct Event {
        enum class Type { Connect, Disconnect, Receive };
        Type type = Type::Receive;
        Peer peer = nullptr;
        std::uint32_t data = 0;  // Disconnect: the other side's reason
        std::uint8_t channel = 0;
        std::string bytes;  // Receive
    };

    struct Limits {
        std::size_t peers = 1;
        std::uint32_t incomingBytesPerSecond = 0;  // 0: unlimited
        std::uint32_t outgoingBytesPerSecond = 0;
        // ENet drops bigger packets before they are reassembled.
        std::size_t maximumPacketBytes = 4096;
        std::size_t maximumWaitingBytes = 64 * 1024;
    };

    // A host bound to address:port ("" for any address, port 0 for any port).
    static std::unique_ptr<EnetEndpoint> listen(const std::string& address, std::uint16_t port,
                                                const Limits& limits, std::string& error);
    // An unbound host with one peer slot, for connecting out.
    static std::unique_ptr<EnetEndpoint> client(const Limits& limits, std::string& error);
    ~EnetEndpoint();
    EnetEndpoint(const EnetEndpoint&) = delete;
    EnetEndpoint& operator=(const EnetEndpoint&) = delete;

    // Starts connecting; null when the name does not resolve or no peer slot is free.
    Peer connect(const std::string& host, std::uint16_t port, std::uint32_t data, std::string& error);
    // The next event, waiting up to waitMs for one; nullopt when none came.
    std::optional<Event> service(std::uint32_t waitMs);
    // Queues a packet (sent at the next service or flush); false when ENet refused it.
    bool send(Peer peer, std::uint8_t channel, std::string_view bytes, bool reliable);
    void flush();
    // Tells the peer to go with `reason`, dropping what is still queued for it; its
    // Disconnect event follows (or a timeout's).
    static void disconnect(Peer peer, std::uint32_t reason);
    // The same once everything queued for the peer has arrived.
    static void disconnectLater(Peer peer, std::uint32_t reason);
    static void setTimeout(Peer peer, std::uint32_t minimumMs, std::uint32_t maximumMs);
    // ENet thins out unreliable packets when the round trip grows; a link of a few small
    // packets a frame, each repeating what the last lost, is better off without that.
    static void keepUnreliableFlowing(Peer peer);
    static std::uint32_t roundTripMs(Peer peer);

    std::uint16_t port() const;
    // ENet's totals over this host: every peer, ENet's headers included.
    std::uint64_t totalSentBytes() const;
    std::uint64_t totalReceivedBytes() const;

private:
    EnetEndpoint() = default;
    struct HostDeleter {
        void operator()(_ENetHost* host) const;
    };
    bool initialised_ = false;
    std::unique_ptr<_ENetHost, HostDeleter> host_;
};

}  // namespace zeltrix::net
