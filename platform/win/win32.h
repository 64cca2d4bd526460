// Umbrella header of the Windows API stand-in: system code includes this one line.
#pragma once
#include "platform/win/types.h"
#include "platform/win/codec.h"
#include "platform/win/paths.h"
#include "platform/win/errors.h"
#include "platform/win/handles.h"
#include "platform/win/files.h"
#include "platform/win/devices.h"
#include "platform/win/profile.h"
