// The records of a .qyt process database: one cut (step, 128 bytes) and one process record
// (96 bytes of head and numbers, then its steps). Little-endian, filed as raw bytes.
#pragma once
#include <cstddef>

#include "platform/mfc/mfc.h"
#include "plugin/procdb/makers/RawFile.h"

#pragma pack(push, 1)
// One cut. What the fields mean depends on the maker (see DatabaseInstruction.h and HFWord.h).
struct tagQytStep {
  double m_doOffset;      // mm
  double m_doAux;         // a second value carried by one layout
  DWORD m_dwTracking;
  DWORD m_dwWireSpeed;
  DWORD m_dwGroupNo;
  DWORD m_dwSpare;
  double m_doLimitSpeed;  // steps per second
  DWORD m_dwCode1;
  DWORD m_dwCode2;
  DWORD m_dwCode3;
  DWORD m_dwCode4;
  DWORD m_dwCode5;
  DWORD m_dwCode6;
  BYTE m_bySpare[15];     // copied with the step
  BYTE m_byReserved[49];  // only a file fills these

  // Offset 0.02, codes 50 and 7, everything else zero.
  tagQytStep();
  // Copies bytes 0-78 of the source; the reserved bytes become zero.
  void Copy_Step(const tagQytStep& source);
};

// The fixed part of a record as filed in the current layout.
struct tagQytRecordFields {
  BYTE m_byLevel[12];      // choice per level; 255 = not set
  char m_szText[28];       // kept as read
  DWORD m_dwValueA;        // kept as read
  DWORD m_dwCompensation;  // um
  DWORD m_dwRoughness;     // x 1000
  DWORD m_dwEfficiency;    // x 1000
  BYTE m_byReserved8[8];
  DWORD m_dwProcessNo;     // 1 and up within its list
  DWORD m_dwStepCount;
  DWORD m_dwDate;          // PackQytDate
  BYTE m_byReserved20[20];
};
#pragma pack(pop)

static_assert(sizeof(tagQytStep) == 128, "a step is a 128-byte block");
static_assert(offsetof(tagQytStep, m_doLimitSpeed) == 32);
static_assert(offsetof(tagQytStep, m_dwCode1) == 40);
static_assert(offsetof(tagQytStep, m_dwCode6) == 60);
static_assert(offsetof(tagQytStep, m_bySpare) == 64);
static_assert(offsetof(tagQytStep, m_byReserved) == 79);
static_assert(sizeof(tagQytRecordFields) == 96, "the record head and numbers take 96 bytes");
static_assert(offsetof(tagQytRecordFields, m_szText) == 12);
static_assert(offsetof(tagQytRecordFields, m_dwValueA) == 40);
static_assert(offsetof(tagQytRecordFields, m_dwCompensation) == 44);
static_assert(offsetof(tagQytRecordFields, m_dwRoughness) == 48);
static_assert(offsetof(tagQytRecordFields, m_dwEfficiency) == 52);
static_assert(offsetof(tagQytRecordFields, m_byReserved8) == 56);
static_assert(offsetof(tagQytRecordFields, m_dwProcessNo) == 64);
static_assert(offsetof(tagQytRecordFields, m_dwStepCount) == 68);
static_assert(offsetof(tagQytRecordFields, m_dwDate) == 72);
static_assert(offsetof(tagQytRecordFields, m_byReserved20) == 76);

// Bytes of the record head (levels to the reserved 8 bytes).
constexpr size_t kQytRecordHeadSize = 64;

using CQytStepList = CList<tagQytStep*, tagQytStep*>;

// One process record with the steps it owns.
struct tagQytRecord : tagQytRecordFields {
  CQytStepList m_lstSteps;

  tagQytRecord();
  tagQytRecord(const tagQytRecord& source);
  tagQytRecord& operator=(const tagQytRecord&) = delete;
  ~tagQytRecord();

  // Levels all 255, everything else zero, no steps.
  void Reset_Record();
  // Levels, text and the four numbers of the head (not its reserved bytes).
  void Copy_Head(const tagQytRecord& source);
  // Copy_Head, process number 0, the source's step count and a copy of each step.
  void Copy_From(const tagQytRecord& source);
  tagQytRecord* Clone_Record() const;

  // The filed bytes of the fixed part, from the first level byte on.
  BYTE* HeadBytes() { return reinterpret_cast<BYTE*>(static_cast<tagQytRecordFields*>(this)); }
  const BYTE* HeadBytes() const { return reinterpret_cast<const BYTE*>(static_cast<const tagQytRecordFields*>(this)); }

  // Reads one record of a file of the given version under the active OEM skin; FALSE when the
  // file ends inside the record or announces more steps than it holds.
  BOOL Read_Record(CRawFile& file, DWORD version);
  // Writes the current layout; the step count becomes the number of steps held.
  BOOL Write_Record(CRawFile& file);

  // Appends a copy of the step and counts it.
  void Add_Step(const tagQytStep& step);
  void Clear_Steps();
  // add: appends n default steps; else removes up to n steps from the end.
  static void Resize_Steps(CQytStepList& steps, int n, bool add);

  void Set_Date(int year, int month, int day, int hour, int minute, int second);
  void Get_Date(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
};

// Packed date: year-2020 in bits 26-31 (years before 2020 as 0), month 22-25, day 17-21,
// hour 12-16, minute 6-11, second 0-5. Packing does not mask; unpacking does.
void PackQytDate(DWORD& date, int year, int month, int day, int hour, int minute, int second);
void UnpackQytDate(DWORD date, int& year, int& month, int& day, int& hour, int& minute, int& second);

// Whether record bodies are read under the active OEM skin (17 and 50); under any other skin the
// records of a file load blank.
bool Qyt_ReadsRecordBodies();
