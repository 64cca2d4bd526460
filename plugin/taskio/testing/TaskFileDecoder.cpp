/*
 * Turns the raw bytes of task and wait-point files into structs, and those structs or a pair of
 * files into readable text. The decoders check the length first and then copy whole records, so
 * the struct layouts must match the files byte for byte. The describers work on decoded structs,
 * while the differs work on the raw bytes of both files, so an actual file that would not decode
 * can still be compared. In a comparison the expected file decides the record counts and, for
 * tasks, the record layout. One set of field tables serves both kinds of text.
 */
#include "plugin/taskio/testing/TaskFileDecoder.h"

#include <cstring>
#include <sstream>

#include "common/core/tests/RecordFields.h"

namespace taskio_test {
namespace {

using record_fields::DescribeRecord;
using record_fields::DiffRecord;
using record_fields::DiffRun;
using record_fields::Field;

// Offset and size come from the struct itself, so a table follows a layout change; only a renamed,
// added or removed member needs an edit here. The kind letter is set by hand and must suit the
// member's type.
#define F(T, m, k) {#m, offsetof(T, m), sizeof(T::m), k}
const Field kHeaderFields[] = {
    F(tagTskFileHeader, m_szMagic, 's'),     F(tagTskFileHeader, m_nKind, 'i'),
    F(tagTskFileHeader, m_nOne, 'i'),        F(tagTskFileHeader, m_nZero12, 'i'),
    F(tagTskFileHeader, m_nZero16, 'i'),     F(tagTskFileHeader, m_nParamCount, 'i'),
    F(tagTskFileHeader, m_nZero24, 'i'),     F(tagTskFileHeader, m_nLineCount, 'i'),
    F(tagTskFileHeader, m_doLength, 'd'),    F(tagTskFileHeader, m_byZero40, 'r'),
};
const Field kParamFields[] = {
    F(tagTskParamRecord, m_nZero0, 'i'),          F(tagTskParamRecord, m_nZero4, 'i'),
    F(tagTskParamRecord, m_dwPulseWidth, 'u'),    F(tagTskParamRecord, m_dwPulseInterval, 'u'),
    F(tagTskParamRecord, m_dwPulse_GroupWidth, 'u'), F(tagTskParamRecord, m_dwPulse_GroupInterval, 'u'),
    F(tagTskParamRecord, m_dwSilkForward, 'u'),   F(tagTskParamRecord, m_dwSilkBack, 'u'),
    F(tagTskParamRecord, m_doLimitSpeed, 'd'),    F(tagTskParamRecord, m_dwSilkSpeed, 'u'),
    F(tagTskParamRecord, m_dwVFSpeed, 'u'),       F(tagTskParamRecord, m_dwHFChannel, 'u'),
    F(tagTskParamRecord, m_dwHFVoltage, 'u'),     F(tagTskParamRecord, m_dwSwitchCode, 'u'),
    F(tagTskParamRecord, m_dwReserved, 'r'),      F(tagTskParamRecord, m_szName, 's'),
    F(tagTskParamRecord, m_szRemark, 's'),        F(tagTskParamRecord, m_byZero244, 'r'),
    F(tagTskParamRecord, m_wPOn, 'w'),            F(tagTskParamRecord, m_wPOff, 'w'),
    F(tagTskParamRecord, m_byMosfet, 'b'),        F(tagTskParamRecord, m_byICurrent, 'b'),
    F(tagTskParamRecord, m_byWireSpeed, 'b'),     F(tagTskParamRecord, m_byGroupPOn, 'b'),
    F(tagTskParamRecord, m_byGroupPOff, 'b'),     F(tagTskParamRecord, m_byGroupCount, 'b'),
    F(tagTskParamRecord, m_byWaveType, 'b'),      F(tagTskParamRecord, m_byGroupStatus, 'b'),
    F(tagTskParamRecord, m_byVoltage, 'b'),       F(tagTskParamRecord, m_byZero265, 'r'),
    F(tagTskParamRecord, m_dwBM0, 'u'),           F(tagTskParamRecord, m_dwBM1, 'u'),
    F(tagTskParamRecord, m_dwBM_Cmd, 'u'),        F(tagTskParamRecord, m_byZero280, 'r'),
};
// Four 4-byte integers and four mark bytes make the 20 bytes of a record.
const Field kLineFields[] = {
    F(tagTskLineRecord, m_nSegment, 'i'), F(tagTskLineRecord, m_nParamIndex, 'i'), F(tagTskLineRecord, m_nX, 'i'),
    F(tagTskLineRecord, m_nY, 'i'),       F(tagTskLineRecord, m_byFirst, 'b'),     F(tagTskLineRecord, m_byEnd, 'b'),
    F(tagTskLineRecord, m_byPause, 'b'),  F(tagTskLineRecord, m_byZero, 'b'),
};
// Twelve 4-byte integers and four mark bytes make 52 bytes. The lower point comes before the upper
// one, with a separate integer between them.
const Field kLine4Fields[] = {
    F(tagTskLine4AxisRecord, m_nParamIndex, 'i'), F(tagTskLine4AxisRecord, m_nElement, 'i'),
    F(tagTskLine4AxisRecord, m_nLowerX, 'i'),     F(tagTskLine4AxisRecord, m_nLowerY, 'i'),
    F(tagTskLine4AxisRecord, m_nZero16, 'i'),     F(tagTskLine4AxisRecord, m_nUpperX, 'i'),
    F(tagTskLine4AxisRecord, m_nUpperY, 'i'),     F(tagTskLine4AxisRecord, m_nHeight, 'i'),
    F(tagTskLine4AxisRecord, m_nX, 'i'),          F(tagTskLine4AxisRecord, m_nY, 'i'),
    F(tagTskLine4AxisRecord, m_nU, 'i'),          F(tagTskLine4AxisRecord, m_nV, 'i'),
    F(tagTskLine4AxisRecord, m_byFirst, 'b'),     F(tagTskLine4AxisRecord, m_byEnd, 'b'),
    F(tagTskLine4AxisRecord, m_byPause, 'b'),     F(tagTskLine4AxisRecord, m_byZero, 'b'),
};
const Field kZqaFields[] = {
    F(tagZqaFileHeader, m_szMagic, 's'),    F(tagZqaFileHeader, m_dwTaskTime, 'u'),
    F(tagZqaFileHeader, m_dwZero8, 'u'),    F(tagZqaFileHeader, m_dwTaskSize, 'u'),
    F(tagZqaFileHeader, m_dwZero16, 'u'),   F(tagZqaFileHeader, m_dwCount, 'u'),
    F(tagZqaFileHeader, m_byZero24, 'r'),
};
const Field kWaitFields[] = {
    F(tagFileWaitPointNode, m_nStep, 'i'),     F(tagFileWaitPointNode, m_nX, 'i'),
    F(tagFileWaitPointNode, m_nY, 'i'),        F(tagFileWaitPointNode, m_nReserved, 'r'),
    F(tagFileWaitPointNode, m_nWaitMs, 'i'),
};
#undef F

}  // namespace

Bytes ReadBytes(const std::string& linuxPath) { return record_fields::ReadBytes(linuxPath); }

// Fills either lines or lines4, by the header's kind, and leaves the other vector as it was, so
// pass a fresh DecodedTask. On failure the header may already be filled, but no records are. The
// error pointer may be null.
bool DecodeTask(const Bytes& bytes, DecodedTask& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() < sizeof(tagTskFileHeader)) return fail("shorter than the header");
  std::memcpy(&out.header, bytes.data(), sizeof out.header);
  const tagTskFileHeader& h = out.header;
  // Only kTskKindXYUV selects the 52-byte layout; every other kind value is read as 20-byte
  // records, and the kind itself is not checked.
  const size_t recSize = h.m_nKind == kTskKindXYUV ? sizeof(tagTskLine4AxisRecord) : sizeof(tagTskLineRecord);
  // This must come before the size sum: a negative count cast to size_t would become a huge
  // number.
  if (h.m_nParamCount < 0 || h.m_nLineCount < 0) return fail("negative counts");
  // With one parameter record and three 20-byte lines, the file must hold the header plus 512 + 60
  // = 572 bytes.
  const size_t expected = sizeof h + size_t(h.m_nParamCount) * sizeof(tagTskParamRecord) + size_t(h.m_nLineCount) * recSize;
  // The length must match exactly, so trailing bytes are refused as well as missing ones. The
  // copies below rely on this and make no bounds checks of their own.
  if (bytes.size() != expected)
    return fail("length " + std::to_string(bytes.size()) + " but the header's counts give " + std::to_string(expected));
  // Runs through the file in its fixed order: header, parameter records, motion records.
  size_t off = sizeof h;
  out.params.resize(h.m_nParamCount);
  for (auto& p : out.params) {
    std::memcpy(&p, bytes.data() + off, sizeof p);
    off += sizeof p;
  }
  // This has to be the same test that chose recSize, or the copies would no longer fit the length
  // just checked.
  if (h.m_nKind == kTskKindXYUV) {
    out.lines4.resize(h.m_nLineCount);
    for (auto& r : out.lines4) {
      std::memcpy(&r, bytes.data() + off, sizeof r);
      off += sizeof r;
    }
  } else {
    out.lines.resize(h.m_nLineCount);
    for (auto& r : out.lines) {
      std::memcpy(&r, bytes.data() + off, sizeof r);
      off += sizeof r;
    }
  }
  return true;
}

