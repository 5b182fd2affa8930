#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Text.h"

namespace Scarrow {

// "Loading", "Loading.", "Loading.." and "Loading..." in turn, one step a little more than
// every FRAME_TIME seconds, on the loading screen's text.
class LoadingTextAnimation : public engine::Component {
 public:
  static constexpr float FRAME_TIME = 0.5f;  // seconds
  static constexpr int DOT_COUNT = 3;

  void OnEnable() override;
  void Update() override;

  int Count() const { return _count; }

  static void DescribeFields(engine::FieldList<LoadingTextAnimation>& fields);

 private:
  void ShowCount();

  engine::Ref<engine::Text> _loadingTxt;
  std::string _stringBuilder;
  int _count = 0;
  float _countTime = FRAME_TIME;
};

}  // namespace Scarrow
