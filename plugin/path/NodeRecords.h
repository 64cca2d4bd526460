// The node records of the path entities: plain records whose memory image is filed raw, so every
// field, gap and 32-bit pointer slot sits at a fixed offset (natural alignment of the 32-bit layout).
#pragma once
#include <cstddef>
#include <cstring>

#include "platform/cad/AcGe3d.h"
#include "platform/win/types.h"
#include "common/path/TrackParam.h"

// Raw image helpers shared by the node records: the record's bytes exactly as filed.
template <typename T>
inline void NodeToBytes(const T& node, BYTE* out) {
  std::memcpy(out, reinterpret_cast<const BYTE*>(&node), sizeof(T));
}
template <typename T>
inline void NodeFromBytes(T& node, const BYTE* in) {
  std::memcpy(reinterpret_cast<BYTE*>(&node), in, sizeof(T));
}

// A corner-clearing point.
struct CNode_ClearAngle {
  AcGePoint3d m_ptNode;          // corner on the pass track
  AcGePoint3d m_ptRef;           // the corner on the unoffset contour
  INT m_nPass;
  BYTE m_bInTrack;               // 1: inserted into the track, 0: separate track
  BYTE m_gap53[3];
  INT m_nParamIndex;             // process record a separate track takes
  CTrackParam m_oTrackParam;
  BYTE m_bDelete;                // dropped by the generator without a message
  BYTE m_gap567[1];
  INT m_nType;                   // clearing shape 1..7
  BYTE m_bDone;
  BYTE m_gap573[3];
  double m_doL1;
  double m_doL2;
  double m_doR;
  INT m_nSide;
  BYTE m_bExtendSide;
  BYTE m_gap605[3];
  DWORD m_pEntIn;                // 32-bit work-reference slot; meaningless in a file
  DWORD m_pEntOut;               // 32-bit work-reference slot; meaningless in a file
  INT m_nEntIndex;
  BYTE m_gap620[4];
  double m_doParam;
  BYTE m_bOnTaiJie;
  BYTE m_bInsertedEnt;
  BYTE m_gap634[2];
  INT m_nEntId;

  CNode_ClearAngle();
};

// A graft point, where a chain of curves is spliced into a pass.
struct CNode_Graft {
  AcGePoint3d m_ptNode;
  AcGePoint3d m_ptRef;
  INT m_nPass;
  BYTE m_bInTrack;
  BYTE m_gap53[3];
  INT m_nParamIndex;
  BYTE m_bDelete;
  BYTE m_bDone;
  CTrackParam m_oTrackParam;
  INT m_nEntIndex;
  BYTE m_gap572[4];
  double m_doParam;
  BYTE m_bOnTaiJie;
  BYTE m_bInsertedEnt;
  BYTE m_gap586[2];
  INT m_nEntId;

  CNode_Graft();
};

// A pause point.
struct CNode_Pause {
  AcGePoint3d m_ptNode;
  AcGePoint3d m_ptRef;           // 9999 in all three = none
  INT m_nPass;
  INT m_nEntIndex;
  double m_doParam;
  BYTE m_bOnTaiJie;
  BYTE m_bInsertedEnt;
  BYTE m_gap66[2];
  INT m_nEntId;
  BYTE m_bBeforeTaiJie;
  BYTE m_bAfterTaiJie;
  BYTE m_bForWireChange;         // made by the wire-change phase
  BYTE m_gap75[5];

  CNode_Pause();
};

// A time-wait (delay) point.
struct CNode_TimeWait {
  AcGePoint3d m_ptNode;
  AcGePoint3d m_ptRef;           // 9999 = none
  INT m_nPass;
  INT m_nWaitValue;
  INT m_nEntIndex;
  BYTE m_gap60[4];
  double m_doParam;
  BYTE m_bOnTaiJie;
  BYTE m_bInsertedEnt;
  BYTE m_gap74[2];
  INT m_nEntId;

  CNode_TimeWait();
};

// A wire-change point.
struct CNode_WireChange {
  AcGePoint3d m_ptNode;
  AcGePoint3d m_ptRef;
  INT m_nPass;
  BYTE m_gap52[4];
  double m_doLegLength;
  double m_doHoleRadius;
  double m_doRingStep;
  INT m_nSide;
  BYTE m_bDone;
  BYTE m_gap85[3];
  AcGeVector3d m_vecIn;
  AcGeVector3d m_vecOut;
  CTrackParam m_oTrackParam;
  BYTE m_gap642[2];
  INT m_nEntIndex;
  double m_doParam;
  BYTE m_bOnTaiJie;
  BYTE m_bInsertedEnt;
  BYTE m_gap658[2];
  INT m_nEntId;

  CNode_WireChange();
};

class AcDbDwgFiler;

// One recut section with up to seven repair passes.
struct CNode_Repaire {
  INT m_nHeader;
  BYTE m_gap4[4];
  AcGePoint3d m_ptStart;
  AcGePoint3d m_ptEnd;
  double m_doReserved1;
  double m_doReserved2;
  INT m_nLastPass;
  INT m_nStartEntId;
  INT m_nEndEntId;
  BYTE m_gap84[4];
  double m_doStartParam;
  double m_doEndParam;
  CTrackParam m_oTrackParam[7];
  BYTE m_gap3646[2];

