// CAcDbPath4Axis: the first taper path design, kept for the drawings and routines that know it;
// the module never registers it. A contour node chain and a track node chain of node pairs, seven
// process records, the start and end points on both surfaces and the machine geometry. Its task
// records are in plugin/taskio.
#pragma once
#include <string>
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/CustomEntity.h"
#include "common/path/TrackParam.h"

class CAcDbPath4Axis : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  static constexpr int kMaxCuts = 7;

  CAcDbPath4Axis();
  ~CAcDbPath4Axis() override;
  CAcDbPath4Axis(const CAcDbPath4Axis&) = delete;
  CAcDbPath4Axis& operator=(const CAcDbPath4Axis&) = delete;
  KES_DECLARE_ENTITY_OVERRIDES()

  // The upper and the lower contour as two polylines in colour 6, then with the track nodes put
  // in at the front, in colour 3; true.
  virtual bool DrawPolylines(AcGiWorldDraw* mode) const;

  // Deletes every node of both chains; true.
  bool ClearNodes();
  // Empties the node chains; the generation step itself is empty. True.
  bool Calc_Track();
  // Bits 0 to 7 of a channel code as "1" and "0", bit 0 first.
  static CString ChannelBitsToString(DWORD code);

  double m_doH1, m_doH2, m_doh;
  double m_doR1, m_doR2;
  double m_doXTo, m_doXFrom, m_doYTo, m_doYFrom, m_doUTo, m_doUFrom, m_doVTo, m_doVFrom;
  double m_doAngleXFrom, m_doAngleYFrom, m_doAngleMax, m_doAngleXTo, m_doAngleYTo;
  AcGePoint3d m_ptStartUpper, m_ptStartLower, m_ptEndUpper, m_ptEndLower;
  CPath4AxisNodeList m_listNode;       // owned
  CPath4AxisNodeList m_listTrackNode;  // owned
  INT m_nHeaderIndex;
  INT m_nTimes;
  CTrackParam m_oTrackParam[kMaxCuts];
  bool m_bPauseBeforeTaiJie;
  bool m_bPauseAfterTaiJie;
  double m_doTaiJie;
  INT m_nOffsetType;
  bool m_bTrackOk;
};

// The listing of pass i (numbered from 1) of a path with its process record; the 2-axis and the
// legacy taper path list the channel bits too.
std::string TaperPassText(int i, const CTrackParam& r, bool withChannels);
