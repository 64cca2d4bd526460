// A large drawing for Horvik's benchmarks: n lines, arcs and circles in equal parts on a grid 2
// units apart, 500 to a row, in several colours and line types.
#pragma once
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"

inline void FillHorvikDrawing(CAcDbDatabase& db, int n) {
  for (int i = 0; i < n; i++) {
    const double x = (i % 500) * 2.0, y = (i / 500) * 2.0;
    CAcDbEntity* e = nullptr;
    switch (i % 3) {
      case 0: e = new CAcDbLine(CAcGePoint2d(x, y), CAcGePoint2d(x + 1.5, y + 1.0)); break;
      case 1: e = new CAcDbArc(CAcGePoint2d(x + 0.7, y + 0.7), 0.6, 0.0, 2.0, 0); break;
      default: e = new CAcDbCircle(CAcGePoint2d(x + 0.7, y + 0.7), 0.5); break;
    }
    e->m_nId = db.NewId();
    e->m_nColor = (i * 7) % 48;
    e->m_nLineType = i % 5;
    db.Add(e);
  }
}
