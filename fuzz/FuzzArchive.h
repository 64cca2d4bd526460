// Objects filed through an archive (Serialize): loaded from the fuzz input, filed again.
#pragma once
#include <cstdint>

#include "platform/mfc/mfc.h"

namespace kes::fuzz {

// Loads the bytes into obj; false when the archive raised its exception.
template <class T>
bool LoadFromBytes(const uint8_t* data, size_t size, T& obj) {
  CMemFile file;
  if (size) file.Write(data, static_cast<UINT>(size));
  file.SeekToBegin();
  try {
    CArchive ar(&file, CArchive::load);
    obj.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

template <class T>
void SaveTo(T& obj, CMemFile& out) {
  CArchive ar(&out, CArchive::store);
  obj.Serialize(ar);
  ar.Close();
}

// What loaded files, loads into a fresh object and files again to as many bytes.
template <class T>
void CheckRefiles(T& obj) {
  CMemFile once, twice;
  SaveTo(obj, once);
  T again;
  once.SeekToBegin();
  {
    CArchive ar(&once, CArchive::load);
    again.Serialize(ar);
    ar.Close();
  }
  SaveTo(again, twice);
  if (once.GetLength() != twice.GetLength()) __builtin_trap();
}

}  // namespace kes::fuzz
