#pragma once
// The rooms finished so far, the house answers and the house total: what F2
// shows in a pop-up window during the survey, and the summary page written
// after the last page of plain-text output.

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/popup_window.h"
#include "console/ports.h"
#include "survey/loss_kinds.h"
#include "survey/survey_state.h"

namespace roomheat {

// Who the report is for and by, and its date: screen text (code page
// bytes, like room names), each empty when not given.
struct JobDetails {
  std::string title;       // the job: customer and address
  std::string preparedBy;  // who prepared the report
  std::string date;        // "2026-12-24"
  std::string address;     // where the house is
  // The same as given, in UTF-8 with characters the code page lacks, for
  // the documents, which are UTF-8 themselves; empty when not given.
  std::string titleAsGiven;
  std::string preparedByAsGiven;
  std::string addressAsGiven;
};

// A figure for each kind of loss, in the order of kLossKinds.
using LossSums = std::array<double, kLossKinds.size()>;

class HouseSummary {
 public:
  // Called when a room is finished (its last question answered, just before
  // the screen is cleared for the next); a room backed into and corrected
  // before that is therefore recorded once, with its final figures.
  void addRoom(const ProjectSettings& house, FinishedRoom room);

  // Changes to the list once it stands, made from the rooms window; each
  // needs every room kept (allKept), so that the sums can be made again from
  // the rooms themselves. A room asked again takes the place of room `index`
  // (of rooms()); a deleted one leaves the list; new house answers give
  // every room its losses and feet again.
  bool allKept() const { return roomCount_ == rooms_.size(); }
  void replaceRoom(std::size_t index, FinishedRoom room);
  void removeRoom(std::size_t index);
  void recomputeRooms(const ProjectSettings& house);

  // The most recent rooms, at most kKeptRooms of them: far more than any
  // house has, and a bound on memory however long a batch run goes on.
  static constexpr std::size_t kKeptRooms = 1000;
  const std::deque<FinishedRoom>& rooms() const { return rooms_; }
  // Every room finished, kept or not.
  std::size_t roomCount() const { return roomCount_; }
  // The house answers: those of `followHouse` when it was called, so that a
  // summary without a finished room still names them; otherwise those given
  // with the last room added.
  const ProjectSettings& house() const { return liveHouse_ != nullptr ? *liveHouse_ : house_; }
  void followHouse(const ProjectSettings& liveHouse) { liveHouse_ = &liveHouse; }
  // The sum of the room totals as the summary shows them, each rounded to
  // its whole BTUH (those above 0), so that the house total adds up.
  double totalBtuh() const { return totalBtuh_; }
  // The sum of the rooms' baseboard feet as shown, each rounded to its
  // tenth, where a figure was shown.
  double totalBaseboardFeet() const { return totalFeet_; }

  // Each kind of loss summed over every room as the room table shows it,
  // whole BTUH (those above 0), in the order of kLossKinds.
  const LossSums& lossSums() const { return lossSums_; }

  // The job details that head the summary page and the HTML page.
  const JobDetails& job() const { return job_; }
  void setJob(JobDetails job) { job_ = std::move(job); }

 private:
  ProjectSettings house_;
  const ProjectSettings* liveHouse_ = nullptr;
  std::deque<FinishedRoom> rooms_;
  std::size_t roomCount_ = 0;
  double totalBtuh_ = 0;
  double totalFeet_ = 0;
  LossSums lossSums_{};
  JobDetails job_;

