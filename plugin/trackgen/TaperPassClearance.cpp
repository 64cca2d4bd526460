#include "plugin/trackgen/TaperPassClearance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "common/path/LeadInCrossing.h"
#include "common/path/OpenPassEnds.h"
#include "common/path/PartWidth.h"
#include "common/path/PassClearance.h"
#include "common/path/TaperWireClearance.h"
#include "common/path/TaperFaceOffset.h"
#include "common/path/TrackParam.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/path/TaperFaceSides.h"
#include "platform/cad/cad.h"
#include "platform/win/codec.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/LeadInQuestion.h"
#include "plugin/trackgen/TrackNames.h"
#include "plugin/curvetools/CurveHelper.h"

namespace {

// Records are whole micrometres and a taper pass's arcs are chords of them: a pass within two
// micrometres of its distance keeps it.
constexpr double kTaperTol = 0.002;
// A point this near the threading point belongs to a lead.
constexpr double kLeadPoint = 0.001;
// Nodes nearer each other than this are one point of the way.
constexpr double kSamePoint = 1e-6;

// Whether m lies on the straight way from a to b, between them.
bool OnTheWay(const AcGePoint2d& a, const AcGePoint2d& m, const AcGePoint2d& b) {
  const double len = a.distanceTo(b);
  if (!(len > kSamePoint)) return false;
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  const double along = (m.x - a.x) * ux + (m.y - a.y) * uy, across = (m.x - a.x) * uy - (m.y - a.y) * ux;
  return std::fabs(across) <= kSamePoint && along > 0 && along < len;
}

// The passes with both faces, in runs that the leads break (as the passes at the drawn level are
// taken above): nodes that stand where the one before stands at both faces are one, so that a
// face that moves while the other stands still (a feature cut at one face only) is kept. With
// owners, the track of each run.
std::vector<std::vector<passclear::WireNode>> WireRuns(const CTrack4AxisPtrList& tracks, const AcGePoint2d& threading,
                                                       double level,
                                                       std::vector<const CAcDbTrack4Axis*>* owners = nullptr) {
  std::vector<std::vector<passclear::WireNode>> runs;
  for (POSITION t = tracks.GetHeadPosition(); t;) {
    const CAcDbTrack4Axis* track = tracks.GetNext(t);
    std::vector<passclear::WireNode> nodes;
    std::vector<AcGePoint2d> at;  // each node at the drawn level
    for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos;) {
      const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
      const passclear::WireNode w{n->m_ptLower.x, n->m_ptLower.y, n->m_ptUpper.x, n->m_ptUpper.y};
      if (!nodes.empty() && std::hypot(w.lx - nodes.back().lx, w.ly - nodes.back().ly) <= kSamePoint &&
          std::hypot(w.ux - nodes.back().ux, w.uy - nodes.back().uy) <= kSamePoint)
        continue;
      nodes.push_back(w);
      at.emplace_back(w.lx + (w.ux - w.lx) * level, w.ly + (w.uy - w.ly) * level);
    }
    std::vector<bool> lead(nodes.size(), false);  // the piece into each node
    for (size_t i = 1; i < nodes.size(); ++i) {
      if (at[i].distanceTo(threading) >= kLeadPoint) continue;
      for (size_t j = i - 1; j >= 1 && OnTheWay(at[j - 1], at[j], at[i]); --j) lead[j] = true;
    }
    bool joined = false;
    for (size_t k = 1; k < nodes.size(); ++k) {
      if (!lead[k] && at[k - 1].distanceTo(threading) >= kLeadPoint && at[k].distanceTo(threading) >= kLeadPoint) {
        if (!joined) {
          runs.push_back({nodes[k - 1]});
          if (owners) owners->push_back(track);
        }
        runs.back().push_back(nodes[k]);
        joined = true;
      } else {
        joined = false;
      }
    }
  }
  return runs;
}

// Where the wire between the faces comes too near the part: a feature narrower than the wire's
// path named with its width, else the place on the part's side.
void SayWireFinding(const passclear::Finding& f, double d) {
  const double width = 2 * f.distance;
  if (width < 2 * d - kTaperTol) Say_TooNarrow(f.x, f.y, width, 2 * d);
  else Say_PassOnPartSide(f.x, f.y);
}

