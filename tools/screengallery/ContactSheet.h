#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/PixelArtPicture.h"

namespace grindleby::tools {

// Pictures laid out in rows of `columns`, each shrunk by `shrink` (each output pixel the mean
// of a shrink × shrink block), `gap` pixels apart and from the edges, on `background`
// (0xRRGGBBAA). Every picture must have the size of the first.
engine::PixelArtPicture ComposeContactSheet(const std::vector<engine::PixelArtPicture>& pictures, int columns,
                                            int shrink, int gap, uint32_t background);

}  // namespace grindleby::tools
