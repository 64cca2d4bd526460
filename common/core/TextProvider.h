// The texts shared code shows, asked for by name: each program answers them from its own string
// set or text table, in the language chosen at start-up. Those sets also name the folders the
// program works with, so the folders shared code reads from are asked for here as well.
#pragma once
#include "platform/mfc/mfc.h"

enum class SharedText {
  DataFolder,             // folder of the controller's data files (Quorlan.INI)
  ExeFolder,              // folder of the controller programs
  StartControllerFailed,  // shown above the command line when a controller cannot be started
  HighVoltage,            // generator voltage, non-zero
  LowVoltage,             // generator voltage, zero
  WaveRect,               // wave form 0
  WaveTrapezoid,          // wave form 1
  WaveUnknown,            // any other wave form
  // Range messages of the parameter library dialogs
  RangeOffset,
  RangePulseOn,
  RangePulseOff,
  RangeGroupPulseOn,
  RangeGroupPulseOff,
  RangeTracking,
  RangeSpeedLimit,
  LibraryReadOnly,        // a library file that cannot be written
  ErrParamFile,           // "%s": the path of a parameter file that cannot be read
  // Column headings of the parameter library lists
  LibColNo,
  LibColOffset,
  LibColPulseOn,
  LibColPulseOff,
  LibColGroupOn,
  LibColGroupOff,
  LibColIP,
  LibColWireSpeed,
  LibColVoltage,
  LibColTracking,
  LibColSpeedLimit,
  LibColRemark,
  LibColTimestamp,
  // Column headings of the cut tables
  ColStep,
  ColOffset,
  // Process database editors
  DbFactory,              // tab page of the factory table
  DbUser,                 // tab page of the user table
  DbFmtProcessInner,      // root label of an inner-hole set
  DbFmtProcessOuter,      // root label of an outline set
  DbFmtPassParams,        // child label of one cut
  DbFmtProcessNo,         // "%d": the loaded process number
  DbNoRecordToUpdate,
  DbProcessNoExists,
  DbProcessNoFull,
  DbRangeWireDiameter,
  DbRangeThickness,
  DbRangeProcessNo,
  DbRangeWireComp,
  // Cut tables and the taper dialogs
  PassLabel1,             // "第1刀" .. "第7刀": the row labels of a cut table, in order
  PassLabel2,
  PassLabel3,
  PassLabel4,
  PassLabel5,
  PassLabel6,
  PassLabel7,
  PromptOffsetDirectionFirst,
  ErrPassOffsetInvalid,   // "%d": the cut number
  RangeGuideWheelRadius,
  RangeGuideToTable,
  RangeWorkpieceHeight,
  ErrGuideDistanceBig,
  Count,  // not a text: the number of texts above (a new text goes above it)
};
constexpr int kSharedTextCount = static_cast<int>(SharedText::Count);

class CTextProvider {
 public:
  virtual ~CTextProvider() = default;
  virtual CString Text(SharedText id) const = 0;
};
