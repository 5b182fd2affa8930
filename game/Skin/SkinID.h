#pragma once

#include <cstdint>

namespace Scarrow {

// The ids of the shipped skins; the goal's finishing scene and tomb gate depend on them.
// Locked never reaches play.
enum class SkinID : int32_t { Locked = -1, Duck = 0, Skeleton = 1, Thief = 2 };

}  // namespace Scarrow
