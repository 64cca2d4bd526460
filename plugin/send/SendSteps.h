// Steps every send command shares: the card dialog's template, the pick prompt, the card's task
// file in the work folder and the host stepping aside for a running controller.
#pragma once
#include <functional>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

// The card dialog template of the language.
UINT CardTemplateOfLanguage(DWORD language);

// A running controller takes over the screen: the host's main window steps aside.
void MinimiseHost();

enum PickResult { ePickMade, ePickEnded, ePickCancelled };
// One single-entity pick (with the filter, may be null); a pick prints "Handle:" and the entity's
// handle. Anything but a pick or a cancel ends the loop.
PickResult PickOneEntity(const resbuf* filter, AcDbObjectId& id);

// "<data folder>\Work\CN<n>.tsk", the folder made when missing.
CString WorkTaskFile(int card);
// The same name with another extension ("pa5").
CString WorkFile(int card, LPCTSTR ext);

#include "common/path/TrackParam.h"
// The generator settings file of OEM skin 50 for one path: every pass from the last (cut count,
// 0 to 6) to the first writes its values into the section of its switch code.
void UpdateHF3BitIni(int cutCount, const std::function<const CTrackParam&(int)>& param);

// Opens a picked plane path: one with valid tracks is highlighted and accepted, any other is
// shown unhighlighted and refused.
bool AcceptTrackedPlanePath(AcDbObjectId id);
