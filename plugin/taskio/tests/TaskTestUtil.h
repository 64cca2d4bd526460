// Shared helpers of the task output tests: drive C: on a fresh temporary folder, the module's
// settings and texts in a known state, and tracks built as the track generator leaves them.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cad/cad.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace taskio_test {

constexpr double kPi = 3.14159265358979323846;

// Bulge of an arc segment with the given signed sweep (radians).
inline double BulgeOf(double sweep) { return std::tan(sweep / 4.0); }

// Appends a vertex to a track's polyline and the element id of the segment it starts.
inline void AddVertex(CAcDbTrack& track, double x, double y, double bulge = 0.0, INT id = 0) {
  track.m_oPolyline.addVertexAt(track.m_oPolyline.numVerts(), AcGePoint2d(x, y), bulge, -1.0, -1.0);
  track.m_arrEntId.Add(id);
}

// A new track with the path's record of pass k copied in (as the generator does).
inline CAcDbTrack* NewTrackOf(CAcDbPath& path, int k) {
  CAcDbTrack* track = new CAcDbTrack;
  track->m_oParam = path.TrackParam(k);
  return track;
}

// The bytes a writer puts into a storing archive.
template <class Fn>
Bytes ArchiveBytes(Fn fn) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    fn(ar);
    ar.Close();
  }
  Bytes out(mem.GetLength());
  mem.SeekToBegin();
  if (!out.empty()) mem.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Consecutive fixed-size records of a byte run.
template <class T>
std::vector<T> RecordsOf(const Bytes& bytes) {
  std::vector<T> out(bytes.size() / sizeof(T));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
  return out;
}

class TaskIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    m_root = (std::filesystem::temp_directory_path() /
              ("kes_taskio_" + std::to_string(::getpid()) + "_" + std::to_string(n++)))
                 .string();
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root + "/Work");
    setenv("KESTROVA_DRIVE_C", m_root.c_str(), 1);
    g_pLangStrings->FillChinese();
    g_pGlobalParam->m_dwOemSkin = 0;
    g_pVFParam->m_dwNoPauseAtSkip = 0;
    m_printed.clear();
    m_oldSink = kes::SetCadPrintSink([this](const std::string& s) { m_printed += s; });
  }
  void TearDown() override {
    kes::SetCadPrintSink(m_oldSink);
    g_pGlobalParam->m_dwOemSkin = 0;
    g_pVFParam->m_dwNoPauseAtSkip = 0;
    unsetenv("KESTROVA_DRIVE_C");
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  // Linux path of a file given relative to the drive root with '/'.
  std::string Linux(const std::string& rel) const { return m_root + "/" + rel; }
  static void WriteText(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  std::string m_root;
  std::string m_printed;
  std::function<void(const std::string&)> m_oldSink;
};

}  // namespace taskio_test
