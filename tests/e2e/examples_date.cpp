// Every run of the program in these tests is dated as the example reports
// are, by examples/SOURCE_DATE_EPOCH, so that its pages can be compared with
// them byte for byte whatever the day.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/read_file.h"

namespace {

class ExamplesDate : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string seconds = roomheat::testing::readFile(std::filesystem::path(ROOMHEAT_SOURCE_DIR) /
                                                      "examples" / "SOURCE_DATE_EPOCH");
    while (!seconds.empty() && (seconds.back() == '\n' || seconds.back() == ' '))
      seconds.pop_back();
    ASSERT_FALSE(seconds.empty()) << "examples/SOURCE_DATE_EPOCH is missing or empty";
    ::setenv("SOURCE_DATE_EPOCH", seconds.c_str(), 1);
  }
};

const ::testing::Environment* const kExamplesDate =
    ::testing::AddGlobalTestEnvironment(new ExamplesDate);

}  // namespace
