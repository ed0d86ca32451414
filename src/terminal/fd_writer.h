#pragma once
// Writing a whole buffer to a file descriptor with one call where the kernel
// allows it: partial writes, EINTR and a full non-blocking descriptor are
// handled here so that a frame or a page never goes out torn.

#include <string_view>

namespace roomheat {

// False when the descriptor failed (EPIPE, EIO, ...); the rest is dropped.
bool writeAll(int fd, std::string_view bytes);

}  // namespace roomheat
