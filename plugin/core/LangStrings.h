// The language string set: every user text of the module in the language chosen at start-up,
// beside the folders and file paths the whole module works with and the version text.
#pragma once
#include "platform/mfc/mfc.h"

class CLangStrings {
public:
  CLangStrings();
  ~CLangStrings();

  // Derives the folders and file paths, reads the language id and fills the texts.
  void Load();
  // Sets m_strArxPath from the module file and returns a copy of it.
  CString GetModuleFolder();
  bool Is3BitBuild();
  void SetVersionText();

  // Language fillers; Load runs exactly one of the first four, then FillChineseExtra.
  void FillChinese();
  void FillEnglish();
  void FillRussian();
  void FillTurkish();
  void FillChineseExtra();

  // Folder rules of Load, each on its own so they can be checked against sample paths.
  // Upper-case folder of a module file, without a trailing backslash.
  static CString ModuleFolderOf(LPCTSTR lpszModuleFile);
  // The controller folder: the module folder less a last path component named PLUGIN.
  static CString ControllerFolderOf(LPCTSTR lpszModuleFolder);
  // The data folder: Path.ini [General] Brennic_Data when set, else the controller folder,
  // with trailing blanks and semicolons trimmed.
  static CString DataFolderOf(LPCTSTR lpszControllerFolder);

  // Load for a given module file instead of the running module's own file.
  void LoadForModule(LPCTSTR lpszModuleFile);

  bool m_b3Bit;
  CString m_strVersion;
  CString m_strDataPath;
  CString m_strExePath;
  CString m_strArxPath;
  CString m_strArxFileName;
  CString m_strHFParamFile;
  CString m_strHFParamUpdateFile;
  CString m_strHFParamMurselFile;
  CString m_strHFParamMurselUpdateFile;
  CString m_strSendTaskBmp;
  CString m_strCreatePathBmp;

