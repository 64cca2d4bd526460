// The host's editor interface: application messages and modules, commands, user input,
// selection, jigs, system variables, the document manager, windows and view, automation menus,
// the user-interface library.
#pragma once
#include "platform/cad/ed/AcApDocManager.h"
#include "platform/cad/ed/AcEdCommandStack.h"
#include "platform/cad/ed/AcEdJig.h"
#include "platform/cad/ed/AcRxAppMsg.h"
#include "platform/cad/ed/AcUi.h"
#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/EdInput.h"
#include "platform/cad/ed/EdSelect.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/HostDocument.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostWindows.h"
