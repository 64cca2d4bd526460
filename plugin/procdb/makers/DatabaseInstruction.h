// The makers' database layouts as constants: levels and choices, the .qyt file and picture
// folder, the texts of a record's levels, the value ranges of a cut and how a step holds one
// cut's values. One object of each class lives for the load of the module.
#pragma once
#include <string>

#include "plugin/procdb/makers/QytRecord.h"

// Bounds of a cut's values.
struct tagQytValueRanges {
  double m_doOffsetMin, m_doOffsetMax;  // mm
  double m_doTonMin, m_doTonMax;        // pulse width, us
  int m_nToffMin, m_nToffMax;
  int m_nGponMin, m_nGponMax;
  int m_nGpoffMin, m_nGpoffMax;
  int m_nSv2Min, m_nSv2Max;
  double m_doLimitSpeedMin, m_doLimitSpeedMax;  // steps per second
};

// One cut as the standard layouts keep it in a step.
struct tagNormalStepValues {
  double m_doOffset = 0;
  double m_doAux = 0;  // carried, never compared
  DWORD m_dwTracking = 0;
  DWORD m_dwWireSpeed = 0;
  double m_doLimitSpeed = 0;
  double m_doPulseWidthUs = 0;
  INT m_nInterval = 0;
  INT m_nGroupWidth = 0;
  INT m_nGroupInterval = 0;
  INT m_nPowerTubes = 0;
  DWORD m_dwVoltage = 0;  // 1 high, 0 low
};

// One cut as the hobrek layout keeps it.
struct tagHobrekStepValues {
  double m_doOffset = 0;
  DWORD m_dwGroupNo = 0;
  DWORD m_dwPulseWidth = 0;
  DWORD m_dwInterval = 0;
  DWORD m_dwCurrent = 0;
  DWORD m_dwWireSpeed = 0;
  DWORD m_dwTracking = 0;
  double m_doLimitSpeed = 0;
};

// The texts of a record's levels; "###", 1 cut and wire 0.20 where a level holds no listed value.
struct tagQytRecordCaptions {
  double m_doWireDiameter = 0.20;
  std::string m_strFluid = "###";
  std::string m_strMaterial = "###";
  std::string m_strThickness = "###";
  int m_nCuts = 1;
  std::string m_strRoughness = "###";
};

// Level count, the choices of each used level (zeros after them) and the two paths (data folder
// followed by the layout's texts).
struct tagQytLayoutInfo {
  int m_nLevelCount = 0;
  int m_nLevelChoices[12] = {};
  std::string m_strButtonFolder;
  std::string m_strDatabaseFile;
};

// The form every layout query has, as an interface: nothing derives from it and no object of it
// exists; the three description classes below stand on their own, each with its own queries.
class CDatabaseInstruction {
 public:
  virtual void Get_DatabaseLayout(tagQytLayoutInfo& layout) const = 0;

 protected:
  ~CDatabaseInstruction() = default;
};

class CDatabaseInstruction_Dorum {
 public:
  virtual void Get_DatabaseLayout(tagQytLayoutInfo& layout) const;
  void Get_ValueRanges(tagQytValueRanges& ranges) const;
};

class CDatabaseInstruction_Hobrek {
 public:
  virtual void Get_DatabaseLayout(tagQytLayoutInfo& layout) const;
  void Get_ValueRanges(tagQytValueRanges& ranges) const;
  void Get_RecordCaptions(const tagQytRecord& record, tagQytRecordCaptions& captions) const;
  void Set_StepValues(tagQytStep& step, const tagHobrekStepValues& values) const;
  void Get_StepValues(const tagQytStep& step, tagHobrekStepValues& values) const;
  bool Is_StepEqual(const tagQytStep& step, const tagHobrekStepValues* values) const;
};

class CDatabaseInstruction_Normal {
 public:
  virtual void Get_DatabaseLayout_Qzw(tagQytLayoutInfo& layout) const;
  virtual void Get_DatabaseLayout_Vank(tagQytLayoutInfo& layout) const;
  virtual void Get_DatabaseLayout_Hobrek(tagQytLayoutInfo& layout) const;
  virtual void Get_DatabaseLayout_Default(tagQytLayoutInfo& layout) const;
  void Get_ValueRanges(tagQytValueRanges& ranges) const;
  // Fluid stays "###" in the qzw captions (that layout has no fluid level).
  void Get_RecordCaptions_Default(const tagQytRecord& record, tagQytRecordCaptions& captions) const;
  void Get_RecordCaptions_Vank(const tagQytRecord& record, tagQytRecordCaptions& captions) const;
  void Get_RecordCaptions_Qzw(const tagQytRecord& record, tagQytRecordCaptions& captions) const;
  void Set_StepValues(tagQytStep& step, const tagNormalStepValues& values) const;
  void Get_StepValues(const tagQytStep& step, tagNormalStepValues& values) const;
  bool Is_StepEqual(const tagQytStep& step, const tagNormalStepValues& values) const;
};

extern const CDatabaseInstruction_Dorum* const g_pDatabaseInstruction_Dorum;
extern const CDatabaseInstruction_Hobrek* const g_pDatabaseInstruction_Hobrek;
extern const CDatabaseInstruction_Normal* const g_pDatabaseInstruction_Normal;