  // ---- Texts filled in the chosen language ----
  // Menu and toolbar captions
  CString m_strMenuCreatePath;
  CString m_strMenuSendTask;
  CString m_strMenuAbout;
  // Prompts and keyword answers of the path creation commands
  CString m_strPromptThreadPoint;
  CString m_strPromptCutInPoint;
  CString m_strInvalidCutInPoint;
  CString m_strPromptCutDirection;
  CString m_strInvalidCutDirection;
  CString m_strPromptOffsetType;
  CString m_strOffsetNone;
  CString m_strOffsetLeft;
  CString m_strOffsetRight;
  CString m_strPromptOffsetValue;
  CString m_strInvalidOffsetValue;
  CString m_strOffsetValueRange;
  CString m_strPromptExitPoint;
  // Task output messages
  CString m_strErrStartController;
  CString m_strErrCreateTaskFile;
  CString m_strErrCreate3BFile;
  // Sync point and taper angle prompts
  CString m_strPromptAddSynPoint;
  CString m_strPromptDeleteSynPoint;
  CString m_strInvalidInput;
  CString m_strPromptStartTaperAngle;
  CString m_strPromptEndTaperAngle;
  // Special-curve messages and the default text of the text-to-curves dialog
  CString m_strErrParamT1T2;
  CString m_strErrParamK;
  CString m_strEntTextDefault;
  // Generator parameter ranges
  CString m_strRangeOffset;
  CString m_strRangePulseOn;
  CString m_strRangePulseOff;
  CString m_strRangeGroupPulseOn;
  CString m_strRangeGroupPulseOff;
  CString m_strRangeTracking;
  CString m_strRangeSpeedLimit;
  // Pass names
  CString m_strPassName[8];
  CString m_strPassNameStep[8];
  CString m_strPassNameBack;
  // Taper path contour prompts
  CString m_strPromptSelectBottomPath;
  CString m_strPromptSelectTopPath;
  CString m_strPromptSelectBottomPath2;
  // Task text import messages
  CString m_strErrOpen3BFile;
  CString m_strErrInvalidCodeLine;
  // Process database ranges
  CString m_strRangeThickness;
  CString m_strRangeWireDiameter;
  CString m_strRangeProcessNo;
  CString m_strRangeWireOffset;
  // Gear generator and cone calculator texts
  CString m_strRangeExtGearTeeth;
  CString m_strErrGearTeethInternal;
  CString m_strRangeGearModule;
  CString m_strGearParamMismatch2;
  CString m_strRangePressureAngle;
  CString m_strErrTipRoundSmall;
  CString m_strOneCone;
  CString m_strTwoCone;
  CString m_strCalcElevation;
  CString m_strCalcBasePlane;
  CString m_strFineCalcElevation;
  // Sync point type and cone angle prompts
  CString m_strPromptSynPointType;
  CString m_strPromptFrontConeAngle;
  CString m_strPromptBackConeAngle;
  // Path selection prompts and related messages
  CString m_strPromptSelectPathToModify;
  CString m_strShortCurveIgnored;
  CString m_strPromptNewThreadPoint;
  CString m_strPromptSelectPathToModify2;
  CString m_strNoValidEntityAtPoint;
  CString m_strErrTextLine;
  CString m_strPromptSelectPathToModify3;
  // Cone calculator and gear generator messages
  CString m_strErrElevation;
  CString m_strErrConeAngle;
  CString m_strErrYDiameterThickness;
  CString m_strErrTipTransitionBig;
  CString m_strErrRootTransitionBig;
  CString m_strErrTipVsBaseCircle;
  CString m_strErrRootVsTipCircle;
  CString m_strErrTipTransitionBig2;
  CString m_strErrRootTransitionBig2;
  CString m_strErrTipVsBaseCircle2;
  CString m_strErrRootVsBaseCircle;
  CString m_strErrTipTransitionBig3;
  CString m_strErrRootTransitionBig3;
  // Cut-table column headings
  CString m_strColStep;
  CString m_strColOffset;
  CString m_strColPulseOn;
  CString m_strColPulseOff;
  CString m_strColGroupOn;
  CString m_strColGroupOff;
  CString m_strColIP;
  CString m_strColWireSpeed;
  CString m_strColVoltage;
  CString m_strColTracking;
  CString m_strColSpeedLimit;
  CString m_strColRemark;
  CString m_strColTimestamp;
  // Cut-table messages and row labels
  CString m_strRangeStepOffset;
  CString m_strPassLabel1;
  CString m_strPassLabel2;
  CString m_strPassLabel3;
  CString m_strPassLabel4;
  CString m_strPassLabel5;
  CString m_strPassLabel6;
  CString m_strPassLabel7;
  CString m_strRangeGuideWheelRadius;
  CString m_strRangeGuideToTable;
  CString m_strRangeWorkpieceHeight;
  CString m_strErrGuideDistanceBig;
  CString m_strErrPassOffsetInvalid;
  CString m_strPromptOffsetDirectionFirst;
  // Parameter-library column headings
  CString m_strLibColNo;
  CString m_strLibColOffset;
  CString m_strLibColPulseOn;
  CString m_strLibColPulseOff;
  CString m_strLibColGroupOn;
  CString m_strLibColGroupOff;
  CString m_strLibColIP;
  CString m_strLibColWireSpeed;
  CString m_strLibColVoltage;
  CString m_strLibColTracking;
  CString m_strLibColSpeedLimit;
  CString m_strLibColRemark;
  CString m_strLibColTimestamp;
  CString m_strLibColWaveForm;
  CString m_strLibColWavePeak;
  // Further cut-table column headings
  CString m_strColWaveForm;
  CString m_strColWavePeak;
  CString m_strColGroupCount;
  CString m_strColGroupGap;
  CString m_strColHighVoltage;
  CString m_strColNegPulse;
  CString m_strColSV;
  // Further parameter-library column headings
  CString m_strLibColGroupCount;
  CString m_strLibColGroupGap;
  CString m_strLibColHighVoltage;
  CString m_strLibColNegPulse;
  CString m_strLibColSV;
  // Parameter library and process database messages
  CString m_strLibraryReadOnly;
  CString m_strFactoryDatabase;
  CString m_strUserDatabase;
  CString m_strFmtProcessInner;
  CString m_strFmtProcessOuter;
  CString m_strFmtPassParams;
  CString m_strFmtPassParamsWave;
  CString m_strFmtProcessNo;
  CString m_strNoRecordToUpdate;
  CString m_strProcessNoExists;
  CString m_strProcessNoFull;
  // Status, card, voltage and wave texts
  CString m_strCardNotRunning;
  CString m_strCardNormal;
  CString m_strCardNoCoordinate;
  CString m_strFmtCardNo;
  CString m_strHighVoltage;
  CString m_strLowVoltage;
  CString m_strWaveRect;
  CString m_strWaveTrapezoid;
  CString m_strWaveUnknown;
  // Path messages
  CString m_strNoCodeInfo;
  CString m_strErrStepLongerThanPath;
  // Polar coordinate table headings
  CString m_strPolarColNo;
  CString m_strPolarColRadius;
  CString m_strPolarColAngleDeg;
  CString m_strPolarColAngleRad;
  // Generator table column headings
  CString m_strGenColStep;
  CString m_strGenColOffset;
  CString m_strGenColTon;
  CString m_strGenColToff;
  CString m_strGenColCurrent;
  CString m_strGenColHeight;
  CString m_strGenColFreq;
  CString m_strGenColFreqCoarse;
  CString m_strGenColWireTension;
  CString m_strGenColSpeedLimit;
  CString m_strGenColTimestamp;
  // Parameter file message
  CString m_strErrHFParamFile;
  // Drop-hole command texts
  CString m_strCountersinkOffsetDiffers;
  CString m_strCountersinkOpenNoSide;

