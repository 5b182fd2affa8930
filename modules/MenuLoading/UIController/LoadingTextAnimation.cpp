/*
 * Counts down by frame time and rewrites the loading text with one dot more at each step. Enabling
 * it again restarts the cycle without dots.
 */
#include "modules/MenuLoading/UIController/LoadingTextAnimation.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace Scarrow {

void LoadingTextAnimation::DescribeFields(engine::FieldList<LoadingTextAnimation>& fields) {
  fields.Field("_loadingTxt", &LoadingTextAnimation::_loadingTxt);
}

void LoadingTextAnimation::OnEnable() {
  _count = 0;
  _countTime = FRAME_TIME;
  ShowCount();
}

void LoadingTextAnimation::Update() {
  // The frame that takes the time below zero still returns here; the step follows on the next one.
  if (_countTime >= 0.0f) {
    _countTime -= engine::Time::deltaTime();
    return;
  }
  // Runs 0, 1, 2, 3, then (3 + 1) % 4 = 0.
  _count = (_count + 1) % (DOT_COUNT + 1);
  _countTime = FRAME_TIME;
  ShowCount();
}

void LoadingTextAnimation::ShowCount() {
  _stringBuilder.assign("Loading");
  _stringBuilder.append(static_cast<size_t>(_count), '.');
  if (engine::Text* text = _loadingTxt.Get()) text->SetText(_stringBuilder);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::LoadingTextAnimation)
