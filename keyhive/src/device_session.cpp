#include "device_session.h"

#include <cstring>

#include "library_lifetime.h"

namespace keyhive {

namespace {

struct Library {
    std::recursive_mutex lock;
    DeviceSession session;
    OutputReport output;
};

Library* g_library = nullptr;

#if !defined(_WIN32)
// Natively the library lives in the program: end the session before the
// process's other statics go, joining the reader like an explicit close.
struct NativeTeardown {
    ~NativeTeardown() { unloadLibrary(false); }
};
#endif

Library& library() {
    static Library* const instance = [] {
        // The bus is made first so that it outlives the session that uses it.
        platform::activeBus();
        g_library = new Library;
#if !defined(_WIN32)
        static NativeTeardown teardown;
#endif
        return g_library;
    }();
    return *instance;
}

void readerEntry(void* session) { readerThread(*static_cast<DeviceSession*>(session)); }

void stopReader(DeviceSession& session) {
    session.stopEvent.set();
    if (session.channel) session.channel->abandonRead();
}

void dropChannel(DeviceSession& session) {
    if (session.channel) session.channel->close();
    session.channel.reset();
    session.open.store(false);
}

}  // namespace

DeviceSession& deviceSession() { return library().session; }
OutputReport& outputReport() { return library().output; }
std::recursive_mutex& sessionLock() { return library().lock; }

int openDevicePath(const char* path) {
    DeviceSession& session = deviceSession();
    if (path == nullptr || session.open.load()) return 0;
    // A reader that ended by itself (device gone) is reclaimed here.
    closeSession();

    const platform::ChannelMode mode = std::strcmp(path, SERVICE_PIPE_PATH) == 0
                                           ? platform::ChannelMode::MessagePipe
                                           : platform::ChannelMode::HidDevice;
    std::unique_ptr<platform::DeviceChannel> channel = platform::activeBus().openChannel(path, mode);
    if (!channel) return 0;

    session.stopEvent.reset();
    // The previous reader's farewell signal would wake the first usbReadKeys
    // for nothing; data left unread must still wake it.
    if (dataHeld(session.dataRing) != 0) {
        session.dataEvent.set();
    } else {
        session.dataEvent.reset();
    }
    session.channel = std::move(channel);
    session.open.store(true);
    // A session without a reader would never see input or an unplug, so it
    // does not count as open.
    if (!session.reader.start(&readerEntry, &session)) {
        dropChannel(session);
        return 0;
    }
    return 1;
}

void closeSession() {
    DeviceSession& session = deviceSession();
    if (!session.reader.started() && !session.channel) return;
    stopReader(session);
    session.reader.join();
    dropChannel(session);
}

OutputReport* acquireOutputReport() {
    DeviceSession& session = deviceSession();
    if (!session.channel->waitWriteIdle(OUTPUT_HANDOVER_MS)) return nullptr;
    return &outputReport();
}

int sendOutputReport() {
    DeviceSession& session = deviceSession();
    if (session.channel->startWrite(outputReport().report, OUTPUT_REPORT_BYTES)) return 1;
    closeSession();
    return 0;
}

void readerThread(DeviceSession& session) {
    platform::DeviceChannel& channel = *session.channel;
    uint32_t transferred = 0;
    while (channel.readReport(session.inputReport, INPUT_REPORT_BYTES, transferred)) {
        storeInputReport(session, transferred);
    }
    // Closed before the wake-up, so a woken usbReadKeys sees the session gone.
    channel.close();
    session.open.store(false);
    session.dataEvent.set();
}

void unloadLibrary(bool loaderLockHeld) {
    Library* library = g_library;
    if (library == nullptr) return;
    DeviceSession& session = library->session;
    stopReader(session);
    if (loaderLockHeld) {
        // A reader that did not leave in time was terminated wherever it
        // was: it may hold the channel's lock or have a read in flight into
        // the session's buffer, so closing the channel could wait forever and
        // freeing the records would let the read land in freed memory. Both
        // stay; an unload must not hang.
        if (!session.reader.releaseForUnload(READER_UNLOAD_WAIT_MS)) {
            g_library = nullptr;
            return;
        }
    } else {
        session.reader.join();
    }
    dropChannel(session);
    g_library = nullptr;
    delete library;
}

}  // namespace keyhive
