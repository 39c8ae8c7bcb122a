// The local time of day from the system's clock, as every front end reports it to the console.
#pragma once

namespace console {

// Seconds since local midnight, with the clock's fraction of a second.
double local_seconds_since_midnight();

}  // namespace console
