/* keyhive: access to the maker's USB HID devices (the timer and the keyboards).
 *
 * Every function uses the stdcall convention on 32-bit Windows and is exported
 * there under its decorated name (_usbOpenByID@4, ...). Functions return 1 for
 * success and 0 for failure unless said otherwise; counts come back through
 * in/out length arguments (on entry the room in the buffer, on return the bytes
 * delivered). Every buffer belongs to the caller; the library keeps no pointer
 * of the caller's after a call returns. Failures come back only as results:
 * there are no error codes or texts, and nothing is logged.
 *
 * Link with libkeyhive.dll.a (MinGW) or keyhive.lib (Microsoft's linker);
 * keyhive.dll must be found when the program starts. The functions come in
 * families, in this order below: HID functions on any device handle,
 * device-change notifications, the one device session, report I/O on it,
 * keyboard commands, and images and key colours.
 *
 * Natively (no Windows headers) the handle, window, bitmap and GUID types are the
 * library's own with the same size and layout, so one header serves both builds.
 */
#ifndef KEYHIVE_H
#define KEYHIVE_H

#include <stdint.h>

#if defined(_WIN32)
#include <windows.h>
#include <dbt.h>
#define KEYHIVE_CALL __stdcall
typedef HANDLE KhHandle;
typedef HWND KhWindow;
typedef HBITMAP KhBitmap;
typedef HDEVNOTIFY KhDevNotify;
typedef GUID KhGuid;
#else
#define KEYHIVE_CALL
typedef void* KhHandle;
typedef struct KhRecipient KhRecipient;
typedef KhRecipient* KhWindow;
typedef const struct KhBitmapRecord* KhBitmap;
typedef void* KhDevNotify;
typedef struct KhGuid {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} KhGuid;
#define DBT_DEVICEARRIVAL 0x8000
#define DBT_DEVICEREMOVECOMPLETE 0x8004
#define DBT_DEVTYP_DEVICEINTERFACE 5
#endif

#if !defined(_WIN32)
/* Natively a bitmap handle points to one of these, which the caller keeps
 * alive for the call. Pixels are 1 bit each, the leftmost of each byte in its
 * most significant bit; a 1 bit is a set pixel. Rows lie
 * ((width + 31) / 32) * 4 bytes apart (whole 32-bit words, as in a 1-bit
 * device-independent bitmap), so `bits` holds that many bytes times the
 * number of lines. A positive height stores the bottom line first, a
 * negative one the top line first; the absolute value is the number of
 * lines. A record with a width of 0 or below, a height of 0, or no bits is
 * refused like an invalid handle. */
typedef struct KhBitmapRecord {
    int32_t width;
    int32_t height;
    const uint8_t* bits;
} KhBitmapRecord;
#endif

/* UTF-16 code units, as the W functions take and give them. */
#if defined(__cplusplus)
typedef char16_t KhChar16;
#else
typedef uint16_t KhChar16;
#endif

/* The record that comes with each device-change message (lParam of
 * WM_DEVICECHANGE on Windows, `record` of KhRecipient natively): the platform's
 * device-interface broadcast layout, 32 bytes. size is 32, deviceType
 * DBT_DEVTYP_DEVICEINTERFACE, reserved 0, classGuid the HID interface class
 * (as hidGetGUID gives it) and name empty. It is valid only while the
 * recipient handles the message. The platform's own notifications for HID
 * devices on Windows carry the device's path in the name instead. */
typedef struct KhDeviceBroadcast {
    uint32_t size;
    uint32_t deviceType;
    uint32_t reserved;
    KhGuid classGuid;
    KhChar16 name[2];
} KhDeviceBroadcast;

#if !defined(_WIN32)
/* Natively there are no windows: a program that wants device-change messages
 * registers this record of its own as the "window" (KhWindow is a pointer to
 * it) and keeps it alive until hidUnregisterDeviceNotification has returned.
 *
 * deliver(context, event, record) is the message: event is DBT_DEVICEARRIVAL
 * or DBT_DEVICEREMOVECOMPLETE and record points at a KhDeviceBroadcast that is
 * valid only during the call. It is called on a thread of the library's (the
 * watcher of the device service, or the thread that plugs or unplugs a
 * simulated device), and that thread waits until it returns, as a sent
 * message waits for the window's handler. Calls never overlap one another,
 * except that a call may nest inside one running on the same thread (when
 * deliver itself plugs or unplugs a simulated device). There is one call per
 * change. deliver may call hidUnregisterDeviceNotification, which then does
 * not wait for the call it is in; it must not wait for another thread that
 * may itself be plugging, unplugging or unregistering. */
