/*
 * Prompts for a selection filtered to circles, writes its length to the debugger output, then
 * opens the first picked entity through the taper command's OpenCurve and closes it again.
 * Select_ByMode reaches this pick with mode 0. The selection set is freed on both ways out, so
 * nothing is kept between calls.
 */
#include "plugin/legacy/CirclePick.h"

#include <cstdio>

#include "platform/cad/cad.h"
#include "platform/win/debug.h"
#include "plugin/legacy/CmdKVLegacyTaper.h"

namespace legacy {

void Select_Circle() {
  resbuf filter{};
  filter.restype = 0;
  char type[] = "CIRCLE";
  filter.resval.rstring = type;
  filter.rbnext = nullptr;
  ads_name ss = {0, 0};
  const int rc = acedSSGet(":S", nullptr, nullptr, &filter, ss);
  if (rc == RTCAN) {
    acedSSFree(ss);
    return;
  }
  Adesk::Int32 len = 0;
  // len stays 0 unless the selection succeeded, so a failed pick that was not cancelled still
  // reports length 0.
  if (rc == RTNORM) acedSSLength(ss, &len);
  char text[96];
  OutputDebugStringA("\n");
  std::snprintf(text, sizeof text, "\n 选择集长度:  %d  ", static_cast<int>(len));
  OutputDebugStringA(text);
  if (rc == RTNORM) {
    std::snprintf(text, sizeof text, "\n 选择了 %d 个圆 ", static_cast<int>(len));
    OutputDebugStringA(text);
    ads_name first = {0, 0};
    AcDbObjectId id;
    if (acedSSName(ss, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk) {
      // OpenCurve closes a non-curve itself and returns null, so only a non-null result has to be
      // closed here.
      if (AcDbCurve* c = CCmdKVLegacyTaper::OpenCurve(id)) c->close();
    }
  }
  acedSSFree(ss);
}

void Select_ByMode(int mode) {
  CList<AcDbCurve*, AcDbCurve*> curves(10);
  CList<bool, bool> dirs(10);
  switch (mode) {
    case 0:
      Select_Circle();
      break;
    default:  // modes 1 to 3 have no routine of their own yet
      break;
  }
}

}  // namespace legacy
