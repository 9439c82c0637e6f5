/* keyboard_display: opens a keyboard, writes a line of text and a small
 * image to its display and sets the colour of one key.
 *
 * Build it as C against the package (run this in the unpacked folder, or
 * point -I and the import library there):
 *
 *     i686-w64-mingw32-gcc -std=c99 -Wall -Wextra -I. keyboard_display.c libkeyhive.dll.a -o keyboard_display.exe
 *
 * With Microsoft's compiler: cl /W3 /I. keyboard_display.c keyhive.lib
 * Run it with keyhive.dll beside it and a keyboard plugged in. Where the
 * library's simulation is present (the project's test folders),
 * KEYHIVE_SIMULATE=keyboard in the environment attaches a simulated one.
 *
 * What the position values, the key number and the colour bytes mean is the
 * keyboard's business; the library places them in its reports unchanged.
 * Exit status: 0 when everything was sent, 1 without a keyboard, 2 when a
 * report could not be sent.
 */
#include <stdio.h>

#include "keyhive.h"

#define KEYBOARD_PRODUCT_ID 0x1000

static int sent(const char *what, int result)
{
    printf("%-14s %s\n", what, result ? "sent" : "FAILED");
    return result;
}

int main(void)
{
    /* UTF-16, as usbWriteText takes it. */
    static const KhChar16 text[] = {'H', 'e', 'l', 'l', 'o', ',', ' ', 'k', 'e', 'y', 'h', 'i', 'v', 'e'};
    /* 16 columns of 8 pixels, one byte each, top pixel in the high bit: a
     * peak rising from the bottom line to the top and back. */
    static const uint8_t image[16] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF,
                                      0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    /* Orange, as red, green and blue. */
    static const uint8_t colour[3] = {0xFF, 0x80, 0x00};
    int ok = 1;

    if (!usbOpenByID(KEYBOARD_PRODUCT_ID)) {
        printf("no keyboard found\n");
        return 1;
    }
    ok = sent("clear display", usbClearDisplay()) && ok;
    ok = sent("text", usbWriteText(0, 0, text, (uint8_t)(sizeof text / sizeof text[0]))) && ok;
    /* x 0, y 16 (y and the height must be multiples of 8), 16 columns 8 high. */
    ok = sent("image", usbWriteImage(0, 16, 16, 8, image)) && ok;
    /* Key 5. */
    ok = sent("key colour", usbSetKeyBackgroundColor(5, 0, 0, colour, sizeof colour)) && ok;
    usbClose();
    return ok ? 0 : 2;
}
