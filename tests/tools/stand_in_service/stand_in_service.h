#pragma once

// A stand-in for the outside device service: it publishes a device's identity
// in the service's named block and serves the service's message pipe to one
// client at a time, recording every message the client writes and sending
// input messages on request. Used inside tests as an object (its pipe runs on
// a thread of its own) and as the program stand_in_main.cpp.

#include <windows.h>

#include "keyhive.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace keyhive::standin {

// The names under which clients find the service: its identity block and its
// message pipe.
constexpr wchar_t BLOCK_NAME[] = L"032fe4c1-868a-2b1d-cdd2-42324c5c5c2e";
constexpr char PIPE_PATH[] = "\\\\.\\pipe\\032fe4c1-868a-2b1d-cdd2-42324c5c5c2e-IO";

// True while a service's block exists or one of its pipe instances waits for
// a client: a service that was stopped or killed is gone only once this is
// false, and the next one can take the names.
bool serviceNamesInUse();

struct Identity {
    uint16_t vendorId = KEYHIVE_VENDOR_ID;
    uint16_t productId = 0x1014;
    uint16_t version = 0x0100;
    std::u16string manufacturer = u"Keyhive Devices";
    std::u16string product = u"Ticora";
    std::u16string serialNumber = u"STAND-IN";
    // Size of the named block; a real service publishes at least the record.
    uint32_t blockBytes = 1542;
};

class StandInService {
public:
    explicit StandInService(Identity identity);
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    // Makes the pipe's first instance and only then publishes the block, so
    // a client that finds the block can open the pipe. False when either
    // could not be made (another service runs, for example).
    bool start();
    // Withdraws the block, then closes the pipe: a connected client's reads
    // fail as they do when the service ends.
    void stop();

    bool waitForClient(uint32_t timeoutMs) const;
    // False again only once the next pipe instance waits for a client, so a
    // client may reconnect as soon as it sees this.
    bool clientConnected() const;
    // Hangs up on the connected client and returns once the next instance
    // waits for a client.
    void dropClient();

    // One message to the connected client, as it is (any length).
    bool sendInput(const std::vector<uint8_t>& message);

    // Every message received, in order, each as long as it arrived.
    std::vector<std::vector<uint8_t>> outputReports() const;
    bool waitForOutputReports(size_t count, uint32_t timeoutMs) const;
    void clearOutputReports();

private:
    void serve(HANDLE pipe);
    bool acceptClient(HANDLE pipe);
    void readClient(HANDLE pipe);

    const Identity identity_;
    HANDLE block_ = nullptr;
    HANDLE stopEvent_ = nullptr;
    HANDLE hangUpEvent_ = nullptr;  // set by dropClient
    HANDLE nullEvent_ = nullptr;    // never set: connecting is not hung up
    std::thread server_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    HANDLE client_ = INVALID_HANDLE_VALUE;  // the pipe while a client is connected
    bool connected_ = false;  // from a client's connection until the next instance listens
    std::vector<std::vector<uint8_t>> outputs_;
};

}  // namespace keyhive::standin
