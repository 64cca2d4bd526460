/*
 * Builds a contour's lead-in and lead-out between a thread point and an entry point. Type 0 is a
 * straight line each way and asks nothing; the other types look up their row of prompts, ask the
 * user for the values and pass them to a shape that is given both lists to fill. An unknown type
 * or a broken-off prompt returns false before any shape is built.
 */
#include <cstdio>

#include "platform/cad/ResBuf.h"
#include "platform/cad/ed/EdInput.h"
#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/EntLead.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/LeadPrompts.h"

using legacy::LeadParam;

namespace {
// Asks each parameter of the row in turn, showing its current value; Enter keeps it.
bool AskLeadParams(const legacy::LeadPromptRow& row, double& radius, double& angle, double& length) {
  for (int i = 0; i < row.count; ++i) {
    // A reference, so the answer lands straight in the caller's variable; whatever is neither
    // radius nor angle goes to the length.
    double& value = row.prompts[i].param == LeadParam::Radius  ? radius
                    : row.prompts[i].param == LeadParam::Angle ? angle
                                                               : length;
    char prompt[256];
    std::snprintf(prompt, sizeof prompt, row.prompts[i].format, value);
    double answer = value;
    const int status = acedGetReal(prompt, &answer);
    if (status == RTNORM) value = answer;
    else if (status != RTNONE) return false;
  }
  return true;
}
}  // namespace

bool CCmdKVCreatePath::CreateLead(CEntList& leadIn, CEntList& leadOut, int leadType, CPoint2d thread, CPoint2d entry,
                                  CVector2d dir, uint8_t /*flag*/) {
  if (leadType == 0) {
    leadIn.AddTail(new CEntLine2d(thread, entry));
    leadOut.AddTail(new CEntLine2d(entry, thread));
    return true;
  }
  const legacy::LeadPromptRow* row = legacy::FindLeadPrompts(leadType);
  if (row == nullptr) return false;
  // The prompts show these defaults, and they stand for any parameter the row leaves out.
  double radius = 0.2, angle = 30.0, length = 2.0;
  if (!AskLeadParams(*row, radius, angle, length)) return false;
  // The answer is the full included angle; the shapes take half of it.
  switch (leadType) {
    case 1: return CEntLeadTeardrop(thread, entry, radius, dir, angle / 2).Build(leadIn, leadOut);
    case 2: return CEntLeadSemicircle(thread, entry, radius, dir, length).Build(leadIn, leadOut);
    case 3: return CEntLeadBullet(thread, entry, radius, dir, length).Build(leadIn, leadOut);
    case 4: return CEntLeadBell(thread, entry, radius, dir, angle / 2, length).Build(leadIn, leadOut);
    default: return false;
  }
}
