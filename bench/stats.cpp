/*
 * Sorts its own copy of the samples to pick a percentile or the median, and gives 0 for an empty
 * set.
 */
#include <algorithm>
#include <cmath>

#include "measures.h"

namespace bench {

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // nearest rank
  std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100.0 * values.size()));
  // p = 0 gives rank 0, which would index before the first value.
  rank = std::clamp<std::size_t>(rank, 1, values.size());
  return values[rank - 1];
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
