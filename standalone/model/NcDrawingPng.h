// A drawing rendered to a PNG picture through the device-context stand-in, as the view paints it.
#pragma once
#include "platform/mfc/mfc.h"

class CAcDbDatabase;
class CNcViewport;

// Paints the database through the viewport's display pass onto a black picture of the given
// size (the viewport takes the size as its client rectangle), then writes it to the path.
// Highlighted entities are drawn with their own pens, as a selection shows them. 0 when the
// picture cannot be made or written.
BOOL NcRenderDrawingToPng(CAcDbDatabase& db, CNcViewport& vp, int width, int height, const char* path);
