/*
 * Turns decoded keys into editing actions and carries them out on one answer line shown on the
 * screen. The key table is a plain mapping that holds no state; the editor object holds the text,
 * the index, the two mode flags and the screen position of character 0. Text changes go through
 * commit, which swaps the text, redraws from the first changed character and then places the
 * cursor. Scrolling moves the start row up, so positions are worked out afresh from it and not
 * kept.
 */
#include "console/line_editor.h"

#include <algorithm>
#include <utility>

namespace roomheat {

namespace {

constexpr std::size_t kTabStop = 8;

// ASCII letters and digits only: code-page letters above 127 separate words, just as blanks do.
bool isWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

EditAction actionForCharacter(const Key& key) {
  const std::uint8_t c = key.code;
  if (key.alt) {
    const bool belled = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '=';
    return belled ? EditAction::Bell : EditAction::Ignore;
  }
  // From 32 up a code is text, except 253. A Glyph without Alt never gets here, so glyph 253 does
  // enter the text.
  if (c >= 32) return c == 253 ? EditAction::Ignore : EditAction::EnterCharacter;
  switch (c) {
    // These control codes have no editing function and go into the text as characters.
    case 1:
    case 4:
    case 15:
    case 16:
    case 17:
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      return EditAction::EnterCharacter;
    case 13:
      return EditAction::EndLine;
    case 8:
      return EditAction::Backspace;
    case 29:
      return EditAction::Left;
    case 28:
      return EditAction::Right;
    case 11:
      return EditAction::Home;
    case 14:
      return EditAction::End;
    case 2:
      return EditAction::WordLeft;
    case 6:
      return EditAction::WordRight;
    case 5:
      return EditAction::DeleteToEnd;
    case 27:
    case 21:
      return EditAction::DeleteAll;
    case 9:
      return EditAction::Tab;
    case 18:
      return EditAction::ToggleInsert;
    case 10:
      return EditAction::InsertOff;
    case 3:
      return EditAction::Break;
    case 0:
    case 7:
    case 12:
    case 30:
    case 31:
      return EditAction::Bell;
    default:
      return EditAction::Ignore;  // Ctrl+T (20)
  }
}

}  // namespace

// The order of the tests matters: characters, glyphs and function keys deal with Alt themselves,
// and Break works even with Alt held. For the remaining named keys Alt means ignore.
EditAction editActionFor(const Key& key) {
  if (key.id == KeyId::Character) return actionForCharacter(key);
  if (key.id == KeyId::Glyph) return key.alt ? actionForCharacter(key) : EditAction::EnterCharacter;
  if (key.id == KeyId::Function) {
    if (key.code < 1 || key.code > 12) return EditAction::Ignore;
    return key.shift || key.ctrl || key.alt ? EditAction::Bell : EditAction::Ignore;
  }
  if (key.id == KeyId::Break) return EditAction::Break;
  if (key.alt) return EditAction::Ignore;
  // Shift does not change the editing keys.
  switch (key.id) {
    case KeyId::Up:
    case KeyId::Down:
      return key.ctrl ? EditAction::Ignore : EditAction::Bell;
    case KeyId::Left:
      return key.ctrl ? EditAction::WordLeft : EditAction::Left;
    case KeyId::Right:
      return key.ctrl ? EditAction::WordRight : EditAction::Right;
    case KeyId::Home:
      return key.ctrl ? EditAction::Bell : EditAction::Home;
    case KeyId::End:
      return key.ctrl ? EditAction::DeleteToEnd : EditAction::End;
    case KeyId::PageUp:
    case KeyId::PageDown:
    case KeyId::ShiftTab:
      return EditAction::Bell;
    case KeyId::Insert:
      return key.ctrl ? EditAction::Ignore : EditAction::ToggleInsert;
    case KeyId::Delete:
      return key.ctrl ? EditAction::Ignore : EditAction::Delete;
    case KeyId::PrintScreen:
      return key.ctrl ? EditAction::Bell : EditAction::Ignore;
    default:
      return EditAction::Ignore;
  }
}

LineEditor::LineEditor(Screen& screen) : screen_(screen) {
  // Writing a blank makes the pending wrap happen, scrolling if needed. The start position must be
  // read after this, because the row is known only then.
  if (screen_.state().cursorColumn == kPendingWrap) {
    put(' ');
    screen_.placeCursor(screen_.state().cursorRow, 1);
  }
  startRow_ = screen_.state().cursorRow;
  startColumn_ = screen_.state().cursorColumn;
}

LineEditor::Position LineEditor::positionOf(std::size_t i) const {
  // Zero-based cell count from column 1 of the start row. With 80 columns, start row 10, start
  // column 75 and i = 10, the offset is 84, giving row 11, column 5. The row may lie outside the
  // window; callers check that.
  const int offset = startColumn_ - 1 + static_cast<int>(i);
  return {startRow_ + offset / kScreenColumns, offset % kScreenColumns + 1};
}

void LineEditor::put(char c) {
  const ScreenState& state = screen_.state();
  const bool wraps = state.cursorColumn == kPendingWrap;
  // Taken before the write, to compare with the row after it. A wrap normally goes one row down;
  // if the row did not grow, the window scrolled and the start moved up by one.
  const int rowBefore = state.cursorRow;
  screen_.putCharacter(static_cast<std::uint8_t>(c));
  if (wraps && state.cursorRow <= rowBefore) --startRow_;  // the window scrolled
}

void LineEditor::redrawFrom(std::size_t first, std::size_t oldLength) {
  // Runs to the longer of the two lengths so that leftovers are blanked: "abcd" cut to "abd" from
  // index 2 writes "d" and then a blank.
  const std::size_t last = std::max(text_.size(), oldLength);
  const int top = screen_.state().window.top;
  bool placed = false;
  for (std::size_t i = first; i < last; ++i) {
    // The cursor is placed once only; after that each write advances it, which lets wraps and
    // scrolling happen by themselves.
    if (!placed) {
      const Position at = positionOf(i);
      if (at.row < top) continue;  // scrolled out of the window
      screen_.placeCursor(at.row, at.column);
      placed = true;
    }
    put(shownAt(i));
  }
}

void LineEditor::placeCursorAt(std::size_t i) {
  const Position at = positionOf(i);
  const ScreenState& state = screen_.state();
  // Offset 0 is excluded: a line starting in column 1 has no wrapped row before it.
  const bool wrapped = at.column == 1 && startColumn_ - 1 + static_cast<int>(i) > 0;
  const bool justAfterWrite = state.cursorColumn == kPendingWrap && state.cursorRow == at.row - 1;
  if (wrapped && (at.row > state.window.bottom || justAfterWrite)) {
    // The position follows column 80: write the character under the index so
    // that the row below comes into being (scrolling when needed), then step
    // back onto it.
    screen_.placeCursor(at.row - 1, kPendingWrap);
    put(shownAt(i));
    // The row is read back from the screen because scrolling may have left it different from the
    // one computed above.
    screen_.placeCursor(state.cursorRow, state.cursorColumn - 1);
  } else if (at.row < state.window.top) {
    screen_.placeCursor(state.window.top, 1);  // the index has scrolled away
  } else {
    screen_.placeCursor(at.row, at.column);
  }
}

// A change at a position that has scrolled above the window (the line's
// start, after an answer longer than the two-row window, then Ctrl+U) would
// write nothing and leave the cursor at the window's corner, so that what is
// typed next is never seen. The line is moved down by whole rows instead,
// the change on the window's top row, and the window drawn again from the
// line, when the rest of the line then fits in the window; true when it
// was. The rows of the window then hold the line only: its start, and the
// question before it, had scrolled out of sight.
bool LineEditor::bringIntoView(std::size_t first) {
  const TextWindow window = screen_.state().window;
  const Position at = positionOf(first);
  if (at.row >= window.top) return false;
  // With window rows 22 to 23, a line starting at row 20, column 1 and a change at index 0, the
  // shift is 2. A text of 150 characters then ends on row 23 and fits.
  const int rows = window.top - at.row;
  if (positionOf(text_.size()).row + rows > window.bottom) return false;
  startRow_ += rows;
  for (int row = window.top; row <= window.bottom; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // The inverse of positionOf: with start column 5, column 5 of the start row gives 0, and
      // column 4 gives -1, shown blank.
      const int offset = (row - startRow_) * kScreenColumns + column - startColumn_;
      const bool inLine = offset >= 0 && static_cast<std::size_t>(offset) < text_.size();
      screen_.setCell(
          row, column,
          static_cast<std::uint8_t>(inLine ? shownAt(static_cast<std::size_t>(offset)) : ' '));
    }
  }
  return true;
}

