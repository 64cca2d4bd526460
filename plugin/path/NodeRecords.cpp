/*
 * Sets the starting values of the node records and copies them as raw bytes. Most constructors
 * first zero the whole record, then put in the defaults that are not zero, so a field missing from
 * a constructor body starts as zero. The copies rely on the records being plain bytes without
 * owned memory.
 */
#include "plugin/path/NodeRecords.h"

#include <cmath>

namespace {
// Every record starts from zero bytes, so gaps are filed as zeros.
template <typename T>
void ZeroRecord(T* node) {
  // This runs in the constructor body, after the members were constructed, and wipes their
  // defaults too. It must therefore come first, and CTrackParam members have to be assigned again
  // afterwards.
  std::memset(reinterpret_cast<BYTE*>(node), 0, sizeof(T));
}
const AcGePoint3d kNoPoint(9999.0, 9999.0, 9999.0);
}  // namespace

CNode_ClearAngle::CNode_ClearAngle() {
  ZeroRecord(this);
  m_oTrackParam = CTrackParam();
  m_bInTrack = 1;
  m_nType = 1;
  m_doL1 = 5.0;
  m_doL2 = 5.0;
  m_doR = 5.0;
  m_nSide = -1;
  m_bExtendSide = 1;
  m_nEntId = 10000;
}

CNode_Graft::CNode_Graft() {
  ZeroRecord(this);
  m_oTrackParam = CTrackParam();
  m_bInTrack = 1;
  m_nEntIndex = 1;
}

CNode_Pause::CNode_Pause() {
  ZeroRecord(this);
  m_ptRef = kNoPoint;
  m_nEntId = 10000;
}

CNode_TimeWait::CNode_TimeWait() {
  ZeroRecord(this);
  m_ptRef = kNoPoint;
  m_nWaitValue = 2000;
  m_nEntId = 10000;
}

CNode_WireChange::CNode_WireChange() {
  ZeroRecord(this);
  m_doLegLength = 5.0;
  m_doHoleRadius = 1.0;
  m_doRingStep = 0.05;
  m_nSide = -1;
  m_vecIn.set(1.0, 0.0, 0.0);
  m_vecOut.set(1.0, 0.0, 0.0);
  m_oTrackParam = CTrackParam();
  m_nEntId = 10000;
}

CNode_Repaire::CNode_Repaire() {
  ZeroRecord(this);
  m_nStartEntId = 10000;
  m_nEndEntId = 10000;
  for (CTrackParam& p : m_oTrackParam) {
    p = CTrackParam();
    // Cleared after the assignment, which would otherwise overwrite it with the CTrackParam
    // default.
    p.m_byPauseAtEnd = 0;
  }
}

// Delegates for the zeroing and pass parameters, then replaces the 10000 entity ids with 0.
CNode_Repaire::CNode_Repaire(double startParam, double endParam) : CNode_Repaire() {
  m_nStartEntId = 0;
  m_nEndEntId = 0;
  m_doStartParam = startParam;
  m_doEndParam = endParam;
}

CNode_Repaire* CNode_Repaire::Copy() const {
  CNode_Repaire* node = new CNode_Repaire;
  // Overwrites the defaults just constructed, gap bytes included; the caller owns the returned
  // node.
  NodeFromBytes(*node, reinterpret_cast<const BYTE*>(this));
  return node;
}

CNode_VariableParam::CNode_VariableParam() {
  ZeroRecord(this);
  m_bFlag = 1;
  m_nStartEntId = 10000;
  m_nEndEntId = 10000;
  for (CTrackParam& p : m_oTrackParam) {
    p = CTrackParam();
    p.m_byPauseAtEnd = 0;
  }
}

CNode_VariableParam* CNode_VariableParam::Copy() const {
  CNode_VariableParam* node = new CNode_VariableParam;
  NodeFromBytes(*node, reinterpret_cast<const BYTE*>(this));
  return node;
}

CNode_TaperPause::CNode_TaperPause() {
  ZeroRecord(this);
  m_ptLower2 = kNoPoint;
  m_ptUpper2 = kNoPoint;
  m_nAuxId1 = 10000;
  m_nAuxId2 = 10000;
  m_bFlag2 = 1;
}

void CNode_TaperPause::CopyConstruct(const CNode_TaperPause& other) {
  // The self check matters because memcpy must not be given overlapping source and destination.
  if (this != &other) NodeFromBytes(*this, reinterpret_cast<const BYTE*>(&other));
}

// Covers the record without ZeroRecord: 4 bytes of type, 4 of gap, 24 for three doubles and 40
// reserved make 72.
CNode_TaperParam::CNode_TaperParam() {
  m_nMachineType = 0;
  std::memset(m_gap4, 0, sizeof m_gap4);
  std::memset(m_byReserved, 0, sizeof m_byReserved);  // no stray memory reaches a file
  m_doH1 = 300.0;
  m_doH2 = 70.0;
  m_doR = 15.5;
}

double NodeDistance3d(const AcGePoint3d& a, const AcGePoint3d& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double NodeDistance2d(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2, dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}
