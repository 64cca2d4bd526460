// A drawing with one entity of every kind, and the document body through a memory file.
#pragma once
#include <memory>
#include <vector>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"

inline std::vector<unsigned char> SaveBody(CAcDbDatabase& db) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    db.Serialize(ar);
    ar.Close();
  }
  std::vector<unsigned char> out(file.GetLength());
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Loads the body; the archive's exceptions pass to the caller as the document's load sees them.
inline void LoadBody(CAcDbDatabase& db, const std::vector<unsigned char>& bytes) {
  CMemFile file;
  if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  db.Serialize(ar);
  ar.Close();
}

// An ellipse entity of half axes 2 and 1 round the point.
inline CAcDbEntity* Ellipse(double ox, double oy) {
  auto* e = new CAcDbEllipse;
  e->GetCurve().m_doA = 2.0;
  e->GetCurve().m_doB = 1.0;
  e->GetCurve().SetOrigin(CAcGePoint2d(ox, oy));
  return e;
}

// One entity of every kind the drawing model files, with ids from the database, added in order.
inline void FillEveryKind(CAcDbDatabase& db) {
  std::vector<CAcDbEntity*> items;
  items.push_back(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(10, 5)));
  items.push_back(new CAcDbArc(CAcGePoint2d(2, 2), 3.0, 0.25, 2.5, 1));
  items.push_back(new CAcDbCircle(CAcGePoint2d(-4, 1), 2.5));
  items.push_back(new CAcDbPoint(CAcGePoint2d(7.5, -3.25)));
  auto* spiral = new CAcDbArchimedes;
  spiral->GetCurve().m_doCoef = 0.75;
  items.push_back(spiral);
  items.push_back(new CAcDbCycloid);
  auto* ellipse = new CAcDbEllipse;
  ellipse->GetCurve().m_doA = 6.0;
  ellipse->GetCurve().SetOrigin(CAcGePoint2d(1, 1));
  items.push_back(ellipse);
  items.push_back(new CAcDbHyperbola);
  items.push_back(new CAcDbInvolute);
  items.push_back(new CAcDbParabola);
  auto* gear = new CAcDbGear;
  gear->GetGear().SetValidTeethNum(3);
  gear->GetGear().BuildExternal();
  items.push_back(gear);
  auto* rack = new CAcDbGearBar;
  rack->GetGearBar().SetTeethNum(4);
  rack->GetGearBar().Build();
  items.push_back(rack);
  items.push_back(new CAcDbSpline);
  items.push_back(new CAcDbParam);
  int colour = 0;
  for (CAcDbEntity* e : items) {
    e->m_nId = db.NewId();
    e->m_nColor = colour++;
    e->m_nLineType = colour % 5;
    e->SetLayerName("Brennic");
    db.Add(e);
  }
}
