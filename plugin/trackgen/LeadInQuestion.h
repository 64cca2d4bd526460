// The question the path commands ask before they add a path whose lead-in crosses the drawn
// contour (its threading point lies in the part or the way runs through it): the place is named on
// the command line and a Yes/No box asks whether to make the path anyway, No the default.
#pragma once

class CAcDbPath;

// True when the path may be added: its lead-in does not cross the contour, or the user answers Yes.
bool ConfirmLeadIn(CAcDbPath& path);
