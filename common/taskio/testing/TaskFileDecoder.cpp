/*
 * Turns the raw bytes of a task file or a wait-point file into typed records, prints such records
 * as text, and names the fields in which two files differ. Constant tables hold the name, offset,
 * size and kind letter of the listed fields; the describe and diff functions hand them to the
 * shared record_fields helpers, so a layout change has to reach the tables too. Decoding compares
 * the length with the layout before it copies any record behind the header, then reads the records
 * in file order with one running offset. DiffTask decodes only the expected file, because that
 * layout decides which record an offset belongs to.
 */
#include "common/taskio/testing/TaskFileDecoder.h"

#include <cstring>
#include <sstream>

#include "common/core/tests/RecordFields.h"

namespace taskio_test {
namespace {

using record_fields::DescribeRecord;
using record_fields::DiffRecord;
using record_fields::DiffRun;
using record_fields::Field;

// The name is the member's own spelling, so renaming a member in the layout also changes the text
// that tests search for. For an array member sizeof covers the whole array, so one entry spans all
// its bytes.
#define F(T, m, k) {#m, offsetof(T, m), sizeof(T::m), k}
// The zero fields are listed with the rest, so that a stray value in one of them can be reported
// by name.
const Field kHeaderFields[] = {
    F(tskfile::Header, m_szMagic, 's'),     F(tskfile::Header, m_nKind, 'i'),
    F(tskfile::Header, m_nOne, 'i'),        F(tskfile::Header, m_nZero12, 'i'),
    F(tskfile::Header, m_nZero16, 'i'),     F(tskfile::Header, m_nParamCount, 'i'),
    F(tskfile::Header, m_nZero24, 'i'),     F(tskfile::Header, m_nLineCount, 'i'),
    F(tskfile::Header, m_doLength, 'd'),    F(tskfile::Header, m_byZero40, 'r'),
};
const Field kParamFields[] = {
    F(tskfile::ParamRecord, m_nZero0, 'i'),          F(tskfile::ParamRecord, m_nZero4, 'i'),
    F(tskfile::ParamRecord, m_dwPulseWidth, 'u'),    F(tskfile::ParamRecord, m_dwPulseInterval, 'u'),
    F(tskfile::ParamRecord, m_dwPulse_GroupWidth, 'u'), F(tskfile::ParamRecord, m_dwPulse_GroupInterval, 'u'),
    F(tskfile::ParamRecord, m_dwSilkForward, 'u'),   F(tskfile::ParamRecord, m_dwSilkBack, 'u'),
    F(tskfile::ParamRecord, m_doLimitSpeed, 'd'),    F(tskfile::ParamRecord, m_dwSilkSpeed, 'u'),
    F(tskfile::ParamRecord, m_dwVFSpeed, 'u'),       F(tskfile::ParamRecord, m_dwHFChannel, 'u'),
    F(tskfile::ParamRecord, m_dwHFVoltage, 'u'),     F(tskfile::ParamRecord, m_dwSwitchCode, 'u'),
    F(tskfile::ParamRecord, m_dwReserved, 'r'),      F(tskfile::ParamRecord, m_szName, 's'),
    F(tskfile::ParamRecord, m_szRemark, 's'),        F(tskfile::ParamRecord, m_byZero244, 'r'),
    F(tskfile::ParamRecord, m_wPOn, 'w'),            F(tskfile::ParamRecord, m_wPOff, 'w'),
    F(tskfile::ParamRecord, m_byMosfet, 'b'),        F(tskfile::ParamRecord, m_byICurrent, 'b'),
    F(tskfile::ParamRecord, m_byWireSpeed, 'b'),     F(tskfile::ParamRecord, m_byGroupPOn, 'b'),
    F(tskfile::ParamRecord, m_byGroupPOff, 'b'),     F(tskfile::ParamRecord, m_byGroupCount, 'b'),
    F(tskfile::ParamRecord, m_byWaveType, 'b'),      F(tskfile::ParamRecord, m_byGroupStatus, 'b'),
    F(tskfile::ParamRecord, m_byVoltage, 'b'),       F(tskfile::ParamRecord, m_byZero265, 'r'),
    F(tskfile::ParamRecord, m_dwBM0, 'u'),           F(tskfile::ParamRecord, m_dwBM1, 'u'),
    F(tskfile::ParamRecord, m_dwBM_Cmd, 'u'),        F(tskfile::ParamRecord, m_byZero280, 'r'),
};
// The decoder test expects the first three entries printed in this order, as "m_nSegment=3
// m_nParamIndex=0 m_nX=2000", so reordering them breaks it.
const Field kLineFields[] = {
    F(tskfile::LineXY, m_nSegment, 'i'), F(tskfile::LineXY, m_nParamIndex, 'i'), F(tskfile::LineXY, m_nX, 'i'),
    F(tskfile::LineXY, m_nY, 'i'),       F(tskfile::LineXY, m_byFirst, 'b'),     F(tskfile::LineXY, m_byEnd, 'b'),
    F(tskfile::LineXY, m_byPause, 'b'),  F(tskfile::LineXY, m_byZero, 'b'),
};
// Twelve four-byte numbers and four single bytes make up the 52-byte record.
const Field kLine4Fields[] = {
    F(tskfile::LineXYUV, m_nParamIndex, 'i'), F(tskfile::LineXYUV, m_nElement, 'i'),
    F(tskfile::LineXYUV, m_nLowerX, 'i'),     F(tskfile::LineXYUV, m_nLowerY, 'i'),
    F(tskfile::LineXYUV, m_nZero16, 'i'),     F(tskfile::LineXYUV, m_nUpperX, 'i'),
    F(tskfile::LineXYUV, m_nUpperY, 'i'),     F(tskfile::LineXYUV, m_nHeight, 'i'),
    F(tskfile::LineXYUV, m_nX, 'i'),          F(tskfile::LineXYUV, m_nY, 'i'),
    F(tskfile::LineXYUV, m_nU, 'i'),          F(tskfile::LineXYUV, m_nV, 'i'),
    F(tskfile::LineXYUV, m_byFirst, 'b'),     F(tskfile::LineXYUV, m_byEnd, 'b'),
    F(tskfile::LineXYUV, m_byPause, 'b'),     F(tskfile::LineXYUV, m_byZero, 'b'),
};
const Field kZqaFields[] = {
    F(tskfile::WaitHeader, m_szMagic, 's'),    F(tskfile::WaitHeader, m_dwTaskTime, 'u'),
    F(tskfile::WaitHeader, m_dwZero8, 'u'),    F(tskfile::WaitHeader, m_dwTaskSize, 'u'),
    F(tskfile::WaitHeader, m_dwZero16, 'u'),   F(tskfile::WaitHeader, m_dwCount, 'u'),
    F(tskfile::WaitHeader, m_byZero24, 'r'),
};
const Field kWaitFields[] = {
    F(tskfile::WaitPoint, m_nStep, 'i'),     F(tskfile::WaitPoint, m_nX, 'i'),
    F(tskfile::WaitPoint, m_nY, 'i'),        F(tskfile::WaitPoint, m_nReserved, 'r'),
    F(tskfile::WaitPoint, m_nWaitMs, 'i'),
};
#undef F

// The caller must have checked that count whole records lie behind off, since nothing is checked
// here. off ends just past the last record read, so the next run can start from it. memcpy puts no
// alignment demand on the source bytes, but T has to be a plain record type.
template <class T>
void ReadRun(const Bytes& bytes, size_t& off, std::vector<T>& out, size_t count) {
  // A reused vector keeps nothing from an earlier file: it gets the new count, and the loop
  // overwrites each record.
  out.resize(count);
  for (T& r : out) {
    std::memcpy(&r, bytes.data() + off, sizeof r);
    off += sizeof r;
  }
}

}  // namespace

Bytes ReadBytes(const std::string& linuxPath) { return record_fields::ReadBytes(linuxPath); }

// Each check leans on the ones before it: the counts are read only once the header is known to be
// there. On failure out may already hold the new header while its records are still those from
// before the call, so use out only after a true result.
bool DecodeTask(const Bytes& bytes, DecodedTask& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() < sizeof(tskfile::Header)) return fail("shorter than the header");
  std::memcpy(&out.header, bytes.data(), sizeof out.header);
  const tskfile::Header& h = out.header;
  if (std::memcmp(h.m_szMagic, ".tsk", 4) != 0) return fail("no \".tsk\" tag");
  if (h.m_nKind != tskfile::kKindXY && h.m_nKind != tskfile::kKindXYUV)
    return fail("record kind " + std::to_string(h.m_nKind) + " is not decoded");
  // Cast to size_t, a negative count would become a huge number and spoil the length sum below.
  if (h.m_nParamCount < 0 || h.m_nLineCount < 0) return fail("negative counts");
  const bool xyuv = h.m_nKind == tskfile::kKindXYUV;
  const size_t recSize = xyuv ? sizeof(tskfile::LineXYUV) : sizeof(tskfile::LineXY);
  // One parameter record and four XY lines give 128 + 1 * 512 + 4 * 20 = 720 bytes.
  const size_t expected =
      sizeof h + size_t(h.m_nParamCount) * sizeof(tskfile::ParamRecord) + size_t(h.m_nLineCount) * recSize;
  // Only an exact match passes, so a cut-off file and one with trailing bytes both fail. This also
  // keeps the reads below inside the buffer and stops the counts from asking for more records than
  // the file holds.
  if (bytes.size() != expected)
    return fail("length " + std::to_string(bytes.size()) + " but the header's counts give " + std::to_string(expected));
  size_t off = sizeof h;
  ReadRun(bytes, off, out.params, size_t(h.m_nParamCount));
  // Both lists are emptied, so the one this kind does not fill cannot keep records from an earlier
  // decode into the same object.
  out.lines.clear();
  out.lines4.clear();
  if (xyuv)
    ReadRun(bytes, off, out.lines4, size_t(h.m_nLineCount));
  else
    ReadRun(bytes, off, out.lines, size_t(h.m_nLineCount));
  return true;
}

