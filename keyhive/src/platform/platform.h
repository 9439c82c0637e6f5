#pragma once

// The narrow seam between the portable library and the machine: HID device
// discovery and queries, and one open device's report I/O. Threads, locks and
// events are the core's own (std::thread, std::recursive_mutex, event.h), so
// nothing here waits on anything but the device itself.
//
// No function may throw. A platform whose system libraries cannot be loaded
// answers every call as a failure (false, invalid handle, null channel).

#include <cstdint>
#include <memory>

#include "keyhive.h"
#include "shared_device_identity.h"

namespace keyhive::platform {

// The value a handle has when it refers to nothing (all bits set).
inline KhHandle invalidHandle() { return reinterpret_cast<KhHandle>(static_cast<intptr_t>(-1)); }

struct Attributes {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t version = 0;
};

enum class StringKind { Manufacturer, Product, SerialNumber };

// How an opened path is read: HID devices deliver one input report per read;
// the device service's pipe is switched to message reads.
enum class ChannelMode { HidDevice, MessagePipe };

// One path opened for overlapped reading and writing. Owned by the device
// session. Used by two threads: the session's reader thread (readReport, then
// close when reading ends) and callers under the session lock (waitWriteIdle,
// startWrite, getFeature, abandonRead). abandonRead and close may run while
// another thread is inside waitWriteIdle, startWrite or getFeature, so an
// implementation guards its handle against that.
class DeviceChannel {
public:
    virtual ~DeviceChannel() = default;  // closes if still open

    // Reads one input report (at most `size` bytes) and blocks until it has
    // arrived, the read failed (device gone, pipe broken, message too long)
    // or abandonRead was called. True with `transferred` set only for a
    // report; a report that completed before the abandon is still returned.
    virtual bool readReport(uint8_t* report, uint32_t size, uint32_t& transferred) = 0;

    // Makes the pending read, and every later one, return false. Sticky;
    // callable from any thread, also after close.
    virtual void abandonRead() = 0;

    // Waits at most timeoutMs for the previous write to complete. True when
    // no write is in flight.
    virtual bool waitWriteIdle(uint32_t timeoutMs) = 0;

    // Starts an asynchronous write of `size` bytes. True when the platform took
    // it (done at once or pending). The bytes must stay unchanged until
    // waitWriteIdle returns true or the channel is closed; the caller does
    // not wait for completion.
    virtual bool startWrite(const uint8_t* report, uint32_t size) = 0;

    // Reads a feature report; byte 0 of `report` holds the report ID on entry.
    virtual bool getFeature(uint8_t* report, uint32_t size) = 0;

    // Closes the handle: pending I/O is cancelled and finished before it
    // returns, so no buffer of the caller is touched afterwards. Later calls
    // fail. Idempotent.
    virtual void close() = 0;
};

// Visits one device interface path; returning false stops the walk.
using PathVisitor = bool (*)(void* context, const char* path);

// All HID devices the machine (or the simulation) has.
class HidBus {
public:
    virtual ~HidBus() = default;

    // The HID device-interface class GUID. False when it cannot be had.
    virtual bool hidGuid(KhGuid& guid) = 0;

    // Walks the present HID device interfaces in a stable order. False when
    // the list could not be had at all; true otherwise, also when a visitor
    // stopped the walk.
    virtual bool forEachDevicePath(PathVisitor visit, void* context) = 0;

    // Opens a path for queries only (no access rights, shared read and
    // write). invalidHandle() on failure.
    virtual KhHandle openForQuery(const char* path) = 0;
    virtual void closeQuery(KhHandle device) = 0;

    // The queries take any handle the caller holds: one from openForQuery,
    // one the caller opened itself, or a stale one (which just fails).
    virtual bool getAttributes(KhHandle device, Attributes& attributes) = 0;
    virtual bool getString(KhHandle device, StringKind kind, char16_t* buffer, uint32_t bufferBytes) = 0;
    virtual bool getIndexedString(KhHandle device, uint32_t index, char16_t* buffer, uint32_t bufferBytes) = 0;
    virtual bool getFeature(KhHandle device, void* report, uint32_t reportBytes) = 0;
    virtual bool setNumInputBuffers(KhHandle device, uint32_t buffers) = 0;

    // Opens a path for overlapped reading and writing (shared read and
    // write). Null when it cannot be opened, for example because another
    // program holds the device exclusively.
    virtual std::unique_ptr<DeviceChannel> openChannel(const char* path, ChannelMode mode) = 0;

    // The device service's identity block when the service runs: copies its
    // first SHARED_IDENTITY_BYTES bytes into `identity` and returns true.
    // False when no service publishes one.
    virtual bool readServiceIdentity(SharedDeviceIdentity& identity) = 0;

    // Whether the device service runs: its identity block exists by name.
    virtual bool servicePresent() = 0;

    // Registers `recipient` for the bus's own arrival and removal messages of
    // devices of the class `hidClass`. Null when that is not possible.
    virtual KhDevNotify registerNotifications(KhWindow recipient, const KhGuid& hidClass) = 0;
    // Ends a registration; no message of it starts after this returns.
    virtual bool unregisterNotifications(KhDevNotify registration) = 0;
};

// The bus every export uses, chosen once, on first use: the one a caller
// set with useBus, else the simulated bus when KEYHIVE_SIMULATE asks for it
// and the simulation can be reached (simulation.h), else the machine's own.
HidBus& activeBus();

// The machine's own bus, provided by exactly one implementation per build:
// win32/ on Windows, an empty bus elsewhere. Lives as long as the process.
HidBus& realHidBus();

}  // namespace keyhive::platform
