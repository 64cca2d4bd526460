// Sync points of the legacy taper builder: pairs at the corners of both chains, both chains cut
// at them into corresponding sections, and each pair of sections matched node by node, one to
// one or by the union of their length ratios.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/mfc/ui/Dialog.h"
#include "platform/win/debug.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/legacy/CmdKVLegacyTaper.h"
#include "plugin/legacy/GeEntPoints.h"

namespace {

using legacy::GeEndOf;
using legacy::GeStartOf;

// fmt must take exactly two doubles.
void Debug(const char* fmt, double a, double b) {
  char text[128];
  std::snprintf(text, sizeof text, fmt, a, b);
  OutputDebugStringA(text);
}

// Appends the end points of a chain's elements as nodes at height z.
void AppendEndNodes(CGeEnt2dList& chain, CPoint3dList& nodes, double z) {
  // The start of the first element is not added, so a chain of n elements gives n nodes. They are
  // allocated here and belong to the list, to be freed with Delete_PointList.
  for (POSITION pos = chain.GetHeadPosition(); pos;) {
    const AcGePoint2d e = GeEndOf(chain.GetNext(pos));
    nodes.AddTail(new AcGePoint3d(e.x, e.y, z));
  }
}

void RemoveLastNode(CPoint3dList& nodes) {
  if (!nodes.IsEmpty()) delete nodes.RemoveTail();
}

// Cumulative lengths after each element divided by the total.
std::vector<double> LengthRatios(CGeEnt2dList& chain) {
  // Lengths 2, 3 and 5 give 0.2, 0.5 and 1.0. If the total is zero, every ratio is 1.0, which
  // avoids the division.
  std::vector<double> cum;
  double total = 0;
  for (POSITION pos = chain.GetHeadPosition(); pos;) {
    total += chain.GetNext(pos)->GetLength();
    cum.push_back(total);
  }
  for (double& r : cum) r = total > 0 ? r / total : 1.0;
  return cum;
}

}  // namespace

// The lines must join, and the way from the first start to the last end must be as long as both
// together. A line that folds back fails: 10 forward and 4 back leave 6, not 14. The tolerance is
// on length, so a slight kink passes: two lines of about 10 whose joint is 0.05 off the straight
// differ by only 0.00025.
bool CCmdKVLegacyTaper::Judge_LinesCollinear(CGeLine2d& a, CGeLine2d& b) {
  if (GeEndOf(&a).distanceTo(GeStartOf(&b)) > 0.0005) return false;
  return std::fabs(GeStartOf(&a).distanceTo(GeEndOf(&b)) - (a.GetLength() + b.GetLength())) <= 0.0005;
}

// Both arcs must lie on the same circle, join end to start and turn the same way; otherwise the
// second would run back over the first.
bool CCmdKVLegacyTaper::Judge_ArcsConcentric(CGeArc2d& a, CGeArc2d& b) {
  return std::fabs(a.m_dRadius - b.m_dRadius) <= 0.0005 && a.m_ptCenter.distanceTo(b.m_ptCenter) <= 0.0005 &&
         GeEndOf(&a).distanceTo(GeStartOf(&b)) <= 0.0005 && a.m_bDir == b.m_bDir;
}

