/*
 * Shared states, poll results and kinds for advertisements; the values are written out, so
 * reordering the names does not change their numbers.
 */
#pragma once

namespace Plenth::GameOps {

enum class FullscreenAdState { Null = 0, Loading = 1, LoadFailed = 2, Loaded = 3, Used = 4 };

enum class PollFullscreenAdErrorCode { Success = 0, NotRequested = 1, Failed = 2, Timeout = 3 };

enum class VideoAdType { InterNormal = 0, InterColdStart = 1, InterSoftLaunch = 2, InterAdBreak = 3, RewardedAd = 4 };

// The precision of a revenue figure.
enum class PrecisionLevelPlay { NONE = 0, BID = 1, RATE = 2, CPM = 3 };

}  // namespace Plenth::GameOps
