// One full download and one full upload of 64 + 64 programs through the
// real library, against a simulated Ticora that answers at once. The only
// waits are the protocol's own sleeps: 65 passes of 10 ms each way.
#pragma once

constexpr double TRANSFER_FLOOR_SECONDS = 65 * 0.010;

// Plugs the simulated timer, fills its tables and opens the link; false
// when the simulated bus is not available.
bool prepareFullTransfers();

// Each true when the transfer completed.
bool runFullDownload();
bool runFullUpload();

// CPU time of the whole process so far, in seconds.
double processCpuSeconds();
