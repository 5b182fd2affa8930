/*
 * Checks how AnalyticsManager tells sessions and days apart and which events and user properties
 * follow from them. Most tests boot a rig, move its clock by a pause, a restart or by hand, and
 * then compare the counters, the preference store and the names that reached the analytics and
 * attribution services. Milestones for sessions, retention and finished games are each checked for
 * the service they go to. Boot has to come before the manager is used, and it counts as the first
 * session.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "tests/gameops/Support/AnalyticsRig.h"

namespace gameops_test {
namespace {

using Plenth::GameOps::AnalyticsManager;
using Strings = std::vector<std::string>;

// Asks for the whole name, unlike Only, which takes a prefix.
bool Has(const Strings& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps order and repeats, so comparing the result with a list also catches an event that was sent
// twice.
Strings Only(const Strings& names, const std::string& prefix) {
  Strings kept;
  for (const auto& name : names) {
    if (name.rfind(prefix, 0) == 0) kept.push_back(name);
  }
  return kept;
}

struct SecondSessionCase {
  int hoursAfterFirstOpen;
  Strings expected;  // the "open_2nd_session_*" events of the second start
};

class SecondSessionTest : public ::testing::TestWithParam<SecondSessionCase> {};

TEST_P(SecondSessionTest, TheSecondStartReportsTheDaysItFallsIn) {
  AnalyticsRig rig;
  rig.Boot();
  EXPECT_EQ(rig.Manager().SessionCount(), 1);
  // The first start must send none of these, or the names seen after the restart would prove
  // nothing.
  EXPECT_TRUE(Only(rig.AttributionEvents(), "open_2nd").empty());

  rig.RestartAfter(int64_t{GetParam().hoursAfterFirstOpen} * 3600);
  EXPECT_EQ(rig.Manager().SessionCount(), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticsManager::KEY_SESSION_COUNT), 2);
  EXPECT_EQ(Only(rig.AttributionEvents(), "open_2nd"), GetParam().expected);
  // UA events never reach the analytics service.
  EXPECT_TRUE(Only(rig.AnalyticsEvents(), "open_2nd").empty());
}

// The limits are at 48 and 72 hours, and the limit itself belongs to the later side: 47 hours
// still gives both events, 48 gives only the d2 one, and 72 gives none.
INSTANTIATE_TEST_SUITE_P(Hours, SecondSessionTest,
                         ::testing::Values(SecondSessionCase{30, {"open_2nd_session_d1", "open_2nd_session_d2"}},
                                           SecondSessionCase{47, {"open_2nd_session_d1", "open_2nd_session_d2"}},
                                           SecondSessionCase{48, {"open_2nd_session_d2"}},
                                           SecondSessionCase{60, {"open_2nd_session_d2"}},
                                           SecondSessionCase{72, {}}, SecondSessionCase{80, {}}));

struct SessionGapCase {
  int64_t secondsAway;
  bool newSession;
};

class SessionGapTest : public ::testing::TestWithParam<SessionGapCase> {};

TEST_P(SessionGapTest, ReturningFromTheBackgroundCountsASessionOnlyAfterTheTimeOut) {
  AnalyticsRig rig;
  rig.Boot();
  rig.PauseFor(GetParam().secondsAway);
  // A long gap makes two sessions here and three after the restart below, as the pause and the
  // restart each add one. A short gap leaves the count at 1 both times.
  EXPECT_EQ(rig.Manager().SessionCount(), GetParam().newSession ? 2 : 1);
  // The same holds across a quit and a new start.
  rig.RestartAfter(GetParam().secondsAway);
  EXPECT_EQ(rig.Manager().SessionCount(), GetParam().newSession ? 3 : 1);
}

// The time-out is tested on both sides: one second less continues the session, and exactly the
// time-out starts a new one.
INSTANTIATE_TEST_SUITE_P(Gaps, SessionGapTest,
                         ::testing::Values(SessionGapCase{0, false},
                                           SessionGapCase{AnalyticsRig::kSessionTimeout - 1, false},
                                           SessionGapCase{AnalyticsRig::kSessionTimeout, true},
                                           SessionGapCase{86400, true}));

TEST(AnalyticsManagerSessions, CountedSessionsSendLoyaltyAndMilestoneEvents) {
  AnalyticsRig rig;
  rig.Boot();
  Strings analytics;
  Strings attribution;
  // Starts at 2 because Boot was session 1, and runs well past the last milestone so that an
  // unexpected later one would show.
  for (int session = 2; session <= 31; ++session) {
    rig.RestartAfter(AnalyticsRig::kSessionTimeout);
    ASSERT_EQ(rig.Manager().SessionCount(), session);
    // The session number in front of each name records when the event was sent, which the checks
    // below rely on.
    for (const auto& name : rig.AnalyticsEvents()) analytics.push_back(std::to_string(session) + ":" + name);
    for (const auto& name : rig.AttributionEvents()) attribution.push_back(std::to_string(session) + ":" + name);
  }
  // Loyalty at the third session: the analytics agent's own name, the attribution agent's event.
  EXPECT_TRUE(Has(analytics, "3:LoyalUsers"));
  EXPECT_TRUE(Has(attribution, "3:loyal_users"));
  // Counted over all the restarts: loyalty is reported once and not in each session after the
  // third.
  EXPECT_EQ(std::count_if(analytics.begin(), analytics.end(),
                          [](const std::string& e) { return e.find("LoyalUsers") != std::string::npos; }),
            1);
  Strings milestones;
  for (const auto& event : analytics) {
    // This fragment occurs in each milestone name, so a milestone sent in the wrong session or
    // sent twice also lands in the list.
    if (event.find("th_session") != std::string::npos) milestones.push_back(event);
  }
  EXPECT_EQ(milestones, (Strings{"10:start_10th_session", "15:start_15th_session", "20:start_20th_session"}));
}

struct RetentionCase {
  int days;
  Strings expected;
};

class RetentionTest : public ::testing::TestWithParam<RetentionCase> {};

TEST_P(RetentionTest, RetentionEventsGoOutOnTheirDayOncePerDevice) {
  AnalyticsRig rig;
  rig.Boot();
  // The first open is at noon UTC, as the UTC test further down implies. Whole days keep that
  // hour, so the restart an hour later stays on the same date.
  rig.RestartAfter(int64_t{GetParam().days} * 86400);
  EXPECT_EQ(rig.Manager().RetainedDays(), GetParam().days);
  EXPECT_EQ(rig.Manager().PlayerInfo().RetainedDays, GetParam().days);
  EXPECT_EQ(Only(rig.AttributionEvents(), "retained_user_day_"), GetParam().expected);
  EXPECT_TRUE(Has(rig.UserProperties(), "RetainedDays=" + std::to_string(GetParam().days)));

  // Later the same day: not again, and the property is not reported again either.
  rig.RestartAfter(3600);
  EXPECT_TRUE(Only(rig.AttributionEvents(), "retained_user_day_").empty());
  // The day count is still the same, so the property is not sent although this is another start.
  EXPECT_TRUE(Only(rig.UserProperties(), "RetainedDays").empty());
}

// The retention events of days without a token are dropped by the attribution agent; their
// preference still marks them sent.
INSTANTIATE_TEST_SUITE_P(Days, RetentionTest,
                         ::testing::Values(RetentionCase{1, {"retained_user_day_1"}}, RetentionCase{2, {}},
                                           RetentionCase{28, {"retained_user_day_28"}},
                                           RetentionCase{30, {"retained_user_day_30"}}));

TEST(AnalyticsManagerSessions, RetentionMarksEachDayOnceEvenWithoutAToken) {
  AnalyticsRig rig;
  rig.Boot();
  rig.RestartAfter(int64_t{7} * 86400);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("retained_user_day_7"), 1);
  // Only the day the start falls on is marked; day 3 was passed over without a start and stays
  // unmarked.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("retained_user_day_3"), 0);
}

TEST(AnalyticsManagerSessions, RetentionCountsCalendarDaysInUtc) {
  AnalyticsRig rig;
  // 23:59:30 UTC; a minute later it is the next day.
  rig.Clock().Set(std::chrono::system_clock::time_point(std::chrono::seconds(AnalyticsRig::kFirstOpen + 43170)));
  // The clock has to be set before Boot, since Boot records the first open that the days are
  // counted from.
  rig.Boot();
  EXPECT_EQ(rig.Manager().RetainedDays(), 0);
  rig.RestartAfter(60);
  // Only a minute has gone by, from 23:59:30 to 00:00:30, but the date has changed, so this is 1
  // and not 0.
  EXPECT_EQ(rig.Manager().RetainedDays(), 1);
}

TEST(AnalyticsManagerSessions, UserPropertiesAreReportedWhenTheyChange) {
  AnalyticsRig rig;
  // The sizes are divided by the density: 720 / 2 is 360 and 1600 / 2 is 800, which gives the
  // "Phone_360_800" expected below.
  rig.facts.display = {2.0f, 720, 1600, 320.0f, 320.0f};
  rig.facts.appVersion = "1.0.0";
  int reported = 0;
  rig.Boot(false);
  // The handler is added while the services are still held back, so that the one report cannot
  // slip by before it is counted.
  rig.Manager().OnRequiredUserPropertiesReported.Add([&reported] { ++reported; });
  rig.Hub().Step(5);
  EXPECT_TRUE(rig.UserProperties().empty()) << "nothing is reported before the analytics service is ready";
  EXPECT_EQ(reported, 0);
  rig.MakeServicesReady();
  rig.Hub().Step(3);
  EXPECT_EQ(rig.UserProperties(), (Strings{"Device=Phone_360_800", "JoinDate=20260305", "Version=1.0.0",
                                           "RetainedDays=0"}));
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(rig.Manager().PlayerInfo().Device, "Phone_360_800");
  EXPECT_EQ(rig.Manager().PlayerInfo().JoinDate, "20260305");

  rig.facts.appVersion = "1.1.0";
  rig.RestartAfter(AnalyticsRig::kSessionTimeout);
  // Only the version differs from what was reported before. The device is not sent again, but
  // PlayerInfo still knows it.
  EXPECT_EQ(rig.UserProperties(), (Strings{"Version=1.1.0"}));
  EXPECT_EQ(rig.Manager().PlayerInfo().Device, "Phone_360_800");
}

TEST(AnalyticsManagerSessions, DeviceTypeFollowsTheDiagonal) {
  struct Case {
    AnalyticsManager::DisplayMetrics metrics;
    std::string expected;
  };
  // The diagonal in inches comes from pixels over dpi: 720 / 320 and 1600 / 320 give 2.25 by 5,
  // about 5.5 inches and a phone, while 1600 and 2560 at 300 dpi give about 10.1 and a tablet. The
  // name then takes the sizes over the density, smaller side first and without the fraction: 1080
  // / 2.625 is 411.4, written as 411.
  const Case cases[] = {
      {{2.0f, 720, 1600, 320.0f, 320.0f}, "Phone_360_800"},
      {{2.0f, 1600, 720, 320.0f, 320.0f}, "Phone_360_800"},      // landscape reads the same
      {{2.0f, 1600, 2560, 300.0f, 300.0f}, "Tablet_800_1280"},   // 10 inches
      {{2.625f, 1080, 1920, 0.0f, 0.0f}, "Phone_411_731"},        // no dpi: the usual phone's
  };
  for (const Case& c : cases) EXPECT_EQ(AnalyticsManager::DeviceType(c.metrics), c.expected);
}

// The month always takes two digits but the day is not padded: day 5, month 03 and year 2024 make
// "5032024", while day 25 makes the key one character longer.
TEST(AnalyticsManagerSessions, DayKeyWritesTheDateWithoutSeparators) {
  TestDataFolder utc;
  const auto at = [](int64_t seconds) { return std::chrono::system_clock::time_point(std::chrono::seconds(seconds)); };
  EXPECT_EQ(AnalyticsManager::DayKey(at(1709640000)), "5032024");   // 2024-03-05
  EXPECT_EQ(AnalyticsManager::DayKey(at(1735084800)), "25122024");  // 2024-12-25
}

TEST(AnalyticsManagerSessions, AnUnreadableFirstOpenCountsAsNowAndAMissingBackgroundTimeAsANewSession) {
  AnalyticsRig rig;
  rig.Boot();
  engine::PlayerPrefs::SetString(AnalyticsManager::KEY_FIRST_OPEN_DATE, "yesterday");
  engine::PlayerPrefs::DeleteKey(AnalyticsManager::KEY_ENTER_BACKGROUND_START_TIME);
  engine::PlayerPrefs::Save();
  // Five days pass, so a readable first-open date would give 5 retained days; the spoiled one is
  // taken as now and gives 0.
  rig.Clock().Advance(std::chrono::hours(24 * 5));
  rig.Boot();
  EXPECT_EQ(rig.Manager().SessionCount(), 2);
  EXPECT_EQ(rig.Manager().RetainedDays(), 0);
}

TEST(AnalyticsManagerSessions, FinishedGamesSendTheirMilestones) {
  AnalyticsRig rig;
  rig.Boot();
  Strings seen;
  for (int game = 1; game <= 11; ++game) {
    rig.Manager().LogFinishedGameCount();
    // The prefix tells the services apart, "a" for analytics and "u" for attribution, and the
    // number is the game that was just finished.
    for (const auto& name : rig.AnalyticsEvents()) seen.push_back("a" + std::to_string(game) + ":" + name);
    for (const auto& name : rig.AttributionEvents()) seen.push_back("u" + std::to_string(game) + ":" + name);
    rig.Boot();  // a fresh start between games keeps the counts apart
  }
  Strings finishes;
  for (const auto& e : seen) {
    if (e.find(":finish_") != std::string::npos) finishes.push_back(e);
  }
  // The first two milestones go to attribution and the later ones to analytics. Games 4, 6 to 9
  // and 11 send none.
  EXPECT_EQ(finishes, (Strings{"u1:finish_1st_game_d1", "u2:finish_2nd_game", "a3:finish_3rd_game", "a5:finish_5th_games",
                               "a10:finish_10th_games"}));
  EXPECT_EQ(rig.Manager().MatchCount(), 11);
  // The clock has not moved, so all eleven games belong to one day, and the many boots in between
  // did not reset the count.
  EXPECT_EQ(rig.Manager().DayMatchCount(), 11);
  rig.RestartAfter(86400);
  EXPECT_EQ(rig.Manager().DayMatchCount(), 0);
  EXPECT_EQ(rig.Manager().MatchCount(), 11);
}

TEST(AnalyticsManagerSessions, TheFirstFinishedGameCountsForDayOneOnlyWithinADay) {
  // Exactly 24 hours after the first open still counts as day one, and 25 hours does not.
  for (const int64_t hours : {24, 25}) {
    AnalyticsRig rig;
    rig.Boot();
    rig.RestartAfter(hours * 3600);
    rig.Manager().LogFinishedGameCount();
    EXPECT_EQ(Has(rig.AttributionEvents(), "finish_1st_game_d1"), hours == 24) << hours << " hours";
  }
}

TEST(AnalyticsManagerSessions, TheAttributionNetworkIsStoredAndReportedOnce) {
  AnalyticsRig rig;
  rig.Boot();
  // Carries "spring" but an empty network, and the network is the part that gets stored.
  rig.Manager().AdjustAttributionChangedDelegate({"", "spring", "", ""});
  rig.Hub().Step(2);
  EXPECT_TRUE(Only(rig.UserProperties(), "Mediasource").empty()) << "no network: nothing to store";
  rig.Manager().AdjustAttributionChangedDelegate({"house_cross_promo", "spring", "", ""});
  EXPECT_TRUE(engine::PlayerPrefs::GetString(AnalyticsManager::KEY_ADJUST_MEDIASOURCE).empty())
      << "handed to the main thread first";
  rig.Hub().Step(2);
  // Arrives when a network is already stored, so neither the store nor the reported property may
  // change.
  rig.Manager().AdjustAttributionChangedDelegate({"another_network", "", "", ""});
  rig.Hub().Step(2);
  EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsManager::KEY_ADJUST_MEDIASOURCE), "house_cross_promo");
  EXPECT_EQ(Only(rig.UserProperties(), "Mediasource"), (Strings{"Mediasource=house_cross_promo"}));
}

TEST(AnalyticsManagerSessions, ADateChangeWhileRunningStartsTheNewDay) {
  AnalyticsRig rig;
  rig.Boot();
  // Gives the per-day counts something to lose, so that the zeros below prove a reset.
  rig.Manager().LogBIAdImpressionBanner(AnalyticsManager::AD_PLATFORM_LEVELPLAY, "", "banner", "house", -1.0f);
  rig.Manager().LogFinishedGameCount();
  rig.Clock().Advance(std::chrono::hours(24));
  // The manager keeps running, so it is the hub's signal, and not a new start, that makes it look
  // at the date; the clock has to be moved before the signal.
  rig.Hub().dateChanged.Invoke();
  rig.Hub().Step(2);
  EXPECT_EQ(rig.Manager().RetainedDays(), 1);
  EXPECT_EQ(rig.Manager().BannerAdNumber(), 0);
  EXPECT_EQ(rig.Manager().DayMatchCount(), 0);
  // The all-time count stays at 1 while the count for the day goes back to 0.
  EXPECT_EQ(rig.Manager().MatchCount(), 1);
  // The join date is "20260305", so the day after is written as day 6, month 03 and year 2026.
  EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsManager::KEY_LAST_OPEN_DATE), "6032026");
  EXPECT_TRUE(Has(rig.AttributionEvents(), "retained_user_day_1"));
  EXPECT_TRUE(Has(rig.UserProperties(), "RetainedDays=1"));
}

}  // namespace
}  // namespace gameops_test
