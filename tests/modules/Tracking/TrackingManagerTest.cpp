/*
 * Runs a table of tracking calls against one TrackingManager and checks, for each row, that the
 * newest analytics record carries the expected name and parameters while the number of attribution
 * records stays the same. The rig is booted before the component is created, and the rows then run
 * in order on that shared state. A last step replaces the analytics source with one that yields
 * null and expects no new record and one log line.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "modules/Tracking/TrackingManager.h"
#include "tests/gameops/Support/AnalyticsRig.h"

namespace gameops_test {
namespace {

using Ossel::TrackingManager;

// One row: the call to make, then the name and parameters it must produce. `params` is compared as
// a whole, so a missing or an extra key fails the row.
struct TrackingCase {
  std::function<void(TrackingManager&)> call;
  std::string event;
  nlohmann::json params;
};

TEST(TrackingManager, EachOperationSendsItsEventToTheAnalyticsServiceOnly) {
  // Distinct numbers, such as 1 to 9 for the check-in, make swapped arguments show as a mismatch.
  // The ad impression row passes 9 and "never sent", which must not appear among its parameters.
  const TrackingCase cases[] = {
      {[](TrackingManager& t) { t.TrackEventNormalGameStartDetail("7", "m1", "menu"); },
       "bi_normal_game_start_detail",
       {{"level_id", "7"}, {"game_match_id", "m1"}, {"root", "menu"}}},
      {[](TrackingManager& t) { t.TrackEventNormalGameStartDetail("7", "m1", 12.5, "death", 40, "yes", 2); },
       "bi_normal_game_over_detail",
       {{"level_id", "7"}, {"game_match_id", "m1"}, {"time_spent", 12.5}, {"context", "death"}, {"moves", 40},
        {"retry", "yes"}, {"hint_used", 2}}},
      {[](TrackingManager& t) { t.TrackEventCheckin(1, 2, 3, 4, 5, 6, 7, 8, 9); },
       "bi_checkin",
       {{"day_checked", 1}, {"day_missed", 2}, {"day_makeup", 3}, {"checkin_gap", 4}, {"click_amt", 5},
        {"checkpoint0_amt", 6}, {"checkpoint1_amt", 7}, {"checkpoint2_amt", 8}, {"checkpoint3_amt", 9}}},
      {[](TrackingManager& t) { t.TrackEventDailyCoin(1, 2, 3); },
       "bi_dailyCoin",
       {{"noad_amt", 1}, {"ad_amt", 2}, {"click_amt", 3}}},
      {[](TrackingManager& t) { t.TrackEventLeaderboard("rank_up", 4); },
       "bi_leaderboard",
       {{"leaderboard_log", "rank_up"}, {"click_amt", 4}}},
      {[](TrackingManager& t) { t.TrackEventSpend("skin_duck", 1, 300, "shop", "coin", "2026-12-25T10:00:00Z"); },
       "bi_spend",
       {{"item_id", "skin_duck"}, {"amount", 1}, {"price", 300}, {"source", "shop"}, {"currency", "coin"},
        {"transaction_datetime", "2026-12-25T10:00:00Z"}}},
      {[](TrackingManager& t) { t.TrackAdImpression("rewarded", 3, 9, "never sent"); },
       "bi_ad_impression",
       {{"ad_format", "rewarded"}, {"ad_placement", 3}}},
      {[](TrackingManager& t) { t.TrackRate("rated5", "", 1); },
       "bi_rate",
       {{"rate_state", "rated5"}, {"rate_des", ""}, {"official", 1}}},
  };
  AnalyticsRig rig;
  rig.Boot();
  TrackingManager* tracking = engine::GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
  ASSERT_EQ(TrackingManager::Instance(), tracking);
  // The running hub's manager, without anything to set up.
  ASSERT_EQ(Plenth::GameOps::AnalyticsManager::Running(), &rig.Manager());
  for (const TrackingCase& c : cases) {
    const std::size_t attributionBefore = rig.AttributionRecords().size();
    c.call(*tracking);
    // No two rows share an event name, so if a later call sent nothing, the previous row's record
    // would still be here and fail the name check.
    const nlohmann::json sent = rig.AnalyticsRecords().back();
    EXPECT_EQ(sent["name"], c.event);
    EXPECT_EQ(sent["params"], c.params) << c.event;
    EXPECT_EQ(rig.AttributionRecords().size(), attributionBefore) << c.event << " reached a UA agent";
  }

  // Without a running hub the event is not sent and says so.
  TrackingManager::SetAnalyticsSource([] { return nullptr; });
  engine::LogCapture log;
  const std::size_t before = rig.AnalyticsRecords().size();
  tracking->TrackRate("rated4", "", 1);
  EXPECT_EQ(rig.AnalyticsRecords().size(), before);
  EXPECT_EQ(log.Count("[Tracking] No analytics manager is running; bi_rate is not sent"), 1);
  // The source is set on the class, not on this component, so the lambda above has to be taken
  // away before other tests run.
  TrackingManager::SetAnalyticsSource(nullptr);
}

}  // namespace
}  // namespace gameops_test
