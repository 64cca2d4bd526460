// A dialog's pair of angle fields, the same angle in degrees and in radians: when one of them loses
// the focus the other follows. Only those two fields are exchanged, so a bad value elsewhere in the
// dialog does not interrupt. The conversions keep every finite angle finite: the radians field
// takes what still has a finite number of degrees, the degrees field any finite number.
#pragma once
#include "platform/mfc/mfc.h"

// The largest rotation the radians field takes, either way (its degrees stay below the largest double).
constexpr double kNcMaxRadians = 3e306;

// degrees x pi / 180, and radians x 180 / pi; where the product alone would overflow, the division
// comes first, so that a finite result stays finite.
double NcDegreesToRadians(double degrees);
double NcRadiansToDegrees(double radians);

// Reads the degrees field; when it holds a number, its radians are written out.
void NcAngleFromDegrees(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians);
// Reads the radians field; when it holds a number with finite degrees, they are written out.
void NcAngleFromRadians(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians);
// The pair in the dialog's data exchange: the radians are refused beyond kNcMaxRadians with the
// framework's range message.
void NcExchangeAngle(CDataExchange* pDX, int degreesId, int radiansId, double& degrees, double& radians);
