/*
 * Cuts appended text at block borders, so every block but the last holds exactly kBlockSize bytes
 * and none outgrows the capacity reserved for it.
 */
#include "report/chunked_text.h"

#include <algorithm>

namespace roomheat {

void ChunkedText::append(std::string_view text) {
  while (!text.empty()) {
    if (blocks_.empty() || blocks_.back().size() == kBlockSize)
      blocks_.emplace_back().reserve(kBlockSize);
    std::string& block = blocks_.back();
    const std::size_t part = std::min(text.size(), kBlockSize - block.size());
    block.append(text.substr(0, part));
    text.remove_prefix(part);
    size_ += part;
  }
}

}  // namespace roomheat
