/*
 * Builds and throws the StopSignal, so neither function returns to its caller.
 */
#include "console/stop_signal.h"

namespace roomheat {

void raiseError(ErrorNumber n, Operation where) { throw StopSignal(n, where); }

void stopOnBreak() { throw StopSignal(kBreakKey, Operation::None); }

}  // namespace roomheat
