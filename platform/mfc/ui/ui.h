// Umbrella header of the windows, dialogs, controls, drawing and UI-driver part of the
// class-library stand-in.
#pragma once
#include "platform/mfc/ui/winuser.h"
#include "platform/mfc/ui/geometry.h"
#include "platform/mfc/ui/UiDriver.h"
#include "platform/mfc/ui/MsgMap.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/WinApp.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/GdiApi.h"
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/TreeCtrl.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/DataExchange.h"
