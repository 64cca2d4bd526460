// The 48-entry colour table and the five pen styles shared by the entities and the view.
#pragma once
#include "platform/mfc/mfc.h"

constexpr int kNcColorCount = 48;
constexpr int kNcLineTypeCount = 5;
// Colour index of new entities (white).
constexpr int kNcDefaultColor = 47;

struct NcColorEntry {
  BYTE red;
  BYTE green;
  BYTE blue;
};

extern const NcColorEntry kNcColorTable[kNcColorCount];
// Line-type index to pen style: solid, dash, dot, dash-dot, dash-dot-dot.
extern const int kNcPenStyleTable[kNcLineTypeCount];

// The colour of an index; an index outside the table (a damaged file) draws white.
COLORREF NcColorOf(int colorIndex);
// The pen style of a line-type index; an index outside the table draws solid.
int NcPenStyleOf(int lineTypeIndex);
