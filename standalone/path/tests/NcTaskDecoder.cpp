/*
 * Turns the bytes of a task file into typed records, prints those records as text, and names the
 * fields in which two files differ. The field tables pair each name with an offset, a size and a
 * kind letter, and both the printing and the comparing are driven by them. DecodeTask checks the
 * header first, because its kind and counts fix where everything after it lies: pass headers, then
 * moves of one of two sizes. DiffTask decodes just the expected file and lays the actual bytes
 * against that layout.
 */
#include "standalone/path/tests/NcTaskDecoder.h"

#include <cstring>

#include "common/core/tests/RecordFields.h"

namespace nctask_test {
namespace {

using record_fields::DescribeRecord;
using record_fields::DiffRecord;
using record_fields::DiffRun;
using record_fields::Field;

// Offset and size come from the struct itself, so an entry follows when a member moves or changes
// its size; the kind letter is given by hand and must be kept in step with the member's type.
#define F(T, m, k) {#m, offsetof(T, m), sizeof(T::m), k}
const Field kHeaderFields[] = {
    F(tagTaskFileHeader, m_szTag, 's'),        F(tagTaskFileHeader, m_nKind, 'i'),
    F(tagTaskFileHeader, m_nOne, 'i'),         F(tagTaskFileHeader, m_nZero1, 'i'),
    F(tagTaskFileHeader, m_nZero2, 'i'),       F(tagTaskFileHeader, m_nPassHeaders, 'i'),
    F(tagTaskFileHeader, m_nZero3, 'i'),       F(tagTaskFileHeader, m_nMoveRecords, 'i'),
    F(tagTaskFileHeader, m_byZero, 'r'),
};
// The pass-record words of the pass header by the names they have in the pass record.
const Field kPassFields[] = {
    F(tagTaskPassHeader, m_nZero1, 'i'),
    F(tagTaskPassHeader, m_nZero2, 'i'),
    {"m_dwPulseWidth", 8, 4, 'u'},
    {"m_dwPulseInterval", 12, 4, 'u'},
    {"m_dwPulse_GroupWidth", 16, 4, 'u'},
    {"m_dwPulse_GroupInterval", 20, 4, 'u'},
    {"m_dwSilkSpeed", 24, 4, 'u'},
    {"m_dwSilkForward", 28, 4, 'u'},
    {"m_dwSilkBack", 32, 4, 'u'},
    {"m_doLimitSpeed", 36, 8, 'd'},
    {"m_dwVFSpeed", 44, 4, 'u'},
    {"m_dwHFChannelCode", 48, 4, 'u'},
    {"m_dwHFVoltage", 52, 4, 'u'},
    {"m_dwSwitchCode", 56, 4, 'u'},
    {"m_dwReserved", 60, 24, 'r'},
    F(tagTaskPassHeader, m_szName, 's'),
    F(tagTaskPassHeader, m_szRemark, 's'),
    F(tagTaskPassHeader, m_byZero, 'r'),
};
const Field kMoveFields[] = {
    F(tagTaskMoveXY, m_nVertex, 'i'), F(tagTaskMoveXY, m_nHeader, 'i'),    F(tagTaskMoveXY, m_nX, 'i'),
    F(tagTaskMoveXY, m_nY, 'i'),      F(tagTaskMoveXY, m_byFirst, 'b'),    F(tagTaskMoveXY, m_byLastPass, 'b'),
    F(tagTaskMoveXY, m_byPause, 'b'), F(tagTaskMoveXY, m_byZero, 'b'),
};
// Offsets here are those of tagTaskMoveXYUV, so this table must not be paired with tagTaskMoveXY
// records.
const Field kMove4Fields[] = {
    F(tagTaskMoveXYUV, m_nHeader, 'i'),   F(tagTaskMoveXYUV, m_nZero1, 'i'),      F(tagTaskMoveXYUV, m_nLowerX, 'i'),
    F(tagTaskMoveXYUV, m_nLowerY, 'i'),   F(tagTaskMoveXYUV, m_nZero2, 'i'),      F(tagTaskMoveXYUV, m_nUpperX, 'i'),
    F(tagTaskMoveXYUV, m_nUpperY, 'i'),   F(tagTaskMoveXYUV, m_nHeight, 'i'),     F(tagTaskMoveXYUV, m_nX, 'i'),
    F(tagTaskMoveXYUV, m_nY, 'i'),        F(tagTaskMoveXYUV, m_nU, 'i'),          F(tagTaskMoveXYUV, m_nV, 'i'),
    F(tagTaskMoveXYUV, m_byFirst, 'b'),   F(tagTaskMoveXYUV, m_byLastPass, 'b'),  F(tagTaskMoveXYUV, m_byPause, 'b'),
    F(tagTaskMoveXYUV, m_byZero, 'b'),
};
#undef F

// Copies count records from off and leaves off just past them, so that calls can be chained. It
// makes no bounds check: the caller must have compared the length with the counts first.
template <class T>
void ReadRun(const Bytes& bytes, size_t& off, std::vector<T>& out, size_t count) {
  out.resize(count);
  for (T& r : out) {
    std::memcpy(&r, bytes.data() + off, sizeof r);
    off += sizeof r;
  }
}

}  // namespace

Bytes ReadBytes(const std::string& linuxPath) { return record_fields::ReadBytes(linuxPath); }

// On failure out may be partly changed: the header is overwritten once the bytes are long enough,
// while the record vectors keep what they held. On success error is not touched.
bool DecodeTask(const Bytes& bytes, DecodedTask& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() < sizeof(tagTaskFileHeader)) return fail("shorter than the header");
  std::memcpy(&out.header, bytes.data(), sizeof out.header);
  const tagTaskFileHeader& h = out.header;
  if (std::memcmp(h.m_szTag, ".tsk", 4) != 0) return fail("no \".tsk\" tag");
  if (h.m_nKind != kNcTaskKindXY && h.m_nKind != kNcTaskKindXYUV)
    return fail("record kind " + std::to_string(h.m_nKind) + " is not decoded");
  // Must come before the casts to size_t below, where a count of -1 would become a huge number.
  if (h.m_nPassHeaders < 0 || h.m_nMoveRecords < 0) return fail("negative counts");
  const bool xyuv = h.m_nKind == kNcTaskKindXYUV;
  const size_t moveSize = xyuv ? sizeof(tagTaskMoveXYUV) : sizeof(tagTaskMoveXY);
  const size_t expected =
      sizeof h + size_t(h.m_nPassHeaders) * sizeof(tagTaskPassHeader) + size_t(h.m_nMoveRecords) * moveSize;
  // An exact match is required, so a file with one byte too many is refused just like a truncated
  // one.
  if (bytes.size() != expected)
    return fail("length " + std::to_string(bytes.size()) + " but the header's counts give " + std::to_string(expected));
  size_t off = sizeof h;
  ReadRun(bytes, off, out.passes, size_t(h.m_nPassHeaders));
  // Both vectors are cleared since just one is filled below; a reused out would otherwise keep
  // moves of the other kind.
  out.moves.clear();
  out.moves4.clear();
  if (xyuv)
    ReadRun(bytes, off, out.moves4, size_t(h.m_nMoveRecords));
  else
    ReadRun(bytes, off, out.moves, size_t(h.m_nMoveRecords));
  return true;
}

