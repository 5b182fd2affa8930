/*
 * Keeps persistent counts of sessions, finished games, ad views and ad money, and turns them into
 * milestone events for the registered agents. The constructor settles the day's counters and loads
 * the stored ones; Start then reads the first open date, on which the retention and session checks
 * depend. After that the app service's pause, date and quit callbacks drive the same checks again.
 * User properties take another path: coroutines wait until the analytics service is ready and
 * write to it directly, with preferences remembering what was already sent.
 */
#include "gameops/Analytics/AnalyticsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <utility>

#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"

namespace Plenth::GameOps {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kRetentionDays[] = {1, 3, 7, 14, 21, 28, 30};
// The second session counts for day 1 below two days after the first open, for day 2 below three.
constexpr int64_t kSecondSessionDay1Limit = 172800;
constexpr int64_t kSecondSessionDay2Limit = 259200;
constexpr int kSessionEventsBelow = 30;

int64_t UnixSecondsOf(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::tm LocalDate(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// Days since 1970 of the UTC date of `seconds`.
int64_t UtcDayNumber(int64_t seconds) {
  // Integer division rounds toward zero, so times before 1970 are rounded down by hand: -1 gives
  // -((1 + 86399) / 86400) = -1, not 0.
  return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

// A whole decimal number, or nothing when `text` is anything else.
std::optional<int64_t> ParseSeconds(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // from_chars reports an overflow through ec and stops at the first foreign character, so "12a"
  // leaves ptr short of end. Both give nothing.
  if (result.ec != std::errc() || result.ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void SaveInt(const char* key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace

AnalyticsManager::AnalyticsManager(int durationSessionTimeout, IMainAppService& appService,
                                   Sdk::IAnalyticsService& analyticsService, DeviceFacts deviceFacts)
    : _durationSessionTimeout(durationSessionTimeout),
      _appService(appService),
      _analyticsService(analyticsService),
      _deviceFacts(std::move(deviceFacts)) {
  if (running_ == nullptr) running_ = this;
  _pauseSubscription = _appService.SubscribeAppPause([this](bool paused) { OnAppPause(paused); });
  _dateSubscription = _appService.SubscribeAppDateChanged([this] { OnDateChanged(); });
  _quitSubscription = _appService.SubscribeAppQuit([this] { SaveBackgroundStartTime(); });

  // Runs while the counter fields still hold -1, so on a new day the setters see 0 as a change and
  // write it; the reads below then pick up those zeros.
  CheckToUpdateNewDateData();
  _bannerCumValueUSD = engine::PlayerPrefs::GetFloat(KEY_BANNER_AD_CUM_VALUE_USD, 0.0f);
  _interstitialCumValueUSD = engine::PlayerPrefs::GetFloat(KEY_INTERSTITIAL_AD_CUM_VALUE_USD, 0.0f);
  _rewardedCumValueUSD = engine::PlayerPrefs::GetFloat(KEY_REWARDED_AD_CUM_VALUE_USD, 0.0f);
  _adCumSumValueUSD = engine::PlayerPrefs::GetFloat(KEY_AD_CUM_SUM_VALUE_USD, 0.0f);
  _bannerAdViewNumberToday = engine::PlayerPrefs::GetInt(KEY_SHOW_BANNER_NUMBER_TODAY, 0);
  _interstitialAdViewNumberToday = engine::PlayerPrefs::GetInt(KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, 0);
  _rewardedAdViewNumberToday = engine::PlayerPrefs::GetInt(KEY_SHOW_REWARDED_NUMBER_TODAY, 0);
  _sessionCount = engine::PlayerPrefs::GetInt(KEY_SESSION_COUNT, 0);
  _matchCount = engine::PlayerPrefs::GetInt(KEY_MATCH_COUNT, 0);
  _dayMatchCount = engine::PlayerPrefs::GetInt(KEY_DAY_MATCH_COUNT, 0);
  _interstitialAdViewCount = engine::PlayerPrefs::GetInt(KEY_VIEW_INTERSTITIAL_COUNT, 0);
}

// Subscriptions and coroutines hold this pointer, so all of them are ended here. running_ is
// cleared only by the manager that holds it, and another one still alive does not take its place.
AnalyticsManager::~AnalyticsManager() {
  if (running_ == this) running_ = nullptr;
  *_alive = false;
  _appService.UnSubscribeAppPause(_pauseSubscription);
  _appService.UnSubscribeAppDateChanged(_dateSubscription);
  _appService.UnSubscribeAppQuit(_quitSubscription);
  for (const engine::CoroutineHandle& routine : _routines) _appService.StopRoutine(routine);
}

// A null agent is dropped, so ForEachAgent can dereference without a check.
void AnalyticsManager::AddAgent(std::shared_ptr<IAnalyticsAgent> agent) {
  if (agent) _analyticsAgents.push_back(std::move(agent));
}

// ReadFirstOpenDate comes first because both checks after it measure from _firstOpenDate.
// CheckRetention marks an event as sent whether or not an agent took it, so agents have to be
// added before this call. The last line covers a restart within the session timeout, where
// LogSession returns before it starts the report.
void AnalyticsManager::Start() {
  ReadFirstOpenDate();
  CheckRetention();
  LogSession();
  StartUserPropertyReport();
}

// --- Dispatch

void AnalyticsManager::ForEachAgent(Agents which, const std::function<void(IAnalyticsAgent&)>& action) {
  // A copy, so an agent added meanwhile waits for the next call.
  const auto agents = _analyticsAgents;
  for (const auto& agent : agents) {
    if (which == Agents::UA && !agent->IsUAAgent()) continue;
    if (which == Agents::NonUA && agent->IsUAAgent()) continue;
    action(*agent);
  }
}

// With allAgents false the event goes to the agents that are not UA agents; TrackUAEvent is the
// way to reach UA agents alone.
void AnalyticsManager::TrackEvent(std::string_view eventName, bool allAgents) {
  ForEachAgent(allAgents ? Agents::All : Agents::NonUA, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackEventWithParameters(std::string_view eventName, const Parameters& parameters,
                                                bool allAgents) {
  ForEachAgent(allAgents ? Agents::All : Agents::NonUA,
               [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::TrackUAEvent(std::string_view eventName) {
  ForEachAgent(Agents::UA, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackUAEventWithParameters(std::string_view eventName, const Parameters& parameters) {
  ForEachAgent(Agents::UA, [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  ForEachAgent(Agents::All, [&](IAnalyticsAgent& agent) { agent.SetUserProperty(name, value); });
}

void AnalyticsManager::TrackSceneName(std::string_view sceneName, std::string_view sceneClass) {
  ForEachAgent(Agents::All, [&](IAnalyticsAgent& agent) { agent.LogSceneName(sceneName, sceneClass); });
}

// --- Counters

void AnalyticsManager::SetSessionCount(int value) {
  if (value == _sessionCount) return;
  _sessionCount = value;
  SaveInt(KEY_SESSION_COUNT, value);
}

void AnalyticsManager::SetMatchCount(int value) {
  if (value == _matchCount) return;
  _matchCount = value;
  SaveInt(KEY_MATCH_COUNT, value);
}

void AnalyticsManager::SetDayMatchCount(int value) {
  if (value == _dayMatchCount) return;
  _dayMatchCount = value;
  SaveInt(KEY_DAY_MATCH_COUNT, value);
}

void AnalyticsManager::SetInterstitialAdViewCount(int value) {
  if (value == _interstitialAdViewCount) return;
  _interstitialAdViewCount = value;
  SaveInt(KEY_VIEW_INTERSTITIAL_COUNT, value);
}

void AnalyticsManager::SetBannerAdNumber(int value) {
  if (value == _bannerAdViewNumberToday) return;
  _bannerAdViewNumberToday = value;
  SaveInt(KEY_SHOW_BANNER_NUMBER_TODAY, value);
}

void AnalyticsManager::SetInterstitialAdNumber(int value) {
  if (value == _interstitialAdViewNumberToday) return;
  _interstitialAdViewNumberToday = value;
  SaveInt(KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, value);
}

void AnalyticsManager::SetRewardedAdNumber(int value) {
  if (value == _rewardedAdViewNumberToday) return;
  _rewardedAdViewNumberToday = value;
  SaveInt(KEY_SHOW_REWARDED_NUMBER_TODAY, value);
}

// Takes new totals, not increments, so a caller passes the current value for each sum it leaves
// alone. However many of the four change, the store is saved once.
void AnalyticsManager::SetCumValues(float banner, float interstitial, float rewarded, float total) {
  const struct {
    const char* key;
    float& field;
    float value;
  } values[] = {{KEY_BANNER_AD_CUM_VALUE_USD, _bannerCumValueUSD, banner},
                {KEY_INTERSTITIAL_AD_CUM_VALUE_USD, _interstitialCumValueUSD, interstitial},
                {KEY_REWARDED_AD_CUM_VALUE_USD, _rewardedCumValueUSD, rewarded},
                {KEY_AD_CUM_SUM_VALUE_USD, _adCumSumValueUSD, total}};
  bool changed = false;
  for (const auto& entry : values) {
    if (entry.value == entry.field) continue;
    entry.field = entry.value;
    engine::PlayerPrefs::SetFloat(entry.key, entry.value);
    changed = true;
  }
  if (changed) engine::PlayerPrefs::Save();
}

// --- Days, sessions and retention

std::string AnalyticsManager::DayKey(std::chrono::system_clock::time_point now) {
  const std::tm local = LocalDate(now);
  // tm_mon counts from 0 and tm_year from 1900. Month and year have fixed widths, so the unpadded
  // day stays unambiguous: 1 November 2024 gives "1112024", 11 January 2024 "11012024".
  return std::to_string(local.tm_mday) + TwoDigits(local.tm_mon + 1) + std::to_string(local.tm_year + 1900);
}

// Tests for a different local date, not a later one, so a clock set back to another day also
// resets the daily figures. The total counts and money sums carry on.
void AnalyticsManager::CheckToUpdateNewDateData() {
  const std::string today = DayKey(engine::WallClock::UtcNow());
  if (today == engine::PlayerPrefs::GetString(KEY_LAST_OPEN_DATE)) return;
  engine::PlayerPrefs::SetString(KEY_LAST_OPEN_DATE, today);
  engine::PlayerPrefs::Save();
  SetBannerAdNumber(0);
  SetInterstitialAdNumber(0);
  SetRewardedAdNumber(0);
  SetDayMatchCount(0);
}

void AnalyticsManager::ReadFirstOpenDate() {
  const std::string stored = engine::PlayerPrefs::GetString(KEY_FIRST_OPEN_DATE);
  const int64_t now = engine::WallClock::UnixSeconds();
  if (stored.empty()) {
    engine::PlayerPrefs::SetString(KEY_FIRST_OPEN_DATE, std::to_string(now));
    engine::PlayerPrefs::Save();
  }
  const int64_t firstOpen = ParseSeconds(stored).value_or(now);
  _firstOpenDate = std::chrono::system_clock::time_point(std::chrono::seconds(firstOpen));
}

void AnalyticsManager::CheckRetention() {
  // Counts UTC dates crossed, not spans of 24 hours: a first open at 23:59 and a check at 00:01
  // give 1. The milestones are matched by equality, so a player who returns on day 5 gets no event
  // for day 3.
  _retainedDays = static_cast<int>(UtcDayNumber(engine::WallClock::UnixSeconds()) -
                                   UtcDayNumber(UnixSecondsOf(_firstOpenDate)));
  _playerInfo.RetainedDays = _retainedDays;
  for (int days : kRetentionDays) {
    if (days != _retainedDays) continue;
    const std::string name = "retained_user_day_" + std::to_string(days);
    // The check runs at Start and at each date change, so a flag stored under the event's own name
    // keeps a milestone from going out twice.
    if (engine::PlayerPrefs::GetInt(name, 0) == 1) continue;
    TrackUAEvent(name);
    SaveInt(name.c_str(), 1);
  }
}

// Elapsed time with its fraction, 36 hours giving 1.5, unlike the whole calendar days in
// _retainedDays.
double AnalyticsManager::DaysSinceFirstOpen() const {
  return static_cast<double>(engine::WallClock::UnixSeconds() - UnixSecondsOf(_firstOpenDate)) / kSecondsPerDay;
}

// Judges by the seconds since the app last went to the background or quit: with a timeout of 60, a
// return after 59 seconds continues the session and one after 60 counts a new one.
void AnalyticsManager::LogSession() {
  const int64_t now = engine::WallClock::UnixSeconds();
  // A missing or unreadable time becomes 0, a moment in 1970, which exceeds any ordinary timeout
  // and so counts a session.
  const int64_t background = ParseSeconds(engine::PlayerPrefs::GetString(KEY_ENTER_BACKGROUND_START_TIME, "0")).value_or(0);
  if (now - background < _durationSessionTimeout) return;

  SetSessionCount(_sessionCount + 1);
  if (_sessionCount == 3) ForEachAgent(Agents::All, [](IAnalyticsAgent& agent) { agent.LogLoyalUser(); });
  if (_sessionCount < kSessionEventsBelow) {
    if (_sessionCount == 2) {
      const int64_t sinceFirstOpen = now - UnixSecondsOf(_firstOpenDate);
      // A second session inside the day 1 limit also meets the day 2 limit: 100000 seconds after
      // the first open sends both events, 200000 only the d2 one.
      if (sinceFirstOpen < kSecondSessionDay1Limit) {
        TrackUAEvent("open_2nd_session_d1");
        TrackUAEvent("open_2nd_session_d2");
      } else if (sinceFirstOpen < kSecondSessionDay2Limit) {
        TrackUAEvent("open_2nd_session_d2");
      }
    }
    if (_sessionCount == 10 || _sessionCount == 15 || _sessionCount == 20) {
      TrackEvent("start_" + std::to_string(_sessionCount) + "th_session", true);
    }
  }
  StartUserPropertyReport();
}

void AnalyticsManager::SaveBackgroundStartTime() {
  engine::PlayerPrefs::SetString(KEY_ENTER_BACKGROUND_START_TIME, std::to_string(engine::WallClock::UnixSeconds()));
  engine::PlayerPrefs::Save();
}

void AnalyticsManager::OnAppPause(bool paused) {
  if (paused) {
    SaveBackgroundStartTime();
    return;
  }
  CheckToUpdateNewDateData();
  LogSession();
}

// CheckRetention goes first because ReportRetainedDays sends the _retainedDays it sets.
void AnalyticsManager::OnDateChanged() {
  CheckRetention();
  CheckToUpdateNewDateData();
  Run(ReportRetainedDays());
}

// --- Games

void AnalyticsManager::LogFinishedGameCount() {
  SetDayMatchCount(_dayMatchCount + 1);
  SetMatchCount(_matchCount + 1);
  switch (_matchCount) {
    case 1:
      // Allows 24 elapsed hours from the first open, which may reach into the next calendar day.
      if (DaysSinceFirstOpen() <= 1.0) TrackUAEvent("finish_1st_game_d1");
      break;
    case 2: TrackUAEvent("finish_2nd_game"); break;
    case 3: TrackEvent("finish_3rd_game", true); break;
    case 5: TrackEvent("finish_5th_games", true); break;
    case 10: TrackEvent("finish_10th_games", true); break;
    default: break;
  }
}

void AnalyticsManager::LogTutorialFinished() { TrackUAEvent("finish_tutorial"); }

// --- User properties

std::string AnalyticsManager::DeviceType(const DisplayMetrics& metrics) {
  const double width = metrics.widthPixels;
  const double height = metrics.heightPixels;
  // A display that reports no density or resolution counts as one of the usual phone's.
  const double xdpi = metrics.xdpi > 0.0f ? metrics.xdpi : DisplayMetrics{}.xdpi;
  const double ydpi = metrics.ydpi > 0.0f ? metrics.ydpi : DisplayMetrics{}.ydpi;
  const double density = metrics.density > 0.0f ? metrics.density : 1.0;
  // Diagonal in inches, from pixels over dots per inch. The default metrics give 1080/440 = 2.45
  // by 1920/440 = 4.36, a diagonal of about 5.01 and so a Phone.
  const double diagonal = std::sqrt((width / xdpi) * (width / xdpi) + (height / ydpi) * (height / ydpi));
  const char* type = diagonal < 6.5 ? "Phone" : "Tablet";
  // Ordering by size makes the name independent of rotation, and the cast drops the fraction:
  // 1080/2.75 and 1920/2.75 give "Phone_392_698".
  const int smaller = static_cast<int>(std::min(width, height) / density);
  const int larger = static_cast<int>(std::max(width, height) / density);
  return std::string(type) + "_" + std::to_string(smaller) + "_" + std::to_string(larger);
}

void AnalyticsManager::Run(engine::Coroutine routine) { _routines.push_back(_appService.StartRoutine(std::move(routine))); }

// Lets one report run at a time. The flag goes up before Run, so a coroutine that finished inside
// StartRoutine would still leave it lowered.
void AnalyticsManager::StartUserPropertyReport() {
  if (_userPropertyRoutineRunning) return;
  _userPropertyRoutineRunning = true;
  Run(ReportUserProperties());
}

// Polls once a frame without a time limit; a coroutine that waits here stays suspended until the
// service is ready or the destructor stops it.
engine::Coroutine AnalyticsManager::WaitForAnalyticsService() {
  while (!_appService.IsFirebaseReady()) co_await engine::NextFrame{};
}

// A property is sent only when its preference is empty or, for the version, differs from the
// current one. The stored copy then fills _playerInfo, also on runs where nothing is sent.
engine::Coroutine AnalyticsManager::ReportUserProperties() {
  co_await WaitForAnalyticsService();

  if (engine::PlayerPrefs::GetString(KEY_USER_PROPERTY_DEVICE_TYPE).empty()) {
    const std::string device = DeviceType(_deviceFacts.display);
    _analyticsService.SetUserProperty("Device", device);
    engine::PlayerPrefs::SetString(KEY_USER_PROPERTY_DEVICE_TYPE, device);
    engine::PlayerPrefs::Save();
  }
  _playerInfo.Device = engine::PlayerPrefs::GetString(KEY_USER_PROPERTY_DEVICE_TYPE);

  if (engine::PlayerPrefs::GetString(KEY_USER_PROPERTY_JOIN_DATE).empty()) {
    const std::tm local = LocalDate(_firstOpenDate);
    // Year first with month and day padded, so 5 March 2024 gives "20240305", unlike the order in
    // DayKey.
    const std::string joinDate =
        std::to_string(local.tm_year + 1900) + TwoDigits(local.tm_mon + 1) + TwoDigits(local.tm_mday);
    _analyticsService.SetUserProperty("JoinDate", joinDate);
    engine::PlayerPrefs::SetString(KEY_USER_PROPERTY_JOIN_DATE, joinDate);
    engine::PlayerPrefs::Save();
  }
  _playerInfo.JoinDate = engine::PlayerPrefs::GetString(KEY_USER_PROPERTY_JOIN_DATE);

  if (engine::PlayerPrefs::GetString(KEY_USER_PROPERTY_VERSION) != _deviceFacts.appVersion) {
    _analyticsService.SetUserProperty("Version", _deviceFacts.appVersion);
    engine::PlayerPrefs::SetString(KEY_USER_PROPERTY_VERSION, _deviceFacts.appVersion);
    engine::PlayerPrefs::Save();
  }
  _playerInfo.Version = engine::PlayerPrefs::GetString(KEY_USER_PROPERTY_VERSION);

  co_await ReportRetainedDays();

  _userPropertyRoutineRunning = false;
  OnRequiredUserPropertiesReported.Invoke();
  if (_deviceFacts.askLimitedAdTracking) {
    std::weak_ptr<bool> alive = _alive;
    // The answer may arrive after the manager is gone, and the weak pointer then has expired. No
    // preference records the answer, so the question is asked again at each report.
    _deviceFacts.askLimitedAdTracking([this, alive](bool limited) {
      if (alive.expired()) return;
      _analyticsService.SetUserProperty("LimitedAdTracking", limited ? "True" : "False");
      _playerInfo.LimitedAdTracking = limited;
    });
  }
}

engine::Coroutine AnalyticsManager::ReportRetainedDays() {
  if (engine::PlayerPrefs::GetInt(KEY_USER_PROPERTY_RETAINEDDAYS, -1) == _retainedDays) co_return;
  // Saved before the wait, so a second call with the same number returns at the check above
  // instead of sending it twice.
  SaveInt(KEY_USER_PROPERTY_RETAINEDDAYS, _retainedDays);
  // A clock set back before the day of the first open gives a negative count, which is remembered
  // but not sent.
  if (_retainedDays < 0) co_return;
  co_await WaitForAnalyticsService();
  _analyticsService.SetUserProperty("RetainedDays", std::to_string(_retainedDays));
}

// --- Attribution

void AnalyticsManager::AdjustAttributionChangedDelegate(const Sdk::Attribution& attribution) {
  std::weak_ptr<bool> alive = _alive;
  _appService.RunOnMainThread([this, alive, network = attribution.network] {
    if (alive.expired()) return;
    // The first non-empty network is kept for good; later ones are ignored, on later runs too.
    if (!engine::PlayerPrefs::GetString(KEY_ADJUST_MEDIASOURCE).empty() || network.empty()) return;
    engine::PlayerPrefs::SetString(KEY_ADJUST_MEDIASOURCE, network);
    engine::PlayerPrefs::Save();
    _playerInfo.Mediasource = network;
    Run(ReportMediasource(network));
  });
}

// Takes the string by value so that the coroutine owns it across the wait, when the caller's copy
// may be gone.
engine::Coroutine AnalyticsManager::ReportMediasource(std::string network) {
  co_await WaitForAnalyticsService();
  _analyticsService.SetUserProperty("Mediasource", network);
}

}  // namespace Plenth::GameOps
