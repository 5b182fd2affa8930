/*
 * Slides two curtain images along x to cover or reveal the scene. Start places them open without a
 * tween, and Close and Open then animate from wherever they are. An image that is not set is
 * logged at Start and skipped afterwards, while the other still moves.
 */
#include "game/Managers/TransitionManager.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

namespace Scarrow {
namespace {

// The tween runs on after this returns: on Close the left image goes from -50 to 0 in 1 second.
void MoveX(const engine::Ref<engine::SpriteRenderer>& image, float x, engine::Ease ease) {
  if (!image) return;
  engine::DOMoveX(image->transform(), x, TransitionManager::DURATION).SetEase(ease);
}

// Changes x only, so the height and depth set in the scene are kept.
void PlaceX(const engine::Ref<engine::SpriteRenderer>& image, float x) {
  if (!image) return;
  engine::Vector3 position = image->transform()->position();
  position.x = x;
  image->transform()->SetPosition(position);
}

}  // namespace

void TransitionManager::DescribeFields(engine::FieldList<TransitionManager>& fields) {
  fields.Field("_leftImg", &TransitionManager::_leftImg).Field("_rightImg", &TransitionManager::_rightImg);
}

void TransitionManager::Start() {
  if (!_leftImg || !_rightImg) engine::Log::Error("[TransitionManager] A curtain image is not set on " + gameObject()->name());
  PlaceX(_leftImg, -OPEN_DISTANCE);
  PlaceX(_rightImg, OPEN_DISTANCE);
}

void TransitionManager::Close() {
  MoveX(_leftImg, 0.0f, engine::Ease::OutSine);
  MoveX(_rightImg, 0.0f, engine::Ease::OutSine);
}

void TransitionManager::Open() {
  MoveX(_leftImg, -OPEN_DISTANCE, engine::Ease::InSine);
  MoveX(_rightImg, OPEN_DISTANCE, engine::Ease::InSine);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::TransitionManager)
