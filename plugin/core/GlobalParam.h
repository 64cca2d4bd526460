// The module-wide settings: language, machine type, tolerances and switches of the geometry
// and path code, the process-database query filter, the fee calculator, corner clearing,
// run-time flags and the value ranges of the maker-specific databases.
#pragma once
#include "platform/mfc/mfc.h"

class CGlobalParam {
public:
  CGlobalParam();
  ~CGlobalParam();

  // Loads the multi-cut offset record, the machine type and VoskArx.INI [CGlobalParam].
  void Load();
  // Writes the filed members back to VoskArx.INI [CGlobalParam].
  void Save();
  void LoadRange_General();
  void LoadRange_NewDataBase();

  DWORD m_dwLanguageID;
  DWORD m_dwOemSkin;
  double m_doTlrc_PickPoint;
  double m_doClearAngleMax;
  double m_doClearAngleDist;
  double m_doXieQieDist;
  int m_dwClearAngle_IsAngleCenter;
  CString m_strMaterial;
  double m_doHeightMin;
  double m_doHeightMax;
  double m_doEfficiencyMin;
  double m_doEfficiencyMax;
  double m_doRoughnessMin;
  double m_doRoughnessMax;
  BOOL m_bIgnoreMaterial;
  BOOL m_bIgnoreHeight;
  BOOL m_bIgnoreEfficiency;
  BOOL m_bIgnoreRoughness;
  CString m_strMaterialList;
  int m_bFactPassOK;
  int m_bUserPassOK;
  // Passwords a new .qyt process database starts with (the file then keeps its own); read from
  // [CGlobalParam] and never written back.
  CString m_strQytFactoryPassword;
  CString m_strQytUserPassword;
  double m_doCalcFeeHeight;
  double m_doCalcFeeMoneyPerMM2;
  int m_bQingJiao1;
  int m_bQingJiao2;
  int m_bQingJiao3;
  int m_bQingJiao4;
  int m_bQingJiao5;
  int m_bQingJiao6;
  int m_bQingJiao7;
  int m_bChkPickOffsetDir;
  int m_bChkNeiKongQieRuDian;
  int m_bChkWaitAtClearAngle;
  int m_dwClearAngleWaitMS;
  double m_doH1;
  double m_doH2;
  double m_doR1;
  int m_nMachineType;
  double m_doTlrc_Contiguous;
  double m_doTlrc_SameLine;
  double m_doTlrc_SameArc;
  bool m_bCrossCheck;
  int m_nCrossCheck_Num;
  bool m_bCrossCheck_All;
  bool m_bCrossCheck_First;
  bool m_bCrossCheck_Deal_Delete;
  bool m_bCrossCheck_Deal_ToPoint;
  bool m_bCrossCheck_Deal_ByNum;
  bool m_bCrossCheck_Deal_ByLength;
  double m_doClearAngleLimit;
  bool m_bTaiJie_NeiKong;
  bool m_bNewVersion;
  bool m_bTaperVersion_Mid;
  bool m_bDisTipInPath;
  bool m_bDbVariantA;
  bool m_bDbVariantB;
  bool m_bSelvar;

  // Value ranges of the maker-specific database records.
  double m_doRange_General_Min_Offset;
  double m_doRange_General_Max_Offset;
  double m_doRange_General_Min_PulseWidth;
  double m_doRange_General_Max_PulseWidth;
  DWORD m_dwRange_General_Min_PulseInterval;
  DWORD m_dwRange_General_Max_PulseInterval;
  DWORD m_dwRange_General_Min_Group;
  DWORD m_dwRange_General_Max_Group;
  DWORD m_dwRange_General_Min_GroupInterval;
  DWORD m_dwRange_General_Max_GroupInterval;
  DWORD m_dwRange_General_Min_VFSpeed;
  DWORD m_dwRange_General_Max_VFSpeed;
  double m_doRange_General_Min_MaxSpeed;
  double m_doRange_General_Max_MaxSpeed;
  // Value ranges of the newer maker-specific database.
  double m_doRange_NewDataBase_Min_Offset;
  double m_doRange_NewDataBase_Max_Offset;
  double m_doRange_NewDataBase_Min_TON;
  double m_doRange_NewDataBase_Max_TON;
  DWORD m_dwRange_NewDataBase_Min_TOFF;
  DWORD m_dwRange_NewDataBase_Max_TOFF;
  DWORD m_dwRange_NewDataBase_Min_GPON;
  DWORD m_dwRange_NewDataBase_Max_GPON;
  DWORD m_dwRange_NewDataBase_Min_GPOFF;
  DWORD m_dwRange_NewDataBase_Max_GPOFF;
  DWORD m_dwRange_NewDataBase_Min_SV2;
  DWORD m_dwRange_NewDataBase_Max_SV2;
  double m_doRange_NewDataBase_Min_LimitSpeed;
  double m_doRange_NewDataBase_Max_LimitSpeed;
};

// The one settings object of the module.
extern CGlobalParam* const g_pGlobalParam;
