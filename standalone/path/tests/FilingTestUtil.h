// Filing an object through an archive over memory, and publishing a task file with what the
// decoder makes of it into the test's own folder, for the path tests.
#pragma once
#include <fstream>
#include <iostream>
#include <string>

#include "platform/mfc/mfc.h"
#include "platform/win/testing/OwnFolder.h"
#include "common/taskio/testing/TaskFileDecoder.h"
#include "standalone/path/tests/PathTestUtil.h"

// The bytes the object files.
template <class T>
taskio_test::Bytes SaveFiled(T& obj) {
  return CaptureArchive<taskio_test::Bytes>([&](CArchive& ar) { obj.Serialize(ar); });
}

// Loads the bytes into the object; false when the archive raised its exception.
template <class T>
bool LoadFiled(T& obj, const taskio_test::Bytes& bytes) {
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

// Writes the task file and its decoded description into the test's folder of files to look at
// and prints the description; false when the bytes do not decode.
inline bool PublishTask(const taskio_test::Bytes& bytes, const std::string& name) {
  const std::string base = (kes_testing::TestFilesFolder() / name).string();
  std::ofstream(base + ".tsk", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  taskio_test::DecodedTask task;
  if (!taskio_test::DecodeTask(bytes, task)) return false;
  const std::string text = taskio_test::DescribeTask(task);
  std::ofstream(base + ".txt") << text;
  std::cout << name << ".tsk:\n" << text;
  return true;
}
