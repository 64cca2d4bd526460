// Enumerations of the host database interface.
#pragma once
#include <cstdint>

namespace AcDb {
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

// Which operands of an intersection are extended beyond their ends.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

// 6 is unassigned, so the values are not a gapless range to loop over.
enum OsnapMode {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
};

// Filed as a number; the binary and DXF readers take anything but 0 as invisible.
enum Visibility { kInvisible = 1, kVisible = 0 };

// KesTypedDwgFiler treats kFileFiler apart: handles instead of ids, code page strings, and finite
// numbers only.
enum FilerType {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};

enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

// Two names share 25, so a switch cannot have a case for both.
enum AcDbDwgVersion { kDHL_CURRENT = 25, kDHL_1800 = 25, kDHL_1500 = 23, kDHL_1014 = 21 };
enum MaintenanceReleaseVersion { kMReleaseCurrent = 39 };

enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

// Default colour indices.
constexpr uint16_t kByBlock = 0;
// One past the 8-bit range, which is why colour indices need 16 bits.
constexpr uint16_t kByLayer = 256;
}  // namespace AcDb
