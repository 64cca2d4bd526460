/*
 * Provides one small task, a square, both as process input and as the decoded file expected from
 * it, and reports where a decoded task departs from it. FillSquareProcess and SquareTask draw on
 * the same SquareProcess constants, so a value changed there moves input and expectation together.
 * CompareWithSquare rebuilds the expected task on each call and collects one line of text per
 * difference; an empty string means that nothing compared differs.
 */
#include "common/taskio/testing/SquareTask.h"

#include <cmath>
#include <cstring>

namespace taskio_test {

// Sets only the fields listed; anything else in param keeps the caller's value. A process field
// added here needs its counterpart in SquareTask.
void FillSquareProcess(CTrackParam& param) {
  param.m_dwPulseWidth = SquareProcess::kPulseWidth;
  param.m_dwPulseInterval = SquareProcess::kPulseInterval;
  param.m_dwPulse_GroupWidth = SquareProcess::kGroupWidth;
  param.m_dwPulse_GroupInterval = SquareProcess::kGroupInterval;
  param.m_dwVFSpeed = SquareProcess::kVFSpeed;
  param.m_dwHFChannelCode = SquareProcess::kHFChannel;
  param.m_dwHFVoltage = SquareProcess::kHFVoltage;
  param.m_dwSwitchCode = SquareProcess::kSwitchCode;
  std::memset(param.m_dwReserved, 0, sizeof param.m_dwReserved);
  // Cleared before the copy because the comparison covers the whole 32-byte name, including the
  // bytes after the terminator.
  std::memset(param.m_szName, 0, sizeof param.m_szName);
  std::strcpy(param.m_szName, SquareProcess::kName);
  std::memset(param.m_szRemark, 0, sizeof param.m_szRemark);
  // Matches the pause mark that SquareTask expects on the last motion record.
  param.m_byPauseAtEnd = 1;
}

DecodedTask SquareTask() {
  DecodedTask t;
  std::memcpy(t.header.m_szMagic, ".tsk", 4);
  t.header.m_nKind = tskfile::kKindXY;
  t.header.m_nOne = 1;
  t.header.m_nParamCount = 1;
  t.header.m_nLineCount = 4;
  // Zeroing the record also supplies the expected reserved words, the empty remark and the padding
  // after the name.
  tskfile::ParamRecord p{};
  p.m_dwPulseWidth = SquareProcess::kPulseWidth;
  p.m_dwPulseInterval = SquareProcess::kPulseInterval;
  p.m_dwPulse_GroupWidth = SquareProcess::kGroupWidth;
  p.m_dwPulse_GroupInterval = SquareProcess::kGroupInterval;
  p.m_dwVFSpeed = SquareProcess::kVFSpeed;
  p.m_dwHFChannel = SquareProcess::kHFChannel;
  p.m_dwHFVoltage = SquareProcess::kHFVoltage;
  p.m_dwSwitchCode = SquareProcess::kSwitchCode;
  std::strcpy(p.m_szName, SquareProcess::kName);
  t.params.push_back(p);
  // Corner 0 gets no record; corners 1 to 4 make the four lines counted in the header, so the
  // array needs at least five entries.
  for (int k = 1; k < 5; ++k) {
    tskfile::LineXY r{};
    r.m_nSegment = k;
    r.m_nParamIndex = 0;
    // Rounds rather than truncates, since a product just below a whole micrometre would otherwise
    // lose one.
    r.m_nX = static_cast<INT>(std::lround(kSquareCorners[k][0] * 1000));
    r.m_nY = static_cast<INT>(std::lround(kSquareCorners[k][1] * 1000));
    r.m_byFirst = k == 1;
    r.m_byEnd = k == 4;
    r.m_byPause = k == 4;
    t.lines.push_back(r);
  }
  return t;
}

namespace {

template <class T>
void Same(const char* what, const T& actual, const T& expected, std::string& out) {
  if (!(actual == expected)) out += std::string(what) + ": " + std::to_string(actual) + " != " + std::to_string(expected) + "\n";
}

}  // namespace

std::string CompareWithSquare(const DecodedTask& task) {
  const DecodedTask want = SquareTask();
  std::string out;
  if (std::memcmp(task.header.m_szMagic, ".tsk", 4) != 0) out += "header.m_szMagic: not \".tsk\"\n";
  Same("header.m_nKind", INT{task.header.m_nKind}, INT{want.header.m_nKind}, out);
  Same("header.m_nOne", INT{task.header.m_nOne}, INT{want.header.m_nOne}, out);
  Same("header.m_nParamCount", INT{task.header.m_nParamCount}, INT{want.header.m_nParamCount}, out);
  // The track length is left out of the comparison, because some writers file 0.0 there.
  Same("header.m_nLineCount", INT{task.header.m_nLineCount}, INT{want.header.m_nLineCount}, out);
  // Stops here on wrong record counts, as the code below indexes params[0] and every expected
  // line; header differences found so far are still returned.
  if (task.params.size() != want.params.size() || task.lines.size() != want.lines.size() || !task.lines4.empty())
    return out + "records: " + std::to_string(task.params.size()) + " parameter, " + std::to_string(task.lines.size()) +
           " XY, " + std::to_string(task.lines4.size()) + " XYUV\n";
  // The parameter record's bytes both programs fill alike.
  const auto* a = reinterpret_cast<const uint8_t*>(&task.params[0]);
  const auto* e = reinterpret_cast<const uint8_t*>(&want.params[0]);
  // Bytes 24 to 43 are skipped because the two programs order the wire speed, times and speed
  // limit differently there, and bytes from 244 on because one of them leaves those zero. The
  // upper bound is exclusive.
  const struct {
    const char* what;
    size_t from, to;
  } alike[] = {
      {"param[0] bytes 0..23 (zero words, pulse words)", 0, offsetof(tskfile::ParamRecord, m_dwSilkForward)},
      {"param[0] bytes 44..243 (tracking, channel, voltage, switch code, reserved words, name, remark)",
       offsetof(tskfile::ParamRecord, m_dwVFSpeed), offsetof(tskfile::ParamRecord, m_byZero244)},
  };
  for (const auto& r : alike)
    if (std::memcmp(a + r.from, e + r.from, r.to - r.from) != 0) out += std::string(r.what) + " differ\n";
  for (size_t k = 0; k < want.lines.size(); ++k) {
    const tskfile::LineXY& x = task.lines[k];
    const tskfile::LineXY& y = want.lines[k];
    const std::string at = "line[" + std::to_string(k) + "].";
    // The braces copy each field, so Same's references do not bind to members of a packed record,
    // which may be unaligned. For the byte marks below, the copy to int also gives both arguments
    // one type that prints as a number.
    Same((at + "m_nSegment").c_str(), INT{x.m_nSegment}, INT{y.m_nSegment}, out);
    Same((at + "m_nParamIndex").c_str(), INT{x.m_nParamIndex}, INT{y.m_nParamIndex}, out);
    Same((at + "m_nX").c_str(), INT{x.m_nX}, INT{y.m_nX}, out);
    Same((at + "m_nY").c_str(), INT{x.m_nY}, INT{y.m_nY}, out);
    Same((at + "m_byFirst").c_str(), int{x.m_byFirst}, int{y.m_byFirst}, out);
    Same((at + "m_byEnd").c_str(), int{x.m_byEnd}, int{y.m_byEnd}, out);
    Same((at + "m_byPause").c_str(), int{x.m_byPause}, int{y.m_byPause}, out);
    Same((at + "m_byZero").c_str(), int{x.m_byZero}, int{y.m_byZero}, out);
  }
  return out;
}

}  // namespace taskio_test