// A track the user attached to the path (its label the engine's): the user's own wire path,
// drawn where the user wants the wire, so not held to the drawn contour.
bool IsAttachedTrack(const CAcDbTrack4Axis& track) {
  static const std::string label = kes::Utf8ToGbk("附属轨迹");
  return std::strncmp(track.m_oParam.m_szName, label.c_str(), sizeof track.m_oParam.m_szName) == 0;
}

// The passes the path's builder made: its tracks without those the user attached (the way goes on
// at an attached track's insertion point, where it left and came back).
void GeneratedPasses(const CTrack4AxisPtrList& tracks, CTrack4AxisPtrList& passes) {
  for (POSITION t = tracks.GetHeadPosition(); t;) {
    CAcDbTrack4Axis* track = tracks.GetNext(t);
    if (track != nullptr && !IsAttachedTrack(*track)) passes.AddTail(track);
  }
}

// The track of an outer shape's tab part cut once on its own after the cuts (labelled as the step
// part after the last cut), among the path's passes; none otherwise.
const CAcDbTrack4Axis* OneTimeTabTrack(const CAcDbPath4AxisNew& path, const CTrack4AxisPtrList& passes) {
  if (!path.m_GY_bTaiJieOneTime || path.m_GY_bIsNeiKong) return nullptr;
  char label[32] = {};
  GetTrackName_TaiJie(label, path.m_GY_nTimes + 1);
  const CAcDbTrack4Axis* found = nullptr;
  for (POSITION t = passes.GetHeadPosition(); t;) {
    const CAcDbTrack4Axis* track = passes.GetNext(t);
    if (label[0] != 0 && std::strncmp(track->m_oParam.m_szName, label, sizeof track->m_oParam.m_szName) == 0) found = track;
  }
  return found;
}

}  // namespace

