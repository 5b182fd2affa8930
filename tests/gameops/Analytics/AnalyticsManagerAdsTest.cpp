/*
 * Checks how AnalyticsManager counts ads, adds up their value and words the events it sends. The
 * tests make the impression, click and value calls that the hub would make, including the hub's
 * copy of the previous count where a call takes one. Results are read from the manager's getters,
 * from the preference store and from the events the rig recorded. Restarts with the clock moved on
 * show what survives a new start and what a new day clears.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "tests/gameops/Support/AnalyticsRig.h"

namespace gameops_test {
namespace {

using Plenth::GameOps::AnalyticsManager;
using Strings = std::vector<std::string>;

constexpr const char* kPlatform = AnalyticsManager::AD_PLATFORM_LEVELPLAY;

// The numbers are absolute, since each case runs on a freshly booted rig where the counts and
// values start at zero.
struct AdCountCase {
  std::string name;
  // What the hub reports, given the manager (the hub passes its copy of the previous count).
  std::function<void(AnalyticsManager&)> events;
  int banner;
  int interstitial;
  int rewarded;
  float bannerValue;
  float interstitialValue;
  float rewardedValue;
};

class AdCountTest : public ::testing::TestWithParam<AdCountCase> {};

TEST_P(AdCountTest, PerDayCountsAndValuesFollowTheAdEvents) {
  AnalyticsRig rig;
  rig.Boot();
  GetParam().events(rig.Manager());
  // Used only up to the restart; after that the manager is fetched from the rig again, as the new
  // start need not keep the same object.
  const AnalyticsManager& manager = rig.Manager();
  EXPECT_EQ(manager.BannerAdNumber(), GetParam().banner);
  EXPECT_EQ(manager.InterstitialAdNumber(), GetParam().interstitial);
  EXPECT_EQ(manager.RewardedAdNumber(), GetParam().rewarded);
  EXPECT_FLOAT_EQ(manager.BannerCumValueUSD(), GetParam().bannerValue);
  EXPECT_FLOAT_EQ(manager.InterstitialCumValueUSD(), GetParam().interstitialValue);
  EXPECT_FLOAT_EQ(manager.RewardedCumValueUSD(), GetParam().rewardedValue);
  // The overall total has to be the sum of the three formats, so a value booked to the wrong
  // format or booked twice shows up.
  const float total = GetParam().bannerValue + GetParam().interstitialValue + GetParam().rewardedValue;
  EXPECT_FLOAT_EQ(manager.AdCumSumValueUSD(), total);

  // Everything is in the preference store, and a new start reads it back.
  rig.RestartAfter(60);
  EXPECT_EQ(rig.Manager().BannerAdNumber(), GetParam().banner);
  EXPECT_EQ(rig.Manager().InterstitialAdNumber(), GetParam().interstitial);
  EXPECT_EQ(rig.Manager().RewardedAdNumber(), GetParam().rewarded);
  EXPECT_FLOAT_EQ(rig.Manager().AdCumSumValueUSD(), total);
  // Read straight from the store, so that a getter computing its own answer can't hide a value
  // that was not saved.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticsManager::KEY_SHOW_INTERSTITIAL_NUMBER_TODAY), GetParam().interstitial);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(AnalyticsManager::KEY_AD_CUM_SUM_VALUE_USD), total);

  // The next local day starts the per-day counts afresh and keeps the values.
  rig.RestartAfter(86400);
  EXPECT_EQ(rig.Manager().BannerAdNumber(), 0);
  EXPECT_EQ(rig.Manager().InterstitialAdNumber(), 0);
  EXPECT_EQ(rig.Manager().RewardedAdNumber(), 0);
  EXPECT_FLOAT_EQ(rig.Manager().AdCumSumValueUSD(), total);
}

// The lambda at the end names each test after its case, so case names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, AdCountTest,
    ::testing::Values(
        AdCountCase{"ImpressionClickAndValueOfOneInterstitialCountItOnce",
                    [](AnalyticsManager& m) {
                      // All three calls carry the same previous count, 0, which marks them as one
                      // ad: the count ends at 1 and not 3. The impression's 0.25 and the value's
                      // 0.5 both add up, to 0.75.
                      const int previous = m.InterstitialAdNumber();
                      m.LogBIAdImpressionInterstitial(kPlatform, "Interstitial_Placement", "unit", "house", previous, 0.25f);
                      m.LogBIAdClickInterstitial(kPlatform, "Interstitial_Placement", "unit", "house", previous);
                      m.LogBIAdValueInterstitial(kPlatform, "Interstitial_Placement", "unit", "house", previous, 0.5f, "USD", 1);
                    },
                    0, 1, 0, 0.0f, 0.75f, 0.0f},
        AdCountCase{"TwoInterstitialsWithTheCopyRefreshedAtCloseCountTwo",
                    [](AnalyticsManager& m) {
                      int copy = m.InterstitialAdNumber();
                      m.LogBIAdImpressionInterstitial(kPlatform, "", "unit", "house", copy, -1.0f);
                      // The first impression passes 0 and makes the count 1; the refreshed copy
                      // passes 1 and makes it 2. With the old copy the second ad would look like
                      // the first one again. The value -1 means there is none, so the totals stay
                      // at zero.
                      copy = m.InterstitialAdNumber();  // the hub refreshes it when the ad closes
                      m.LogBIAdImpressionInterstitial(kPlatform, "", "unit", "house", copy, -1.0f);
                    },
                    0, 2, 0, 0.0f, 0.0f, 0.0f},
        AdCountCase{"EveryBannerImpressionCountsAndANegativeValueAddsNothing",
                    [](AnalyticsManager& m) {
                      // Banner calls take no previous count, so each impression counts by itself:
                      // two impressions make 2, the click adds nothing, and only 0.125 enters the
                      // total.
                      m.LogBIAdImpressionBanner(kPlatform, "", "banner_unit", "house", 0.125f);
                      m.LogBIAdImpressionBanner(kPlatform, "", "banner_unit", "house", -1.0f);
                      m.LogBIAdClickBanner(kPlatform, "", "banner_unit", "house");
                    },
                    2, 0, 0, 0.125f, 0.0f, 0.0f},
        AdCountCase{"ValuesInAnotherCurrencyChangeNoTotal",
                    [](AnalyticsManager& m) {
                      // The 3.0 in EUR is left out and the 0.5 is taken although its currency is
                      // in lower case, so the total is 0.5. A value call alone does not raise the
                      // banner count.
                      m.LogBIAdValueBanner(kPlatform, "", "banner_unit", "house", 3.0f, "EUR", 0);
                      m.LogBIAdValueBanner(kPlatform, "", "banner_unit", "house", 0.5f, "usd", 0);
                    },
                    0, 0, 0, 0.5f, 0.0f, 0.0f},
        AdCountCase{"ARewardedImpressionAndItsValueCountItOnce",
                    [](AnalyticsManager& m) {
                      // Works as for interstitials: one previous count for both calls gives one
                      // ad, and 0.25 plus 1.0 gives 1.25.
                      const int previous = m.RewardedAdNumber();
                      m.LogBIAdImpressionRewarded(kPlatform, "", "rewarded_video", "house", previous, 0.25f);
                      m.LogBIAdValueRewarded(kPlatform, "", "rewarded_video", "house", previous, 1.0f, "USD", 2);
                    },
                    0, 0, 1, 0.0f, 0.0f, 1.25f}),
    [](const auto& info) { return info.param.name; });

TEST(AnalyticsManagerAds, ImpressionEventsCarryValuesOnlyWhenThereIsOne) {
  AnalyticsRig rig;
  rig.Boot();
  rig.Manager().LogBIAdImpressionBanner(kPlatform, "", "banner_unit", "house", 0.25f);
  nlohmann::json event = rig.LastEvent("bi_ad_impression");
  ASSERT_TRUE(event.is_object());
  // The whole object is compared, so an extra parameter fails as well. The empty placement is sent
  // as "null", and 0.25 is exact in binary, so the float survives the way into JSON unchanged.
  EXPECT_EQ(event["params"],
            (nlohmann::json{{"ad_platform", "ironSource"}, {"ad_format", "banner"}, {"ad_platform_unit_id", "banner_unit"},
                            {"ad_source", "house"}, {"ad_number", 1}, {"ad_placement", "null"},
                            {"est_value_usd", 0.25}, {"cum_value_usd", 0.25}}));

  rig.Manager().LogBIAdImpressionBanner(kPlatform, "Menu", "banner_unit", "house", -1.0f);
  event = rig.LastEvent("bi_ad_impression");
  EXPECT_EQ(event["params"]["ad_number"], 2);
  EXPECT_EQ(event["params"]["ad_placement"], "Menu");
  // Without a value of its own the event leaves out the running total too, although that total
  // stands at 0.25 by now.
  EXPECT_FALSE(event["params"].contains("est_value_usd"));
  EXPECT_FALSE(event["params"].contains("cum_value_usd"));

  // The attribution agent heard the banner through its hook.
  EXPECT_EQ(rig.AttributionEvents(), (Strings{"show_ad", "show_ad"}));
}

TEST(AnalyticsManagerAds, ValueEventsNameTheirCurrency) {
  AnalyticsRig rig;
  rig.Boot();
  rig.Manager().LogBIAdValueInterstitial(kPlatform, "", "unit", "house", 0, 0.5f, "USD", 3);
  nlohmann::json usd = rig.LastEvent("bi_ad_value")["params"];
  // The previous count passed is 0, so the event speaks of ad number 1.
  EXPECT_EQ(usd["ad_number"], 1);
  EXPECT_EQ(usd["estimated_value"], 0.5);
  EXPECT_EQ(usd["est_value_currency"], "USD");
  EXPECT_EQ(usd["precision_type"], 3);
  EXPECT_EQ(usd["cum_value_usd"], 0.5);
  EXPECT_EQ(usd["est_value_usd"], 0.5);

  rig.Manager().LogBIAdValueInterstitial(kPlatform, "", "unit", "house", 0, 2.0f, "EUR", 3);
  nlohmann::json eur = rig.LastEvent("bi_ad_value")["params"];
  // The previous count is 0 again, so this is still ad number 1. The running total stays at 0.5,
  // and the estimate in dollars is missing because the amount is in EUR.
  EXPECT_EQ(eur["ad_number"], 1);
  EXPECT_EQ(eur["cum_value_usd"], 0.5);
  EXPECT_FALSE(eur.contains("est_value_usd"));
}

TEST(AnalyticsManagerAds, ManyInterstitialsEarlyOnSendTheViewMilestones) {
  struct Case {
    int viewedBefore;  // all-time interstitial impressions so far
    int days;          // since the first open
    Strings expected;
  };
  // A milestone needs the exact count and a day within its limit. 29 seen before makes this the
  // 30th, which counts on day 3 but not on day 4; 30 before makes 31, which matches no milestone
  // even on day 1.
  const Case cases[] = {{29, 3, {"view_30_inters_in_3_days"}}, {29, 4, {}},  {30, 1, {}},
                        {49, 7, {"view_50_inters_in_7_days"}}, {49, 8, {}},
                        {74, 14, {"view_75_inters_in_14_days"}}, {74, 15, {}}};
  for (const Case& c : cases) {
    AnalyticsRig rig;
    rig.Boot();
    // Written before the restart, because the new start is what picks the count up from the store.
    engine::PlayerPrefs::SetInt(AnalyticsManager::KEY_VIEW_INTERSTITIAL_COUNT, c.viewedBefore);
    engine::PlayerPrefs::Save();
    // The days run from the first open, which Boot has just made; the cast keeps the product in 64
    // bits.
    rig.RestartAfter(int64_t{c.days} * 86400);
    rig.Manager().LogBIAdImpressionInterstitial(kPlatform, "", "unit", "house", rig.Manager().InterstitialAdNumber(), -1.0f);
    EXPECT_EQ(rig.Manager().InterstitialAdViewCount(), c.viewedBefore + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticsManager::KEY_VIEW_INTERSTITIAL_COUNT), c.viewedBefore + 1);
    Strings views;
    // The impression sends other attribution events as well, so only the names starting with
    // "view_" are kept.
    for (const auto& name : rig.AttributionEvents()) {
      if (name.rfind("view_", 0) == 0) views.push_back(name);
    }
    EXPECT_EQ(views, c.expected) << c.viewedBefore << " before, " << c.days << " days";
    for (const auto& name : rig.AnalyticsEvents()) EXPECT_NE(name.rfind("view_", 0), 0u) << "a UA event reached analytics";
  }
}

}  // namespace
}  // namespace gameops_test
