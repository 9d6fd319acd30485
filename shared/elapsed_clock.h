// An elapsed-time clock in milliseconds. The C library's clock() counts the
// processor time of the process here, not the time that passes, so crowdroam's
// beat reads this one instead.
#pragma once

// Milliseconds since the first reading in this process (0 at that reading),
// from a steady clock that no change of the time of day moves.
int elapsed_ms();
