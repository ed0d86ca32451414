#pragma once
// A long text built line by line and kept until it is written: held in blocks
// of a fixed size, so that its memory grows with the text itself, without the
// copies and the spare half of one string that doubles as it grows.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat {

class ChunkedText {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  void append(std::string_view text);
  // The text in order, block by block.
  const std::vector<std::string>& blocks() const { return blocks_; }
  std::size_t size() const { return size_; }

 private:
  std::vector<std::string> blocks_;
  std::size_t size_ = 0;
};

}  // namespace roomheat
