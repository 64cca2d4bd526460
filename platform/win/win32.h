// Umbrella header of the Windows API stand-in: system code includes this one line.
#pragma once
#include "platform/win/types.h"
#include "platform/win/codec.h"
#include "platform/win/paths.h"
