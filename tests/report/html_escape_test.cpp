#include "report/html_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace roomheat {
namespace {

TEST(EscapeHtmlTest, HostileNames) {
  struct Case {
    std::string name;
    std::string html;
  };
  const Case cases[] = {
      {"<i>A&B</i>", "&lt;i&gt;A&amp;B&lt;/i&gt;"},
      {"\" onload=\"", "&quot; onload=&quot;"},
      {"' x='1", "&#39; x=&#39;1"},
      {"&amp;", "&amp;amp;"},
      {"&#60;", "&amp;#60;"},
      {"]]><!--", "]]&gt;&lt;!--"},
      {"</svg>", "&lt;/svg&gt;"},
      {"<script>", "&lt;script&gt;"},
      {"KITCHEN   ", "KITCHEN   "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeHtml(c.name), c.html) << c.name;
}

// Bytes outside printable ASCII are code page 437 characters on the screen
// and show as the same glyphs on the page; none stays a control character.
TEST(EscapeHtmlTest, ScreenCodesBecomeTheirGlyphs) {
  EXPECT_EQ(escapeHtml(std::string(1, '\0')), " ");
  EXPECT_EQ(escapeHtml("\x01"), "\u263A");
  EXPECT_EQ(escapeHtml("\x7F"), "\u2302");
  EXPECT_EQ(escapeHtml("CAF\x82"), "CAF\u00E9");
  EXPECT_EQ(escapeHtml("\xFF"), "\u00A0");
}

// Every byte value, alone and among others: what comes out is UTF-8 without
// a control character, a markup character or an ampersand that does not
// start one of the five references.
TEST(EscapeHtmlTest, NoByteEscapesTheText) {
  std::string every;
  for (int code = 0; code < 256; ++code) every += static_cast<char>(code);
  const std::string html = escapeHtml(every);
  for (std::size_t i = 0; i < html.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(html[i]);
    EXPECT_GE(c, 0x20u) << "control byte at " << i;
    EXPECT_NE(c, 0x7Fu) << "at " << i;
    EXPECT_TRUE(c != '<' && c != '>' && c != '"' && c != '\'') << "markup at " << i;
    if (c == '&') {
      const std::string rest = html.substr(i);
      EXPECT_TRUE(rest.starts_with("&amp;") || rest.starts_with("&lt;") ||
                  rest.starts_with("&gt;") || rest.starts_with("&quot;") ||
                  rest.starts_with("&#39;"))
          << "bare ampersand at " << i;
    }
  }
  // UTF-8: every lead byte followed by its continuation bytes.
  for (std::size_t i = 0; i < html.size();) {
    const unsigned char lead = static_cast<unsigned char>(html[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    ASSERT_TRUE(lead < 0x80 || lead >= 0xC2) << "bad lead byte at " << i;
    ASSERT_LE(i + length, html.size());
    for (std::size_t k = 1; k < length; ++k)
      ASSERT_EQ(static_cast<unsigned char>(html[i + k]) & 0xC0, 0x80) << "at " << i + k;
    i += length;
  }
}

// Text as given is UTF-8 already: only the markup characters change.
TEST(EscapeHtmlUtf8Test, OnlyTheMarkupCharacters) {
  EXPECT_EQ(escapeHtmlUtf8("O\u2019Brien <b>&\"'\u20ac"),
            "O\u2019Brien &lt;b&gt;&amp;&quot;&#39;\u20ac");
  EXPECT_EQ(escapeHtmlUtf8(""), "");
}

// A CSS string can neither end early nor end the <style> element.
TEST(CssStringTest, EscapesWhatWouldEndIt) {
  struct Case {
    const char* text;
    const char* css;
  };
  const Case cases[] = {
      {"Smith", "\"Smith\""},
      {"\u20ac 12", "\"\u20ac 12\""},
      {"say \"hi\"", "\"say \\22 hi\\22 \""},
      {"a\\b", "\"a\\5C b\""},
      {"</style><script>", "\"\\3C /style\\3E \\3C script\\3E \""},
      {"\n", "\"\\A \""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(cssString(c.text), c.css) << c.text;
}
}  // namespace
}  // namespace roomheat
