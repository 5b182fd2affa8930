/*
 * Writes the refusal message outside the templates, so the header needs no logging include; the
 * registration itself is left as it was.
 */
#include "game/ModuleLinks/ModuleLinks.h"

#include "engine/log/Log.h"

namespace Scarrow {

void ModuleLinks::LogRefused(const std::string& interfaceName, const std::string& holderName,
                             const std::string& refusedName) {
  engine::Log::Error("[ModuleLinks] " + interfaceName + " is already registered by " + holderName + "; " +
                     refusedName + " is refused");
}

}  // namespace Scarrow