// The start of the chain is a key point, then each joint where the path does not simply continue.
// The last end is not added; in a closed chain it is the start again. A closed square gives 4
// points, an open L of two lines gives 2. The points belong to keys.
void CCmdKVLegacyTaper::Collect_KeyPoints(CGeEnt2dList& chain, CPoint3dList& keys) {
  if (chain.IsEmpty()) return;
  const AcGePoint2d s = GeStartOf(chain.GetHead());
  keys.AddTail(new AcGePoint3d(s.x, s.y, 0));
  POSITION pos = chain.GetHeadPosition();
  CGeEnt2d* prev = chain.GetNext(pos);
  while (pos) {
    CGeEnt2d* cur = chain.GetNext(pos);
    // Stays true where a line meets an arc, so such a joint is a corner even if it is tangent.
    bool corner = true;
    if (prev->m_nType == GE_KIND_LINE && cur->m_nType == GE_KIND_LINE)
      corner = !Judge_LinesCollinear(*static_cast<CGeLine2d*>(prev), *static_cast<CGeLine2d*>(cur));
    else if (prev->m_nType == GE_KIND_ARC && cur->m_nType == GE_KIND_ARC)
      corner = !Judge_ArcsConcentric(*static_cast<CGeArc2d*>(prev), *static_cast<CGeArc2d*>(cur));
    if (corner) {
      const AcGePoint2d j = GeEndOf(prev);
      keys.AddTail(new AcGePoint3d(j.x, j.y, 0));
    }
    prev = cur;
  }
}

// With equal numbers of corners they are paired in order, so both chains should already start at
// matching places. With different numbers only the two starts are paired: 4 against 4 gives 4
// pairs, 4 against 6 gives 1. The pairs belong to sync.
void CCmdKVLegacyTaper::Calc_AutoSyPoints(CGeEnt2dList& upper, CGeEnt2dList& lower, CSyPointList& sync) {
  CPoint3dList up, low;
  Collect_KeyPoints(upper, up);
  Collect_KeyPoints(lower, low);
  POSITION pu = up.GetHeadPosition(), pl = low.GetHeadPosition();
  const bool all = up.GetCount() == low.GetCount();
  while (pu && pl) {
    auto* sp = new SyPoint;
    sp->m_ptUpper = *up.GetNext(pu);
    sp->m_ptLower = *low.GetNext(pl);
    sync.AddTail(sp);
    if (!all) break;
  }
  Delete_PointList(up);
  Delete_PointList(low);
}

// The cuts may come in any order but must lie on the line, as they are sorted by distance from its
// start. Cutting (0,0)-(10,0) at x = 7 and x = 3 gives pieces of 3, 4 and 3.
void CCmdKVLegacyTaper::Break_LineAtPoints(CGeLine2d& line, const CPoint3dList& cuts, CGeEnt2dList& out) {
  const AcGePoint2d s = GeStartOf(&line), e = GeEndOf(&line);
  std::vector<AcGePoint2d> pts;
  for (POSITION pos = cuts.GetHeadPosition(); pos;) {
    const AcGePoint3d* p = cuts.GetNext(pos);
    pts.emplace_back(p->x, p->y);
  }
  std::sort(pts.begin(), pts.end(),
            [&](const AcGePoint2d& a, const AcGePoint2d& b) { return s.distanceTo(a) < s.distanceTo(b); });
  pts.insert(pts.begin(), s);
  pts.push_back(e);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // Only the start, end and length are replaced; the rest of the piece is what Clone gives.
    auto* piece = static_cast<CGeLine2d*>(line.Clone());
    piece->m_ptStart = pts[i];
    piece->m_dLength = pts[i].distanceTo(pts[i + 1]);
    piece->m_ptEnd = pts[i + 1];
    out.AddTail(piece);
  }
}

