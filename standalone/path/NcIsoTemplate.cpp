/*
 * Converts the ISO template between its members in memory and the fixed-size record in which it is
 * filed. The constructor, ToRecord and FromRecord walk the same text table, so a text added there
 * is initialised, stored and read without further code, while a numeric word has to be added to
 * each of them by hand. SerializeRecord moves a whole record in either direction. Texts go from
 * UTF-8 to GBK on the way out and back to UTF-8 on the way in.
 */
#include "standalone/path/NcIsoTemplate.h"

#include <cstring>
#include <string>

#include "platform/win/codec.h"
#include "standalone/model/AcGeFiling.h"

namespace {
// The GBK bytes of a text cut to at most maxBytes without splitting a two-byte character.
std::string CutGbk(const CString& text, int maxBytes) {
  std::string gbk = kes::Utf8ToGbk(std::string_view(text, text.GetLength()));
  size_t i = 0;
  while (i < gbk.size()) {
    // A byte from 0x81 up starts a two-byte character, whose bytes are kept or dropped together:
    // with maxBytes 7, four such characters stop at i = 6. A lead byte with nothing after it
    // counts as one.
    const size_t step = static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size() ? 2 : 1;
    if (i + step > static_cast<size_t>(maxBytes)) break;
    i += step;
  }
  gbk.resize(i);
  return gbk;
}
}  // namespace

CNcIsoTemplate::CNcIsoTemplate()
    : m_nOption1(1), m_bZeroPad(1), m_nOption3(4), m_nFirstBlock(1), m_nIncrement(1), m_bOriginRelative(1),
      m_nOption7(0), m_doOption8(99999.0), m_bDecimalsOn(0), m_nDecimals(3), m_bArcsByRadius(0),
      m_bPositiveRadius(1), m_nCentreMode(1) {
  for (int i = 0; i < kNcIsoTextFieldCount; ++i) this->*kNcIsoTextFields[i].member = kNcIsoTextFields[i].builtin;
}

CNcIsoTemplate::~CNcIsoTemplate() {}

void CNcIsoTemplate::ToRecord(tagNcIsoRecord& rec) const {
  // Clearing first gives each text its closing NUL, since the copies below write none, and zeroes
  // the tail of the record.
  std::memset(&rec, 0, sizeof rec);
  for (int i = 0; i < kNcIsoTextFieldCount; ++i) {
    const NcIsoTextField& f = kNcIsoTextFields[i];
    const std::string bytes = CutGbk(this->*f.member, f.size - 1);
    std::memcpy(rec.m_szTexts + f.offset, bytes.data(), bytes.size());
  }
  rec.m_nOption1 = m_nOption1;
  rec.m_bZeroPad = m_bZeroPad;
  rec.m_nOption3 = m_nOption3;
  rec.m_nFirstBlock = m_nFirstBlock;
  rec.m_nIncrement = m_nIncrement;
  rec.m_bOriginRelative = m_bOriginRelative;
  rec.m_nOption7 = m_nOption7;
  rec.m_doOption8 = m_doOption8;
  rec.m_bDecimalsOn = m_bDecimalsOn;
  rec.m_nDecimals = m_nDecimals;
  rec.m_bArcsByRadius = m_bArcsByRadius;
  rec.m_bPositiveRadius = m_bPositiveRadius;
  rec.m_nCentreMode = m_nCentreMode;
}

void CNcIsoTemplate::FromRecord(const tagNcIsoRecord& rec) {
  for (int i = 0; i < kNcIsoTextFieldCount; ++i) {
    const NcIsoTextField& f = kNcIsoTextFields[i];
    const char* p = rec.m_szTexts + f.offset;
    const void* nul = std::memchr(p, 0, f.size);
    // A field without a NUL is taken at its full size, so reading stops before the next field.
    const size_t n = nul ? static_cast<const char*>(nul) - p : static_cast<size_t>(f.size);
    const std::string text = kes::DiskToUtf8(std::string_view(p, n));
    this->*f.member = CString(text.data(), static_cast<int>(text.size()));
  }
  m_nOption1 = rec.m_nOption1;
  m_bZeroPad = rec.m_bZeroPad;
  m_nOption3 = rec.m_nOption3;
  m_nFirstBlock = rec.m_nFirstBlock;
  m_nIncrement = rec.m_nIncrement;
  m_bOriginRelative = rec.m_bOriginRelative;
  m_nOption7 = rec.m_nOption7;
  m_doOption8 = rec.m_doOption8;
  m_bDecimalsOn = rec.m_bDecimalsOn;
  m_nDecimals = rec.m_nDecimals;
  m_bArcsByRadius = rec.m_bArcsByRadius;
  m_bPositiveRadius = rec.m_bPositiveRadius;
  m_nCentreMode = rec.m_nCentreMode;
}

int CNcIsoTemplate::SerializeRecord(CArchive& ar) {
  tagNcIsoRecord rec;
  if (ar.IsStoring()) {
    ToRecord(rec);
    ar.Write(&rec, sizeof rec);
    return 1;
  }
  acge::ReadBlock(ar, &rec, sizeof rec);
  FromRecord(rec);
  return 1;
}
