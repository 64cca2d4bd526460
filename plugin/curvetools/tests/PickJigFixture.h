// A fresh host session for the picking tests (the path classes registered), with helpers to draw
// a rectangle, read the chain and the tracks of a path and find a path in a drawing.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"

// Points the module's folder, data folder and usage log at a fresh folder of the test's own
// (VoskArx.INI, Quorlan.INI and BrennicLog.txt land there) and gives them back, removing the folder.
class ModuleFolderRedirect {
 public:
  explicit ModuleFolderRedirect(const std::string& prefix) {
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          (prefix + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    savedData = g_pLangStrings->m_strDataPath;
    savedLog = g_pLangStrings->m_strLogFile;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->m_strLogFile = (dir / "BrennicLog.txt").string().c_str();
  }
  ~ModuleFolderRedirect() {
    g_pLangStrings->m_strArxPath = savedArx;
    g_pLangStrings->m_strDataPath = savedData;
    g_pLangStrings->m_strLogFile = savedLog;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ModuleFolderRedirect(const ModuleFolderRedirect&) = delete;
  ModuleFolderRedirect& operator=(const ModuleFolderRedirect&) = delete;

  std::filesystem::path dir;

 private:
  CString savedArx, savedData, savedLog;
};

class PickJigFixture : public HostSessionTest {
 public:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbPath::rxInit();
      registered = true;
    }
    HostSessionTest::SetUp();
  }
  // Adds a layer to the working drawing unless it is there.
  static void AddLayer(const char* name) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    if (!table->has(name)) {
      AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
      rec->setName(name);
      table->add(rec);
      rec->close();
    }
    table->close();
  }
  // The rectangle (0,0)-(40,20) as four lines, anticlockwise.
  void Rectangle() {
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, 20);
    AddLine(40, 20, 0, 20);
    AddLine(0, 20, 0, 0);
  }
  // The contour's curves as (from, to) in cutting order.
  static std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Chain(const CAcDbPath& path) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
    int i = 0;
    for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++i) {
      AcDbCurve* c = path.m_listCurve.GetNext(pos);
      AcGePoint3d s, e;
      c->getStartPoint(s);
      c->getEndPoint(e);
      if (path.m_arDirection[i]) out.emplace_back(s, e);
      else out.emplace_back(e, s);
    }
    return out;
  }
  // Opens a path entity by id; null when the id names none.
  static CAcDbPath* OpenPath(const AcDbObjectId& id, AcDb::OpenMode mode) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, mode) != Acad::eOk) return nullptr;
    if (obj->isA() != CAcDbPath::desc()) {
      obj->close();
      return nullptr;
    }
    return static_cast<CAcDbPath*>(obj);
  }
  // The first path in model space of a drawing, open; null when it holds none.
  static CAcDbPath* FirstPath(AcDbDatabase& db, AcDb::OpenMode mode) {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
    CAcDbPath* path = nullptr;
    for (const auto& id : ms->kesEntities())
      if ((path = OpenPath(id, mode)) != nullptr) break;
    ms->close();
    return path;
  }
  // Track polylines of a path as vertex lists.
  static std::vector<std::vector<AcGePoint2d>> Tracks(const CAcDbPath& p) {
    std::vector<std::vector<AcGePoint2d>> out;
    for (POSITION pos = p.m_listTrack.GetHeadPosition(); pos;) {
      CAcDbTrack* t = p.m_listTrack.GetNext(pos);
      std::vector<AcGePoint2d> v;
      for (unsigned i = 0; i < t->m_oPolyline.numVerts(); ++i) {
        AcGePoint2d q;
        t->m_oPolyline.getPointAt(i, q);
        v.push_back(q);
      }
      out.push_back(v);
    }
    return out;
  }
  // Saves the working drawing to file, loads it and generates the tracks of its first path again:
  // they must be the given ones.
  void ExpectSameTracksAfterReload(const std::vector<std::vector<AcGePoint2d>>& tracks, const std::string& file) {
    ASSERT_EQ(Acad::eOk, db->saveAs(file.c_str()));
    AcDbDatabase loaded(false, true);
    ASSERT_EQ(Acad::eOk, loaded.readDwgFile(file.c_str()));
    CAcDbPath* again = FirstPath(loaded, AcDb::kForWrite);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->Calc_Track());
    const auto regenerated = Tracks(*again);
    again->close();
    ASSERT_EQ(tracks.size(), regenerated.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
      ASSERT_EQ(tracks[i].size(), regenerated[i].size());
      for (size_t k = 0; k < tracks[i].size(); ++k) EXPECT_LT(tracks[i][k].distanceTo(regenerated[i][k]), 1e-9);
    }
  }
  // Each curve starts where the one before ends; returns the chain's total length.
  static double ExpectConnected(const CAcDbPath& path) {
    auto chain = Chain(path);
    double total = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
      if (i > 0) {
        EXPECT_LT(chain[i - 1].second.distanceTo(chain[i].first), 1e-9) << "gap before curve " << i;
      }
    }
    int i = 0;
    for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++i) {
      AcDbCurve* c = path.m_listCurve.GetNext(pos);
      double p = 0, d = 0;
      c->getEndParam(p);
      c->getDistAtParam(p, d);
      total += d;
    }
    return total;
  }
};