  CNode_Repaire();
  CNode_Repaire(double startParam, double endParam);
  // A new node with every field of this one.
  CNode_Repaire* Copy() const;
};

// A variable-parameter section (carried, created by no command).
struct CNode_VariableParam {
  INT m_nHeader;
  BYTE m_bFlag;
  BYTE m_gap5[3];
  AcGePoint3d m_ptStart;
  AcGePoint3d m_ptEnd;
  AcGePoint3d m_ptPassStart[7];
  AcGePoint3d m_ptPassEnd[7];
  double m_doReserved1;
  double m_doReserved2;
  INT m_nStartEntId;
  INT m_nEndEntId;
  double m_doStartParam;
  double m_doEndParam;
  CTrackParam m_oTrackParam[7];
  BYTE m_gap3974[2];

  CNode_VariableParam();
  CNode_VariableParam* Copy() const;
};

// A pause point of a taper path: a pair of points on the lower and upper contour.
struct CNode_TaperPause {
  AcGePoint3d m_ptLower;
  AcGePoint3d m_ptUpper;
  AcGePoint3d m_ptReserved;
  AcGePoint3d m_ptLower2;        // 9999 = none
  AcGePoint3d m_ptUpper2;        // 9999 = none
  INT m_nAux;
  INT m_nAuxId1;
  INT m_nAuxId2;
  BYTE m_bFlag1;
  BYTE m_bFlag2;
  BYTE m_gap134[2];
  INT m_nReserved[4];
  BYTE m_bMark1;
  BYTE m_bMark2;
  BYTE m_bBeforeTaiJie;
  BYTE m_bAfterTaiJie;
  BYTE m_bMark5;
  BYTE m_bArcLower;
  BYTE m_bArcUpper;
  BYTE m_gap159[1];
  AcGePoint3d m_ptCenterLower;
  AcGePoint3d m_ptCenterUpper;

  CNode_TaperPause();
  void CopyConstruct(const CNode_TaperPause& other);

  // Where a kept pause was recorded on the cut chains, read when it is placed again on new
  // passes; the builders leave these at their defaults. m_nAux is the cut, m_nAuxId1 and
  // m_nAuxId2 the lower and upper element ids, m_bFlag1 the one-time step, m_bFlag2 the main part
  // of the cut (else its step part), m_bMark1 and m_bMark2 that the lower and upper element was
  // found as a base element; the lower and upper fractions along the elements are two doubles in
  // the bytes of m_nReserved. Face 0 is the lower one, face 1 the upper one.
  int EntId(int face) const { return face == 0 ? m_nAuxId1 : m_nAuxId2; }
  bool OnBaseEnt(int face) const { return (face == 0 ? m_bMark1 : m_bMark2) != 0; }
  double Fraction(int face) const {
    double t = 0.0;
    std::memcpy(&t, reinterpret_cast<const BYTE*>(m_nReserved) + (face == 0 ? 0 : sizeof t), sizeof t);
    return t;
  }
  void SetFraction(int face, double t) {
    std::memcpy(reinterpret_cast<BYTE*>(m_nReserved) + (face == 0 ? 0 : sizeof t), &t, sizeof t);
  }
};

// Taper machine geometry of the card-selection dialogs, stored whole as an INI structure.
struct CNode_TaperParam {
  INT m_nMachineType;            // 0 small slide, 1 large swing
  BYTE m_gap4[4];
  double m_doH1;
  double m_doH2;
  double m_doR;
  BYTE m_byReserved[40];         // not set by the constructor

  CNode_TaperParam();
};

