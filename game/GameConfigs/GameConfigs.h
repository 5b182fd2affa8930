#pragma once

#include <string_view>

namespace Scarrow {

// Fixed gameplay numbers.
struct GameConfigs {
  static constexpr int DEFAULT_NUMBER_OF_DEATHS = 5;
  static constexpr int DEFAULT_LEVEL = 1;
  static constexpr int AMOUNT_LEADERBOARD_SLOT = 20;
  static constexpr int AMOUNT_OF_LEVELS = 41;
};

// Physics layer numbers; every trap and modifier reacts only to PLAYER.
struct Layer {
  static constexpr int DEFAULT = 0;
  static constexpr int GROUND = 3;
  static constexpr int PLAYER = 6;
  static constexpr int OBSTACLE = 7;
  static constexpr int GOAL = 8;
};

// Animator parameter names.
struct AnimationKey {
  static constexpr std::string_view CharacterWalk = "IsWalking";
  static constexpr std::string_view CharacterJump = "IsJumping";
  static constexpr std::string_view JumpPadJump = "Jump";
};

// Preference keys of the encrypted records.
struct PlayerPrefsVar {
  static constexpr std::string_view USER_DATA = "Scarrow_UserData";
  static constexpr std::string_view LEADERBOARD_BOT_DATA = "Scarrow_LeaderboardBotData";
};

// Ad pacing numbers (seconds, level number).
struct AdConfig {
  static constexpr float TIME_SHOW_SOFT_LAUNCH = 300.0f;
  static constexpr float TIME_DElAY_BETWEEN_EACH_INTERSTITIAL_AD = 120.0f;
  static constexpr int LEVEL_BEGIN_SHOW_INTERSTITIAL_AD = 6;
};

// The privacy-policy pages; deployment settings, overridable at build time.
struct PrivacyLinkConfig {
#ifdef GRINDLEBY_PRIVACY_URL_ANDROID
  static constexpr std::string_view ANDROID = GRINDLEBY_PRIVACY_URL_ANDROID;
#else
  static constexpr std::string_view ANDROID = "https://plenth.example/grindleby/privacy-android";
#endif
#ifdef GRINDLEBY_PRIVACY_URL_IOS
  static constexpr std::string_view IOS = GRINDLEBY_PRIVACY_URL_IOS;
#else
  static constexpr std::string_view IOS = "https://plenth.example/grindleby/privacy-ios";
#endif
};

}  // namespace Scarrow
