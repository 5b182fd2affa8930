#pragma once

#include <string>

namespace Plenth::GameOps::Sdk {

// Where the attribution service says the install came from.
struct Attribution {
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string creative;
};

// One ad revenue report to the attribution service.
struct AdRevenue {
  std::string source;
  double revenue = 0.0;
  std::string currency;
  std::string network;
  std::string adUnit;
  std::string placement;
};

}  // namespace Plenth::GameOps::Sdk
