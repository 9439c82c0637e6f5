/* list_devices: lists the HID devices that keyhive finds, with their USB
 * identity (vendor ID, product ID, release number) and identity strings.
 *
 * Build it as C against the package (run this in the unpacked folder, or
 * point -I and the import library there):
 *
 *     i686-w64-mingw32-gcc -std=c99 -Wall -Wextra -I. list_devices.c libkeyhive.dll.a -o list_devices.exe
 *
 * With Microsoft's compiler: cl /W3 /I. list_devices.c keyhive.lib
 * Run it with keyhive.dll beside it. Where the library's simulation is
 * present (the project's test folders), KEYHIVE_SIMULATE=keyboard in the
 * environment shows a simulated keyboard instead of the machine's devices.
 */
#include <stdio.h>
#include <string.h>

#include "keyhive.h"

/* The 8-bit string functions write no terminator when the string fills the
 * buffer, and fail for characters above U+00FF; either way this leaves a
 * printable text. */
static void identity_string(int (KEYHIVE_CALL *get)(KhHandle, char *, uint32_t), KhHandle device,
                            char *text, size_t size)
{
    if (!get(device, text, (uint32_t)(size - 1)))
        strcpy(text, "(none)");
    text[size - 1] = '\0';
}

static int KEYHIVE_CALL show_device(KhHandle device, const char *path, uint32_t vendor_id,
                                    uint32_t product_id, uint32_t version, uintptr_t user_value)
{
    unsigned *count = (unsigned *)user_value;
    char manufacturer[128];
    char product[128];
    char serial[128];

    identity_string(hidGetManufacturerStringA, device, manufacturer, sizeof manufacturer);
    identity_string(hidGetProductStringA, device, product, sizeof product);
    identity_string(hidGetSerialNumberStringA, device, serial, sizeof serial);

    /* Only the low 16 bits of the three numbers count. */
    printf("%04x:%04x  release %x.%02x  %s, %s, serial %s\n", (unsigned)(vendor_id & 0xFFFF),
           (unsigned)(product_id & 0xFFFF), (unsigned)((version >> 8) & 0xFF), (unsigned)(version & 0xFF),
           manufacturer, product, serial);
    printf("    %s\n", path);
    ++*count;
    return 0; /* go on with the next device */
}

int main(void)
{
    unsigned count = 0;
    hidEnum(show_device, (uintptr_t)&count);
    printf("%u device%s\n", count, count == 1 ? "" : "s");
    return 0;
}