struct KhRecipient {
    void (*deliver)(void* context, uint32_t event, const void* record);
    void* context;
};
#endif

/* The maker's USB vendor ID, which all its devices (the timer and the
 * keyboards) carry. */
#define KEYHIVE_VENDOR_ID 0x0483

/* Stands for the device that the outside device service publishes; the
 * identity functions answer for it only inside its hidEnum callback. */
#define SERVICE_DEVICE_HANDLE ((KhHandle)(intptr_t)-2)

#ifdef __cplusplus
extern "C" {
#endif

/* Called by hidEnum once per device. The handle is opened for this call only
 * (queries, no report I/O) and closed by hidEnum afterwards; the path is valid
 * during the call. Only the low 16 bits of the vendor ID, product ID and
 * version count. Return 0 to go on; any other value stops the enumeration and
 * becomes hidEnum's result. The user value is 32 bits wide on 32-bit Windows. */
typedef int(KEYHIVE_CALL* HidEnumCallback)(KhHandle device, const char* path, uint32_t vendorId,
                                           uint32_t productId, uint32_t version, uintptr_t userValue);

/* ==== HID functions =====================================================
 * These work on any HID device handle: one the caller opened itself, or the
 * one that hidEnum hands to its callback. They take no lock and may be called
 * from any thread. On a machine without the platform's HID support every one
 * of them fails (hidGetGUID then writes nothing). */

/* Writes the HID device-interface class GUID to *guid. Writes nothing when
 * the platform's HID support cannot be loaded or guid is null. */
void KEYHIVE_CALL hidGetGUID(KhGuid* guid);

/* Calls callback once for every present HID device, in the platform's order,
 * and then once for the device that the device service publishes (handle
 * SERVICE_DEVICE_HANDLE, path the service's pipe), unless a callback stopped
 * the walk. userValue is passed through unchanged. Result: the first nonzero
 * callback result, which ends the walk; 0 when every callback returned 0, no
 * device is present or the walk could not start (also for a null callback).
 * Devices that cannot be opened for queries are skipped. The callback runs on
 * the calling thread, before hidEnum returns. Any thread; two walks
 * at the same time on different threads may disturb each other's service
 * device identity. */
int KEYHIVE_CALL hidEnum(HidEnumCallback callback, uintptr_t userValue);

/* Reads the USB vendor ID, product ID and release number of a device. Each
 * output may be null and is then skipped. Result 1 with the outputs written,
 * 0 (nothing written) when the platform cannot read them; for
 * SERVICE_DEVICE_HANDLE, 0 outside its hidEnum callback. */
int KEYHIVE_CALL hidGetAttributes(KhHandle device, uint16_t* vendorId, uint16_t* productId, uint16_t* version);

/* Identity strings in UTF-16: the manufacturer, product or serial-number
 * string, or the USB string descriptor of the given index. bufferBytes is the
 * room in bytes. Result 1 with the string in the buffer (zero-terminated when
 * it fits), 0 when the device gives no such string. For SERVICE_DEVICE_HANDLE,
 * only inside its hidEnum callback, indexes 1 to 3 are the three strings; each
 * comes back cut to fit, at most 255 units, always terminated; pass at least
 * 2 bytes. */
int KEYHIVE_CALL hidGetManufacturerStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes);
int KEYHIVE_CALL hidGetProductStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes);
int KEYHIVE_CALL hidGetSerialNumberStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes);
int KEYHIVE_CALL hidGetIndexedStringW(KhHandle device, uint32_t index, KhChar16* buffer, uint32_t bufferBytes);

/* The same strings in 8-bit characters (each UTF-16 unit up to U+00FF becomes
 * the byte of that value). bufferChars is the room in characters; a string that
 * fills it comes back without a terminator. Result 1 with the string, 0 when
 * the UTF-16 twin fails, memory runs out, or the string holds a character
 * above U+00FF (the buffer is then left as it was). */