#define KES_AT(T, f, o) static_assert(offsetof(T, f) == (o), #T "::" #f)
static_assert(sizeof(CNode_ClearAngle) == 640);
KES_AT(CNode_ClearAngle, m_nPass, 48); KES_AT(CNode_ClearAngle, m_bInTrack, 52);
KES_AT(CNode_ClearAngle, m_nParamIndex, 56); KES_AT(CNode_ClearAngle, m_oTrackParam, 60);
KES_AT(CNode_ClearAngle, m_bDelete, 566); KES_AT(CNode_ClearAngle, m_nType, 568);
KES_AT(CNode_ClearAngle, m_bDone, 572); KES_AT(CNode_ClearAngle, m_doL1, 576);
KES_AT(CNode_ClearAngle, m_doR, 592); KES_AT(CNode_ClearAngle, m_nSide, 600);
KES_AT(CNode_ClearAngle, m_bExtendSide, 604); KES_AT(CNode_ClearAngle, m_pEntIn, 608);
KES_AT(CNode_ClearAngle, m_pEntOut, 612); KES_AT(CNode_ClearAngle, m_nEntIndex, 616);
KES_AT(CNode_ClearAngle, m_doParam, 624); KES_AT(CNode_ClearAngle, m_bOnTaiJie, 632);
KES_AT(CNode_ClearAngle, m_nEntId, 636);
static_assert(sizeof(CNode_Graft) == 592);
KES_AT(CNode_Graft, m_nParamIndex, 56); KES_AT(CNode_Graft, m_bDelete, 60); KES_AT(CNode_Graft, m_bDone, 61);
KES_AT(CNode_Graft, m_oTrackParam, 62); KES_AT(CNode_Graft, m_nEntIndex, 568);
KES_AT(CNode_Graft, m_doParam, 576); KES_AT(CNode_Graft, m_bOnTaiJie, 584); KES_AT(CNode_Graft, m_nEntId, 588);
static_assert(sizeof(CNode_Pause) == 80);
KES_AT(CNode_Pause, m_ptRef, 24); KES_AT(CNode_Pause, m_nPass, 48); KES_AT(CNode_Pause, m_nEntIndex, 52);
KES_AT(CNode_Pause, m_doParam, 56); KES_AT(CNode_Pause, m_bOnTaiJie, 64); KES_AT(CNode_Pause, m_nEntId, 68);
KES_AT(CNode_Pause, m_bBeforeTaiJie, 72); KES_AT(CNode_Pause, m_bForWireChange, 74);
static_assert(sizeof(CNode_TimeWait) == 80);
KES_AT(CNode_TimeWait, m_nWaitValue, 52); KES_AT(CNode_TimeWait, m_nEntIndex, 56);
KES_AT(CNode_TimeWait, m_doParam, 64); KES_AT(CNode_TimeWait, m_bOnTaiJie, 72); KES_AT(CNode_TimeWait, m_nEntId, 76);
static_assert(sizeof(CNode_WireChange) == 664);
KES_AT(CNode_WireChange, m_doLegLength, 56); KES_AT(CNode_WireChange, m_doRingStep, 72);
KES_AT(CNode_WireChange, m_nSide, 80); KES_AT(CNode_WireChange, m_bDone, 84); KES_AT(CNode_WireChange, m_vecIn, 88);
KES_AT(CNode_WireChange, m_vecOut, 112); KES_AT(CNode_WireChange, m_oTrackParam, 136);
KES_AT(CNode_WireChange, m_nEntIndex, 644); KES_AT(CNode_WireChange, m_doParam, 648);
KES_AT(CNode_WireChange, m_bOnTaiJie, 656); KES_AT(CNode_WireChange, m_nEntId, 660);
static_assert(sizeof(CNode_Repaire) == 3648);
KES_AT(CNode_Repaire, m_ptStart, 8); KES_AT(CNode_Repaire, m_ptEnd, 32); KES_AT(CNode_Repaire, m_doReserved1, 56);
KES_AT(CNode_Repaire, m_nLastPass, 72); KES_AT(CNode_Repaire, m_nStartEntId, 76); KES_AT(CNode_Repaire, m_nEndEntId, 80);
KES_AT(CNode_Repaire, m_doStartParam, 88); KES_AT(CNode_Repaire, m_doEndParam, 96);
KES_AT(CNode_Repaire, m_oTrackParam, 104); KES_AT(CNode_Repaire, m_gap3646, 3646);
static_assert(sizeof(CNode_VariableParam) == 3976);
KES_AT(CNode_VariableParam, m_bFlag, 4); KES_AT(CNode_VariableParam, m_ptStart, 8);
KES_AT(CNode_VariableParam, m_ptPassStart, 56); KES_AT(CNode_VariableParam, m_ptPassEnd, 224);
KES_AT(CNode_VariableParam, m_doReserved1, 392); KES_AT(CNode_VariableParam, m_nStartEntId, 408);
KES_AT(CNode_VariableParam, m_doStartParam, 416); KES_AT(CNode_VariableParam, m_oTrackParam, 432);
KES_AT(CNode_VariableParam, m_gap3974, 3974);
static_assert(sizeof(CNode_TaperPause) == 208);
KES_AT(CNode_TaperPause, m_ptLower2, 72); KES_AT(CNode_TaperPause, m_ptUpper2, 96); KES_AT(CNode_TaperPause, m_nAux, 120);
KES_AT(CNode_TaperPause, m_bFlag1, 132); KES_AT(CNode_TaperPause, m_nReserved, 136); KES_AT(CNode_TaperPause, m_bMark1, 152);
KES_AT(CNode_TaperPause, m_bBeforeTaiJie, 154); KES_AT(CNode_TaperPause, m_bArcUpper, 158);
KES_AT(CNode_TaperPause, m_ptCenterLower, 160); KES_AT(CNode_TaperPause, m_ptCenterUpper, 184);
static_assert(sizeof(CNode_TaperParam) == 72);
KES_AT(CNode_TaperParam, m_doH1, 8); KES_AT(CNode_TaperParam, m_doH2, 16); KES_AT(CNode_TaperParam, m_doR, 24);
KES_AT(CNode_TaperParam, m_byReserved, 32);
#undef KES_AT

// Distance between two 3D points and between two 2D points.
double NodeDistance3d(const AcGePoint3d& a, const AcGePoint3d& b);
double NodeDistance2d(double x1, double y1, double x2, double y2);