// Writes copies to pieces and leaves chain as it is. upper chooses which point of each pair is
// used.
void CCmdKVLegacyTaper::breakEntListBySyPt(CGeEnt2dList& chain, CGeEnt2dList& pieces, CSyPointList& sync,
                                           bool upper) {
  Dump_GeEntList(chain);
  for (POSITION pos = chain.GetHeadPosition(); pos;) {
    CGeEnt2d* e = chain.GetNext(pos);
    const AcGePoint2d s = GeStartOf(e), t = GeEndOf(e);
    CPoint3dList cuts;
    for (POSITION ps = sync.GetHeadPosition(); ps;) {
      const SyPoint* sp = sync.GetNext(ps);
      const AcGePoint3d& p = upper ? sp->m_ptUpper : sp->m_ptLower;
      const AcGePoint2d q(p.x, p.y);
      // A point within 0.001 of either end needs no cut, as the chain already has a joint there.
      if (!e->IsPtOnEnt(q.x, q.y) || q.distanceTo(s) <= 0.001 || q.distanceTo(t) <= 0.001) continue;
      Debug("\n %f,%f", q.x, q.y);
      cuts.AddTail(new AcGePoint3d(q.x, q.y, 0));
    }
    if (cuts.IsEmpty()) {
      pieces.AddTail(e->Clone());
      continue;
    }
    CGeEnt2dList made;
    if (e->m_nType == GE_KIND_LINE) {
      Break_LineAtPoints(*static_cast<CGeLine2d*>(e), cuts, made);
    } else if (e->m_nType == GE_KIND_ARC) {
      auto* arc = static_cast<CGeArc2d*>(e);
      // Cutting relies on travel from m_dAngle1 to m_dAngle2, so a clockwise arc with cuts ends
      // the whole run, and pieces holds just the elements before it. The cut points are freed
      // first because the list holds plain pointers.
      if (arc->m_bDir == 0) {
        Delete_PointList(cuts);
        AfxMessageBox("CCmdKVCreateTaper类breakEntListBySyPt()出现顺时针圆弧");
        return;
      }
      std::vector<double> angles;
      for (POSITION pc = cuts.GetHeadPosition(); pc;) {
        const AcGePoint3d* p = cuts.GetNext(pc);
        double a = std::atan2(p->y - arc->m_ptCenter.y, p->x - arc->m_ptCenter.x);
        // atan2 answers between -pi and pi, while the arc may run past pi. On an arc from 3 to 5,
        // a cut read as -2 becomes about 4.28.
        if (a < arc->m_dAngle1) a += 6.28318530718;
        angles.push_back(a);
      }
      std::sort(angles.begin(), angles.end());
      // The arc's own angles frame the sorted cuts, so n cuts make n + 1 pieces.
      angles.insert(angles.begin(), arc->m_dAngle1);
      angles.push_back(arc->m_dAngle2);
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        auto* piece = static_cast<CGeArc2d*>(arc->Clone());
        piece->m_dAngle1 = angles[i];
        piece->m_dAngle2 = angles[i + 1];
        // Each piece starts and ends at new angles, so its tangents have to be worked out again.
        piece->UpdateTangents();
        made.AddTail(piece);
      }
    } else {
      made.AddTail(e->Clone());
    }
    Delete_PointList(cuts);
    Dump_GeEntList(made);
    MoveEntList(made, pieces);
  }
}

// pos is the caller's cursor: it is left at the first piece of the next section, so calls must
// follow the order of the sync points. section receives the same pointers that pieces holds, not
// copies, so they may be deleted through one list only.
void CCmdKVLegacyTaper::Extract_SectionBySyPt(CGeEnt2dList& pieces, POSITION& pos, CGeEnt2dList& section,
                                              SyPoint* cur, SyPoint* next, bool upper) {
  (void)cur;
  if (pos == nullptr) return;
  // The first piece is taken without a test, so a section is not empty even when the next sync
  // point lies at its start.
  section.AddTail(pieces.GetNext(pos));
  // The last section takes all that is left.
  if (next == nullptr) {
    while (pos) section.AddTail(pieces.GetNext(pos));
    return;
  }
  const AcGePoint3d& p = upper ? next->m_ptUpper : next->m_ptLower;
  const AcGePoint2d q(p.x, p.y);
  while (pos && GeStartOf(pieces.GetAt(pos)).distanceTo(q) > 0.0001) section.AddTail(pieces.GetNext(pos));
}

