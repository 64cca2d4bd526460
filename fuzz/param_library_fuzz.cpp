// The parameter library reader on any file, for both record types: it keeps only whole records,
// never more than the header announces, and a save of what it read loads back the same records.
#include <cstring>
#include <string>

#include "common/params/generator/ParamLibrary.h"
#include "fuzz/FuzzFile.h"

namespace {
// The program's texts are not needed to read a library; every text is empty.
class NoTexts : public CTextProvider {
 public:
  CString Text(SharedText) const override { return ""; }
};

template <class TRecord>
void LoadSaveLoad(const std::string& path, size_t size) {
  const NoTexts texts;
  const std::string update = path + ".001";
  CParamLibrary<TRecord> first;
  first.LoadLibraryFile(path.c_str(), update.c_str(), texts);
  const size_t whole = size >= 128 ? (size - 128) / 512 : 0;
  if (static_cast<size_t>(first.GetCount()) > whole) __builtin_trap();
  if (!first.SaveLibraryFile(path.c_str(), update.c_str(), texts)) return;
  first.m_fileLib.Close();
  CParamLibrary<TRecord> again;
  again.LoadLibraryFile(path.c_str(), update.c_str(), texts);
  if (again.GetCount() != first.GetCount()) __builtin_trap();
  for (int i = 0; i < first.GetCount(); ++i)
    if (std::memcmp(first.GetAt(i), again.GetAt(i), sizeof(TRecord)) != 0) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = kes::fuzz::WriteInputFile(data, size, ".dat");
  LoadSaveLoad<CHFParam>(path, size);
  kes::fuzz::WriteInputFile(data, size, ".dat");
  LoadSaveLoad<CHFParam3BitMursel>(path, size);
  // A save that kept unreadable data leaves a ".bak" behind; the next input starts clean.
  std::remove((path + ".bak").c_str());
  std::remove((path + ".001").c_str());
  return 0;
}
