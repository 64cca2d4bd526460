/*
 * Holds process records in memory, copies them and moves them to and from a file. Read_Record
 * picks the byte layout from the file version and the active skin, while Write_Record knows only
 * the current layout. Steps are heap blocks owned by the record's list; m_dwStepCount is a
 * separate number, which Clear_Steps and Resize_Steps leave alone and Write_Record takes afresh
 * from the list.
 */
#include "plugin/procdb/makers/QytRecord.h"

#include <cmath>
#include <cstring>

#include "plugin/procdb/makers/QytLevels.h"

namespace {
constexpr int kStepBlock = 4;
}

tagQytStep::tagQytStep() {
  std::memset(this, 0, sizeof *this);
  m_doOffset = 0.02;
  m_dwCode1 = 50;
  m_dwCode2 = 7;
}

// Reserved bytes that came from a file are lost in a copy, whereas a step that is read and written
// back without copying keeps them.
void tagQytStep::Copy_Step(const tagQytStep& source) {
  std::memcpy(this, &source, offsetof(tagQytStep, m_byReserved));
  std::memset(m_byReserved, 0, sizeof m_byReserved);
}

void PackQytDate(DWORD& date, int year, int month, int day, int hour, int minute, int second) {
  // Six bits hold the years 2020 to 2083. For 2024-03-05 06:07:08 the year part is 4 and the
  // packed value 281698760. The other fields must be in range, or they run into their neighbours'
  // bits.
  const DWORD y = year < 2020 ? 0u : static_cast<DWORD>(year) - 2020u;
  date = (y << 26) | (static_cast<DWORD>(month) << 22) | (static_cast<DWORD>(day) << 17) |
         (static_cast<DWORD>(hour) << 12) | (static_cast<DWORD>(minute) << 6) | static_cast<DWORD>(second);
}

void UnpackQytDate(DWORD date, int& year, int& month, int& day, int& hour, int& minute, int& second) {
  year = static_cast<int>((date >> 26) & 63u) + 2020;
  month = static_cast<int>((date >> 22) & 15u);
  day = static_cast<int>((date >> 17) & 31u);
  hour = static_cast<int>((date >> 12) & 31u);
  minute = static_cast<int>((date >> 6) & 63u);
  second = static_cast<int>(date & 63u);
}

// A record holds a few cuts: small node blocks keep a large database compact.
tagQytRecord::tagQytRecord() : m_lstSteps(kStepBlock) { Reset_Record(); }

tagQytRecord::tagQytRecord(const tagQytRecord& source) : tagQytRecordFields(), m_lstSteps(kStepBlock) {
  Reset_Record();
  Copy_From(source);
}

tagQytRecord::~tagQytRecord() { Clear_Steps(); }

void tagQytRecord::Reset_Record() {
  Clear_Steps();
  // Only the plain base part may be overwritten as bytes; the step list keeps internal state of
  // its own and is emptied by deleting its steps.
  std::memset(static_cast<tagQytRecordFields*>(this), 0, sizeof(tagQytRecordFields));
  std::memset(m_byLevel, 255, sizeof m_byLevel);
}

void tagQytRecord::Copy_Head(const tagQytRecord& source) {
  std::memcpy(HeadBytes(), source.HeadBytes(), offsetof(tagQytRecordFields, m_byReserved8));
}

// Appends to the list without clearing it, so the receiver must hold no steps. The date is not
// copied either: a record made by the copy constructor has date 0.
void tagQytRecord::Copy_From(const tagQytRecord& source) {
  Copy_Head(source);
  m_dwProcessNo = 0;
  m_dwStepCount = source.m_dwStepCount;
  for (POSITION pos = source.m_lstSteps.GetHeadPosition(); pos;) {
    tagQytStep* step = new tagQytStep;
    step->Copy_Step(*source.m_lstSteps.GetNext(pos));
    m_lstSteps.AddTail(step);
  }
}

tagQytRecord* tagQytRecord::Clone_Record() const { return new tagQytRecord(*this); }

void tagQytRecord::Add_Step(const tagQytStep& step) {
  tagQytStep* copy = new tagQytStep;
  copy->Copy_Step(step);
  m_lstSteps.AddTail(copy);
  ++m_dwStepCount;
}

void tagQytRecord::Clear_Steps() {
  while (!m_lstSteps.IsEmpty()) delete m_lstSteps.RemoveTail();  // newest first: the heap shrinks in order
}

void tagQytRecord::Resize_Steps(CQytStepList& steps, int n, bool add) {
  for (int i = 0; i < n; ++i) {
    if (add) {
      steps.AddTail(new tagQytStep);
    } else {
      if (steps.IsEmpty()) break;
      delete steps.RemoveTail();
    }
  }
}

void tagQytRecord::Set_Date(int year, int month, int day, int hour, int minute, int second) {
  DWORD date = 0;
  PackQytDate(date, year, month, day, hour, minute, second);
  m_dwDate = date;
}

