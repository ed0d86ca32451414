#pragma once
// A key as the console's line editor sees it: the keyboard of a PC, decoded
// from whatever the platform delivers (terminal bytes, piped bytes, a test).

#include <cstdint>

namespace roomheat {

enum class KeyId : std::uint8_t {
  // A character code in `code`, 0 to 255: printable characters and code-page
  // glyphs, and the control codes as the keyboard sends them: 13 Enter
  // (Ctrl+M), 8 Backspace (Ctrl+H), 9 Tab (Ctrl+I), 27 Esc, 10 Ctrl+J or
  // Ctrl+Enter, 3 Ctrl+C, 0 Ctrl+2, 1..26 Ctrl with a letter, 28..31 Ctrl
  // with \ ] ^ _. With `alt` set it is Alt with that character.
  Character,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Function,  // F1 to F12: the number is in `code`
  ShiftTab,
  PrintScreen,
  Break,    // Ctrl+Break (Ctrl and Scroll Lock)
  Unknown,  // anything else the platform delivers; the editor ignores it
  // A code-page glyph read from an answer file: the character of `code`
  // (1 to 255) as text, never the control key of that code, so that a
  // saved line holding any character reads back as it was (a smiley is
  // character 1, not Ctrl+A).
  Glyph,
};

struct Key {
  KeyId id = KeyId::Unknown;
  std::uint8_t code = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  static constexpr Key character(std::uint8_t c) { return Key{KeyId::Character, c}; }
  static constexpr Key glyph(std::uint8_t c) { return Key{KeyId::Glyph, c}; }
  static constexpr Key named(KeyId id) { return Key{id, 0}; }
  static constexpr Key function(std::uint8_t n) { return Key{KeyId::Function, n}; }

  friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace roomheat
