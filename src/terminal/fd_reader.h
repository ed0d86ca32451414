#pragma once
// One read from an input descriptor, with the retries every key source needs.

#include <cstddef>

namespace roomheat {

enum class ReadResult { Data, NothingYet, Ended };

// Reads up to `capacity` bytes into buffer, retrying on EINTR. NothingYet
// when a non-blocking descriptor has no bytes (EAGAIN); Ended at the end of
// the input, after a hang-up (EIO) and on any other error.
ReadResult readSome(int fd, char* buffer, std::size_t capacity, std::size_t& got);

// Whether fd has bytes (or its end) to read right now.
bool readableNow(int fd);

}  // namespace roomheat
