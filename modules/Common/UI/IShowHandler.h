/*
 * Lets a caller show a screen and set callbacks for the start and end.
 */
#pragma once

#include "modules/Common/UI/UICallback.h"

namespace Ossel {

class IShowHandler {
 public:
  virtual ~IShowHandler() = default;
  virtual UICallback& onShowStarted() = 0;
  virtual UICallback& onShowFinished() = 0;
  virtual void DoShow() = 0;
};

}  // namespace Ossel
