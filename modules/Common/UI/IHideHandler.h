/*
 * Lets a caller hide a screen and set callbacks for the start and end.
 */
#pragma once

#include "modules/Common/UI/UICallback.h"

namespace Ossel {

class IHideHandler {
 public:
  virtual ~IHideHandler() = default;
  virtual UICallback& onHideStarted() = 0;
  virtual UICallback& onHideFinished() = 0;
  virtual void DoHide() = 0;
};

}  // namespace Ossel
