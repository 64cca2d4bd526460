// The legacy automatic path command: the lead dispatch and the pass contour builders that turn
// the chained contour into the cutting contour in m_lstPath.
#pragma once
#include <cstdint>

#include "platform/cad/AcGe3d.h"
#include "plugin/legacy/Entity.h"

class CCmdKVCreatePath {
 public:
  CCmdKVCreatePath() = default;
  // Deletes the elements of m_lstChain and m_lstPath.
  ~CCmdKVCreatePath();
  CCmdKVCreatePath(const CCmdKVCreatePath&) = delete;
  CCmdKVCreatePath& operator=(const CCmdKVCreatePath&) = delete;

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

  AcGePoint3d m_ptThread;
  AcGePoint3d m_ptEntry;
  AcGePoint3d m_ptCutOut;
  AcGePoint3d m_ptRetreat;
  CEntList m_lstChain;
  CEntList m_lstPath;
  int m_nLeadType = 1;

 private:
  // The working copy of the last pass, offset with its corners treated; false for a pass count
  // outside 1..7.
  bool MakeWorkingCopy(int passes, int side, double offset, uint8_t closed, CEntList& work);
  bool BuildClosed(int passes, int side, double offset, uint8_t closed);
  // Discards the chain, the path and the working copy after a failed lead.
  void DiscardAll(CEntList& work);
};
