/*
 * Checks how CultureDateTime writes and reads its month-first, 12-hour date text and how it
 * numbers days. The fixture fixes the time zone, as the expected texts and day numbers hold only
 * in UTC.
 */
#include "framework/Common/Utils/CultureDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using Plenth::Common::Utils::CultureDateTime;

class CultureDateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ.
    tzset();
  }
};

TEST_F(CultureDateTimeTest, GeneralFormRoundTrips) {
  const auto when = std::chrono::system_clock::from_time_t(1798033509);  // 2026-12-23 13:45:09 UTC
  EXPECT_EQ(CultureDateTime::FormatGeneral(when), "12/23/2026 1:45:09 PM");
  EXPECT_EQ(CultureDateTime::ParseGeneral("12/23/2026 1:45:09 PM"), when);
  // Hour 0 is written as 12 AM.
  EXPECT_EQ(CultureDateTime::FormatGeneral(std::chrono::system_clock::from_time_t(0)), "1/1/1970 12:00:00 AM");
}

TEST_F(CultureDateTimeTest, RejectsWhatIsNotADate) {
  // Covers a day and a month out of range, an hour too big for the 12-hour clock, and leftover
  // text.
  for (const char* text : {"", "yesterday", "2/30/2026 1:00:00 PM", "13/1/2026 1:00:00 PM", "1/1/2026 13:00:00 PM",
                           "1/1/2026 1:00:00 PM trailing"}) {
    EXPECT_FALSE(CultureDateTime::ParseGeneral(text).has_value()) << text;
  }
}

TEST_F(CultureDateTimeTest, DayNumbersCountCalendarDays) {
  EXPECT_EQ(CultureDateTime::LocalDayNumber(std::chrono::system_clock::from_time_t(0)), 0);
  // 86399 is the last second of day 0.
  EXPECT_EQ(CultureDateTime::LocalDayNumber(std::chrono::system_clock::from_time_t(86399)), 0);
  EXPECT_EQ(CultureDateTime::LocalDayNumber(std::chrono::system_clock::from_time_t(86400)), 1);
}

}  // namespace