int KEYHIVE_CALL hidGetManufacturerStringA(KhHandle device, char* buffer, uint32_t bufferChars);
int KEYHIVE_CALL hidGetProductStringA(KhHandle device, char* buffer, uint32_t bufferChars);
int KEYHIVE_CALL hidGetSerialNumberStringA(KhHandle device, char* buffer, uint32_t bufferChars);
int KEYHIVE_CALL hidGetIndexedStringA(KhHandle device, uint32_t index, char* buffer, uint32_t bufferChars);

/* Reads a feature report into report, reportBytes long; the caller sets byte
 * 0 to the report ID first. Result 1/0 as the platform answers. */
int KEYHIVE_CALL hidGetFeature(KhHandle device, void* report, uint32_t reportBytes);

/* Sets how many input reports the platform queues for this handle. Result 1/0
 * as the platform answers. */
int KEYHIVE_CALL hidSetNumInputBuffers(KhHandle device, uint32_t buffers);

/* ==== Device-change notifications ======================================= */

/* Registers a window (natively a KhRecipient) for WM_DEVICECHANGE with
 * DBT_DEVICEARRIVAL / DBT_DEVICEREMOVECOMPLETE: the platform's notifications
 * for HID devices, and the library's own for the device service, whose
 * appearance and disappearance a watcher thread sees within about a second.
 * Each message is sent, so the window handles it on its own thread. The
 * result is the platform's registration, null when that failed (no HID
 * support, or a null window); the service messages still come unless the
 * window was null. One window at a time: registering again moves the
 * service messages to the new window. Any thread.
 *
 * Unregistering stops both (also with a null handle) and returns the
 * platform's result; no message starts after it has returned. It waits for
 * a message being handled on another thread, but not for one that the
 * calling thread is handling itself, so the window may unregister from its
 * own handler. */
KhDevNotify KEYHIVE_CALL hidRegisterDeviceNotification(KhWindow recipient);
int KEYHIVE_CALL hidUnregisterDeviceNotification(KhDevNotify notification);

/* ==== The device session ================================================
 * A process has at most one open device, the session; every usb function
 * works on it. All of them may be called from any thread: one lock, taken
 * for each call (for the open variants, around the whole enumeration), puts
 * them in order. A session ends with usbClose, with a write that the platform
 * rejects, or by itself when a read fails (the device was unplugged, the
 * service went away). */

/* 1 while the session is open, else 0. Takes no lock. */
int KEYHIVE_CALL usbIsConnected(void);

/* Opens the first device of the maker (vendor ID 0x0483) with product ID
 * 0x1000, as usbOpenByID(0x1000). Result 1 when opened; 0 when a session is
 * already open (it stays as it was) or no such device opens. */
int KEYHIVE_CALL usbOpen(void);

/* Open variants: each walks the devices as hidEnum does and opens the first
 * of the maker's devices (vendor ID 0x0483) that matches and can be opened for
 * reading and writing; a matching device held elsewhere is passed over. HID
 * devices come first; the device service's device is taken only when none of
 * them matched. Result 1 when a device was opened, 0 when a session is already
 * open (it stays as it was) or none matched and opened.
 *   usbOpenByID:         product ID equal to the low 16 bits of id; may open
 *                        the service's device.
 *   usbOpenByName:       product string equal to productName (UTF-16,
 *                        zero-terminated, case-sensitive); HID devices only.
 *   usbOpenByNameSubstr: product string containing productNamePart (an empty
 *                        text matches any); HID devices only.
 *   usbOpenByDevName:    device path equal to devicePath byte for byte, as
 *                        hidEnum reports it; the service's pipe path opens the
 *                        service's device. */
int KEYHIVE_CALL usbOpenByID(uint32_t id);
int KEYHIVE_CALL usbOpenByName(const KhChar16* productName);
int KEYHIVE_CALL usbOpenByNameSubstr(const KhChar16* productNamePart);
int KEYHIVE_CALL usbOpenByDevName(const char* devicePath);

/* Ends the session: stops its reader and closes the device. Nothing happens
 * when no session is open. Input received but not yet read stays and is
 * delivered after the next open. */
void KEYHIVE_CALL usbClose(void);

