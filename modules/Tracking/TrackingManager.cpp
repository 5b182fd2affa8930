/*
 * Turns typed arguments into named parameters and passes each event to Send, which looks up the
 * analytics manager at that moment. Without a manager the event is logged as a warning and
 * dropped; nothing is queued for later. The lookup function is shared by the whole process and can
 * be replaced through SetAnalyticsSource.
 */
#include "modules/Tracking/TrackingManager.h"

#include <utility>

#include "engine/resources/ComponentRegistry.h"
#include "modules/Tracking/TrackingEventName.h"

GRINDLEBY_COMPONENT(Ossel::TrackingManager)

namespace Ossel {
namespace {

// The function-local static is built on the first call, so a source can be set during static
// initialisation, whatever the order of the files.
TrackingManager::AnalyticsSource& Source() {
  static TrackingManager::AnalyticsSource source;
  return source;
}

// Makes an owning copy, so a parameter does not depend on the caller's buffer.
std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

// Replaces the earlier source; an empty function brings back the running hub's manager.
void TrackingManager::SetAnalyticsSource(AnalyticsSource source) { Source() = std::move(source); }

void TrackingManager::Send(std::string_view eventName, const Plenth::GameOps::Parameters& parameters) {
  // The first call tests whether a source is set, the second pair of brackets runs it. A set
  // source that returns null does not fall back to the running hub: the event is dropped below.
  Plenth::GameOps::AnalyticsManager* analytics =
      Source() ? Source()() : Plenth::GameOps::AnalyticsManager::Running();
  if (analytics == nullptr) {
    engine::Log::Warning("[Tracking] No analytics manager is running; " + std::string(eventName) + " is not sent");
    return;
  }
  analytics->TrackEventWithParameters(eventName, parameters, false);
}

void TrackingManager::TrackEventNormalGameStartDetail(std::string_view levelId, std::string_view gameMatchId,
                                                      std::string_view root) {
  Send(Global::TrackingEventName::BI_NORMAL_GAME_START,
       {{"level_id", Text(levelId)}, {"game_match_id", Text(gameMatchId)}, {"root", Text(root)}});
}

// The argument list alone picks this overload: three strings send the start event, these seven
// arguments the game-over event.
void TrackingManager::TrackEventNormalGameStartDetail(std::string_view levelId, std::string_view gameMatchId,
                                                      double timeSpent, std::string_view context, int moves,
                                                      std::string_view retry, int hintUsed) {
  Send(Global::TrackingEventName::BI_NORMAL_GAME_OVER,
       {{"level_id", Text(levelId)},
        {"game_match_id", Text(gameMatchId)},
        {"time_spent", timeSpent},
        {"context", Text(context)},
        {"moves", moves},
        {"retry", Text(retry)},
        {"hint_used", hintUsed}});
}

void TrackingManager::TrackEventCheckin(int dayChecked, int dayMissed, int dayMakeup, int checkinGap, int clickAmt,
                                        int checkpoint0Amt, int checkpoint1Amt, int checkpoint2Amt,
                                        int checkpoint3Amt) {
  // This name and those of the events below are written in place, not in TrackingEventName, so a
  // rename is made here.
  Send("bi_checkin", {{"day_checked", dayChecked},
                      {"day_missed", dayMissed},
                      {"day_makeup", dayMakeup},
                      {"checkin_gap", checkinGap},
                      {"click_amt", clickAmt},
                      {"checkpoint0_amt", checkpoint0Amt},
                      {"checkpoint1_amt", checkpoint1Amt},
                      {"checkpoint2_amt", checkpoint2Amt},
                      {"checkpoint3_amt", checkpoint3Amt}});
}

void TrackingManager::TrackEventDailyCoin(int noadAmt, int adAmt, int clickAmt) {
  Send("bi_dailyCoin", {{"noad_amt", noadAmt}, {"ad_amt", adAmt}, {"click_amt", clickAmt}});
}

void TrackingManager::TrackEventLeaderboard(std::string_view leaderboardLog, int clickAmt) {
  Send("bi_leaderboard", {{"leaderboard_log", Text(leaderboardLog)}, {"click_amt", clickAmt}});
}

void TrackingManager::TrackEventSpend(std::string_view itemId, int amount, int price, std::string_view source,
                                      std::string_view currency, std::string_view transactionDatetime) {
  Send("bi_spend", {{"item_id", Text(itemId)},
                    {"amount", amount},
                    {"price", price},
                    {"source", Text(source)},
                    {"currency", Text(currency)},
                    {"transaction_datetime", Text(transactionDatetime)}});
}

// The parameter names differ from the keys: itemId goes out as ad_format and price as
// ad_placement.
void TrackingManager::TrackAdImpression(std::string_view itemId, int price, int, std::string_view) {
  Send("bi_ad_impression", {{"ad_format", Text(itemId)}, {"ad_placement", price}});
}

void TrackingManager::TrackRate(std::string_view rateState, std::string_view rateDes, int official) {
  Send("bi_rate", {{"rate_state", Text(rateState)}, {"rate_des", Text(rateDes)}, {"official", official}});
}

}  // namespace Ossel
