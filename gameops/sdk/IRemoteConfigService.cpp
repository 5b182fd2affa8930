/*
 * Maps the fetch enums to fixed text; the results are string literals, so callers never free them.
 */
#include "gameops/sdk/IRemoteConfigService.h"

namespace Plenth::GameOps::Sdk {

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
  }
  // Reached only for a number cast to the enum that matches no enumerator.
  return "Pending";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None: return "None";
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
  }
  // An unlisted number reads as the general error.
  return "Error";
}

}  // namespace Plenth::GameOps::Sdk
