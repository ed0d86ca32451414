#pragma once
// The job details of a report from the command line and the environment:
// --title and --by as screen text, and the report's date, today's or that of
// SOURCE_DATE_EPOCH, so that a report can be made again byte for byte.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "survey/house_summary.h"

namespace roomheat {

// UTF-8 text (a command-line argument) as screen text: each character as its
// code page 437 code, "?" for one the code page lacks or for a byte that is
// not UTF-8.
std::string screenTextOfUtf8(std::string_view utf8);

// The part of `utf8Line` that `screenText` (a part of the line's screen
// text, as screenTextOfUtf8 gives it) shows: the same characters as given.
// The screen text in UTF-8 glyphs when it is not found there.
std::string givenTextOf(std::string_view utf8Line, std::string_view screenText);

// The report's date, "YYYY-MM-DD": that of SOURCE_DATE_EPOCH (seconds since
// 1970 in UTC) when it is given, else today's in local time. None when
// SOURCE_DATE_EPOCH is not a whole number of seconds from 0.
std::optional<std::string> reportDate(const char* sourceDateEpoch, std::time_t now);

}  // namespace roomheat