void tagQytRecord::Get_Date(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
  UnpackQytDate(m_dwDate, year, month, day, hour, minute, second);
}

namespace {
// A value x 1000 truncated toward zero, kept as its 32-bit pattern; what no 32-bit number can
// hold (not a number, out of range) reads as 0.
DWORD Thousandths(double v) {
  const double t = std::trunc(v * 1000.0);
  // Written as a negated range test so that not-a-number, which fails every comparison, also ends
  // as 0.
  if (!(t >= -2147483648.0 && t < 4294967296.0)) return 0;
  // Goes through long long because converting a negative double straight to an unsigned type is
  // undefined. -0.5 gives -500, kept as 4294966796.
  return static_cast<DWORD>(static_cast<long long>(t));
}

// The older head: levels, text, value A, compensation, then roughness and efficiency as floats.
bool ReadFloatHead(CRawFile& file, tagQytRecord& r) {
  double x = 0, y = 0;
  // Takes the first 48 bytes as they stand, then two 8-byte doubles, roughness first. The total of
  // 64 bytes equals the current head, but the last 16 are laid out differently.
  if (!file.Read(r.HeadBytes(), offsetof(tagQytRecordFields, m_dwRoughness)) || !file.Read(&x, 8) ||
      !file.Read(&y, 8))
    return false;
  r.m_dwRoughness = Thousandths(x);
  r.m_dwEfficiency = Thousandths(y);
  return true;
}

template <class T>
bool ReadSixDateValues(CRawFile& file, DWORD& date) {
  // Six WORDs take 12 bytes and six INTs 24, so the element type must fit the file version or
  // everything after the date is read out of step.
  T v[6];
  if (!file.Read(v, sizeof v)) return false;
  PackQytDate(date, static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]),
              static_cast<int>(v[4]), static_cast<int>(v[5]));
  return true;
}
}  // namespace

bool Qyt_ReadsRecordBodies() {
  const QytLayout layout = QytActiveLayout();
  return layout == QytLayout::Varsen || layout == QytLayout::Hobrek;
}

// Steps are appended to those already held, and a FALSE return can leave fields and steps half
// filled, so pass a fresh record and drop it on failure.
BOOL tagQytRecord::Read_Record(CRawFile& file, DWORD version) {
  const QytLayout layout = QytActiveLayout();
  if (!Qyt_ReadsRecordBodies()) return TRUE;  // no body under this skin
  // 1. head
  const DWORD floatHeadVersion = layout == QytLayout::Varsen ? 0 : 1;
  bool ok = true;
  // Version 0 under Varsen and version 1 under Hobrek carry the older head. The remaining versions
  // below 10 file just the 12 level bytes, and the other head fields keep what the record had.
  if (version == floatHeadVersion) ok = ReadFloatHead(file, *this);
  else if (version >= 10) ok = file.Read(HeadBytes(), kQytRecordHeadSize);
  else ok = file.Read(m_byLevel, sizeof m_byLevel);
  // 2. number and step count
  DWORD numbers[2] = {0, 0};
  if (!ok || !file.Read(numbers, sizeof numbers)) return FALSE;
  m_dwProcessNo = numbers[0];
  m_dwStepCount = numbers[1];
  // 3. date
  DWORD date = 0;
  // Versions 2 to 9 file no date: nothing is read here and the date becomes 0.
  if (version == 0) ok = ReadSixDateValues<WORD>(file, date);
  else if (version == 1) ok = ReadSixDateValues<INT>(file, date);
  else if (version >= 10) ok = file.Read(&date, 4) && file.Read(m_byReserved20, sizeof m_byReserved20);
  if (!ok) return FALSE;
  m_dwDate = date;
  // 4. steps: never more than the rest of the file holds
  if (m_dwStepCount > static_cast<unsigned long>(file.Remaining()) / sizeof(tagQytStep)) return FALSE;
  // The check above bounds this loop and its allocations: with 300 bytes left, 300 / 128 gives 2,
  // so a count of 3 is refused.
  for (DWORD i = 0; i < m_dwStepCount; ++i) {
    tagQytStep* step = new tagQytStep;
    if (!file.Read(step, sizeof *step)) {
      // This step is not in the list yet, so it has to be freed here; those already listed go with
      // the record.
      delete step;
      return FALSE;
    }
    m_lstSteps.AddTail(step);
  }
  return TRUE;
}

BOOL tagQytRecord::Write_Record(CRawFile& file) {
  // The count is filed ahead of the steps and tells the reader how many follow, so it must equal
  // the list. A record with 3 steps takes 96 + 3 x 128 = 480 bytes.
  m_dwStepCount = static_cast<DWORD>(m_lstSteps.GetCount());
  if (!file.Write(static_cast<tagQytRecordFields*>(this), sizeof(tagQytRecordFields))) return FALSE;
  for (POSITION pos = m_lstSteps.GetHeadPosition(); pos;)
    if (!file.Write(m_lstSteps.GetNext(pos), sizeof(tagQytStep))) return FALSE;
  return TRUE;
}
