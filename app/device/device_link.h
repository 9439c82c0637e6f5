// The one link to the timer. The library owns it; the program only asks
// whether it is open, reopens it, and empties what the device sent.
#pragma once

bool deviceLinkOpen();

// Closes whatever link is left and opens the timer anew; true when it is open.
bool reopenDeviceLink();

// Discards the bytes the device has sent on its input reports. The transfers
// read their answers as feature reports, which this leaves alone.
void drainReceivedData();

void closeDeviceLink();
