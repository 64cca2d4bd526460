// The host CAD program's programming interface, as the plug-in sees it.
#pragma once
#include "platform/cad/AcGe.h"
