// The square both programs' tests write with their own task writers: one pass once round a 10 mm
// square, counter-clockwise from its lower left corner where the wire is threaded, with the
// process words below. Each program's test decodes its file and compares it with the same
// records here, so the two writers are held to one file.
#pragma once
#include <string>

#include "common/path/TrackParam.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace taskio_test {

// The process words of the pass.
struct SquareProcess {
  static constexpr DWORD kPulseWidth = 12;
  static constexpr DWORD kPulseInterval = 5;
  static constexpr DWORD kGroupWidth = 3;
  static constexpr DWORD kGroupInterval = 4;
  static constexpr DWORD kVFSpeed = 7;
  static constexpr DWORD kHFChannel = 3;
  static constexpr DWORD kHFVoltage = 2;
  static constexpr DWORD kSwitchCode = 9;
  static constexpr const char* kName = "square";
};

// A process record of the pass: the words above, no time stamp, no remark, a pause at its end.
void FillSquareProcess(CTrackParam& param);

// The corners in millimetres from the threading point, round and back to it.
constexpr double kSquareCorners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

// The file both writers give for the square.
DecodedTask SquareTask();

// "" when the decoded task is the square; otherwise one line per differing field. Left out are
// what the two programs fill differently by design: the total length in the header (the
// plug-in sums it, the stand-alone program leaves it zero) and the parameter record's bytes 24
// to 43 and from 244 on (the stand-alone program copies its process record's bytes there).
std::string CompareWithSquare(const DecodedTask& task);

}  // namespace taskio_test
