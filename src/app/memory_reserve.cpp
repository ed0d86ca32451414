#include "app/memory_reserve.h"

#include <cstdlib>
#include <new>

namespace roomheat {

namespace {

// Enough for the end: the report lines, the key prompt, the messages.
constexpr std::size_t kReserveSize = 256 * 1024;

void* reserve = nullptr;

// Called by operator new when an allocation fails: the first time, the
// reserve goes and the allocation is tried again; after that, it fails.
void releaseReserve() {
  if (reserve == nullptr) {
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
  }
  std::free(reserve);
  reserve = nullptr;
}

}  // namespace

bool takeMemoryReserve() {
  if (reserve == nullptr) reserve = std::malloc(kReserveSize);
  if (reserve == nullptr) return false;
  // Touched, so that the pages are the program's and not only promised.
  static_cast<volatile char*>(reserve)[0] = 1;
  std::set_new_handler(releaseReserve);
  return true;
}

}  // namespace roomheat
