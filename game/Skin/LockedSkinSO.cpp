/*
 * Registers the locked skin type as a data asset.
 */
#include "game/Skin/LockedSkinSO.h"

GRINDLEBY_DATA_ASSET(Scarrow::LockedSkinSO)
