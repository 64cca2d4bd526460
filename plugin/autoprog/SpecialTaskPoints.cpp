/*
 * Turns lines of comma-separated numbers into the parallel point lists, prints such lists to the
 * debugger output, and writes a straight line as task records. Read_PointFile feeds each line
 * after the first to Parse_PointLine and appends what it accepts. Write_ParabolaLine uses no list:
 * its points go straight to the open file.
 */
#include "plugin/autoprog/SpecialTaskPoints.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/win32.h"

bool Parse_PointLine(const char* line, double& x, double& y, double& w) {
  const char* first = std::strchr(line, ',');
  if (first == nullptr) return false;
  const char* second = std::strchr(first + 1, ',');
  x = std::atof(std::string(line, first).c_str());
  if (second == nullptr) {
    y = std::atof(first + 1);
    w = 0.0;
  } else {
    y = std::atof(std::string(first + 1, second).c_str());
    w = std::atof(second + 1);
  }
  return true;
}

bool Read_PointFile(LPCTSTR path, CTskPointList& points) {
  if (path == nullptr || *path == '\0') return false;
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeText)) return false;
  CString line;
  int number = 0;
  while (file.ReadString(line)) {
    if (++number == 1) continue;  // the heading
    double x = 0, y = 0, w = 0;
    CString text;
    if (Parse_PointLine(line, x, y, w)) {
      points.Add(x, y, w);
      text.Format("\n成功获得数据: %.2f, %.2f, %.2f", x, y, w);
    } else {
      text.Format("\n第 %d 行解析错误: %s", number, (LPCTSTR)line);
    }
    OutputDebugString(text);
  }
  file.Close();
  return true;
}

void Dump_Points(const CTskPointList& points) {
  OutputDebugString("\n\n本次数据检测");
  const size_t n = points.Count();
  for (size_t i = 0; i < n; ++i) {
    CString text;
    text.Format("\n %.4f, %.4f, %.4f", points.x[i], points.y[i], points.w[i]);
    OutputDebugString(text);
  }
}

bool Write_ParabolaLine(CFile& file, double x0, double y0, double w0, double x1, double y1, double w1, double step,
                        int& count) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  // The negated comparison also refuses a NaN step, which a test for step <= 0 would let through.
  if (!std::isfinite(length) || !(step > 0.0) || !std::isfinite(step)) return false;
  try {
    for (long j = 0;; ++j) {
      const double d = static_cast<double>(j) * step;
      // Length 10 with step 3 gives 0, 3, 6, 9 and then the end; length 9 gives 0, 3, 6 and the
      // end, with no near-duplicate before it. A zero length ends here at once, before the
      // division by it.
      if (d > length - 0.0001) {
        WriteSpecialTskPoint(file, x1, y1, w1);
        ++count;
        break;
      }
      const double t = d / length;
      WriteSpecialTskPoint(file, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w0 + d * d * (w1 - w0) / (length * length));
      ++count;
    }
  } catch (CException* e) {
    // Records written before the failure stay counted in count.
    e->Delete();
    return false;
  }
  return true;
}