// Pairs the elements by position and stops at the shorter section. The end of the last pair is
// removed again, so sections of 3 elements each add 2 nodes per side.
void CCmdKVLegacyTaper::Match_SectionsOneToOne(CGeEnt2dList& upper, CGeEnt2dList& lower, CPoint3dList& upperNodes,
                                               CPoint3dList& lowerNodes, double height) {
  POSITION pu = upper.GetHeadPosition(), pl = lower.GetHeadPosition();
  while (pu && pl) {
    const AcGePoint2d u = GeEndOf(upper.GetNext(pu)), l = GeEndOf(lower.GetNext(pl));
    upperNodes.AddTail(new AcGePoint3d(u.x, u.y, height));
    lowerNodes.AddTail(new AcGePoint3d(l.x, l.y, 0));
  }
  RemoveLastNode(upperNodes);
  RemoveLastNode(lowerNodes);
}

void CCmdKVLegacyTaper::Match_SectionsByRatio(CGeEnt2dList& upper, CGeEnt2dList& lower, CPoint3dList& upperNodes,
                                              CPoint3dList& lowerNodes, double height) {
  CRatioArray merged;
  Merge_LengthRatios(upper, lower, merged);
  CGeEnt2dList up, low;
  // BreakEntListByRatio changes the chain it is given, so it works on copies and the sections stay
  // intact.
  Clone_GeEntList(upper, up);
  Clone_GeEntList(lower, low);
  BreakEntListByRatio(up, merged);
  BreakEntListByRatio(low, merged);
  AppendEndNodes(low, lowerNodes, 0);
  AppendEndNodes(up, upperNodes, height);
  Delete_GeEntList(up);
  Delete_GeEntList(low);
  RemoveLastNode(upperNodes);
  RemoveLastNode(lowerNodes);
}

// Joins both ratio lists in rising order behind a leading 0. Ratios 0.5, 1 and 0.25, 1 give 0,
// 0.25, 0.5, 1. Values within 1e-6 become one entry, their mean. Both inputs need elements: if one
// is empty, the result is just the 0.
void CCmdKVLegacyTaper::Merge_LengthRatios(CGeEnt2dList& a, CGeEnt2dList& b, CRatioArray& merged) {
  const std::vector<double> ra = LengthRatios(a), rb = LengthRatios(b);
  merged.RemoveAll();
  merged.Add(0.0);
  size_t i = 0, j = 0;
  while (i < ra.size() && j < rb.size()) {
    if (std::fabs(ra[i] - rb[j]) > 1e-6) {
      merged.Add(ra[i] < rb[j] ? ra[i++] : rb[j++]);
    } else {
      merged.Add((ra[i] + rb[j]) / 2);
      ++i;
      ++j;
    }
  }
}

// The tolerance is wider than the 1e-6 used for merging, so a ratio that was replaced by a mean is
// still found. -9999 means not found.
int CCmdKVLegacyTaper::SearchInArray(const CRatioArray& ratios, double value) {
  for (int i = 0; i < ratios.GetSize(); ++i)
    if (std::fabs(ratios[i] - value) <= 1e-5) return i;
  return -9999;
}

