#pragma once

// The pacing sleep of a real transfer.
void sleepMilliseconds(unsigned milliseconds);
