#pragma once

#include <functional>

namespace Ossel {

// A screen's notification without arguments (show started, fade finished…); empty when unset.
using UICallback = std::function<void()>;

}  // namespace Ossel
