/*
 * Checks that a stored date text counts as a new day by calendar date, not by hours passed, and
 * that unreadable text does not.
 */
#include "game/Common/DayPassChecker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/WallClock.h"

namespace {

struct DayCase {
  std::string lastOpened;
  bool isNewDay;
};

TEST(DayPassChecker, OnlyALaterCalendarDayCounts) {
  setenv("TZ", "UTC", 1);
  tzset();
  // One minute past midnight: 11:59:59 PM is only 61 seconds back yet a new day, while 12:00:00
  // AM, 60 seconds back, is not.
  engine::ManualWallClock clock(1798070400 + 60);  // 2026-12-24 00:01:00 UTC
  const std::vector<DayCase> cases = {
      {"12/23/2026 11:59:59 PM", true},
      {"12/24/2026 12:00:00 AM", false},
      {"12/24/2026 11:00:00 PM", false},  // later today
      {"12/25/2026 9:00:00 AM", false},   // a date ahead of the clock
      {"1/1/2020 1:00:00 PM", true},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.lastOpened);
    EXPECT_EQ(Scarrow::DayPassChecker::IsNewDay(c.lastOpened), c.isNewDay);
  }
}

TEST(DayPassChecker, TextThatIsNotADateIsTheSameDayAndLogged) {
  engine::LogCapture log;
  EXPECT_FALSE(Scarrow::DayPassChecker::IsNewDay("yesterday"));
  EXPECT_EQ(log.Count("\"yesterday\" is not a date"), 1);
}

}  // namespace
