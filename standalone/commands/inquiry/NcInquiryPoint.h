// The point input of BASEPOINT and RULE: a click (snapped when the object snap offers a point) or a
// typed absolute, polar or relative point; an accepted point is also the reference of every later
// relative and polar answer.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"

class CNcCommand;

// The snap point when the object snap holds one, else the pixel's world point.
CAcGePoint2d NcInquiryClickPoint(CNcCommand& command, int x, int y);
// An absolute, polar or relative point (the first form that parses); 0 when the text is none.
int NcInquiryTypedPoint(const CString& text, CAcGePoint2d& point);
// The command's last point and the system's last point.
void NcInquiryAcceptPoint(CNcCommand& command, const CAcGePoint2d& point);
