#pragma once

#include <string_view>

namespace Ossel {

// Something drawn on its own canvas that can be moved between sorting layers and orders.
class ILayerHandler {
 public:
  virtual ~ILayerHandler() = default;
  // A negative `sortingOrder` keeps the current order.
  virtual void ChangeLayer(std::string_view layer, int sortingOrder) = 0;
  virtual void ChangeSortingOrder(int sortingOrder) = 0;
};

}  // namespace Ossel
