// Labels of the cutting-order setting painted on the drawing view (its transient layer): a dot at
// a node's threading point with a text beside it, and the "chain-member" labels of neighbour chains.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/taskio/SortNode.h"

// A dot of the colour and the text on black: right of the dot, or (for "S" and "E") up left of it.
void DrawOrderLabel(CDC& dc, const AcGePoint3d& world, const CString& text, COLORREF colour);
// "k-j" in yellow at each member j (from 1) of each finished chain k (from 1) and, numbered
// count + 1, of the chain being collected.
void DrawChainLabels(CDC& dc, const SortNodeList* chains, int count, const SortNodeList& collecting);
// The point one pixel right and one pixel down of the world point on the screen.
AcGePoint3d NudgeByPixel(const AcGePoint3d& world);
