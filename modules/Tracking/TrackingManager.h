#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/CustomUtils/SingletonMono.h"
#include "gameops/Analytics/AnalyticsManager.h"

namespace Ossel {

// Builds the game's own analytics events and hands them to the service hub's analytics manager
// (the analytics service only). Holds no state: every call finds the manager anew.
class TrackingManager : public CustomUtils::SingletonMono<TrackingManager> {
 public:
  // Finds the hub's analytics manager (null while there is none). Without one set, the
  // manager of the running hub is used.
  using AnalyticsSource = std::function<Plenth::GameOps::AnalyticsManager*()>;
  static void SetAnalyticsSource(AnalyticsSource source);

  void TrackEventNormalGameStartDetail(std::string_view levelId, std::string_view gameMatchId, std::string_view root);
  // The game-over event, under the name the kit gives it.
  void TrackEventNormalGameStartDetail(std::string_view levelId, std::string_view gameMatchId, double timeSpent,
                                       std::string_view context, int moves, std::string_view retry, int hintUsed);
  void TrackEventCheckin(int dayChecked, int dayMissed, int dayMakeup, int checkinGap, int clickAmt,
                         int checkpoint0Amt, int checkpoint1Amt, int checkpoint2Amt, int checkpoint3Amt);
  void TrackEventDailyCoin(int noadAmt, int adAmt, int clickAmt);
  void TrackEventLeaderboard(std::string_view leaderboardLog, int clickAmt);
  void TrackEventSpend(std::string_view itemId, int amount, int price, std::string_view source,
                       std::string_view currency, std::string_view transactionDatetime);
  // Sends the format and the placement only; the last two arguments are not sent.
  void TrackAdImpression(std::string_view itemId, int price, int totalClick, std::string_view totalBuy);
  void TrackRate(std::string_view rateState, std::string_view rateDes, int official);

 private:
  static void Send(std::string_view eventName, const Plenth::GameOps::Parameters& parameters);
};

}  // namespace Ossel