/* ==== Report I/O on the session =========================================
 * Every output report is 64 bytes after its report ID; payload bytes that a
 * write does not fill keep what the previous report left there. A write
 * returns once the platform has taken the report: it waits at most 100 ms for
 * the previous one to complete and otherwise fails with 0, sending nothing.
 * A write that the platform rejects closes the session and returns 0. Input
 * is gathered by the session's reader into a 4096-byte data ring and a
 * 64-entry message ring; what finds no room is lost. Every function here
 * returns 0 at once when no session is open. */

/* Reads the oldest input message: up to 8 bytes (its kind byte, 0x81 to 0xFF,
 * and the 7 bytes after it) or fewer when *length is smaller; the rest of that
 * message is dropped. On entry *length is the room in buffer, on return the
 * bytes delivered: 0 when no message waits. Result 1, or 0 with no session. */
int KEYHIVE_CALL usbReadMsg(uint8_t* buffer, uint32_t* length);

/* Sends data as one report: the first 64 bytes of it (all of length when
 * shorter; 0 resends the previous payload). Result 1 when the platform took
 * the report, else 0. */
int KEYHIVE_CALL usbWriteMsg(const uint8_t* data, uint32_t length);

/* As usbReadData, but first waits up to timeoutMs for data to read (it goes
 * on at once when data came, or was left unread, since the last read): 0
 * does not wait; 0xFFFFFFFF waits without limit. The wait holds no lock, so other threads may write meanwhile. Result
 * 1 with the data (*length 0 after a time-out); 0 with no session, or when
 * usbClose on another thread ends the wait. */
int KEYHIVE_CALL usbReadKeys(uint8_t* buffer, uint32_t* length, uint32_t timeoutMs);

/* Takes received data bytes, oldest first: as many as are held or as fit in
 * *length, whichever is less. On entry *length is the room, on return the
 * bytes delivered (0 when none are held). Result 1, or 0 with no session. */
int KEYHIVE_CALL usbReadData(uint8_t* buffer, uint32_t* length);

/* Sends data as a data report (usbWriteCmd with command 0x7F): a count byte
 * and up to 62 bytes of data; more is cut. Result 1/0 as usbWriteMsg. */
int KEYHIVE_CALL usbWriteData(const uint8_t* data, uint32_t length);

/* Sends one command report: the command byte, then up to 63 bytes of data
 * (62 after a count byte for command 0x7F); more is cut. data may be null
 * when length is 0. Result 1/0 as usbWriteMsg. */
int KEYHIVE_CALL usbWriteCmd(uint8_t command, const uint8_t* data, uint32_t length);

/* Reads the device's feature report (report ID 0) and copies its first
 * *length bytes after the report ID, 64 at most, to buffer; a larger *length is set to 64, a
 * smaller one is left as it is. Result 1 with the data; 0 with no session, when
 * the device gives no feature report, or on the device service's channel,
 * which carries none. */
int KEYHIVE_CALL usbReadFeature(uint8_t* buffer, uint32_t* length);

/* ==== Keyboard commands =================================================
 * Each sends one report to the open keyboard and returns 1 when the platform
 * took it, 0 with no session or when the write failed (see above); only
 * usbRequestID waits for an answer. Any thread. The meaning of the values
 * passed through (positions, LED and colour values, brightness scale) is the
 * keyboard's; the library places them unchanged. */

/* Switch the keyboard's Shift, Mode and Active LEDs, its auto-repeat and its
 * break key on or off, ring the bell. */
int KEYHIVE_CALL usbShiftLedOn(void);
int KEYHIVE_CALL usbShiftLedOff(void);
int KEYHIVE_CALL usbModeLedOn(void);
int KEYHIVE_CALL usbModeLedOff(void);
int KEYHIVE_CALL usbActiveLedOn(void);
int KEYHIVE_CALL usbActiveLedOff(void);
int KEYHIVE_CALL usbRepeatOn(void);
int KEYHIVE_CALL usbRepeatOff(void);
int KEYHIVE_CALL usbBreakOn(void);
int KEYHIVE_CALL usbBreakOff(void);
int KEYHIVE_CALL usbBell(void);

/* Clears the whole display. */
int KEYHIVE_CALL usbClearDisplay(void);

/* Sends value to the keyboard in an echo request. */
int KEYHIVE_CALL usbEcho(uint8_t value);