// The number of points follows from the length alone: 160 bytes are a 128-byte header and one
// 32-byte record. Neither the tag nor m_dwCount is compared, so a caller that has to tell the file
// types apart looks at the tag first, as decode-task does.
bool DecodeWait(const Bytes& bytes, DecodedWait& out, std::string* error) {
  // The size test must come first, because the unsigned subtraction would wrap for a file shorter
  // than the header.
  if (bytes.size() < sizeof(tskfile::WaitHeader) || (bytes.size() - sizeof(tskfile::WaitHeader)) % sizeof(tskfile::WaitPoint) != 0) {
    if (error) *error = "length " + std::to_string(bytes.size()) + " is not a header and whole records";
    return false;
  }
  std::memcpy(&out.header, bytes.data(), sizeof out.header);
  size_t off = sizeof out.header;
  ReadRun(bytes, off, out.points, (bytes.size() - off) / sizeof(tskfile::WaitPoint));
  return true;
}

// DecodeTask fills at most one of the two line lists, so its results print either "line" or
// "line4" rows. The text begins with "header:" even without records, and decode-task relies on
// that to tell success from failure.
std::string DescribeTask(const DecodedTask& task) {
  std::string out = "header:" + DescribeRecord(task.header, kHeaderFields) + "\n";
  for (size_t k = 0; k < task.params.size(); ++k)
    out += "param[" + std::to_string(k) + "]:" + DescribeRecord(task.params[k], kParamFields) + "\n";
  for (size_t k = 0; k < task.lines.size(); ++k)
    out += "line[" + std::to_string(k) + "]:" + DescribeRecord(task.lines[k], kLineFields) + "\n";
  for (size_t k = 0; k < task.lines4.size(); ++k)
    out += "line4[" + std::to_string(k) + "]:" + DescribeRecord(task.lines4[k], kLine4Fields) + "\n";
  return out;
}