void LineEditor::commit(std::string newText, std::size_t firstChanged, std::size_t newIndex) {
  const std::size_t oldLength = text_.size();
  text_ = std::move(newText);
  // Needs the new text already in place, since it measures and draws that. When it succeeds the
  // whole window is drawn, so no further redraw is needed.
  if (bringIntoView(std::min(firstChanged, newIndex))) {
    index_ = newIndex;
    placeCursorAt(index_);
    return;
  }
  redrawFrom(firstChanged, oldLength);
  index_ = newIndex;
  placeCursorAt(index_);
}

void LineEditor::moveTo(std::size_t i) {
  index_ = i;
  placeCursorAt(index_);
}

void LineEditor::offer(std::string_view text) {
  const std::string_view shown = text.substr(0, kMaxLength);
  commit(std::string(shown), 0, shown.size());
  // An empty offer selects nothing.
  selected_ = !shown.empty();
}

bool LineEditor::putIn(std::string_view characters) {
  if (selected_) {
    if (characters.size() > kMaxLength) return false;
    selected_ = false;
    commit(std::string(characters), 0, characters.size());
    return true;
  }
  std::string next = text_;
  if (insert_) {
    next.insert(index_, characters);
  } else {
    // Overwriting past the end lengthens the text: "xyz" at index 3 of "abcd" replaces one
    // character and gives "abcxyz".
    next.replace(index_, std::min(characters.size(), next.size() - index_), characters);
  }
  // Checked on the copy, so a refusal leaves text, index and screen as they were.
  if (next.size() > kMaxLength) return false;
  commit(std::move(next), index_, index_ + characters.size());
  return true;
}

