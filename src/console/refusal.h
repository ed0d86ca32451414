#pragma once
// Why an answer line is not taken.

namespace roomheat {

// What a caller's own check says of a converted answer; anything but Accept
// refuses the line the way an unconvertible one is refused.
enum class Refusal { Accept, RedoFromStart, Overflow, TypeMismatch };

}  // namespace roomheat
