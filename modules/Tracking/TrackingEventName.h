/*
 * Holds the text of event names and one screen name as compile-time constants, so code that uses
 * them shares one spelling. The string, not the constant's name, is what goes out.
 */
#pragma once

namespace Ossel::Global {

// The game's own analytics event names.
struct TrackingEventName {
  static constexpr const char* BI_RESOURCE_EVENT = "bi_resource_event";
  static constexpr const char* BI_PROGRESSION_EVENT = "bi_progression_event";
  static constexpr const char* BI_NORMAL_GAME_START = "bi_normal_game_start_detail";
  static constexpr const char* BI_NORMAL_GAME_OVER = "bi_normal_game_over_detail";
  // The value says dc where the constant says DAILY, so search sent events for dc.
  static constexpr const char* BI_DAILY_GAME_START = "bi_dc_game_start_detail";
  static constexpr const char* BI_DAILY_GAME_OVER = "bi_dc_game_over_detail";
  static constexpr const char* BI_DECOR_GAME_START = "bi_decor_game_start_detail";
  static constexpr const char* BI_DECOR_GAME_OVER = "bi_decor_game_over_detail";
  static constexpr const char* BUTTON_TAP = "button_tap";
};

struct TrackingScreenName {
  static constexpr const char* MENU_HOME = "Menu_Home";
};

}  // namespace Ossel::Global