bool LineEditor::apply(EditAction action) {
  // Cleared before anything else, so a Tab adds its blanks to an offered text instead of replacing
  // it.
  selected_ = false;
  switch (action) {
    case EditAction::Backspace:
      if (index_ > 0) {
        std::string next = text_;
        next.erase(index_ - 1, 1);
        commit(std::move(next), index_ - 1, index_ - 1);
      } else if (!text_.empty()) {
        // At index 0 Backspace removes the character under the cursor, and the cursor stays.
        commit(text_.substr(1), 0, 0);
      }
      return true;
    case EditAction::Delete:
      if (index_ < text_.size()) {
        std::string next = text_;
        next.erase(index_, 1);
        commit(std::move(next), index_, index_);
      }
      return true;
    case EditAction::Left:
      // Moving the cursor ends insert mode, as do the two larger deletions; Backspace, Delete and
      // Tab keep it.
      insert_ = false;
      if (index_ > 0) moveTo(index_ - 1);
      return true;
    case EditAction::Right:
      insert_ = false;
      // At the end of the text Right types a blank, so it can be refused at the length limit.
      if (index_ == text_.size()) return putIn(" ");
      moveTo(index_ + 1);
      return true;
    case EditAction::Home:
      insert_ = false;
      moveTo(0);
      return true;
    case EditAction::End:
      insert_ = false;
      moveTo(text_.size());
      return true;
    case EditAction::WordLeft: {
      insert_ = false;
      // Skips separators, then the word: in "ab  cd" index 4 goes to 2 and then to 0.
      std::size_t i = index_;
      while (i > 0 && !isWordCharacter(text_[i - 1])) --i;
      while (i > 0 && isWordCharacter(text_[i - 1])) --i;
      moveTo(i);
      return true;
    }
    case EditAction::WordRight: {
      insert_ = false;
      // Goes to the start of the next word: in "ab  cd" index 0 passes 2 and stops at 4.
      std::size_t i = index_;
      while (i < text_.size() && isWordCharacter(text_[i])) ++i;
      while (i < text_.size() && !isWordCharacter(text_[i])) ++i;
      moveTo(i);
      return true;
    }
    case EditAction::DeleteToEnd:
      insert_ = false;
      if (index_ < text_.size()) commit(text_.substr(0, index_), index_, index_);
      return true;
    case EditAction::DeleteAll:
      insert_ = false;
      commit(std::string(), 0, 0);
      return true;
    case EditAction::Tab:
      // Stops count from the start of the text, not from the screen edge: index 10 gets 6 blanks,
      // index 8 a full 8.
      return putIn(std::string(kTabStop - index_ % kTabStop, ' '));
    case EditAction::ToggleInsert:
      insert_ = !insert_;
      return true;
    case EditAction::InsertOff:
      insert_ = false;
      return true;
    default:
      return true;
  }
}

void LineEditor::finishLine() {
  selected_ = false;
  const std::size_t pressedAt = index_;
  // Going to the end can scroll the window and shift the start row; the second call then computes
  // the index's place from the new row.
  placeCursorAt(text_.size());
  placeCursorAt(pressedAt);
}

void LineEditor::moveToEnd() {
  index_ = text_.size();
  placeCursorAt(index_);
}

}  // namespace roomheat
