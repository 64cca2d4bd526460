// The legacy automatic path command: the chain search over model space, the judgement of the
// chained contour, the lead dispatch and the pass contour builders that turn the chain into the
// cutting contour in m_lstPath, and the pass track made from it. A framed handler constructs the
// object on its stack, calls Run and destroys it.
#pragma once
#include <cstdint>
#include <unordered_set>

#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/AcGe3d.h"
#include "plugin/curvetools/AcDbEntityJig.h"
#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/Entity.h"

class AcDbArc;
class AcDbCircle;
class AcDbCurve;
class AcDbEntity;
class AcDbLine;
class AcDbPolyline;
class CAcDbPath;
class CEntPline2d;

// One direction in which the chain may leave the current point, with the host curve offering it.
struct CChainDirection {
  CVector2d v;
  AcDbObjectId idCurve;
};
using CChainDirList = CList<CChainDirection*, CChainDirection*>;
// Host curves are kept by id and opened only while they are read.
using CCurveIdList = CList<AcDbObjectId, const AcDbObjectId&>;

class CCmdKVCreatePath {
 public:
  CCmdKVCreatePath();
  // Deletes the elements of m_lstChain, m_lstRemain and m_lstPath and the path entity.
  ~CCmdKVCreatePath();
  CCmdKVCreatePath(const CCmdKVCreatePath&) = delete;
  CCmdKVCreatePath& operator=(const CCmdKVCreatePath&) = delete;

  // The command: threading point, entry point, chain, judgement, builders, dump.
  void Run();

  // Chain search from the entry point over model space; the integer has no effect.
  void SearchGraphChain(int unused, AcGePoint3d entry);
  // One scan of model space: candidates at the point and their directions; true when any.
  bool SearchGraphsAtPoint(CPoint2d& pt, CChainDirList& dirs);
  // Kind tests: position -1 at the start, 1 at the end, 0 inside; a missing direction is zero.
  static bool Judge_LineAtPoint(const AcDbLine* line, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2);
  static bool Judge_CircleAtPoint(const AcDbCircle* circle, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2);
  static bool Judge_ArcAtPoint(const AcDbArc* arc, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2);
  static bool Judge_PlineAtPoint(const AcDbPolyline* pline, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2);
  // Conversions into legacy elements oriented along the chosen direction.
  void Trans_LineToEnt(const AcDbLine* line, CEntLine2d* ent, CPoint2d& pt, const CVector2d& v, bool first);
  void Trans_ArcToEnt(const AcDbArc* arc, CEntArc2d* ent, CPoint2d& pt, const CVector2d& v, bool first);
  void Trans_PlineToEnt(const AcDbPolyline* pline, CEntPline2d* ent, CPoint2d& pt, const CVector2d& v, bool first);
  static void Trans_CircleToEnt(const AcDbCircle* circle, CEntArc2d* ent1, CEntArc2d* ent2, CPoint2d& pt,
                                const CVector2d& v);
  static void Append_PlineToChain(CEntList& members, CEntList& chain);
  static void Reverse_EntList(CEntList& list);
  bool Judge_IsGraphUsed(AcDbObjectId id) const;
  static void Clear_VectorList(CChainDirList& dirs);
  // The older single-step search for lines only.
  bool SearchNextGraph(CPoint2d& pt);

  // Kind tests for legacy elements (the host curves' twins): the point moves onto the element.
  static bool Judge_LineSegAtPoint(CEntLine2d line, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2);
  static bool Judge_ArcSegAtPoint(CEntArc2d arc, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2);
  // Moves the entry point to where the segment from the threading point meets the element;
  // the position of that point on the element (-1 start, 1 end, else 0).
  void Snap_EntryToEnt(CEntity* ent, int& pos);
  // Direction checks of the chain against the required turning sign.
  bool Judge_FirstEntDirection();
  bool Judge_EntDirectionAt(CEntLine2d* line, const CPoint2d& pt, bool closed);
  // Reverses every element; the order too, unless the contour is closed and does not start at
  // the entry point, in which case the first element stays first.
  void Reverse_ClosedEntList(CEntList& list);
  void Update_ChainEnts();