bool Check_TaperPassClearance(const LeadInContour& drawn, const CTrack4AxisPtrList& tracks,
                              const AcGePoint2d& threading, double level, double d,
                              std::vector<passclear::BridgedFeature>& bridged, bool evenTaper, double finish,
                              double taperLean, double height, const CAcDbTrack4Axis* apart, double apartD,
                              double partLean) {
  bridged.clear();
  if (drawn.side == 0 || drawn.pieces.empty() || !(d > kTaperTol)) return true;
  // The passes at the drawn level as lines between their nodes, tracks that go on where the one
  // before stops joined into one way. The moves from and back to the threading point are the
  // leads; the way back may stop on its straight line first (an exit lead's node), and all of it
  // is lead.
  std::vector<std::vector<AcGePoint2d>> ways;
  // Whether the piece into each point of a way is of the track that stands apart.
  std::vector<std::vector<bool>> ofApart;
  const bool standsApart = apart != nullptr && apartD > d;
  for (POSITION t = tracks.GetHeadPosition(); t;) {
    const CAcDbTrack4Axis* track = tracks.GetNext(t);
    bool first = true;
    for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos;) {
      const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
      const AcGePoint2d b(n->m_ptLower.x + (n->m_ptUpper.x - n->m_ptLower.x) * level,
                          n->m_ptLower.y + (n->m_ptUpper.y - n->m_ptLower.y) * level);
      if (first && (ways.empty() || ways.back().back().distanceTo(b) > kSamePoint)) ways.emplace_back(), ofApart.emplace_back();
      first = false;
      if (ways.back().empty() || ways.back().back().distanceTo(b) > kSamePoint) {
        ways.back().push_back(b);
        ofApart.back().push_back(standsApart && track == apart);
      }
    }
  }
  // The passes as one, and apart from it those of the other tracks and of the one that stands apart.
  std::vector<passclear::Piece> pass, others, apartPass;
  for (size_t w = 0; w < ways.size(); ++w) {
    const std::vector<AcGePoint2d>& way = ways[w];
    std::vector<bool> lead(way.size(), false);  // the piece into each node
    for (size_t i = 1; i < way.size(); ++i) {
      if (way[i].distanceTo(threading) >= kLeadPoint) continue;
      for (size_t j = i - 1; j >= 1 && OnTheWay(way[j - 1], way[j], way[i]); --j) lead[j] = true;
    }
    for (size_t k = 1; k < way.size(); ++k) {
      const AcGePoint2d &a = way[k - 1], &b = way[k];
      if (!lead[k] && a.distanceTo(threading) >= kLeadPoint && b.distanceTo(threading) >= kLeadPoint) {
        pass.push_back(passclear::Piece::Line(a.x, a.y, b.x, b.y));
        (ofApart[w][k] ? apartPass : others).push_back(pass.back());
      }
    }
  }
  if (pass.empty()) return true;
  passclear::ContourClearance clearance(drawn.pieces, d);
  const passclear::Finding f = clearance.Check(pass, drawn.closed, d, kTaperTol, true);
  if (f.fault != passclear::Fault::None) {
    Report_PassClearance(f, d, drawn.pieces, drawn.closed, drawn.side);
    return false;
  }
  // Clear of the contour, the passes may still run on the wrong side of it: named at the point of
  // the drawing beside them, with the width of the wire's side there when that is narrower than
  // the wire's path (a hole too small for the wire, whose pass turns out round it).
  double px = 0, py = 0;
  if (passclear::PassOnPartSide(drawn.pieces, drawn.closed, drawn.side, pass, px, py)) {
    double nx = px, ny = py;
    passclear::NearestOnAll(drawn.pieces, px, py, nx, ny);
    const double width = passclear::PartWidthAt(drawn.pieces, drawn.closed, drawn.side, nx, ny, d);
    if (width < 2 * d - kTaperTol) Say_TooNarrow(nx, ny, width, 2 * d);
    else Say_PassOnPartSide(nx, ny);
    return false;
  }
  // Of one taper angle all round whose lean over the height is known, the wire leans square to
  // the contour and keeps its offset square to itself: each face's path stands that offset over
  // the cosine of the angle off the walls.
  const double held = std::fmax(d, finish);
  double faceD = held;
  if (evenTaper && std::isfinite(taperLean) && height > 0)
    faceD = passclear::TaperFaceOffset(faceD, std::atan2(std::fabs(taperLean), height) * 180 / M_PI);
  // The passes of an open chain, fitted to the chain's ends as the one-pass command fits its pass,
  // going by its start or end nearer than the wire's path allows are named there, as the one-pass
  // command names them. The wire keeps the compensation there; a face of a path whose faces stand
  // at the compensation alone (the newer taper path's) is no nearer for the lean.
  if (!drawn.closed) {
    passclear::OpenChain chain;
    chain.drawn = &drawn.pieces;
    chain.sx = drawn.pieces.front().ax, chain.sy = drawn.pieces.front().ay;
    chain.ex = drawn.pieces.back().bx, chain.ey = drawn.pieces.back().by;
    chain.d = held;
    std::vector<passclear::Piece> fitted = pass;
    passclear::FitOpenPass(chain, fitted);
    for (const bool atEnd : {false, true}) {
      const double ex = atEnd ? chain.ex : chain.sx, ey = atEnd ? chain.ey : chain.sy;
      if (Report_ChainEndTooNear(fitted, drawn.pieces, ex, ey, held, 0)) return false;
    }
  }
  // Each face clear of the contour, the wire between them may still run into the part: a feature
  // cut at one face and gone across at the other.
  std::vector<const CAcDbTrack4Axis*> owners;
  const std::vector<std::vector<passclear::WireNode>> runs =
      evenTaper ? WireRuns(tracks, threading, level, &owners) : std::vector<std::vector<passclear::WireNode>>{};
  std::vector<double> allowances;
  if (apart != nullptr && apartD > d)
    for (const CAcDbTrack4Axis* owner : owners) allowances.push_back(owner == apart ? apartD - d : 0.0);
  const passclear::Finding between =
      evenTaper ? passclear::CheckTaperWire(drawn.pieces, drawn.closed, drawn.side, level, runs, d, kTaperTol, taperLean,
                                      height, allowances, partLean)
                : passclear::Finding{};
  if (between.fault != passclear::Fault::None) {
    SayWireFinding(between, d);
    return false;
  }
  // The track that stands apart reaches the contour within its own distance (its face's, as the
  // others' is): what it leaves within that is the allowance left on purpose, not a feature.
  double apartFaceD = 0;
  if (standsApart) {
    apartFaceD = std::fmax(apartD, held);
    if (evenTaper && std::isfinite(taperLean) && height > 0)
      apartFaceD = passclear::TaperFaceOffset(apartFaceD, std::atan2(std::fabs(taperLean), height) * 180 / M_PI);
  }
  bridged = passclear::FindBridgedFeatures(drawn.pieces, drawn.closed, others, faceD, drawn.side, 2 * kTaperTol, apartPass,
                                          apartFaceD);
  // A feature is named with its width at the face where the part is largest.
  if (evenTaper) passclear::NarrowBridgedToWidestPart(bridged, drawn.pieces, drawn.side, level, runs);
  return true;
}

