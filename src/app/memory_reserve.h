#pragma once
// Memory kept back for the end of a run that ran out of it. Whatever fails
// to allocate first frees the reserve and fails as before (std::bad_alloc),
// so that the exception itself, the unwinding and the program's end (the
// terminal put back, the message, the status) have memory to run on; with
// none, the C++ runtime would stop the program by abort().

namespace roomheat {

// Takes the reserve and installs the handler that gives it back; false when
// the reserve itself cannot be had (the run must end at once).
bool takeMemoryReserve();

}  // namespace roomheat
