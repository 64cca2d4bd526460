// CCmdCreatePath4AxisNew: parts of the older track-node generator (reached by no command): the
// combined taper and cut offset and the step point with its recorded parameter.
#include <cmath>

#include "platform/mfc/ui/Dialog.h"
#include "plugin/commands/create/CmdCreatePath4AxisNew.h"
#include "plugin/core/LangStrings.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"

// The taper shifts the contour by |tan(angle)| * h, so 3 degrees over 40 gives about 2.096. Its
// side is +1 for a positive angle based at the bottom or a negative one based at the top,
// otherwise -1. With both sides 0 the outputs stay untouched.
void CCmdCreatePath4AxisNew::Combine_TaperOffset(int& side, double& dist, int s, double c, int topIsBase, double angle,
                                                 double h) {
  const double e = std::fabs(std::tan(angle * 3.14159265358979323846 / 180.0)) * h;
  int t = 0;
  if (std::fabs(angle) > 0.0001) t = (angle > 0.0) == (topIsBase == 0) ? 1 : -1;
  if (s == 0 && t == 0) return;
  // One side 0: the other offset alone, as the live builder combines them.
  CAcDbPath4AxisHelper::Combine_Offset(side, dist, t, e, s, c);
}

// Expects ascending values and walks from the given position towards the head. Inserting 0.7 into
// 0, 0.5, 1 puts it after 0.5 and returns 1; a value already present, or one with nothing smaller
// before it, returns 0.
int CCmdCreatePath4AxisNew::Insert_Param(double r, CList<double*, double*>& params, POSITION from) {
  for (POSITION pos = from; pos != nullptr;) {
    const POSITION here = pos;
    const double v = *params.GetPrev(pos);
    if (std::fabs(v - r) <= 0.00001) return 0;
    if (v < r) {
      params.InsertAfter(here, new double(r));
      return 1;
    }
  }
  return 0;
}

bool CCmdCreatePath4AxisNew::Calc_TaiJieElement(const CGeEnt2dList& top, CList<int*, int*>& counts,
                                                CList<double*, double*>& params, double L, CGeEnt2d*& element, int& id,
                                                double& g, double& f) {
  if (counts.GetCount() == 1) {
    double total = 0.0;
    for (POSITION pos = top.GetHeadPosition(); pos != nullptr;) {
      CGeEnt2d* e = top.GetNext(pos);
      if (e != nullptr) total += e->GetLength();
    }
    if (total > 0.0 && Insert_Param(1.0 - L / total, params, params.GetTailPosition()) == 1) ++*counts.GetHead();
  }
  if (top.IsEmpty()) return false;
  element = nullptr;
  g = 1.0;
  f = 1.0;
  // Walks back from the end to the element holding the point L before it. With lengths 10 and 20,
  // L = 25 uses up the 20, leaves 5, and lands in the 10 with g = 5 and f = 0.5. An L near zero
  // skips the loop, leaving a null element with g and f at 1.
  for (POSITION pos = top.GetTailPosition(); pos != nullptr && std::fabs(L) > 0.0001;) {
    CGeEnt2d* e = top.GetPrev(pos);
    id = e->m_nID;
    const double len = e->GetLength();
    if (std::fabs(len - L) < 0.0001) {
      element = e;
      g = f = 0.0;
      return true;
    }
    if (len < L) {
      L -= len;
      if (pos == nullptr) {
        AfxMessageBox(g_pLangStrings->m_strErrStepLongerThanPath);
        return false;
      }
      continue;
    }
    element = e;
    g = len - L;
    f = (len - L) / len;
    L = 0.0;
  }
  return true;
}
