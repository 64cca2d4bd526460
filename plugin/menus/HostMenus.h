// A toolbar and a pop-up menu "Brennic" added to (and removed from) the host's own base menu
// group "Acad" through the host's automation interface. Nothing at start-up calls these; the
// menu file is the module's normal way onto the menu bar.
#pragma once
#include "platform/cad/ed/AcadAutomation.h"

// The base menu group (the first named "Acad" in any case), which the caller releases.
bool GetAcadMenuGroup(IAcadMenuGroup*& pGroup);
// Adds the toolbar "Brennic" with its three buttons, docked, unless the group has one.
void AddToolbar_Brennic();
// Adds the pop-up "Brennic" before the help menu with its three items, unless the group has one.
void AddPopupMenu_Brennic();
// Deletes every item of the pop-up "Brennic"; the empty pop-up stays.
void ClearPopupMenu_Brennic();
// Deletes the toolbar "Brennic".
void DeleteToolbar_Brennic();