double TaperFinishingOffset(const CAcDbPath4AxisNew& path) {
  return FinishingCutOffset(path.m_GY_doOffset, path.m_GY_oTrackParam, CAcDbPath4AxisNew::kMaxCuts, path.m_GY_nTimes);
}

double TaperBaseLevelShare(const CAcDbPath4AxisNew& p) {
  if (!(p.m_zd_doh > 0)) return 0.0;
  return std::clamp(p.m_doBaseLevel_ToBottom / p.m_zd_doh, 0.0, 1.0);
}

bool Check_TaperPassClearance(const LeadInContour& drawn, const CAcDbPath4AxisNew& path,
                              std::vector<passclear::BridgedFeature>& bridged) {
  const bool compensated = path.m_GY_nOffsetType == 1 || path.m_GY_nOffsetType == 2;
  const double d = compensated ? std::fabs(path.m_GY_doOffset) : 0.0;
  const bool even = path.m_nTaperType == kTaperPositive || path.m_nTaperType == kTaperNegative ||
                    path.m_nTaperType == kTaperOpen;
  CTrack4AxisPtrList passes;
  GeneratedPasses(path.m_listTrack, passes);
  // One angle all round leans the wire by the height times the tangent of the angle, as the taper
  // command hands it: the wire is judged by that lean and each face's compensation kept square to
  // it.
  const double lean = even ? path.m_zd_doh * std::tan(path.m_zd_doAngle * M_PI / 180.0)
                           : std::numeric_limits<double>::quiet_NaN();
  const double height = even ? path.m_zd_doh : std::numeric_limits<double>::quiet_NaN();
  // A tab part cut once on its own at an allowance stands that much farther out.
  const CAcDbTrack4Axis* tab = compensated ? OneTimeTabTrack(path, passes) : nullptr;
  const double once = tab != nullptr ? std::fabs(path.m_GY_doOffset + path.m_GY_doOffsetOfTaiJie) : 0.0;
  // Of the positive kind the contour is wider at the lower face than at the upper, of the negative
  // kind narrower: the part narrows or widens towards the wire outside it, the other way with the
  // wire inside (a hole).
  double partLean = std::numeric_limits<double>::quiet_NaN();
  const int inside = drawn.closed ? InsideSide(drawn) : 0;
  if (inside != 0 && drawn.side != 0 && (path.m_nTaperType == kTaperPositive || path.m_nTaperType == kTaperNegative))
    partLean = (path.m_nTaperType == kTaperNegative ? 1.0 : -1.0) * (drawn.side == inside ? -1.0 : 1.0) * std::fabs(lean);
  // An open contour, or the kind whose faces lie on sides the user picks, has no inside to tell
  // it: the part's faces lie where the taper offset puts them from the drawn contour, and the wall
  // moves from the lower to the upper by the difference (to the right of the contour's direction,
  // turned to the wire's side).
  if (!std::isfinite(partLean) && even && drawn.side != 0) {
    const TaperFaceSides faces = Calc_TaperSides(path);
    const double right = faces.sideTop * faces.distTop - faces.sideBtm * faces.distBtm;
    if (std::isfinite(right) && std::fabs(std::fabs(right) - std::fabs(lean)) <= kTaperTol) partLean = drawn.side * right;
  }
  return Check_TaperPassClearance(drawn, passes, path.m_ptStartLower, TaperBaseLevelShare(path), d, bridged, even,
                                  compensated ? TaperFinishingOffset(path) : 0.0, lean, height,
                                  once > d ? tab : nullptr, once, partLean);
}