  CString m_strLogFile;

  // ---- Texts that are Chinese in every language ----
  // Variable-parameter cuts and pass names
  CString m_strVarParamTitle;
  CString m_strVarParamNoOffsetEdit;
  CString m_strPassOffsetInvalid[7];
  CString m_strThisCut;
  CString m_strPassNameNo[7];
  // Standard cut-table column headings
  CString m_strStdColNo;
  CString m_strStdColStep;
  CString m_strStdColOffset;
  CString m_strStdColPulseOn;
  CString m_strStdColPulseOff;
  CString m_strStdColGroupOn;
  CString m_strStdColGroupOff;
  CString m_strStdColIP;
  CString m_strStdColWireSpeed;
  CString m_strStdColVoltage;
  CString m_strStdColTracking;
  CString m_strStdColSpeedLimit;
  CString m_strStdColRemark;
  CString m_strStdColTimestamp;
  // Dorum cut-table column headings
  CString m_strDxColStep;
  CString m_strDxColOffset;
  CString m_strDxColOn;
  CString m_strDxColOff;
  CString m_strDxColIP;
  CString m_strDxColHP;
  CString m_strDxColQ;
  CString m_strDxColTT;
  CString m_strDxColFP;
  CString m_strDxColFON;
  CString m_strDxColSV1;
  CString m_strDxColSV2;
  CString m_strDxColXS;
  CString m_strDxColYS;
  CString m_strDxColL;
  CString m_strDxColC;
  // Second generator table column headings
  CString m_strGen2ColStep;
  CString m_strGen2ColOffset;
  CString m_strGen2ColTon;
  CString m_strGen2ColToff;
  CString m_strGen2ColCurrent;
  CString m_strGen2ColHeight;
  CString m_strGen2ColFreq;
  CString m_strGen2ColFreqCoarse;
  CString m_strGen2ColWireSpeed;
  CString m_strGen2ColWireTension;
  CString m_strGen2ColSpeedLimit;
  CString m_strGen2ColTimestamp;
  CString m_strGen2ColM;
  // Type-2 cut-table column headings
  CString m_strT2ColStep;
  CString m_strT2ColOffset;
  CString m_strT2ColGroupNo;
  // Alternative cut-table column headings
  CString m_strAltColStep;
  CString m_strAltColOffset;
  CString m_strAltColPulseOn;
  CString m_strAltColPulseOff;
  CString m_strAltColGroupCount;
  CString m_strAltColGroupGap;
  CString m_strAltColNegPulse;
  CString m_strAltColIP;
  CString m_strAltColHighVoltage;
  CString m_strAltColSV;
  CString m_strAltColWireSpeed;
  CString m_strAltColTracking;
  CString m_strAltColSpeedLimit;
  // Discharge-code cut-table column headings
  CString m_strCfgColStep;
  CString m_strCfgColOffset;
  CString m_strCfgColTracking;
  CString m_strCfgColSpeedLimit;
  CString m_strCfgColDischargeCode;
  // Process query labels
  CString m_strQryItem;
  CString m_strQryWireDiameter;
  CString m_strQryFluid;
  CString m_strQryFluidWater;
  CString m_strQryFluidOil;
  CString m_strQryMaterial;
  CString m_strQrySteelHard;
  CString m_strQrySteelSoft;
  CString m_strQryCopper;
  CString m_strQryAluminium;
  CString m_strQryCarbide;
  CString m_strQryThickness;
  CString m_strQryTimes;
  CString m_strQryRoughness;
  CString m_strQryRough;
  CString m_strQryStandard;
  CString m_strQryFine;
  // Voltage texts and per-pass range messages
  CString m_strHighVoltageText;
  CString m_strLowVoltageText;
  CString m_strRangePassOffset;
  CString m_strRangePassPulseOn;
  CString m_strRangePassPulseOff;
  CString m_strRangePassGroupOn;
  CString m_strRangePassGroupOff;
  CString m_strRangePassTracking;
  CString m_strRangePassSpeedLimit;
  CString m_strRangePassCurrent;
  CString m_strRangePassWireSpeed;
  // Query list entries: fluids, materials and roughness
  CString m_strQry2FluidWater;
  CString m_strQry2FluidOil;
  CString m_strQry2SteelHard;
  CString m_strQry2SteelSoft;
  CString m_strQry2Copper;
  CString m_strQry2Aluminium;
  CString m_strQry2Carbide;
  CString m_strQry2Rough;
  CString m_strQry2Standard;
  CString m_strQry2Fine;
  // Maker database messages and record formats A
  CString m_strPromptSelectCondition;
  CString m_strParamAlreadyExists;
  CString m_strNoRecordToUpdate2;
  CString m_strPromptSelectRecord;
  CString m_strNoMatchingParams;
  CString m_strNoMatchingParamsRestored;
  CString m_strParamsDiffer;
  CString m_strUserDbEmpty;
  CString m_strFactoryDbEmpty;
  CString m_strFmtRecordA;
  CString m_strFmtPassA;
  // Material list A
  CString m_strQryListA1;
  CString m_strQryListA2;
  CString m_strQryListA3;
  CString m_strQryListA4;
  CString m_strQryListA5;
  CString m_strQryListA6;
  CString m_strQryListA7;
  CString m_strQryListA8;
  CString m_strQryListA9;
  CString m_strQryListA10;
  CString m_strQryListA11;
  CString m_strQryListA12;
  // Record formats B
  CString m_strFmtRecordB;
  CString m_strFmtPassB;
  // Fluid and material list B
  CString m_strQryListB1;
  CString m_strQryListB2;
  CString m_strQryListB3;
  CString m_strQryListB4;
  CString m_strQryListB5;
  CString m_strQryListB6;
  CString m_strQryListB7;
  CString m_strQryListB8;
  CString m_strQryListB9;
  // Record formats C
  CString m_strFmtRecordC;
  CString m_strFmtPassC;
  // Material list C
  CString m_strQryListC1;
  CString m_strQryListC2;
  CString m_strQryListC3;
  CString m_strQryListC4;
  CString m_strQryListC5;
  CString m_strQryListC6;
  CString m_strQryListC7;
  // Record formats D
  CString m_strFmtRecordD;
  CString m_strFmtPassD;

private:
  // Steps of Load that follow the module folder.
  void LoadFromModuleFolder();
};

// The drop-hole dialog's compensation question in Chinese, shown for language ids 1 and 4.
inline constexpr const char* kCountersinkOffsetDiffersChinese = "系统检测到锥度段钼丝补偿与直伸段的不一样，是否需要修改 ?";

// The one string set of the module.
extern CLangStrings* const g_pLangStrings;
