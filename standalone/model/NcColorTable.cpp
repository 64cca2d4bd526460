/*
 * Turns colour and line-type indexes into Windows colours and pen styles through fixed tables. A
 * row's position is its index, so inserting or reordering rows changes the meaning of indexes
 * already in use.
 */
#include "standalone/model/NcColorTable.h"

// Some colours occur twice (rows 6 and 21, rows 38 and 46), so a colour does not always lead back
// to one index.
const NcColorEntry kNcColorTable[kNcColorCount] = {
    {255, 0, 0},     {255, 255, 0},   {128, 255, 0},   {0, 255, 64},    {0, 255, 255},   {0, 128, 192},
    {128, 128, 192}, {255, 0, 255},   {255, 128, 128}, {255, 255, 128}, {128, 255, 128}, {0, 255, 128},
    {128, 255, 255}, {0, 128, 255},   {255, 128, 192}, {255, 128, 255}, {128, 64, 64},   {255, 128, 64},
    {0, 255, 0},     {0, 128, 128},   {0, 64, 255},    {128, 128, 192}, {128, 0, 64},    {255, 0, 128},
    {128, 0, 0},     {255, 128, 0},   {0, 128, 0},     {0, 128, 64},    {0, 0, 255},     {0, 0, 160},
    {128, 0, 128},   {128, 0, 255},   {64, 0, 0},      {128, 64, 0},    {0, 64, 0},      {0, 64, 64},
    {0, 0, 128},     {0, 0, 64},      {64, 0, 64},     {64, 0, 128},    {0, 0, 0},       {128, 128, 0},
    {128, 128, 64},  {128, 128, 128}, {64, 128, 128},  {192, 192, 192}, {64, 0, 64},     {255, 255, 255},
};

const int kNcPenStyleTable[kNcLineTypeCount] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};

COLORREF NcColorOf(int colorIndex) {
  // Both -1 and 48 become 47, the last row, so the lookup below stays inside the table.
  if (colorIndex < 0 || colorIndex >= kNcColorCount) colorIndex = kNcDefaultColor;
  const NcColorEntry& c = kNcColorTable[colorIndex];
  return RGB(c.red, c.green, c.blue);
}

int NcPenStyleOf(int lineTypeIndex) {
  if (lineTypeIndex < 0 || lineTypeIndex >= kNcLineTypeCount) return PS_SOLID;
  return kNcPenStyleTable[lineTypeIndex];
}
