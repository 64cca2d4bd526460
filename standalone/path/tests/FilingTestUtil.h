// Filing an object through an archive over memory, and publishing a task file into out/ with what
// the decoder makes of it, for the path tests.
#pragma once
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/mfc/mfc.h"
#include "standalone/path/tests/NcTaskDecoder.h"
#include "standalone/path/tests/PathTestUtil.h"

// The bytes the object files.
template <class T>
nctask_test::Bytes SaveFiled(T& obj) {
  return CaptureArchive<nctask_test::Bytes>([&](CArchive& ar) { obj.Serialize(ar); });
}

// Loads the bytes into the object; false when the archive raised its exception.
template <class T>
bool LoadFiled(T& obj, const nctask_test::Bytes& bytes) {
  CMemFile file;
  if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  try {
    CArchive ar(&file, CArchive::load);
    obj.Serialize(ar);
    ar.Close();
  } catch (CArchiveException* e) {
    e->Delete();
    return false;
  }
  return true;
}

// out/ of the source tree, where the tests leave the files a person may look at.
inline std::string TestOutDir() {
  const std::filesystem::path dir = std::filesystem::path(KES_SOURCE_DIR) / "out";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Writes the task file and its decoded description into out/ and prints the description; false
// when the bytes do not decode.
inline bool PublishTask(const nctask_test::Bytes& bytes, const std::string& name) {
  const std::string base = TestOutDir() + "/" + name;
  std::ofstream(base + ".tsk", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  nctask_test::DecodedTask task;
  if (!nctask_test::DecodeTask(bytes, task)) return false;
  const std::string text = nctask_test::DescribeTask(task);
  std::ofstream(base + ".txt") << text;
  std::cout << name << ".tsk:\n" << text;
  return true;
}
