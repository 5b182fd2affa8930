/*
 * Declares how a screen is faded out and in, with callbacks a caller can set for each fade's start
 * and end.
 */
#pragma once

#include "modules/Common/UI/UICallback.h"

namespace Ossel {

class IFadeHandler {
 public:
  virtual ~IFadeHandler() = default;
  virtual UICallback& onFadeOutStarted() = 0;
  virtual UICallback& onFadeOutFinished() = 0;
  virtual UICallback& onFadeInStarted() = 0;
  virtual UICallback& onFadeInFinished() = 0;
  virtual void DoFadeOut() = 0;
  virtual void DoFadeIn() = 0;
};

}  // namespace Ossel