namespace {

// A drawn chain of the path as the check takes it, the wire on its scrap side: inside a closed
// contour for an inner hole, outside it otherwise; an open contour's side the path's compensation
// side. False without a chain.
bool SidedChain(const CAcDbPath4AxisNew& path, CCurveHelper::EntList& chain, LeadInContour& out) {
  out = LeadInContour{};
  if (chain.IsEmpty()) return false;
  KeepLeadInContour(chain, CCurveHelper::EntListIsClosed(chain), 0, out);
  const int inside = InsideSide(out);
  if (inside != 0) out.side = path.m_GY_bIsNeiKong ? inside : -inside;
  else if (!out.closed) out.side = path.m_GY_nOffsetType == 2 ? 1 : (path.m_GY_nOffsetType == 1 ? -1 : 0);
  return !out.pieces.empty();
}

// The same of a list of the path's curves.
bool SidedContour(const CAcDbPath4AxisNew& path, const CCurvePtrList& curves, const CBoolPtrList& dirs,
                  LeadInContour& out) {
  CCurveHelper::EntList chain;
  CCurveHelper::Trans_CurveListToEnt(chain, curves, dirs);
  const bool made = SidedChain(path, chain, out);
  CCurveHelper::DeleteEntList(chain);
  return made;
}

// Lines this near parallel (the sine between them) are one direction.
constexpr double kParallel = 1e-9;

// The contour halfway between the two drawn contours of a path that pairs them element by element
// as they are drawn (no sync lines, not matched by length, as many elements), where they are one
// shape but for the widths of its features: lines only, each parallel to its fellow and running
// the same way. The part halfway up is then known: its vertices halfway between the faces' (the
// faces as drawn; the wire's points halfway between its two points are taken alike). False
// otherwise.
bool HalfwayContour(const CAcDbPath4AxisNew& path, LeadInContour& out) {
  out = LeadInContour{};
  if (!path.m_listSyncLine.IsEmpty() || path.m_bDifferentContour_MatchByLength) return false;
  CCurveHelper::EntList lower, upper, half;
  CCurveHelper::Trans_CurveListToEnt(lower, path.m_listCurveLower, path.m_listCurveLowerDir);
  CCurveHelper::Trans_CurveListToEnt(upper, path.m_listCurveUpper, path.m_listCurveUpperDir);
  bool same = !lower.IsEmpty() && lower.GetCount() == upper.GetCount();
  for (POSITION a = lower.GetHeadPosition(), b = upper.GetHeadPosition(); same && a != nullptr && b != nullptr;) {
    CGeEnt2d* l = lower.GetNext(a);
    CGeEnt2d* u = upper.GetNext(b);
    if (l->m_nType != GE_KIND_LINE || u->m_nType != GE_KIND_LINE) {
      same = false;
      break;
    }
    double lx0, ly0, lx1, ly1, ux0, uy0, ux1, uy1;
    l->GetStartPoint(lx0, ly0);
    l->GetEndPoint(lx1, ly1);
    u->GetStartPoint(ux0, uy0);
    u->GetEndPoint(ux1, uy1);
    const double ll = std::hypot(lx1 - lx0, ly1 - ly0), lu = std::hypot(ux1 - ux0, uy1 - uy0);
    if (!(ll > 0) || !(lu > 0)) {
      same = false;
      break;
    }
    const double cross = ((lx1 - lx0) * (uy1 - uy0) - (ly1 - ly0) * (ux1 - ux0)) / (ll * lu);
    const double dot = (lx1 - lx0) * (ux1 - ux0) + (ly1 - ly0) * (uy1 - uy0);
    same = std::fabs(cross) <= kParallel && dot > 0;
    half.AddTail(CCurveHelper::NewLine2d(AcGePoint2d((lx0 + ux0) / 2, (ly0 + uy0) / 2),
                                         AcGePoint2d((lx1 + ux1) / 2, (ly1 + uy1) / 2)));
  }
  const bool made = same && SidedChain(path, half, out);
  CCurveHelper::DeleteEntList(lower);
  CCurveHelper::DeleteEntList(upper);
  CCurveHelper::DeleteEntList(half);
  return made;
}

// The first point of the passes at a level that is not the threading point itself.
bool FirstPassPoint(const CTrack4AxisPtrList& tracks, const AcGePoint2d& threading, double level, AcGePoint2d& at) {
  if (tracks.IsEmpty()) return false;
  const CAcDbTrack4Axis* first = tracks.GetHead();
  for (POSITION pos = first->m_listTrackPoint.GetHeadPosition(); pos;) {
    const CAcDbTrack4AxisNode* n = first->m_listTrackPoint.GetNext(pos);
    at = AcGePoint2d(n->m_ptLower.x + (n->m_ptUpper.x - n->m_ptLower.x) * level,
                     n->m_ptLower.y + (n->m_ptUpper.y - n->m_ptLower.y) * level);
    if (at.distanceTo(threading) > 1e-9) return true;
  }
  return false;
}

// A path of two drawn contours: each face's passes against the contour drawn for that face, from
// that face's threading point; the lead-in asked about once, at the first face where it crosses
// its contour.
bool Accept_TwoContourTaperPath(const CAcDbPath4AxisNew& path) {
  if (path.m_GY_nOffsetType != 1 && path.m_GY_nOffsetType != 2) return true;
  LeadInContour faces[2];
  if (!TaperPathFaceContours(path, faces[0], faces[1])) return true;
  const double d = std::fabs(path.m_GY_doOffset);
  const AcGePoint2d threading[2] = {path.m_ptStartLower, path.m_ptStartUpper};
  CTrack4AxisPtrList passes;
  GeneratedPasses(path.m_listTrack, passes);
  std::vector<passclear::BridgedFeature> bridged[2];
  const double finish = TaperFinishingOffset(path);
  for (int f = 0; f < 2; ++f)
    if (!Check_TaperPassClearance(faces[f], passes, threading[f], f, d, bridged[f], false, finish)) return false;
  // Each face clear of its contour, the wire between them may still cross the part (faces paired
  // out of step): where the part halfway up is known, the wire's points there keep the
  // compensation from it.
  LeadInContour halfway;
  if (HalfwayContour(path, halfway)) {
    std::vector<passclear::BridgedFeature> between;
    const AcGePoint2d middle((threading[0].x + threading[1].x) / 2, (threading[0].y + threading[1].y) / 2);
    if (!Check_TaperPassClearance(halfway, passes, middle, 0.5, d, between, false)) return false;
  }
  for (int f = 0; f < 2; ++f) {
    AcGePoint2d start;
    double x = 0, y = 0;
    if (FirstPassPoint(passes, threading[f], f, start) &&
        Find_LeadInCrossing(faces[f], threading[f], start, x, y)) {
      if (!AskLeadInCrossing(x, y)) return false;
      break;
    }
  }
  for (const std::vector<passclear::BridgedFeature>& face : bridged)
    for (const passclear::BridgedFeature& b : face) Say_BridgedFeature(b.x, b.y, b.width, finish);
  return true;
}

// A path of one drawn contour: each face's passes against the part's contour at that face (the
// drawn one moved by the lean, as the path keeps it: by one angle all round, or for a variable
// taper each element by its own angle, joined as the offset joins them), from that face's
// threading point. A feature that closes to the wire at a face where it cannot be gone across (a
// hole's neck) leaves that face's offset without a way through it, which the passes at the drawn
// level do not show, nor the wire between the faces where the passes do not lean evenly (a
// variable taper's is judged after the faces).
bool FacePassesClear(const CAcDbPath4AxisNew& path, const CTrack4AxisPtrList& passes) {
  if (path.m_GY_nOffsetType != 1 && path.m_GY_nOffsetType != 2) return true;
  if (path.m_nTaperType != kTaperPositive && path.m_nTaperType != kTaperNegative && path.m_nTaperType != kTaperOpen &&
      path.m_nTaperType != kTaperVariable)
    return true;
  LeadInContour faces[2];
  // A face whose outline makes no contour is not looked at here: of one angle, the check against
  // the drawn contour holds each face to the part the taper's kind and sides make there; of the
  // variable kind, the wire's check holds it to each element moved by its own angle where every
  // element keeps one.
  if (!SidedContour(path, path.m_listCurveLower, path.m_listCurveLowerDir, faces[0]) ||
      !SidedContour(path, path.m_listCurveUpper, path.m_listCurveUpperDir, faces[1]))
    return true;
  const double d = std::fabs(path.m_GY_doOffset);
  const AcGePoint2d threading[2] = {path.m_ptStartLower, path.m_ptStartUpper};
  std::vector<passclear::BridgedFeature> bridged;
  for (int f = 0; f < 2; ++f)
    if (!Check_TaperPassClearance(faces[f], passes, threading[f], f, d, bridged, false)) return false;
  return true;
}

// A variable taper path whose every element keeps one angle along it: the wire between the faces
// held to the part at every height, each element's wall moved by its own angle (the faces' passes
// already held to the part at each face). True for another kind or without compensation.
bool VariableTaperWireClear(const LeadInContour& drawn, const CAcDbPath4AxisNew& path,
                            const CTrack4AxisPtrList& passes) {
  if (path.m_GY_nOffsetType != 1 && path.m_GY_nOffsetType != 2) return true;
  const double d = std::fabs(path.m_GY_doOffset);
  std::vector<double> leans;
  if (drawn.side == 0 || !(d > kTaperTol) || !VariableTaperLeans(path, drawn.side, leans) ||
      leans.size() != drawn.pieces.size())
    return true;
  const double level = TaperBaseLevelShare(path);
  const passclear::Finding f =
      passclear::CheckTaperWire(drawn.pieces, drawn.closed, drawn.side, level,
                                WireRuns(passes, path.m_ptStartLower, level), d, kTaperTol, leans);
  if (f.fault == passclear::Fault::None) return true;
  SayWireFinding(f, d);
  return false;
}

}  // namespace

