#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Canvas.h"
#include "framework/Common/UI/UIController.h"
#include "modules/Common/UI/IFadeHandler.h"
#include "modules/Common/UI/IHideHandler.h"
#include "modules/Common/UI/ILayerHandler.h"
#include "modules/Common/UI/IShowHandler.h"

namespace Ossel {

// A screen on a canvas of its own, which it can move between sorting layers and orders, with
// show, hide and fade steps a screen fills in (Show, Hide, FadeOut, FadeIn) and callbacks
// for their start and end that whoever drives the screen may set.
class FlexibleUIController : public Plenth::Common::UI::UIController,
                             public ILayerHandler,
                             public IShowHandler,
                             public IHideHandler,
                             public IFadeHandler {
 public:
  // Finds its canvas, adding one when the object has none.
  void Awake() override;

  engine::Canvas* Canvas() const { return _canvas.Get(); }

  UICallback& onShowStarted() override { return _onShowStarted; }
  UICallback& onShowFinished() override { return _onShowFinished; }
  UICallback& onHideStarted() override { return _onHideStarted; }
  UICallback& onHideFinished() override { return _onHideFinished; }
  UICallback& onFadeOutStarted() override { return _onFadeOutStarted; }
  UICallback& onFadeOutFinished() override { return _onFadeOutFinished; }
  UICallback& onFadeInStarted() override { return _onFadeInStarted; }
  UICallback& onFadeInFinished() override { return _onFadeInFinished; }

  void DoShow() override { Show(); }
  void DoHide() override { Hide(); }
  void DoFadeOut() override { FadeOut(); }
  void DoFadeIn() override { FadeIn(); }

  // The canvas sorts on its own, in `layer`; a negative order keeps the current one.
  void ChangeLayer(std::string_view layer, int sortingOrder) override;
  void ChangeSortingOrder(int sortingOrder) override;

  static void DescribeFields(engine::FieldList<FlexibleUIController>& f);

 protected:
  virtual void Show() {}
  virtual void Hide() {}
  virtual void FadeOut() {}
  virtual void FadeIn() {}

 private:
  engine::Ref<engine::Canvas> _canvas;
  UICallback _onShowStarted;
  UICallback _onShowFinished;
  UICallback _onHideStarted;
  UICallback _onHideFinished;
  UICallback _onFadeOutStarted;
  UICallback _onFadeOutFinished;
  UICallback _onFadeInStarted;
  UICallback _onFadeInFinished;
};

}  // namespace Ossel
