/*
 * Checks the one-line report of a run-time error and the location at its end. The location is two
 * 16-bit groups in hex, the operation and then the step within it. A step starts out as a float,
 * which stepLocationField turns into the 16-bit field; errorReportLine takes that field ready
 * made, together with the error number and the operation. The conversion, the location and the
 * whole line are tested apart, so a failure shows which of them went wrong.
 */
#include "app/error_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/case_names.h"

namespace roomheat {
namespace {

// The step is already the 16-bit field here, so a negative step is written as its two's
// complement.
struct ReportCase {
  ErrorNumber number;
  Operation where;
  std::uint16_t step;
  const char* line;
};

class ErrorReportLine : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReportLine, HasTheTextTheFixedWordsAndTheLocation) {
  const ReportCase& c = GetParam();
  EXPECT_EQ(errorReportLine(c.number, c.where, c.step), c.line);
}

// Decimal steps come out in hex: 17 is 0011 and 15 is 000F. The numbers 200 and 255 have no text
// of their own and share "Unprintable error". 0xFFFE is the field of step -2.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorReportLine,
    ::testing::Values(ReportCase{5, Operation::MoveCursor, 4,
                                 "Illegal function call in module TORVELAN at address 0002:0004"},
                      ReportCase{6, Operation::StoreAnswer, 15,
                                 "Overflow in module TORVELAN at address 0006:000F"},
                      ReportCase{11, Operation::ComputeLosses, 17,
                                 "Division by zero in module TORVELAN at address 0007:0011"},
                      ReportCase{13, Operation::StoreAnswer, 10,
                                 "Type mismatch in module TORVELAN at address 0006:000A"},
                      ReportCase{62, Operation::InputAnswer, 3,
                                 "Input past end of file in module TORVELAN at address 0005:0003"},
                      ReportCase{200, Operation::ShowStepResult, 0xFFFE,
                                 "Unprintable error in module TORVELAN at address 0008:FFFE"},
                      ReportCase{255, Operation::None, 0,
                                 "Unprintable error in module TORVELAN at address 0000:0000"}),
    [](const auto& info) { return roomheat::testing::caseName(info.index, info.param.line); });

struct StepCase {
  float step;
  std::uint16_t field;
};

class StepLocation : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepLocation, IsTheStepAsSixteenBitTwosComplement) {
  EXPECT_EQ(stepLocationField(GetParam().step), GetParam().field);
}

// A negative step wraps: -2 is 65536 - 2 = 65534, or FFFE. Converting a float that does not fit
// the integer type is undefined in C++, so larger values stop at 7FFF and 8000, and NaN, which no
// limit can catch by comparison, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepLocation,
    ::testing::Values(StepCase{0.0f, 0x0000}, StepCase{3.0f, 0x0003}, StepCase{17.0f, 0x0011},
                      // Backing up below the first room question.
                      StepCase{-1.0f, 0xFFFF}, StepCase{-2.0f, 0xFFFE}, StepCase{-32768.0f, 0x8000},
                      // Out of the 16-bit range: limited rather than converted.
                      StepCase{-1.0e9f, 0x8000}, StepCase{1.0e9f, 0x7FFF},
                      StepCase{std::numeric_limits<float>::infinity(), 0x7FFF},
                      StepCase{std::numeric_limits<float>::quiet_NaN(), 0x0000}),
    // Named by the field: the step itself may be infinite or not a number.
    [](const auto& info) {
      // Several steps share a field, such as -32768 and -1.0e9, so the index is needed to tell
      // them apart.
      return roomheat::testing::caseName(info.index, "Field" + std::to_string(info.param.field));
    });

// ABCD shows the upper case and 00EF the padding with zeros.
TEST(ReportLocation, IsTwoGroupsOfFourUpperCaseHexDigits) {
  EXPECT_EQ(reportLocation(static_cast<Operation>(0xABCD), 0x00EF), "ABCD:00EF");
}

}  // namespace
}  // namespace roomheat
