/*
 * Registers the always-unlocked skin as an asset type; its behaviour is inline.
 */
#include "game/Skin/SkinUnlockAtBeginningSO.h"

GRINDLEBY_DATA_ASSET(Scarrow::SkinUnlockAtBeginningSO)
