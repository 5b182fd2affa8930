#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"

namespace Plenth::Common::UI {

// Fits its own rectangle to the device's safe area (SafeTop: the safe area extended down to
// the bottom edge), measured against the main canvas.
class FullSafeAreaPortrait : public engine::Component {
 public:
  enum class SafeMode { SafePortrait = 0, SafeTop = 1, SafeBottom = 2, Ignore = 3 };

  engine::Vector2 DesignRatio{9.0f, 16.0f};
  bool useEditorSafeArea = false;
  SafeMode Mode = SafeMode::SafePortrait;

  // The area this mode fits to, for a device safe area.
  static engine::Rect AreaFor(SafeMode mode, const engine::Rect& safeArea);

  void Awake() override { Update(); }
  void Update() override;

  static void DescribeFields(engine::FieldList<FullSafeAreaPortrait>& fields);

 private:
  engine::Rect lastSafeArea_{-1.0f, -1.0f, -1.0f, -1.0f};
};

}  // namespace Plenth::Common::UI

template <>
struct engine::EnumNames<Plenth::Common::UI::FullSafeAreaPortrait::SafeMode> {
  using Mode = Plenth::Common::UI::FullSafeAreaPortrait::SafeMode;
  static constexpr std::array<std::pair<Mode, std::string_view>, 4> values{{{Mode::SafePortrait, "SafePortrait"},
                                                                            {Mode::SafeTop, "SafeTop"},
                                                                            {Mode::SafeBottom, "SafeBottom"},
                                                                            {Mode::Ignore, "Ignore"}}};
};
