/*
 * Feeds ad callbacks straight into the hub and compares what comes out on two sides: the lines
 * added to the analytics file, and the hub's own events gathered in `raised`. For each case the
 * test counts the file's lines, makes the call, steps two frames and then reads just the lines
 * past that count. One hub serves the whole table, so the ad counters add up from case to case;
 * they are checked after it, and again across a change of day.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "gameops/Analytics/AnalyticsManager.h"
#include "tests/gameops/support/HubFixture.h"

namespace Plenth::GameOps::testing {
namespace {

class PlenthAppAdEventsTest : public HubFixture {
 protected:
  // The forced network state is set through a static call and would outlive the test, so it is
  // cleared here, which also happens when an ASSERT ends the body early.
  ~PlenthAppAdEventsTest() override { engine::NetworkReachability::SetForced(std::nullopt); }

  // "name:ad_format" of each analytics event written since `from` records.
  std::vector<std::string> AnalyticsEventsSince(size_t from) const {
    std::vector<std::string> events;
    std::ifstream in(Folder() / "analytics-events.jsonl");
    size_t index = 0;
    for (std::string line; std::getline(in, line); ++index) {
      // With exceptions off, a line that is not valid JSON gives a discarded value, which is not
      // an object and is skipped below. It still takes an index, so positions agree with
      // AnalyticsRecordCount, which counts such lines too.
      const auto record = nlohmann::json::parse(line, nullptr, false);
      // `from` is a count used as an index: with 3 lines already there, indices 0 to 2 are skipped
      // and 3 is the first one read. The object check must come before value(), which throws on
      // anything else.
      if (index < from || !record.is_object() || record.value("kind", "") != "event") continue;
      const auto params = record.value("params", nlohmann::json::object());
      // An event with no ad_format is kept as "name:", so an unexpected one still shows up in the
      // comparison.
      events.push_back(record.value("name", "") + ":" + params.value("ad_format", ""));
    }
    return events;
  }
  // Counts lines of every kind, events or not; a file that cannot be opened gives 0.
  size_t AnalyticsRecordCount() const {
    std::ifstream in(Folder() / "analytics-events.jsonl");
    size_t count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
  }
};

// Each advertisement event the hub hears becomes analytics and one of its own events; load
// failures reach neither while the device has no network.
TEST_F(PlenthAppAdEventsTest, AdEventsBecomeAnalyticsAndHubEvents) {
  PlenthApp* hub = CreateHub();
  for (int i = 0; i < 600 && !hub->IsFirebaseReady(); ++i) Step();
  ASSERT_TRUE(hub->IsFirebaseReady());
  std::vector<std::string> raised;
  hub->evtBannerAdRefresh.Add([&](std::string unit, std::string) { raised.push_back("BannerAdRefresh:" + unit); });
  hub->evtBannerAdFailedToLoad.Add([&](std::string unit) { raised.push_back("BannerAdFailedToLoad:" + unit); });
  hub->evtInterstitialAdFailedToLoad.Add(
      [&](std::string unit, VideoAdType) { raised.push_back("InterstitialAdFailedToLoad:" + unit); });
  hub->evtInterstitialAdShow.Add([&](std::string placement, std::string, std::string, VideoAdType) {
    raised.push_back("InterstitialAdShow:" + placement);
  });
  hub->evtRewardedAdFailedToLoad.Add([&](std::string unit) { raised.push_back("RewardedAdFailedToLoad:" + unit); });
  hub->evtRewardedAdUserEarned.Add(
      [&](std::string, std::string unit, std::string) { raised.push_back("RewardedAdUserEarned:" + unit); });

  struct Case {
    const char* name;
    bool network;
    std::function<void()> call;
    std::vector<std::string> analytics;
    std::vector<std::string> raised;
  };
  // The two sides name an ad differently: a failed rewarded load is "rewarded" in analytics but
  // "rewarded_video" in the hub's event, which carries the unit it was given. An opened
  // interstitial is the exception here, as its handler records the placement.
  const std::vector<Case> cases = {
      {"banner load failed",
       true,
       [&] { hub->OnBannerAdFailedToLoad("banner", "No fill"); },
       {"bi_ad_request_failed:banner"},
       {"BannerAdFailedToLoad:banner"}},
      {"banner load failed offline", false, [&] { hub->OnBannerAdFailedToLoad("banner", "No fill"); }, {}, {}},
      {"interstitial load failed",
       true,
       [&] { hub->OnInterstitialAdFailedToLoad("interstitial", "No fill", VideoAdType::InterNormal); },
       {"bi_ad_request_failed:interstitial"},
       {"InterstitialAdFailedToLoad:interstitial"}},
      {"rewarded load failed offline", false, [&] { hub->OnRewardedAdFailedToLoad("rewarded_video", "x"); }, {}, {}},
      {"rewarded load failed",
       true,
       [&] { hub->OnRewardedAdFailedToLoad("rewarded_video", "levelplay-unknow"); },
       {"bi_ad_request_failed:rewarded"},
       {"RewardedAdFailedToLoad:rewarded_video"}},
      {"banner loaded",
       true,
       [&] { hub->OnBannerAdRefresh("null", "banner", "house", -1.0f); },
       {"bi_ad_impression:banner"},
       {"BannerAdRefresh:banner"}},
      {"interstitial opened",
       true,
       [&] {
         hub->OnInterstitialAdShow("Interstitial_Placement", "interstitial", "house", -1.0f, VideoAdType::InterNormal);
       },
       {"bi_ad_impression:interstitial"},
       {"InterstitialAdShow:Interstitial_Placement"}},
      {"reward granted",
       true,
       [&] { hub->OnRewardedAdUserEarned("", "rewarded_video", "house", -1.0f); },
       {"bi_ad_impression:rewarded"},
       {"RewardedAdUserEarned:rewarded_video"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, so an offline case cannot silence the one after it.
    engine::NetworkReachability::SetForced(c.network);
    raised.clear();
    const size_t before = AnalyticsRecordCount();
    c.call();
    EXPECT_TRUE(raised.empty()) << "these reach the game on the main thread, at the next frame";
    Step(2);
    EXPECT_EQ(AnalyticsEventsSince(before), c.analytics);
    EXPECT_EQ(raised, c.raised);
  }
  AnalyticsManager& analytics = *hub->AnalyticsManager_();
  // Of the eight cases, one opens an interstitial and one grants a reward; the failed loads and
  // the banner must leave both counters alone.
  EXPECT_EQ(analytics.InterstitialAdNumber(), 1);
  EXPECT_EQ(analytics.RewardedAdNumber(), 1);

  // The hub's copy of the day's count follows the close and the new day, so the first
  // interstitial of a new day counts as the first again.
  hub->OnInterstitialAdClosed("Interstitial_Placement", "interstitial", VideoAdType::InterAdBreak);
  // A full 24 hours lands on another date whatever the starting time, and the frame after it lets
  // the hub notice.
  clock_.Advance(std::chrono::hours(24));
  Step();
  EXPECT_EQ(analytics.InterstitialAdNumber(), 0);
  hub->OnInterstitialAdShow("Interstitial_Placement", "interstitial", "house", -1.0f, VideoAdType::InterNormal);
  Step(2);
  // A count carried over from the day before would give 2 here.
  EXPECT_EQ(analytics.InterstitialAdNumber(), 1);
}

}  // namespace
}  // namespace Plenth::GameOps::testing