// A decoded task has moves in at most one of the two vectors, so the shared "move[k]" label stays
// unambiguous.
std::string DescribeTask(const DecodedTask& task) {
  std::string out = "header:" + DescribeRecord(task.header, kHeaderFields) + "\n";
  for (size_t k = 0; k < task.passes.size(); ++k)
    out += "pass[" + std::to_string(k) + "]:" + DescribeRecord(task.passes[k], kPassFields) + "\n";
  for (size_t k = 0; k < task.moves.size(); ++k)
    out += "move[" + std::to_string(k) + "]:" + DescribeRecord(task.moves[k], kMoveFields) + "\n";
  for (size_t k = 0; k < task.moves4.size(); ++k)
    out += "move[" + std::to_string(k) + "]:" + DescribeRecord(task.moves4[k], kMove4Fields) + "\n";
  return out;
}

std::string DiffTask(const Bytes& actual, const Bytes& expected) {
  std::string out;
  // A length difference does not end the comparison; the line stays in front of whatever is found
  // afterwards.
  if (actual.size() != expected.size())
    out += "length: " + std::to_string(actual.size()) + " != " + std::to_string(expected.size()) + "\n";
  DecodedTask e;
  std::string why;
  if (!DecodeTask(expected, e, &why)) return out + "expected file does not decode: " + why + "\n";
  // The header comparison gets bare pointers without a length, so a shorter file has to stop here.
  if (actual.size() < sizeof(tagTaskFileHeader)) return out + "actual file has no header\n";
  DiffRecord("header", actual.data(), expected.data(), kHeaderFields, out);
  size_t off = sizeof(tagTaskFileHeader);
  DiffRun("pass", actual, expected, off, e.passes.size(), sizeof(tagTaskPassHeader), kPassFields, out);
  // The kind is taken from the expected header; an actual file of another kind is still compared
  // in the expected layout.
  if (e.header.m_nKind == kNcTaskKindXYUV)
    DiffRun("move", actual, expected, off, e.moves4.size(), sizeof(tagTaskMoveXYUV), kMove4Fields, out);
  else
    DiffRun("move", actual, expected, off, e.moves.size(), sizeof(tagTaskMoveXY), kMoveFields, out);
  return out;
}

}  // namespace nctask_test
