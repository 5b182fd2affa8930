#pragma once

#include <memory>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// A sprite and the local scale that goes with it: the look the character (or the goal) wears.
// Held by value, so every change makes a fresh one and none is ever shared.
struct VisualData {
  VisualData() = default;
  VisualData(std::shared_ptr<engine::Sprite> spr, engine::Vector3 size) : Spr(std::move(spr)), Size(size) {}

  std::shared_ptr<engine::Sprite> Spr;
  engine::Vector3 Size = engine::Vector3::One();

  static void DescribeFields(engine::FieldList<VisualData>& f) { f.Field("Spr", &VisualData::Spr).Field("Size", &VisualData::Size); }
};

}  // namespace Scarrow
