// A dialog's pair of angle fields, the same angle in degrees and in radians: when one of them loses
// the focus the other follows. Only those two fields are exchanged, so a bad value elsewhere in the
// dialog does not interrupt.
#pragma once
#include "platform/mfc/mfc.h"

// Reads the degrees field; when it holds a number, radians = degrees x pi / 180 is written out.
void NcAngleFromDegrees(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians);
// Reads the radians field; when it holds a number, degrees = radians x 180 / pi is written out.
void NcAngleFromRadians(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians);
