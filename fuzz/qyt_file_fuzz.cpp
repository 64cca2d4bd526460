// The .qyt reader on any file, under each skin that reads record bodies and one that does not:
// it never reads past the end or holds more records or steps than the file can carry, and a save
// of what it loaded loads back the same records.
#include <cstring>
#include <string>

#include "fuzz/FuzzFile.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/QytDatabase.h"

namespace {
size_t Steps(const CQytDatabase& db) {
  size_t n = 0;
  for (bool user : {false, true})
    for (POSITION pos = db.List(user).GetHeadPosition(); pos;) n += db.List(user).GetNext(pos)->m_lstSteps.GetCount();
  return n;
}

bool SameRecords(const CQytDatabase& a, const CQytDatabase& b) {
  for (bool user : {false, true}) {
    const CQytRecordList &la = a.List(user), &lb = b.List(user);
    if (la.GetCount() != lb.GetCount()) return false;
    POSITION pa = la.GetHeadPosition(), pb = lb.GetHeadPosition();
    while (pa && pb) {
      const tagQytRecord *ra = la.GetNext(pa), *rb = lb.GetNext(pb);
      if (std::memcmp(ra->HeadBytes(), rb->HeadBytes(), sizeof(tagQytRecordFields)) != 0) return false;
      if (ra->m_lstSteps.GetCount() != rb->m_lstSteps.GetCount()) return false;
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = kes::fuzz::WriteInputFile(data, size, ".qyt");
  for (DWORD skin : {17u, 50u, 0u}) {
    g_pGlobalParam->m_dwOemSkin = skin;
    kes::fuzz::WriteInputFile(data, size, ".qyt");
    CQytDatabase first;
    if (first.Load_File(path) != QytLoadResult::Loaded) {
      if (!first.Is_ListEmpty(false) || !first.Is_ListEmpty(true)) __builtin_trap();
      continue;
    }
    const size_t records = static_cast<size_t>(first.List(false).GetCount() + first.List(true).GetCount());
    if (size < 128 || records * 20 > size - 128 || Steps(first) * 128 > size - 128) __builtin_trap();
    if (!first.Save_File(path)) continue;
    CQytDatabase again;
    if (again.Load_File(path) != QytLoadResult::Loaded || !SameRecords(first, again)) __builtin_trap();
  }
  return 0;
}
