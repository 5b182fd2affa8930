/*
 * Checks the simulated ad network that serves house ads: how often it fills a load, and how it
 * treats settings out of range. Loads runs a new mediation through a series of interstitial loads,
 * and a listener turns the answers into a string such as "FNF", so whole sequences can be
 * compared. The draw depends on the seed, which makes those comparisons repeatable. The settings
 * test builds mediations from one bad value at a time and reads back what they use instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "gameops/sdk/AdMediation/HouseAdMediation.h"
#include "gameops/sdk/AdMediation/IAdMediationListener.h"

namespace Plenth::GameOps::Sdk {
namespace {

// Counts the answers to interstitial loads, in order: 'F' filled, 'N' not.
class LoadAnswers : public IAdMediationListener {
 public:
  std::string answers;
  void OnMediationInitialized() override {}
  void OnAdLoaded(AdFormat format, const AdInfo&) override {
    // Other formats are ignored, so the string holds one letter per interstitial load and its
    // length can be checked against the number of loads.
    if (format == AdFormat::Interstitial) answers += 'F';
  }
  void OnAdFailedToLoad(AdFormat format, const AdError&) override {
    if (format == AdFormat::Interstitial) answers += 'N';
  }
  void OnAdShown(AdFormat, const AdInfo&) override {}
  void OnAdFailedToShow(AdFormat, const AdInfo&, const AdError&) override {}
  void OnAdClicked(AdFormat, const AdInfo&) override {}
  void OnAdClosed(AdFormat, const AdInfo&) override {}
  void OnAdRewarded(const AdInfo&, const AdReward&) override {}
  void OnAdRevenue(const ImpressionData&) override {}
};

class HouseAdMediationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
    // Engine time and the current scene are shared by the whole process, so each test sets its own
    // before it steps.
    engine::Time::Reset();
    scene_.MakeCurrent();
  }
  void TearDown() override { engine::Resources::SetRoot(previousRoot_); }

  // Answers of `loads` interstitial loads in a row at fill rate `fillRate` with `seed`.
  std::string Loads(double fillRate, uint32_t seed, int loads) {
    HouseAdSettings settings;
    settings.fillRate = fillRate;
    // With no latency and no close delay, a load, its answer, the show and the close fit into a
    // few frames.
    settings.latencySeconds = 0.0f;
    settings.seed = seed;
    settings.interstitialCloseDelaySeconds = 0.0f;
    // A new mediation per call starts its draws from the seed again, which is what lets two calls
    // be compared.
    HouseAdMediation mediation(settings);
    LoadAnswers listener;
    mediation.SetListener(&listener);
    mediation.Initialize("key");
    scene_.Step();
    for (int i = 0; i < loads; ++i) {
      mediation.LoadInterstitial();
      scene_.Step();
      // A load that was not filled leaves nothing to show, so the loop goes straight to the next
      // one.
      if (mediation.IsInterstitialReady()) {
        mediation.ShowInterstitial("test");  // uses up the filled ad so the next load asks again
        mediation.CloseFullscreen();
      }
      scene_.Step();
    }
    // The listener is declared after the mediation and so is destroyed first; clearing the pointer
    // keeps the mediation from holding a dead listener while it is torn down.
    mediation.SetListener(nullptr);
    return listener.answers;
  }

  engine::Scene scene_;
  std::filesystem::path previousRoot_;
};

TEST_F(HouseAdMediationTest, FillsAtItsRateTheSameWayForTheSameSeed) {
  const int loads = 60;
  const std::string first = Loads(0.5, 7, loads);
  // One answer per load. Without this check the comparison below could pass on two empty strings.
  ASSERT_EQ(first.size(), static_cast<size_t>(loads));
  EXPECT_EQ(Loads(0.5, 7, loads), first) << "the same seed fills the same loads";
  EXPECT_NE(Loads(0.5, 8, loads), first) << "another seed draws another sequence";
  const auto fills = std::count(first.begin(), first.end(), 'F');
  // Of 60 loads, more than 15 and fewer than 45 must fill. The range is wide around the expected
  // 30, and the fixed seed makes the count the same in every run.
  EXPECT_GT(fills, loads / 4);
  EXPECT_LT(fills, loads * 3 / 4);
  // The ends of the range are exact: a rate of 1 fills every load and a rate of 0 none.
  EXPECT_EQ(Loads(1.0, 7, 20), std::string(20, 'F'));
  EXPECT_EQ(Loads(0.0, 7, 20), std::string(20, 'N'));
}

TEST_F(HouseAdMediationTest, SettingsOutOfRangeFallBackWithOneLineEach) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    HouseAdSettings settings;
    const char* line;
  };
  // Each case spoils one field and leaves the rest at their defaults, so a second log line would
  // mean a default was rejected too.
  HouseAdSettings fill;
  fill.fillRate = -0.5;
  HouseAdSettings latency;
  // NaN compares false with everything, so a plain "less than zero" test would let it through.
  latency.latencySeconds = nan;
  HouseAdSettings close;
  close.interstitialCloseDelaySeconds = -3.0f;
  const Case cases[] = {{"fill rate", fill, "house_ad_fill_rate"},
                        {"latency", latency, "house_ad_latency_seconds"},
                        {"close delay", close, "interstitial_close_delay_seconds"}};
  for (const Case& c : cases) {
    engine::LogCapture log;
    HouseAdMediation mediation(c.settings);
    EXPECT_EQ(log.Count(c.line), 1) << c.name;
    EXPECT_EQ(log.Lines().size(), 1u) << c.name;
    // The ranges are checked for all three settings in each case; which value is fallen back to is
    // left open.
    EXPECT_GE(mediation.settings().fillRate, 0.0);
    EXPECT_LE(mediation.settings().fillRate, 1.0);
    // Infinity would pass the comparison with zero, hence the separate test for a finite value.
    EXPECT_TRUE(std::isfinite(mediation.settings().latencySeconds) && mediation.settings().latencySeconds >= 0.0f);
    EXPECT_GE(mediation.settings().interstitialCloseDelaySeconds, 0.0f);
  }
}

}  // namespace
}  // namespace Plenth::GameOps::Sdk