// Splits lines in place at the merged ratios inside them. With merged 0, 0.25, 0.5, 1, a line of
// length 10 covering 0 to 0.5 has index 2 after prevIndex 0: it is shortened to 5 and a new line
// of 5 follows it.
void CCmdKVLegacyTaper::BreakEntListByRatio(CGeEnt2dList& chain, const CRatioArray& ratios) {
  const std::vector<double> cum = LengthRatios(chain);
  int prevIndex = 0;
  double r0 = 0.0;
  int newId = 1000;
  size_t k = 0;
  for (POSITION pos = chain.GetHeadPosition(); pos; ++k) {
    const POSITION here = pos;
    // pos moves on before anything is inserted behind this element, so new pieces are not visited
    // and k keeps matching cum, which was computed from the unsplit chain.
    CGeEnt2d* e = chain.GetNext(pos);
    const double r = cum[k];
    const int index = SearchInArray(ratios, r);
    if (index == -9999) {
      AfxMessageBox("CCmdKVCreateTaper类的BreakEntListByRatio(...)函数中,SearchInArray(...)寻找下标发生错误！");
      return;
    }
    if (index > prevIndex + 1) {  // entries of the merged list lie inside this element
      if (e->m_nType == GE_KIND_LINE) {
        auto* line = static_cast<CGeLine2d*>(e);
        // Start, direction and length are copied before the line is shortened, because at() needs
        // the values of the whole line.
        const AcGePoint2d s = GeStartOf(line);
        const AcGeVector2d d = line->m_vecDir;
        const double len = line->GetLength();
        auto at = [&](int m) { return s + d * (len * (ratios[m] - r0) / (r - r0)); };
        line->m_dLength = len * (ratios[prevIndex + 1] - r0) / (r - r0);
        line->m_ptEnd = at(prevIndex + 1);
        POSITION after = here;
        for (int m = prevIndex + 1; m < index; ++m) {
          auto* piece = new CGeLine2d;
          // New pieces are numbered from 1000; the shortened line keeps its own id.
          Set_GeLine(piece, newId++, at(m), at(m + 1));
          after = chain.InsertAfter(after, piece);
        }
      } else if (e->m_nType != GE_KIND_ARC) {
        AfxMessageBox("CCmdKVCreateTaper类的BreakEntListByRatio(...)函数中,指针pEnt的类型出错！！");
      }
    }
    prevIndex = index;
    r0 = r;
  }
}

void CCmdKVLegacyTaper::Clone_GeEntList(CGeEnt2dList& chain, CGeEnt2dList& out) { AppendEntClones(chain, out); }

void CCmdKVLegacyTaper::Delete_PointList(CPoint3dList& list) {
  // GetNext moves pos on before the point is deleted. RemoveAll then drops the dangling pointers,
  // so the list can be used again.
  for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
  list.RemoveAll();
}

void CCmdKVLegacyTaper::Delete_SyPointList(CSyPointList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
  list.RemoveAll();
}

void CCmdKVLegacyTaper::Dump_SyPointPairs(const CSyPointList& sync) {
  char text[160];
  std::snprintf(text, sizeof text, "\n本同步点链表共有 %d 对同步点:", static_cast<int>(sync.GetCount()));
  OutputDebugStringA(text);
  for (POSITION pos = sync.GetHeadPosition(); pos;) {
    const SyPoint* sp = sync.GetNext(pos);
    std::snprintf(text, sizeof text, "\n同步点上点:%f, %f,下点:%f, %f", sp->m_ptUpper.x, sp->m_ptUpper.y,
                  sp->m_ptLower.x, sp->m_ptLower.y);
    OutputDebugStringA(text);
  }
}

// The count includes the leading 0 from Merge_LengthRatios, so two sections of one element each
// print 2 entries.
void CCmdKVLegacyTaper::Dump_RatioArray(const CRatioArray& ratios) {
  char text[96];
  std::snprintf(text, sizeof text, "\n本长度系数Array共有 %d 个:", static_cast<int>(ratios.GetSize()));
  OutputDebugStringA(text);
  for (int i = 0; i < ratios.GetSize(); ++i) {
    std::snprintf(text, sizeof text, "\n%f", ratios[i]);
    OutputDebugStringA(text);
  }
}

void CCmdKVLegacyTaper::Dump_3dPointList(const CPoint3dList& points) {
  char text[128];
  std::snprintf(text, sizeof text, "\n 本3D点链表共有 %d 个点:", static_cast<int>(points.GetCount()));
  OutputDebugStringA(text);
  int i = 1;
  for (POSITION pos = points.GetHeadPosition(); pos; ++i) {
    const AcGePoint3d* p = points.GetNext(pos);
    std::snprintf(text, sizeof text, "\n第 %d 个点: %f,%f,%f", i, p->x, p->y, p->z);
    OutputDebugStringA(text);
  }
}

void CCmdKVLegacyTaper::Dump_GeEntList(CGeEnt2dList& chain) {
  OutputDebugStringA("\n");
  for (POSITION pos = chain.GetHeadPosition(); pos;) chain.GetNext(pos)->DumpToDebugger();
}
