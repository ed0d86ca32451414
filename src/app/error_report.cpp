#include "app/error_report.h"

#include <cmath>

#include "console/message_catalogue.h"

namespace roomheat {

namespace {

void appendHexGroup(std::string& out, std::uint16_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
}

}  // namespace

std::uint16_t stepLocationField(float step) {
  if (std::isnan(step)) return 0;
  // Clamp before converting: a float outside the int16 range has no defined
  // conversion, and back-up can walk the step far below 0.
  const float limited = std::fmax(-32768.0f, std::fmin(32767.0f, std::trunc(step)));
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(limited));
}

std::string reportLocation(Operation where, std::uint16_t stepField) {
  std::string out;
  appendHexGroup(out, static_cast<std::uint16_t>(where));
  out.push_back(':');
  appendHexGroup(out, stepField);
  return out;
}

std::string errorReportLine(ErrorNumber n, Operation where, std::uint16_t stepField) {
  std::string line(MessageCatalogue::errorText(n));
  line += MessageCatalogue::text(kReportInId);
  line += MessageCatalogue::text(kReportModuleId);
  line += kModuleName;
  line += MessageCatalogue::text(kReportAddressId);
  line += reportLocation(where, stepField);
  return line;
}

}  // namespace roomheat