/* Gives the keyboard a new ID, which it keeps and reports to usbRequestID. */
int KEYHIVE_CALL usbSetID(uint8_t id);

/* Clears one line of the display. */
int KEYHIVE_CALL usbClearLine(uint8_t line);

/* Sets the display's brightness. */
int KEYHIVE_CALL usbSetBrightness(uint8_t level);

/* Asks the keyboard for its ID and waits up to about 1 s for the answer,
 * holding the session's lock meanwhile (other calls on the session wait).
 * Result 1 with *id set; 0 with no session, when the request could not be
 * sent, or when no answer came in time (then *id is 0xFF). */
int KEYHIVE_CALL usbRequestID(uint8_t* id);

/* Sets the keyboard's LEDs from the two values a and b. */
int KEYHIVE_CALL usbSetLed(uint8_t a, uint8_t b);

/* Sets the display's background colour from three components, sent in
 * argument order. */
int KEYHIVE_CALL usbSetBackgroundColor(uint8_t c1, uint8_t c2, uint8_t c3);

/* Sets the display's scroll area from four values. */
int KEYHIVE_CALL usbSetScrollArea(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

/* Writes length 8-bit characters of text, sent unchanged, at the place given
 * by p1, p2 and p3; at most 59 characters, more are cut. */
int KEYHIVE_CALL usbWriteString(uint8_t p1, uint8_t p2, uint8_t p3, const char* text, uint8_t length);

/* Writes length UTF-16 units of text at the place given by p1 and p2; at most
 * 30 units, more are cut. */
int KEYHIVE_CALL usbWriteText(uint8_t p1, uint8_t p2, const KhChar16* text, uint8_t length);

/* ==== Images, key bitmaps and key colours ===============================
 * Each cuts its data into as many reports as it needs and sends them one by
 * one, stopping at the first that fails: result 1 when every report was sent,
 * 0 with no session, on a failed write (reports already sent stay sent), or
 * on arguments refused before anything is sent. A picture in several reports
 * is not atomic: another thread's command may fall between them. */

/* Draws a monochrome image at x, y on the display: columns columns of height
 * pixels, each column height / 8 bytes from the top down, the upper pixel in
 * the high bit, 1 for a set pixel. y and height must be multiples of 8, height
 * and columns not 0, image not null. */
int KEYHIVE_CALL usbWriteImage(uint8_t x, uint8_t y, uint8_t columns, uint8_t height, const uint8_t* image);

/* Draws part of a bitmap at x, y as usbWriteImage does: rows lines from line
 * firstLine (counted from the bottom) and columns columns from firstColumn.
 * y and rows must be multiples of 8 and the part must lie inside the bitmap.
 * rows 0 takes every line from firstLine up (at most 232, rounded down to a
 * multiple of 8); more than 232 is cut to 232. columns 0 takes every column
 * from firstColumn, at most 255. The bitmap is read at 1 bit per pixel.
 * Natively, bitmap points to a KhBitmapRecord. */
int KEYHIVE_CALL usbWriteBitmap(uint8_t x, uint8_t y, uint8_t columns, uint8_t rows, KhBitmap bitmap,
                                int32_t firstColumn, int32_t firstLine);

/* Sends a 64 x 32 pixel key image made from the top 32 lines and left 64
 * columns of bitmap, read at 1 bit per pixel; pixels beyond the bitmap are
 * set when fill is not 0, else clear. Then sends trailingLength bytes of
 * trailing (the keyboard's own data for the key; may be null when the length
 * is 0) in pieces of up to 62. Fails for a bitmap of no width. */
int KEYHIVE_CALL usbWriteKeyBitmap(KhBitmap bitmap, const uint8_t* trailing, uint32_t trailingLength,
                                   uint32_t fill);

/* Send length bytes of data for the keys' background colours (led by a, b, c
 * in every report, up to 59 data bytes each) or brightness (led by a, up to 61
 * each). A length of 0 sends nothing and returns 1. */
int KEYHIVE_CALL usbSetKeyBackgroundColor(uint8_t a, uint8_t b, uint8_t c, const uint8_t* data, uint32_t length);
int KEYHIVE_CALL usbSetKeyBrightness(uint8_t a, const uint8_t* data, uint32_t length);

#ifdef __cplusplus
}
#endif

#endif /* KEYHIVE_H */
