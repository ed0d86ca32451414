#pragma once
// Screen text made safe for an HTML page: typed text (room names) may hold
// any character, and must show as itself wherever the page puts it.

#include <string>
#include <string_view>

namespace roomheat {

// Each byte as the screen shows it, its code page 437 glyph in UTF-8 (code 0
// a blank), with &, <, >, " and ' written as character references. The
// result is safe as element text, as a quoted attribute value and as SVG
// text, and it never holds a control character.
std::string escapeHtml(std::string_view screenText);

// Text as given, UTF-8 already (the job's details, a name read from a
// file): only &, <, >, " and ' are written as character references.
std::string escapeHtmlUtf8(std::string_view utf8);

// Text as given inside a CSS string in double quotes, in a <style> element:
// the quote, the backslash, < and > and every control character written as
// CSS escapes, so that the string neither ends early nor ends the element.
std::string cssString(std::string_view utf8);

}  // namespace roomheat
