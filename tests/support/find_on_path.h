#pragma once
// Where a program is on the PATH, for tests that need a tool (groff, cmake)
// and skip themselves without it.

#include <optional>
#include <string>

namespace roomheat::testing {

std::optional<std::string> findOnPath(const std::string& program);

}  // namespace roomheat::testing