// The number of points comes from the file length alone; the header's m_dwCount is decoded but not
// compared with it.
bool DecodeWait(const Bytes& bytes, DecodedWait& out, std::string* error) {
  // The size comparison stands first because the subtraction is unsigned and would wrap for a file
  // shorter than the header. With 64 bytes after the header there are two points; with 70 the
  // remainder is 6 and the file is refused.
  if (bytes.size() < sizeof(tagZqaFileHeader) || (bytes.size() - sizeof(tagZqaFileHeader)) % 32 != 0) {
    if (error) *error = "length " + std::to_string(bytes.size()) + " is not a header and whole records";
    return false;
  }
  std::memcpy(&out.header, bytes.data(), sizeof out.header);
  out.points.resize((bytes.size() - sizeof out.header) / 32);
  // The stride and the copy length are both 32, so tagFileWaitPointNode must be exactly that size.
  for (size_t k = 0; k < out.points.size(); ++k)
    std::memcpy(&out.points[k], bytes.data() + sizeof out.header + 32 * k, 32);
  return true;
}

// Gives one text line per record, numbered from 0 within its group. Both motion loops can run
// unconditionally, since a freshly decoded task has only one of the two vectors filled.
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

// A length mismatch is noted but does not end the comparison, so the fields are still compared
// after it. Only the expected file has to decode; the actual one needs no more than a whole
// header.
std::string DiffTask(const Bytes& actual, const Bytes& expected) {
  std::string out;
  if (actual.size() != expected.size())
    out += "length: " + std::to_string(actual.size()) + " != " + std::to_string(expected.size()) + "\n";
  DecodedTask e;
  std::string why;
  if (!DecodeTask(expected, e, &why)) return out + "expected file does not decode: " + why + "\n";
  // DiffRecord gets bare pointers without a length, so the header bytes must be known to exist
  // before the call.
  if (actual.size() < sizeof(tagTskFileHeader)) return out + "actual file has no header\n";
  DiffRecord("header", actual.data(), expected.data(), kHeaderFields, out);
  size_t off = sizeof(tagTskFileHeader);
  // Nothing here moves off between the two runs: the motion records are compared from wherever
  // this call leaves it.
  DiffRun("param", actual, expected, off, e.params.size(), sizeof(tagTskParamRecord), kParamFields, out);
  if (e.header.m_nKind == kTskKindXYUV)
    DiffRun("line4", actual, expected, off, e.lines4.size(), sizeof(tagTskLine4AxisRecord), kLine4Fields, out);
  else
    DiffRun("line", actual, expected, off, e.lines.size(), sizeof(tagTskLineRecord), kLineFields, out);
  return out;
}

std::string DiffWait(const Bytes& actual, const Bytes& expected) {
  std::string out;
  if (actual.size() != expected.size())
    out += "length: " + std::to_string(actual.size()) + " != " + std::to_string(expected.size()) + "\n";
  // Besides guarding the header comparison, this keeps the unsigned expected.size() - off below
  // from wrapping.
  if (actual.size() < sizeof(tagZqaFileHeader) || expected.size() < sizeof(tagZqaFileHeader))
    return out + "a file has no header\n";
  DiffRecord("header", actual.data(), expected.data(), kZqaFields, out);
  size_t off = sizeof(tagZqaFileHeader);
  // The division drops an incomplete record at the end of the expected file: 70 bytes after the
  // header count as two records.
  DiffRun("wait", actual, expected, off, (expected.size() - off) / 32, 32, kWaitFields, out);
  return out;
}

}  // namespace taskio_test
