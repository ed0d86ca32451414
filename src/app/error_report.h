#pragma once
// The words of a run-time error report:
//   <error text> in module TORVELAN at address <operation>:<step>
// The location names the operation that failed (its Operation id) and the
// survey step it failed at (16-bit two's complement), each as four
// upper-case hexadecimal digits.

#include <cstdint>
#include <string>

#include "console/stop_signal.h"

namespace roomheat {

// The survey step as the report's second group: a whole number of the
// single-precision step, limited to the 16-bit range (a step that is not a
// number counts as 0), as its two's complement bit pattern.
std::uint16_t stepLocationField(float step);

// "OOOO:SSSS" from the operation id and the step field.
std::string reportLocation(Operation where, std::uint16_t stepField);

// The whole report line, without the line breaks around it.
std::string errorReportLine(ErrorNumber n, Operation where, std::uint16_t stepField);

}  // namespace roomheat
