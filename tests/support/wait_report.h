#pragma once
// What a wait of an end-to-end test saw when it gave up: the screen, row by
// row, and for a pseudo-terminal the last bytes the program wrote, so that a
// time-out says more than "false".

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat::testing {

// The rows numbered from 1, trailing blank rows left out.
std::string numberedRows(const std::vector<std::string>& rows);

// The last `count` bytes of `output`, control bytes escaped (\x1b, \r, \n).
std::string lastBytes(std::string_view output, std::size_t count = 400);

// A failed wait's result: what it waited for and for how long, then the
// screen (and the last bytes where given).
::testing::AssertionResult waitFailed(std::string_view waitedFor, std::chrono::milliseconds timeout,
                                      const std::vector<std::string>& screen,
                                      std::string_view output = {});

}  // namespace roomheat::testing
