#include "modules/Common/ModulePlaceholders.h"
