/*
 * Latches a quit request, so repeated calls log and emit nothing until it is cleared.
 */
#include "engine/core/Application.h"

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"

namespace engine {

void Application::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  Log::Info("[Application] Quit requested");
  EventStream::Emit("quit_requested");
}

}  // namespace engine
