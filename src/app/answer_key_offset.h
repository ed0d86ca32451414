#pragma once
// Where in an answer file its keys stand: the file's bytes decoded as the
// survey reads them (CR, LF and CR LF each one Enter, an escape byte and
// what follows it one key), so that the place where the survey stopped is
// known whatever the bytes: the lines after a refused one are taken from
// there, as they stand in the file.

#include <sys/types.h>

namespace roomheat {

// The offset in the file on `fd` (read with pread from offset `from`, where
// its answers begin) of the byte after its first `keys` keys; an Enter read
// from a CR takes the LF after it too. The file's size when it has fewer
// keys; -1 when it cannot be read.
off_t offsetAfterKeys(int fd, long keys, off_t from = 0);

}  // namespace roomheat
