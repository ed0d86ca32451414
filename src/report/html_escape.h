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

}  // namespace roomheat
