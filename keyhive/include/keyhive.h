/* keyhive: access to the maker's USB HID devices (the timer and the keyboards).
 *
 * Every function uses the stdcall convention on 32-bit Windows and is exported
 * there under its decorated name (_usbOpenByID@4, ...). Functions return 1 for
 * success and 0 for failure unless said otherwise; counts come back through
 * in/out length arguments (on entry the room in the buffer, on return the bytes
 * delivered). Every buffer belongs to the caller; the library keeps no pointer
 * of the caller's after a call returns.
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

/* ---- HID functions: any handle the caller holds or that hidEnum hands out ---- */
void KEYHIVE_CALL hidGetGUID(KhGuid* guid);
int KEYHIVE_CALL hidEnum(HidEnumCallback callback, uintptr_t userValue);
int KEYHIVE_CALL hidGetAttributes(KhHandle device, uint16_t* vendorId, uint16_t* productId, uint16_t* version);
int KEYHIVE_CALL hidGetManufacturerStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes);
int KEYHIVE_CALL hidGetManufacturerStringA(KhHandle device, char* buffer, uint32_t bufferChars);
int KEYHIVE_CALL hidGetProductStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes);
int KEYHIVE_CALL hidGetProductStringA(KhHandle device, char* buffer, uint32_t bufferChars);
int KEYHIVE_CALL hidGetSerialNumberStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes);
int KEYHIVE_CALL hidGetSerialNumberStringA(KhHandle device, char* buffer, uint32_t bufferChars);
int KEYHIVE_CALL hidGetIndexedStringW(KhHandle device, uint32_t index, KhChar16* buffer, uint32_t bufferBytes);
int KEYHIVE_CALL hidGetIndexedStringA(KhHandle device, uint32_t index, char* buffer, uint32_t bufferChars);
int KEYHIVE_CALL hidGetFeature(KhHandle device, void* report, uint32_t reportBytes);
int KEYHIVE_CALL hidSetNumInputBuffers(KhHandle device, uint32_t buffers);
/* Registers a window (natively a KhRecipient) for WM_DEVICECHANGE with
 * DBT_DEVICEARRIVAL / DBT_DEVICEREMOVECOMPLETE: the platform's notifications
 * for HID devices, and the library's own for the device service, whose
 * appearance and disappearance a watcher thread sees within about a second.
 * Each message is sent, so the window handles it on its own thread. The
 * result is the platform's registration, null when that failed (no HID
 * support, or a null window); the service messages still come unless the
 * window was null. One window at a time: registering again moves the
 * service messages to the new window.
 *
 * Unregistering stops both (also with a null handle) and returns the
 * platform's result; no message starts after it has returned. It waits for
 * a message being handled on another thread, but not for one that the
 * calling thread is handling itself. */
KhDevNotify KEYHIVE_CALL hidRegisterDeviceNotification(KhWindow recipient);
int KEYHIVE_CALL hidUnregisterDeviceNotification(KhDevNotify notification);

/* ---- The one device session of the process ---- */
int KEYHIVE_CALL usbIsConnected(void);
int KEYHIVE_CALL usbOpen(void);
/* Low 16 bits: USB product ID. */
int KEYHIVE_CALL usbOpenByID(uint32_t id);
int KEYHIVE_CALL usbOpenByName(const KhChar16* productName);
int KEYHIVE_CALL usbOpenByNameSubstr(const KhChar16* productNamePart);
int KEYHIVE_CALL usbOpenByDevName(const char* devicePath);
void KEYHIVE_CALL usbClose(void);

int KEYHIVE_CALL usbReadMsg(uint8_t* buffer, uint32_t* length);
int KEYHIVE_CALL usbWriteMsg(const uint8_t* data, uint32_t length);
/* timeoutMs 0 does not wait; 0xFFFFFFFF waits without limit. */
int KEYHIVE_CALL usbReadKeys(uint8_t* buffer, uint32_t* length, uint32_t timeoutMs);
int KEYHIVE_CALL usbReadData(uint8_t* buffer, uint32_t* length);
int KEYHIVE_CALL usbWriteData(const uint8_t* data, uint32_t length);
int KEYHIVE_CALL usbWriteCmd(uint8_t command, const uint8_t* data, uint32_t length);
int KEYHIVE_CALL usbReadFeature(uint8_t* buffer, uint32_t* length);

/* ---- Keyboard commands ---- */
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
int KEYHIVE_CALL usbClearDisplay(void);
int KEYHIVE_CALL usbEcho(uint8_t value);
int KEYHIVE_CALL usbSetID(uint8_t id);
int KEYHIVE_CALL usbClearLine(uint8_t line);
int KEYHIVE_CALL usbSetBrightness(uint8_t level);
int KEYHIVE_CALL usbRequestID(uint8_t* id);
int KEYHIVE_CALL usbSetLed(uint8_t a, uint8_t b);
int KEYHIVE_CALL usbSetBackgroundColor(uint8_t c1, uint8_t c2, uint8_t c3);
int KEYHIVE_CALL usbSetScrollArea(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int KEYHIVE_CALL usbWriteString(uint8_t p1, uint8_t p2, uint8_t p3, const char* text, uint8_t length);
int KEYHIVE_CALL usbWriteText(uint8_t p1, uint8_t p2, const KhChar16* text, uint8_t length);

/* ---- Images, bitmaps and key colours ---- */
int KEYHIVE_CALL usbWriteImage(uint8_t x, uint8_t y, uint8_t columns, uint8_t height, const uint8_t* image);
int KEYHIVE_CALL usbWriteBitmap(uint8_t x, uint8_t y, uint8_t columns, uint8_t rows, KhBitmap bitmap,
                                int32_t firstColumn, int32_t firstLine);
int KEYHIVE_CALL usbWriteKeyBitmap(KhBitmap bitmap, const uint8_t* trailing, uint32_t trailingLength,
                                   uint32_t fill);
int KEYHIVE_CALL usbSetKeyBackgroundColor(uint8_t a, uint8_t b, uint8_t c, const uint8_t* data, uint32_t length);
int KEYHIVE_CALL usbSetKeyBrightness(uint8_t a, const uint8_t* data, uint32_t length);

#ifdef __cplusplus
}
#endif

#endif /* KEYHIVE_H */
