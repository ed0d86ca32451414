#pragma once
// Where an answer file's lines begin as the survey reads them: a line ends
// at each Enter its bytes give as keys (CR, LF or CR LF), not at a line end
// that an escape byte before it makes part of another key. The lines of a
// file after a refused one are taken from there, so that they are the
// lines the survey did not read, whatever the bytes.

#include <sys/types.h>

namespace roomheat {

// The offset in the file on `fd` (read with pread from its start) where its
// line `index` (from 0) begins; the file's size when it has no such line.
// -1 when the file cannot be read.
off_t answerLineStart(int fd, long index);

}  // namespace roomheat