std::string DescribeWait(const DecodedWait& wait) {
  std::string out = "header:" + DescribeRecord(wait.header, kZqaFields) + "\n";
  for (size_t k = 0; k < wait.points.size(); ++k)
    out += "wait[" + std::to_string(k) + "]:" + DescribeRecord(wait.points[k], kWaitFields) + "\n";
  return out;
}

// The actual file needs only a header, so a damaged one still gets its differences named. Where
// its counts differ, its bytes are still read at the positions the expected file gives.
std::string DiffTask(const Bytes& actual, const Bytes& expected) {
  std::string out;
  if (actual.size() != expected.size())
    out += "length: " + std::to_string(actual.size()) + " != " + std::to_string(expected.size()) + "\n";
  DecodedTask e;
  std::string why;
  if (!DecodeTask(expected, e, &why)) return out + "expected file does not decode: " + why + "\n";
  if (actual.size() < sizeof(tskfile::Header)) return out + "actual file has no header\n";
  DiffRecord("header", actual.data(), expected.data(), kHeaderFields, out);
  size_t off = sizeof(tskfile::Header);
  // off has to come back moved past the parameter records, since the line run starts from the same
  // variable: with one parameter record that is 128 + 512 = 640.
  DiffRun("param", actual, expected, off, e.params.size(), sizeof(tskfile::ParamRecord), kParamFields, out);
  if (e.header.m_nKind == tskfile::kKindXYUV)
    DiffRun("line4", actual, expected, off, e.lines4.size(), sizeof(tskfile::LineXYUV), kLine4Fields, out);
  else
    DiffRun("line", actual, expected, off, e.lines.size(), sizeof(tskfile::LineXY), kLineFields, out);
  return out;
}

std::string DiffWait(const Bytes& actual, const Bytes& expected) {
  std::string out;
  if (actual.size() != expected.size())
    out += "length: " + std::to_string(actual.size()) + " != " + std::to_string(expected.size()) + "\n";
  // This return also guards the unsigned subtraction below, which would wrap for an expected file
  // shorter than its header.
  if (actual.size() < sizeof(tskfile::WaitHeader) || expected.size() < sizeof(tskfile::WaitHeader))
    return out + "a file has no header\n";
  DiffRecord("header", actual.data(), expected.data(), kZqaFields, out);
  size_t off = sizeof(tskfile::WaitHeader);
  DiffRun("wait", actual, expected, off, (expected.size() - off) / sizeof(tskfile::WaitPoint), sizeof(tskfile::WaitPoint),
          kWaitFields, out);
  return out;
}

}  // namespace taskio_test
