#include "modules/MenuHome/Manager/QuitGamePrompt.h"

#include "engine/log/Log.h"

namespace Ossel {

void QuitGamePrompt::Ask() {
  engine::Log::Warning("[MainMenuManager] The two-option notice is not built yet; the back key does not ask to quit");
}

}  // namespace Ossel
