#include "app/screen_ways.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "console/cp437.h"
#include "report/csv_report.h"
#include "report/html_report.h"
#include "terminal/fd_writer.h"

namespace roomheat {

namespace {

// Why a write failed; a reader that went away is no failure: nobody reads
// the report any more.
std::optional<std::string> writeFailure(int error) {
  if (error == 0 || error == EPIPE) return std::nullopt;
  return std::string(std::strerror(error));
}

// Drawn on the terminal: the screen is the output, nothing is left to write.
class DrawnScreens : public ScreenWay {
 public:
  void attach(WiredSurvey&, Console&) override {}
};

class PagedScreens : public ScreenWay {
 public:
  explicit PagedScreens(PlainPageDisplay& pages) : pages_(pages) {}

  void attach(WiredSurvey& wired, Console& console) override {
    wired_ = &wired;
    console_ = &console;
    pages_.setRunningHead(pageHead(wired.rooms.job()));
    // Each finished room's screen is a page of the report.
    wired.survey.onRoomFinished = [this, &console, record = std::move(wired.survey.onRoomFinished)](
                                      const FinishedRoom& room) {
      record(room);
      pages_.writeRoomPage(console.screen().cells());
    };
  }

  PlainPageDisplay* pages() override { return &pages_; }
  // The screen that follows the last room holds only the room name's
  // prompt, nothing typed after its step mark: as a page it would say
  // nothing. A break or a name begun there is worth its page.
  bool lastScreenIsPage() override {
    if (wired_->survey.currentQuestion().tag != kRoomNameTag) return true;
    int rowsWithText = 0;
    bool endsAtTheMark = false;
    for (const auto& row : console_->screen().cells()) {
      auto end = row.end();
      while (end != row.begin() && cp437ShowsBlank(end[-1])) --end;
      if (end == row.begin()) continue;
      ++rowsWithText;
      const std::string text(row.begin(), end);
      endsAtTheMark = text.ends_with(kStepMark);
    }
    return !(rowsWithText == 1 && endsAtTheMark);
  }
  // After a break at a house question, the summary names only the house
  // answers given, as the rooms window does.
  std::vector<ScreenGrid> closingPages() override {
    return summaryPages(wired_->rooms,
                        houseAnsweredAt(wired_->survey.currentQuestionTag(), wired_->state));
  }
  std::optional<std::string> outputFailure() override { return writeFailure(pages_.writeError()); }

 private:
  static constexpr int kRoomNameTag = 4;
  static constexpr std::string_view kStepMark = ".4q";

  PlainPageDisplay& pages_;
  WiredSurvey* wired_ = nullptr;
  Console* console_ = nullptr;
};

// A report in place of the pages, written whole at the end of a complete
// run; the CSV gathers its rows as the rooms finish.
class ReportScreens : public ScreenWay {
 public:
  explicit ReportScreens(ReportFormat format) {
    if (format == ReportFormat::Csv) csv_.emplace();
  }

  void attach(WiredSurvey& wired, Console&) override {
    wired_ = &wired;
    if (!csv_) return;
    csv_->setJob(wired.rooms.job());
    wired.survey.onRoomFinished =
        [this, &wired, record = std::move(wired.survey.onRoomFinished)](const FinishedRoom& room) {
          record(room);
          csv_->addRoom(wired.rooms.rooms().back(), wired.state.project);
        };
  }

  void writeFinalReport() override {
    const auto write = [](std::string_view piece) { return writeAll(kOutputFd, piece); };
    const bool written = csv_ ? csv_->write(wired_->rooms, write) : write(htmlReport(wired_->rooms));
    if (!written) writeError_ = errno;
  }
  std::optional<std::string> outputFailure() override { return writeFailure(writeError_); }

 private:
  std::optional<CsvReport> csv_;
  WiredSurvey* wired_ = nullptr;
  int writeError_ = 0;
};

}  // namespace

std::unique_ptr<ScreenWay> makeScreenWay(const RunPlan& plan, ScreenOutput& output) {
  switch (plan.screens) {
    case ScreensTo::Terminal:
      return std::make_unique<DrawnScreens>();
    case ScreensTo::Pages:
      return std::make_unique<PagedScreens>(*output.pages());
    case ScreensTo::Nowhere:
      return std::make_unique<ReportScreens>(plan.format);
  }
  return nullptr;
}

}  // namespace roomheat
