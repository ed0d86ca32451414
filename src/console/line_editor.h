#pragma once
// The answer line being typed: its text, cursor index and insert mode, and the
// display rule that keeps character i shown i positions after the start of
// the line, across rows and through the scrolling of the text window.

#include <cstddef>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

namespace roomheat {

// What a key does to the line (the editor's key table).
enum class EditAction {
  Ignore,          // no effect at all, insert mode kept
  Bell,            // the bell, nothing else
  EnterCharacter,  // the key's code goes into the text
  EndLine,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  WordLeft,
  WordRight,
  DeleteToEnd,
  DeleteAll,
  Tab,
  ToggleInsert,
  InsertOff,  // Ctrl+J, Ctrl+Enter: nothing but switching insert mode off
  Break,
};

EditAction editActionFor(const Key& key);

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;

  // Starts an empty line in overwrite mode at the cursor; a cursor left in the
  // pending wrap (column 81) first moves to column 1 of the next row.
  explicit LineEditor(Screen& screen);

  // Shows `text` as the line's selected text, the cursor at its end: the
  // answer the question had. The first characters put in replace it whole;
  // an editing action, or the end of the line, takes it as typed text.
  void offer(std::string_view text);
  bool selected() const { return selected_; }

  // Puts characters into the text at the cursor index (overwrite or insert)
  // and redraws once; a selected text is replaced by them. False, with nothing changed, when the text would pass
  // kMaxLength characters.
  bool putIn(std::string_view characters);
  // Carries out an editing action (not EnterCharacter, EndLine, Break, Bell or
  // Ignore). False when it was refused for the length limit: sound the bell.
  bool apply(EditAction action);

  // Enter: the cursor goes to the end of the text and back to the index.
  void finishLine();
  // The break key: the cursor to the end of the text, where it stays.
  void moveToEnd();

  const std::string& text() const { return text_; }
  std::size_t index() const { return index_; }
  bool insertMode() const { return insert_; }
  // The row and column where character 0 is shown; the row moves up as the
  // window scrolls and lies above the window once the start scrolled away.

 private:
  struct Position {
    int row;
    int column;
  };
  Position positionOf(std::size_t i) const;
  // Replaces the text, redraws from `firstChanged` and puts the cursor at `newIndex`.
  void commit(std::string newText, std::size_t firstChanged, std::size_t newIndex);
  void redrawFrom(std::size_t first, std::size_t oldLength);
  bool bringIntoView(std::size_t first);
  void placeCursorAt(std::size_t i);
  void moveTo(std::size_t i);
  // putCharacter that follows the start position up when the window scrolls.
  void put(char c);
  char shownAt(std::size_t i) const { return i < text_.size() ? text_[i] : ' '; }

  Screen& screen_;
  std::string text_;
  std::size_t index_ = 0;
  bool insert_ = false;
  bool selected_ = false;
  int startRow_ = 1;
  int startColumn_ = 1;
};

}  // namespace roomheat