  bool Judge_IsInternalHole();
  int Judge_OffsetSide();
  void Dump_PathList();
  static void Dump_EntList(const CEntList& list);
  bool Make_PathTrack();

  // Lead of one path end: type 0 straight, 1 teardrop, 2 semicircle, 3 bullet, 4 bell; the
  // special leads ask for their parameters. False, with nothing appended, when a prompt is
  // cancelled, the shape cannot be built or the type is unknown. The flag is not used.
  bool CreateLead(CEntList& leadIn, CEntList& leadOut, int leadType, CPoint2d thread, CPoint2d entry,
                  CVector2d dir, uint8_t flag);

  // Offset cutting contour with leads into m_lstPath, for a closed contour around the threading
  // point, any other closed contour, and an open contour. Pass counts outside 1..7 are refused;
  // a lead that cannot be built discards m_lstChain and m_lstPath. True on success.
  bool Build_InnerHoleContour(int passes, int side, double offset, uint8_t closed);
  bool Build_OuterContour(int passes, uint8_t unusedFlag, int unusedValue, int side, double offset, uint8_t closed);
  bool Build_OpenContour(int passes, int side, double offset, uint8_t closed);

  // Deletes the elements of a list and empties it.
  static void Delete_EntList(CEntList& list);

  int m_nCutCount = 1;
  int m_nDirection = -1;
  double m_doOffset = 0.2;
  int m_nOffsetSide = -1;
  uint8_t m_bInternalHole = 0;
  uint8_t m_bClosed = 1;
  CVector2d m_vecFirst;
  CAcDbPath* m_pPath = nullptr;
  CAcDbEntityJig m_jig;
  AcGePoint3d m_ptThread;
  AcGePoint3d m_ptEntry;
  AcGePoint3d m_ptCutOut;
  AcGePoint3d m_ptRetreat;
  CEntList m_lstChain;
  CEntList m_lstRemain;
  CCurveIdList m_lstUsedCurve;
  CCurveIdList m_lstCandidate;
  CEntList m_lstPath;
  int m_nLeadType = 1;

 private:
  const class CChainCurveIndex* m_pCurveIndex = nullptr;  // set while a search runs
  // m_lstUsedCurve by the ids' old-style values, for the look-up.
  std::unordered_set<intptr_t> m_setUsedCurve;
  void MarkUsed(AcDbObjectId id);
  // The working copy of the last pass, offset with its corners treated; false for a pass count
  // outside 1..7.
  bool MakeWorkingCopy(int passes, int side, double offset, uint8_t closed, CEntList& work);
  bool BuildClosed(int passes, int side, double offset, uint8_t closed);
  // Discards the chain, the path and the working copy after a failed lead.
  void DiscardAll(CEntList& work);
  // The direction taken at a branch: the question asked when `ask`, else the first offered.
  // False when the question was cancelled.
  static bool ChooseDirection(const CChainDirList& dirs, const CPoint2d& pt, bool ask, const char* prompt,
                              CChainDirection*& taken);
  // Converts the curve along the taken direction and appends the new elements to the chain.
  void ConvertCandidate(AcDbObjectId id, CPoint2d& pt, const CVector2d& v, bool first);
  // The search itself, the curves near each point taken from m_pCurveIndex.
  void SearchChainFrom(const AcGePoint3d& entry);
  // The kind test of one curve at the point; a curve that passes becomes a candidate with its
  // directions. False when it does not touch the point or was taken before.
  bool TestCandidate(AcDbEntity* ent, CPoint2d& pt, CChainDirList& dirs);
  // The closing test and the orientation check at the end of a search.
  void CloseChain();
  // The compensation prompt; false when it was refused.
  bool AskOffset();
};