bool VariableTaperLeans(const CAcDbPath4AxisNew& path, int side, std::vector<double>& leans) {
  leans.clear();
  if (path.m_nTaperType != kTaperVariable || side == 0 || path.m_listOffsetNode.GetCount() != path.m_listCurve.GetCount())
    return false;
  // The drawn level's height above the lower face, as the faces are offset from it: the lower
  // face, the upper one, or the level given.
  const double h = path.m_zd_doh;
  const double base = path.m_nBaseLevelType == 1 ? h : path.m_nBaseLevelType == 2 ? path.m_doBaseLevel_ToBottom : 0.0;
  // A contour drawn between the faces has its lower face on the other side of the records' side.
  const double lowerSide = path.m_nBaseLevelType == 2 ? -1.0 : 1.0;
  const auto offset = [](double angle, double height) { return std::tan(angle * kesgeo::kPi / 180.0) * height; };
  for (POSITION pos = path.m_listOffsetNode.GetHeadPosition(); pos != nullptr;) {
    const COffsetNode* n = path.m_listOffsetNode.GetNext(pos);
    if (n == nullptr || n->m_nStartSide != n->m_nEndSide) return false;
    // The element moved by its record at each face, to the right of its direction: a line by its
    // ends' offsets (which must be one), an arc by their mean where they lie within a micrometre
    // of each other, else by its start's, as the offset moves it.
    double moves[2];
    const double heights[2] = {base, h - base};
    for (int f = 0; f < 2; ++f) {
      const double a = offset(n->m_dStartAngle, heights[f]), b = offset(n->m_dEndAngle, heights[f]);
      if (n->m_bIsLine && std::fabs(a - b) > 1e-9) return false;
      moves[f] = n->m_nStartSide * (n->m_bIsLine || std::fabs(a - b) <= 0.001 ? (a + b) / 2 : a);
    }
    leans.push_back(side * (moves[1] - lowerSide * moves[0]));
    if (!std::isfinite(leans.back())) return false;
  }
  return true;
}

