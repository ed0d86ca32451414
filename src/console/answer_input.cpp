#include "console/answer_input.h"

#include <optional>

#include "console/answer_conversion.h"
#include "console/line_editor.h"
#include "console/message_catalogue.h"
#include "console/stop_signal.h"

namespace roomheat {

namespace {

// Characters typed ahead are put into the line in groups of at most this many.
constexpr std::size_t kTypeAheadGroup = 16;

// A conversion's refusal, or the caller's verdict on the converted value.
template <typename Value, typename Check>
Refusal verdict(const Conversion<Value>& converted, const Check& check) {
  if (converted.refusal != Refusal::Accept || !check) return converted.refusal;
  return check(converted.value);
}

}  // namespace

// Asks until `tryAccept` takes a line: it converts and checks the line and
// stores the value only when it answers Refusal::Accept.
template <typename TryAccept>
Answered AnswerInput::askUntilAccepted(std::string_view prompt, InputOptions options,
                                       AnswerKind kind, TryAccept tryAccept) {
  // The screen as the question found it, for redrawnAsTypedAtOnce.
  std::optional<Screen::Snapshot> before;
  if (options.redrawnAsTypedAtOnce) before = screen_.snapshot();
  bool refused = false;
  for (;;) {
    screen_.putText(prompt);
    if (!options.suppressQuestionMark) screen_.putText("? ");
    const std::string line = readAnswerLine(options);
    if (!options.stayOnLine) screen_.newLine();

    const bool backUp = !options.backUpLine.empty() && textEquals(line, options.backUpLine);
    const Refusal refusal = backUp ? Refusal::Accept : tryAccept(line);
    if (refusal == Refusal::Accept) {
      lastAccepted_ = line;
      if (refused && before) {
        screen_.restore(*before);
        screen_.putText(prompt);
        if (!options.suppressQuestionMark) screen_.putText("? ");
        LineEditor typedAtOnce(screen_);
        typedAtOnce.putIn(line);
        typedAtOnce.finishLine();
        if (!options.stayOnLine) screen_.newLine();
      }
      for (AnswerLineObserver* observer : observers_) observer->lineAccepted(line);
      return backUp ? Answered::BackUp : Answered::Stored;
    }
    for (AnswerLineObserver* observer : observers_) observer->lineRefused(line, kind, refusal);
    refused = true;
    if (refusal == Refusal::Overflow || refusal == Refusal::TypeMismatch) {
      screen_.newLine();
      const ErrorNumber cause = refusal == Refusal::Overflow ? kOverflow : kTypeMismatch;
      screen_.putText(MessageCatalogue::errorText(cause));
    }
    screen_.newLine();
    screen_.putText(MessageCatalogue::text(kRedoFromStartId));
    screen_.newLine();
  }
}

// One answer of any kind: the line converted, checked, and stored only when
// it is accepted.
template <typename Convert, typename Check, typename Store>
Answered AnswerInput::askAndStore(std::string_view prompt, InputOptions options, AnswerKind kind,
                                  Convert convert, const Check& check, Store store) {
  return askUntilAccepted(prompt, options, kind, [&](const std::string& line) {
    auto converted = convert(line);
    const Refusal refusal = verdict(converted, check);
    if (refusal == Refusal::Accept) store(std::move(converted.value));
    return refusal;
  });
}

Answered AnswerInput::inputAnswer(std::string_view prompt, InputOptions options,
                                  std::int16_t& target, const Integer16Check& check) {
  return askAndStore(prompt, options, AnswerKind::Integer16, convertInteger16, check,
                     [&](std::int16_t value) { target = value; });
}

Answered AnswerInput::inputAnswer(std::string_view prompt, InputOptions options, float& target,
                                  const SingleCheck& check) {
  return askAndStore(prompt, options, AnswerKind::Single,
                     options.feetAndInches ? convertFeet : convertSingle, check,
                     [&](float value) { target = value; });
}

Answered AnswerInput::inputAnswer(std::string_view prompt, InputOptions options,
                                  std::string& target, const TextCheck& check) {
  return askAndStore(prompt, options, AnswerKind::Text, convertText, check,
                     [&](std::string value) { target = std::move(value); });
}

Answered AnswerInput::inputAnswer(std::string_view prompt, InputOptions options,
                                  FixedTextRef target, const TextCheck& check) {
  return askAndStore(
      prompt, options, AnswerKind::FixedText, convertText, check,
      [&](const std::string& value) { assignFixedText(target.field, target.n, value); });
}

void AnswerInput::setOffersShown(bool on) {
  offersShown_ = on;
  if (on && lineInProgress_ != nullptr && !keyOfLineRead_ && !offerInProgress_.empty() &&
      lineInProgress_->text().empty()) {
    lineInProgress_->offer(offerInProgress_);
    // The line waits for a key: the frame it is shown in is this one.
    display_.present(screen_.cells(), screen_.cursorView(true, CursorShape::Underline));
  }
}

std::string AnswerInput::readAnswerLine(InputOptions options) {
  LineEditor line(screen_);
  // Offers are for the keyboard: an answer file's empty line stays empty.
  if (offersShown_ && !answerFileRules_ && !options.offered.empty()) line.offer(options.offered);
  struct InProgress {
    AnswerInput& input;
    InProgress(AnswerInput& in, LineEditor& editor, std::string_view offer) : input(in) {
      input.lineInProgress_ = &editor;
      input.offerInProgress_ = in.answerFileRules_ ? std::string_view{} : offer;
      input.keyOfLineRead_ = false;
    }
    ~InProgress() {
      input.lineInProgress_ = nullptr;
      input.offerInProgress_ = {};
    }
  } inProgress(*this, line, options.offered);
  bool keyTaken = false;     // any key of this line read yet
  std::size_t keysRead = 0;  // the keys of this line, Enter aside
  std::string group;         // characters typed ahead, not yet in the line

  // The editor's length limit refused a key: the bell, and under the
  // line-length rule the observer is told first.
  const auto tooLong = [&] {
    if (lineLengthRule_)
      for (AnswerLineObserver* observer : observers_) observer->lineTooLong(line.text());
    display_.bell();
  };
  const auto putInGroup = [&] {
    if (group.empty()) return;
    if (!line.putIn(group)) {  // refused whole, one bell
      // Under the line-length rule what fits goes in first, so that the
      // observer sees the line as far as the editor takes it.
      if (lineLengthRule_)
        for (const char c : group)
          if (!line.putIn(std::string(1, c))) break;
      tooLong();
    }
    group.clear();
  };
  const auto breakLine = [&] {
    for (AnswerLineObserver* observer : observers_) observer->breakRead(line.text());
    line.moveToEnd();
    keys_.discardTypeAhead();
    screen_.putText(MessageCatalogue::text(kBreakTextId));
    display_.present(screen_.cells(), screen_.cursorView(false, CursorShape::Underline));
    stopOnBreak();
  };

  for (;;) {
    if (!keys_.keyWaiting()) {
      putInGroup();
      const CursorShape shape = line.insertMode() ? CursorShape::HalfBlock : CursorShape::Underline;
      display_.present(screen_.cells(), screen_.cursorView(true, shape));
    }
    const std::optional<Key> key = keys_.nextKey();
    if (!key) {
      putInGroup();
      if (answerFileRules_) {
        // A last line without its line end is a line; an empty end is what
        // the question says it is.
        if (keyTaken || options.atEndOfInput == EndOfInput::EmptyLine) {
          line.finishLine();
          return line.text();
        }
      }
      for (AnswerLineObserver* observer : observers_) observer->inputEnded();
      if (answerFileRules_ && options.atEndOfInput == EndOfInput::Ended) throw InputEnded{};
      raiseError(kInputPastEndOfFile, Operation::InputAnswer);
    }

    if (popups_ != nullptr && popups_->opensPopup(*key)) {
      putInGroup();
      const int row = screen_.state().cursorRow;
      const int column = screen_.state().cursorColumn;
      const auto outcome = popups_->showPopup(*key, screen_, keys_, display_);
      screen_.placeCursor(row, column);
      if (outcome == PopupKeyHandler::Outcome::Break) breakLine();
      continue;
    }
    keyTaken = true;
    keyOfLineRead_ = true;
    if (lineLengthRule_ && ++keysRead > LineEditor::kMaxLength &&
        !(key->id == KeyId::Character && key->code == 13 && !key->alt)) {
      putInGroup();
      tooLong();
    }

    const EditAction action = editActionFor(*key);
    if (action == EditAction::EnterCharacter) {
      if (keys_.keyWaiting()) {
        group.push_back(static_cast<char>(key->code));
        if (group.size() == kTypeAheadGroup) putInGroup();
      } else {
        putInGroup();
        if (!line.putIn(std::string(1, static_cast<char>(key->code)))) tooLong();
      }
      continue;
    }

    putInGroup();
    switch (action) {
      case EditAction::Ignore:
        break;
      case EditAction::Bell:
        display_.bell();
        break;
      case EditAction::EndLine:
        line.finishLine();
        return line.text();
      case EditAction::Break:
        breakLine();
        break;
      default:
        if (!line.apply(action)) tooLong();
        break;
    }
  }
}

}  // namespace roomheat
