// CNcSettings: the program's working settings: the drawing unit, the defaults of the editing
// commands, the running object-snap switches, the last point of relative input, the default
// pass records and path options of the plug-in's INI file, and the bounds of the process-database
// query. Part of it is stored in the registry section "NcSettings".
#pragma once
#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"

// The running object-snap switches, in the order the settings hold them.
enum NcSnapFlag { kNcSnapEnd, kNcSnapMid, kNcSnapPerpendicular, kNcSnapCenter, kNcSnapNode, kNcSnapIntersection,
                  kNcSnapQuadrant, kNcSnapTangent, kNcSnapNearest, kNcSnapFlagCount };

constexpr int kNcPassCount = 7;
// The wire offset is never below this.
constexpr double kNcMinWireOffset = 5.0;

class CNcSettings {
public:
  CNcSettings();
  virtual ~CNcSettings();

  // Every value of the registry section (the unit included); missing values take their defaults.
  void Load();
  // Every value of the registry section but the unit; the wire offset is first raised to its minimum.
  void Save();
  // The unit only ("TRUE" for millimetres, "FALSE" for inches).
  void SaveUnit();
  void ClearSnapModes();
  // [DefaultHFParam] of "<program folder>\Plugin\VoskArx.INI": a pass record the file lacks gets
  // the first-cut, second-cut or finish preset by its pass.
  void LoadDefaultHFParam();
  // Forms the Plugin folder when it is missing; FALSE, with the failure reported, when the file
  // cannot be written.
  BOOL SaveDefaultHFParam();
  // "<program folder>\Plugin\VoskArx.INI", the file the two above use.
  CString DefaultHFParamFile() const;

  BOOL m_bUnitIsMM;         // 1 when drawing units are millimetres, 0 for inches
  double m_doUnitFactor;    // millimetres per drawing unit when the unit is inches (25.4)
  INT m_bSnap[kNcSnapFlagCount];
  double m_doChamferDist1;
  double m_doChamferDist2;
  double m_doFilletRadius;
  double m_doOffset;
  double m_doWireOffset;
  double m_doLastPointX;    // the reference of relative input
  double m_doLastPointY;
  INT m_GY_nTimes;
  CTrackParam m_GY_oTrackParam[kNcPassCount];
  INT m_GY_bPauseBeforeTaiJie;
  INT m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  double m_GY_doOffset;
  INT m_GY_bIsNeiKong;
  double m_GY_doOverCut;
  double m_doPassExtraLength;    // a further length of the multi-pass track builder
  INT m_GY_bTaiJieOneTime;
  double m_GY_doOffsetOfTaiJie;
  INT m_GY_nClearAngle;
  double m_doPassJoinAngle;      // parameters of the multi-pass track builder
  double m_doPassJoinLength;
  INT m_nPassJoinMode;
  CString m_strMaterial;
  double m_doHeightMin, m_doHeightMax;
  double m_doEfficiencyMin, m_doEfficiencyMax;
  double m_doRoughnessMin, m_doRoughnessMax;
  INT m_bIgnoreMaterial, m_bIgnoreHeight, m_bIgnoreEfficiency, m_bIgnoreRoughness;
  // The program folder, set at start-up; empty: the folder of the running executable.
  CString m_strProgramFolder;
};

// The one settings object of the program.
extern CNcSettings* const g_pNcSettings;
