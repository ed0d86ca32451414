// The job details from the command line and the environment: UTF-8 text as
// the screen's code page, and the report's date.

#include "app/job_details.h"

#include <gtest/gtest.h>

#include <string>

namespace roomheat {
namespace {

TEST(JobDetails, Utf8AsScreenText) {
  struct Case {
    std::string utf8;
    std::string screen;
  };
  const Case cases[] = {
      {"Smith, 12 Elm St", "Smith, 12 Elm St"},
      {"\u00C9mile \u00E9t\u00E9", "\x90mile \x82t\x82"},
      {"\u00BD \u2591", "\xAB \xB0"},
      // Outside the code page, a control character, bytes that are not UTF-8,
      // an overlong form and a surrogate: one "?" each.
      {"\u2014", "?"},
      {"a\nb\x7F", "a?b?"},
      {"\xFF\xC3", "??"},
      {"\xC0\xAF", "??"},
      {"\xED\xA0\x80", "???"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(screenTextOfUtf8(c.utf8), c.screen) << c.utf8;
}

TEST(JobDetails, TheReportsDate) {
  EXPECT_EQ(reportDate("0", 0), "1970-01-01");
  EXPECT_EQ(reportDate("1766534400", 0), "2025-12-24");
  // One second before midnight, UTC whatever the local zone.
  EXPECT_EQ(reportDate("1766620799", 0), "2025-12-24");
  for (const char* bad : {"", "x", "-1", "12 ", " 12", "1.5", "99999999999999999999"})
    EXPECT_EQ(reportDate(bad, 0), std::nullopt) << bad;
  // Without SOURCE_DATE_EPOCH, the local date of `now`.
  const std::optional<std::string> today = reportDate(nullptr, 1766534400 + 12 * 3600);
  ASSERT_TRUE(today);
  EXPECT_EQ(today->size(), 10u);
  EXPECT_TRUE(*today == "2025-12-24" || *today == "2025-12-25" || *today == "2025-12-23") << *today;
}

// The part of a line as given that the screen's text of it shows: a name
// unquoted or trimmed by the answer's rules comes back with the characters
// the code page lacks.
TEST(JobDetails, GivenTextOfTheScreensPart) {
  struct Case {
    const char* line;
    const char* screen;
    const char* given;
  };
  const Case cases[] = {
      {"CAF\u20ac", "CAF?", "CAF\u20ac"},
      {"  \"CAF\u20ac, \u00c9T\u00c9\"", "CAF?, \x90T\x90", "CAF\u20ac, \u00c9T\u00c9"},
      {"\u20ac?\u20ac", "???", "\u20ac?\u20ac"},
      // Not found there: the screen's text as its glyphs.
      {"OTHER", "\x90T\x90", "\u00c9T\u00c9"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(givenTextOf(c.line, c.screen), c.given) << c.line;
}
}  // namespace
}  // namespace roomheat
