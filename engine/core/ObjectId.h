#pragma once

#include <cstdint>

namespace engine {

// Identity of a live engine object: a slot in the object table and the slot's generation,
// so that an id outliving its object is detected instead of aliasing a newer one.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace engine
