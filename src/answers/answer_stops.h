#pragma once
// The stops the answers layer raises: the run ends there rather than go on
// with answers it cannot stand behind.

#include "console/stop_signal.h"

namespace roomheat {

// An answer file's line was refused: the run stops there instead of asking
// again (the next line would otherwise answer the question asked again).
inline constexpr StopCode kAnswerRefused = 0x8001;
// An accepted answer could not be saved (--save, --resume): the run ends
// rather than go on as if it were kept.
inline constexpr StopCode kSaveFailed = 0x8002;

}  // namespace roomheat