bool TaperPathDrawnContour(const CAcDbPath4AxisNew& path, LeadInContour& out) {
  out = LeadInContour{};
  if (path.m_nTaperType == kTaperDifferentContour) return false;
  return SidedContour(path, path.m_listCurve, path.m_listCurveDir, out);
}

bool TaperPathFaceContours(const CAcDbPath4AxisNew& path, LeadInContour& lower, LeadInContour& upper) {
  lower = upper = LeadInContour{};
  if (path.m_nTaperType != kTaperDifferentContour) return false;
  return SidedContour(path, path.m_listCurveLower, path.m_listCurveLowerDir, lower) &&
         SidedContour(path, path.m_listCurveUpper, path.m_listCurveUpperDir, upper);
}

bool Accept_TaperPath(const CAcDbPath4AxisNew& path) {
  if (path.m_nTaperType == kTaperDifferentContour) return Accept_TwoContourTaperPath(path);
  LeadInContour drawn;
  if (!TaperPathDrawnContour(path, drawn)) return true;
  std::vector<passclear::BridgedFeature> bridged;
  CTrack4AxisPtrList passes;
  GeneratedPasses(path.m_listTrack, passes);
  if (!Check_TaperPassClearance(drawn, path, bridged) || !FacePassesClear(path, passes) ||
      !VariableTaperWireClear(drawn, path, passes) || !ConfirmLeadIn(drawn, path.m_ptStartLower, passes, TaperBaseLevelShare(path)))
    return false;
  for (const passclear::BridgedFeature& b : bridged) Say_BridgedFeature(b.x, b.y, b.width, TaperFinishingOffset(path));
  return true;
}