  void addToSums(const FinishedRoom& room);
  void sumAgain();
};

// The number a field's text shows: its blanks and an overflow form's "%"
// left out ("  7494" is 7494, "%1.2E+07" is 12000000); 0 for a field that
// shows none.
double shownValue(std::string_view fieldText);

// The room's name as the documents show it: the name as typed where it is
// known, else the 10-character field, without the field's trailing blanks
// (leading blanks stay, as on the screen).
std::string documentName(const FinishedRoom& room);

// The name as an answer file gave it (UTF-8, characters the code page lacks
// included), without trailing blanks; empty when the screen's name is the
// whole of it.
std::string givenDocumentName(const FinishedRoom& room);

// The job details as lines of text of at most `width` characters: the title,
// who prepared it and the date, a long text running on over more lines. None
// for a detail not given.
std::vector<std::string> jobLines(const JobDetails& job, std::size_t width);

// The survey's finish hook that records each finished room in `rooms`, with
// the house answers of `project` as they stand at the finish.
std::function<void(const FinishedRoom&)> recordFinishedRooms(HouseSummary& rooms,
                                                             const ProjectSettings& project);

// The room being entered, with its figures as its table shows them now.
FinishedRoom roomInProgress(const SurveyState& state);

// A finished room's losses, total and feet computed again from its answers
// with the house answers `house`; its answers and name stay. Raises error 6
// when a figure does not fit a single (checkRoomFigures tells beforehand).
FinishedRoom roomWithHouse(const ProjectSettings& house, FinishedRoom room);

inline constexpr std::string_view kHouseSummaryTitle = "ROOMS SO FAR";
// The summary page's own heading: the whole house, not the window's list.
inline constexpr std::string_view kHouseReportTitle = "THE HOUSE AND ITS ROOMS";
inline constexpr std::string_view kNotFinishedMark = "NOT YET FINISHED";

// The house answers, so that a room's feet can be checked against them:
// "WATER TEMPERATURE 180 F   BTU PER FOOT 600   DESIGN TD 70 F". Only the
// first `answered` of them (in the order they are asked) are named.
std::string houseSettingsLine(const ProjectSettings& house, int answered = 3);

// One room's line: the name in the table's 10-character field, the total
// under "######" and the feet under "###.#" (blanks where no figure exists).
std::string roomSummaryLine(const FinishedRoom& room);

// What a summary lists below the house answers.
struct SummaryParts {
  std::string heading;                   // the column heading; empty when no room is listed
  std::vector<std::string> roomLines;    // one per room, or one saying that none is finished
  std::vector<std::string> totalsLines;  // the house total and feet; none when no room is listed
};

// Every room kept, after one line counting the earlier rooms that were not
// kept, if any. A room in progress (the one at its last question) comes last,
// marked as not yet finished, and counts in the totals as it stands.
SummaryParts summaryParts(const HouseSummary& summary, const ProjectSettings& house,
                          const FinishedRoom* inProgress = nullptr);

// The house totals' figures as the summary page's totals lines show them,
// under "#######" and "####.#"; for reports that show them elsewhere.
std::string houseTotalBtuhText(const HouseSummary& summary);
std::string houseBaseboardFeetText(const HouseSummary& summary);

// How many house answers stand while the question of `tag` is asked: after
// the title screens all three; on a title screen those given so far, in the
// order they are asked: the ones before the question the first time, all
// three when the house is asked again (each keeps its answer until changed).
int houseAnsweredAt(int tag, const SurveyState& state);

// The whole summary as lines of text for the plain-text page: the job
// details and a blank line when there are any, its heading, the house
// answers (the first `houseAnswered` of them, as the rooms window names
// them), a blank line, then the heading, every kept room and the totals.
std::vector<std::string> summaryLines(const HouseSummary& summary, int houseAnswered = 3);

// summaryLines laid out as screen pages of 25 rows from column 1, for
// plain-text output; a long list runs on over as many pages as it needs.
// With a job, the first row of each page is left blank for pageHead.
std::vector<ScreenGrid> summaryPages(const HouseSummary& summary, int houseAnswered = 3);

// The line that heads every plain-text page of a job: the job, and the date
// at the right of the 80 columns; empty when there is no job.
std::string pageHead(const JobDetails& job);

// The rooms window: the title, the house answers (`houseAnswered` of them)
// and the heading stand above the rooms, the totals below them; the rooms
// scroll, opening on the last ones.
ScrollingPopupText roomsWindowText(const HouseSummary& summary, const ProjectSettings& house,
                                   int houseAnswered, const FinishedRoom* inProgress);

}  // namespace roomheat
