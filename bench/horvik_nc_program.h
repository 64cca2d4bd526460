// The ISO code program of a list of Horvik paths written into memory, as the NC benchmarks time it;
// answers the program's length in bytes.
#pragma once
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/mfc/mfc.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"

inline size_t WriteNcProgram(CNcIsoTemplate& iso, const std::vector<CAcDbPath*>& paths) {
  CNcNcWriter writer;
  writer.SetTemplate(&iso);
  for (CAcDbPath* p : paths) writer.m_listPaths.AddTail(p);
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  benchmark::DoNotOptimize(writer.WriteProgram(ar));
  ar.Close();
  writer.m_listPaths.RemoveAll();
  return mem.GetLength();
}
