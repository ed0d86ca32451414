#include "terminal/terminal_keys.h"

#include <poll.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>

#include "terminal/exit_signals.h"
#include "terminal/fd_reader.h"
#include "terminal/signal_wakeup.h"

namespace roomheat {

TerminalKeys::TerminalKeys(int fd, const LocaleCharset& charset, std::chrono::milliseconds escWait)
    : fd_(fd), decoder_(KeyDecoder::Options{.escWait = escWait}, charset) {}

void TerminalKeys::setCursorStyleHandler(std::function<void(int)> handler) {
  cursorStyleHandler_ = std::move(handler);
}

void TerminalKeys::noteAnswers() {
  const std::optional<int> style = decoder_.reportedCursorStyle();
  if (!style || style == styleTold_) return;
  styleTold_ = style;
  if (cursorStyleHandler_) cursorStyleHandler_(*style);
}

void TerminalKeys::awaitTerminalAnswers(std::chrono::milliseconds wait) {
  const auto end = KeyDecoder::Clock::now() + wait;
  while (!ended_) {
    while (auto key = decoder_.nextFinished()) early_.push_back(*key);
    noteAnswers();
    if (decoder_.attributesAnswered()) return;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(end - KeyDecoder::Clock::now()).count();
    if (left <= 0) return;
    pollfd fds[1] = {{fd_, POLLIN, 0}};
    const int ready = ::poll(fds, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    if ((fds[0].revents & POLLNVAL) != 0) return;
    readAvailable();
  }
}

void TerminalKeys::setWakeupHandler(std::function<void()> handler) {
  wakeupHandler_ = std::move(handler);
}

bool TerminalKeys::readAvailable() {
  char buffer[kReadSize];
  std::size_t got = 0;
  switch (readSome(fd_, buffer, sizeof buffer, got)) {
    case ReadResult::Data:
      decoder_.feed(std::string_view(buffer, got));
      emptied_ = got < sizeof buffer;
      return true;
    case ReadResult::NothingYet:
      return true;
    case ReadResult::Ended:
      ended_ = true;
      return false;
  }
  return false;
}

std::optional<Key> TerminalKeys::nextKey() {
  if (!early_.empty()) {
    Key key = early_.front();
    early_.pop_front();
    return key;
  }
  if (waiting_) {
    Key key = *waiting_;
    waiting_.reset();
    return key;
  }
  while (true) {
    auto now = KeyDecoder::Clock::now();
    if (auto key = decoder_.next(now)) {
      noteAnswers();
      return key;
    }
    noteAnswers();
    if (ended_) return decoder_.nextWithoutWait();

    int timeout = -1;
    if (auto deadline = decoder_.deadline()) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
      timeout = static_cast<int>(std::max<decltype(left)>(left, 0));
    }
    // The terminal, the wake-up pipe and the stops that wait for this wait;
    // a descriptor of -1 is skipped by poll.
    pollfd fds[3] = {
        {fd_, POLLIN, 0}, {wakeupReadFd(), POLLIN, 0}, {stopWatchDescriptor(), POLLIN, 0}};
    int ready = ::poll(fds, 3, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      continue;
    }
    if ((fds[2].revents & POLLIN) != 0) stopIfAsked();
    if ((fds[1].revents & POLLIN) != 0) {
      drainWakeup();
      if (wakeupHandler_) wakeupHandler_();
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      if ((fds[0].revents & POLLNVAL) != 0) {
        ended_ = true;
      } else {
        readAvailable();
      }
    }
  }
}

bool TerminalKeys::keyWaiting() {
  if (!early_.empty() || waiting_) return true;
  // The terminal is read again only once the bytes read have run out of
  // whole keys: read-ahead stays within one buffer, the kernel's queue holds
  // the rest of a long paste. After a read that emptied the terminal's
  // queue it is not asked again: a key typed since is taken by the next
  // wait, after the frame, so a typed key costs its read, the frame's write
  // and the wait.
  const auto now = KeyDecoder::Clock::now();
  while (true) {
    waiting_ = decoder_.next(now);
    if (waiting_ || ended_ || emptied_ || !readableNow(fd_) || !readAvailable()) break;
  }
  noteAnswers();
  return waiting_.has_value();
}

void TerminalKeys::discardTypeAhead() {
  early_.clear();
  waiting_.reset();
  decoder_.clear();
  ::tcflush(fd_, TCIFLUSH);
}

}  // namespace roomheat
