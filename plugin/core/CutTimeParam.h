// Cutting defaults of paths cut once, twice or three times, the wire-speed value and type,
// and a few options of the task writers and the taper cut-parameter dialog.
#pragma once
#include "platform/win/types.h"

class CCutTimeParam {
public:
  CCutTimeParam();
  ~CCutTimeParam();

  // Reads VF.INI [VF_Table] and NarbeCorvel.INI [General] from the data folder.
  void Load();

  int z_dwVF_CorvelType;  // wire-speed type: 0 use m_dwVFTable, 1 use 255, else 0
  int m_dwVFTable;
  int m_bTaperRunFlag;
  int m_bOpenContour;
  int m_zd_is4AxisErr;    // taper paths of two contours: match by length (1) or automatically (0)
  int m_dwLoadDefaultOffset;
  int m_dwNoPauseAtSkip;
  double m_doOffset_CutTime_1_1;
  int m_nSwitchCode_CutTime_1_1;
  double m_doOffset_CutTime_2_1;
  double m_doOffset_CutTime_2_2;
  int m_nSwitchCode_CutTime_2_1;
  int m_nSwitchCode_CutTime_2_2;
  double m_doOffset_CutTime_3_1;
  double m_doOffset_CutTime_3_2;
  double m_doOffset_CutTime_3_3;
  int m_nSwitchCode_CutTime_3_1;
  int m_nSwitchCode_CutTime_3_2;
  int m_nSwitchCode_CutTime_3_3;
};

// The one multi-cut offset record of the module.
extern CCutTimeParam* const g_pVFParam;
