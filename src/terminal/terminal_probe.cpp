/*
 * Asks the system whether a stream is a terminal, how large its window is and which characters the
 * locale's bytes stand for.
 */
#include "terminal/terminal_probe.h"

#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cwchar>

namespace roomheat {

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

std::optional<TerminalSize> terminalSize(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return TerminalSize{ws.ws_row, ws.ws_col};
}

LocaleCharset localeCharset() {
  LocaleCharset charset;
  const char* codeset = ::nl_langinfo(CODESET);
  charset.utf8 = codeset != nullptr &&
                 (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0);
  if (charset.utf8) return charset;
#ifdef __STDC_ISO_10646__  // wide characters are Unicode code points
  for (int byte = 128; byte < 256; ++byte) {
    const wint_t wide = std::btowc(byte);
    // Byte 128 goes to slot 0: in ISO 8859-1, byte 233 fills slot 105 with U+00E9. A byte that is
    // no character on its own keeps its 0.
    if (wide != WEOF) charset.upperHalf[byte - 128] = static_cast<char32_t>(wide);
  }
#endif
  return charset;
}

}  // namespace roomheat
