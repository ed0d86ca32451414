#pragma once
// How a run's screens go, one object for each way: drawn on the terminal,
// written as plain-text pages (each finished room's screen a page, then the
// last screen and the summary), or replaced by a report written whole at
// the end (CSV, HTML). Each hooks what it needs into the survey and tells
// the program's end what is left to write.

#include <memory>

#include "app/program_end.h"
#include "app/run_plan.h"
#include "app/screen_output.h"
#include "console/console.h"
#include "survey/wired_survey.h"

namespace roomheat {

class ScreenWay : public ScreensEnd {
 public:
  // Hooks the way into the survey's finished rooms.
  virtual void attach(WiredSurvey& wired, Console& console) = 0;
};

std::unique_ptr<ScreenWay> makeScreenWay(const RunPlan& plan, ScreenOutput& output);

}  // namespace roomheat
