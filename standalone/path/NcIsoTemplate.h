// CNcIsoTemplate: the vocabulary of the ISO code output (code words, block-number and
// end-of-block texts, program start and end lines, numeric formatting options) and its filed form,
// one 2048-byte record of settings.ini.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/mfc/mfc.h"

// The template record as filed: NUL-terminated texts at fixed offsets (the text table in
// NcIsoTemplateTable.cpp places them), then the numeric words, then zeros.
#pragma pack(push, 1)
struct tagNcIsoRecord {
  char m_szTexts[888];
  int32_t m_nOption1;
  int32_t m_bZeroPad;
  int32_t m_nOption3;
  int32_t m_nFirstBlock;
  int32_t m_nIncrement;
  int32_t m_bOriginRelative;
  int32_t m_nOption7;
  double m_doOption8;
  int32_t m_bDecimalsOn;
  int32_t m_nDecimals;
  int32_t m_bArcsByRadius;
  int32_t m_bPositiveRadius;
  int32_t m_nCentreMode;
  uint8_t m_byZero[1104];
};
#pragma pack(pop)
static_assert(sizeof(tagNcIsoRecord) == 2048, "template record is 2048 bytes");
static_assert(offsetof(tagNcIsoRecord, m_nOption1) == 888);
static_assert(offsetof(tagNcIsoRecord, m_doOption8) == 916);
static_assert(offsetof(tagNcIsoRecord, m_bDecimalsOn) == 924);
static_assert(offsetof(tagNcIsoRecord, m_nCentreMode) == 940);
static_assert(offsetof(tagNcIsoRecord, m_byZero) == 944);

class CNcIsoTemplate {
public:
  // The built-in template "Default Iso Code".
  CNcIsoTemplate();
  virtual ~CNcIsoTemplate();

  // Reads or writes the template as one 2048-byte record; texts longer than their field are
  // stored cut to the field less one byte. Always 1.
  int SerializeRecord(CArchive& ar);
  // The record of this template, and the template taken from a record (texts up to their NUL
  // or the end of their field).
  void ToRecord(tagNcIsoRecord& rec) const;
  void FromRecord(const tagNcIsoRecord& rec);

  // Texts, in the order of the text table.
  CString m_strName;
  CString m_strProgramStart;
  CString m_strProgramEnd;
  CString m_strHeader;
  CString m_strStartBlock;
  CString m_strEndBlock;
  CString m_strPause1;
  CString m_strPause2;
  CString m_strBlockLetter;
  CString m_strEndOfBlock;
  CString m_strWorkOffset;
  CString m_strSetOrigin;
  CString m_strRapid;
  CString m_strFeed;
  CString m_strArcCW;
  CString m_strArcCCW;
  CString m_strCut;
  CString m_strPathStart;
  CString m_strPathEnd;
  CString m_strT1;
  CString m_strT2;
  CString m_strIncremental;
  CString m_strAbsolute;
  CString m_strCompWord;
  CString m_strCompLeft;
  CString m_strCompRight;
  CString m_strCompOff;
  CString m_strG28;
  CString m_strG29;
  CString m_strCodeA;
  CString m_strG27;
  CString m_strPause;
  CString m_strEndCode;

  // Numeric words, in filed order.
  INT m_nOption1;
  INT m_bZeroPad;         // non-zero: block numbers "%04d", else "%4d"
  INT m_nOption3;
  INT m_nFirstBlock;      // the block counter after the program start line
  INT m_nIncrement;       // added to the block counter after each numbered line
  INT m_bOriginRelative;  // non-zero: coordinates from the program origin, else from the last point
  INT m_nOption7;
  double m_doOption8;
  INT m_bDecimalsOn;      // non-zero: coordinates with m_nDecimals digits, else the fixed formats
  INT m_nDecimals;
  INT m_bArcsByRadius;    // non-zero: arcs with R instead of I and J
  INT m_bPositiveRadius;  // zero: R negative for a sweep above pi
  INT m_nCentreMode;      // I, J: 0 the centre, 1 centre - arc start, 2 arc start - centre, else 0, 0
};

// One text of the template: its member, built-in value and field in the record.
struct NcIsoTextField {
  CString CNcIsoTemplate::*member;
  const char* builtin;
  int offset;
  int size;
};
extern const NcIsoTextField kNcIsoTextFields[];
extern const int kNcIsoTextFieldCount;
