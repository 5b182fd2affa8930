/*
 * Compares two moments by local calendar day, not by hours elapsed.
 */
#include "game/Common/DayPassChecker.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/time/WallClock.h"
#include "framework/Common/Utils/CultureDateTime.h"

namespace Scarrow {

using Plenth::Common::Utils::CultureDateTime;

bool DayPassChecker::IsNewDay(std::string_view lastOpenGameData) {
  const auto last = CultureDateTime::ParseGeneral(lastOpenGameData);
  if (!last) {
    engine::Log::Warning("[DayPassChecker] \"" + std::string(lastOpenGameData) + "\" is not a date; no day has passed");
    return false;
  }
  // Going from 23:59 to 00:01 counts as a new day, while 00:01 to 23:59 does not; a stored date in
  // the future gives false.
  return CultureDateTime::LocalDayNumber(engine::WallClock::UtcNow()) > CultureDateTime::LocalDayNumber(*last);
}

}  // namespace Scarrow
