/*
 * Runs a screen's hooks, keeps its active and started flags and passes each step on to the
 * registered listeners. The hook comes before the listeners, except on removal, where the
 * listeners are told first.
 */
#include "framework/Common/UI/UIController.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"

namespace Plenth::Common::UI {

namespace {

// Listeners may unregister while being told, so each call walks a copy.
template <class Listener, class Call>
void TellOldestFirst(const std::vector<Listener*>& listeners, Call call) {
  // A listener that another one unregisters during the walk is still called, so it has to stay
  // alive until the walk ends.
  const std::vector<Listener*> copy = listeners;
  for (Listener* listener : copy) call(*listener);
}

template <class Listener, class Call>
void TellNewestFirst(const std::vector<Listener*>& listeners, Call call) {
  const std::vector<Listener*> copy = listeners;
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) call(**it);
}

template <class Listener>
void Remove(std::vector<Listener*>& listeners, Listener* listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace

void UIController::DescribeFields(engine::FieldList<UIController>& fields) {
  fields.Field("_ignoredBackKey", &UIController::_ignoredBackKey);
}

void UIController::UIActive(int layer) {
  uiLayer_ = layer;
  // A screen that is already active only gets its layer updated; the hook and the listeners run on
  // the change from inactive to active.
  if (isActive_) return;
  OnUIActive();
  // Set between the hook and the listeners: one that registers inside OnUIActive is told once, by
  // the walk below, and not also on registration.
  isActive_ = true;
  TellOldestFirst(activeListeners_, [this](IActiveUIListener& l) { l.OnActiveUI(*this); });
}

void UIController::UIStart() {
  OnUIStart();
  isStarted_ = true;
  TellNewestFirst(activeListeners_, [this](IActiveUIListener& l) { l.OnStartUI(*this); });
}

void UIController::UIDeactive() {
  isActive_ = false;
  OnUIDeactive();
  TellNewestFirst(activeListeners_, [this](IActiveUIListener& l) { l.OnDeactiveUI(*this); });
}

void UIController::UIRefresh() {
  OnUIRefresh();
  TellNewestFirst(refreshListeners_, [this](IRefreshUIListener& l) { l.OnRefreshUI(*this); });
}

void UIController::UIRemoved() {
  TellNewestFirst(activeListeners_, [this](IActiveUIListener& l) { l.OnRemoveUI(*this); });
  // Both lists are emptied, so a screen that is kept and shown again needs its listeners
  // registered anew.
  activeListeners_.clear();
  refreshListeners_.clear();
  OnUIRemoved();
  isActive_ = false;
  isStarted_ = false;
}

void UIController::RegisterActiveListener(IActiveUIListener& listener) {
  activeListeners_.push_back(&listener);
  // A late listener is told at once, so it does not miss an activation that has already happened.
  if (isActive_) listener.OnActiveUI(*this);
}

void UIController::UnregisterActiveListener(IActiveUIListener& listener) { Remove(activeListeners_, &listener); }

void UIController::RegisterRefreshListener(IRefreshUIListener& listener) { refreshListeners_.push_back(&listener); }

void UIController::UnregisterRefreshListener(IRefreshUIListener& listener) { Remove(refreshListeners_, &listener); }

}  // namespace Plenth::Common::UI

GRINDLEBY_COMPONENT(Plenth::Common::UI::UIController)
