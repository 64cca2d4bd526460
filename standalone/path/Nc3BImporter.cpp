/*
 * Turns the N lines of a 3B program into line and arc entities collected in one undo scope.
 * ImportStream filters the lines, ParseBlock decodes a block into the members in millimetres, and
 * DrawLine or DrawArc creates the entities. Each move starts at the point where the last drawn one
 * ended, so blocks must be handled in file order. Only reaching the end of the stream sets done;
 * without it the destructor discards everything collected.
 */
#include "standalone/path/Nc3BImporter.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <string>

#include "platform/mfc/ui/ui.h"
#include "platform/win/file_failures.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcLangStrings.h"

namespace {
// Coordinates are whole multiples of 0.001, so the smallest radius other than zero is 0.001 and
// this limit refuses just the block whose x and y are both 0.
constexpr double kMinRadius = 0.0005;
constexpr double kPastCircle = 0.001;
constexpr double kStraightMid = 0.002;

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  std::string out = s.substr(b, e - b + 1);
  // toupper is undefined for negative char values, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Signs of x and y in quadrants 1 to 4.
const double kQuadX[5] = {0, 1, -1, -1, 1};
const double kQuadY[5] = {0, 1, 1, -1, -1};
// Direction of the counted x and y while the arc runs through quadrants 1 to 4: counter-clockwise
// (NR) and clockwise (SR).
const double kNrDx[5] = {0, -1, -1, 1, 1};
// Index 0 is unused because quadrants count from 1. Running counter-clockwise through quadrant 1,
// x falls and y rises, hence -1 and 1; PointAtTravel flips the sign for clockwise arcs.
const double kNrDy[5] = {0, 1, -1, -1, 1};
}  // namespace

CNc3BImporter::CNc3BImporter(CNcDoc* pDocument, CNcCommandView* pView)
    : current(0, 0), done(0), x(0), y(0), J(0), countAxis(0), instruction(0), radius(0), ySign(1), xSign(1),
      m_pView(pView), m_undo(pDocument, pView) {}

CNc3BImporter::~CNc3BImporter() {
  if (!done) m_undo.Discard();
}

int CNc3BImporter::ImportFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    CString msg;
    msg.Format(g_pNcLangStrings->Text(NcText::Import3BCannotOpen), path);
    AfxMessageBox(msg);
    return 0;
  }
  const int read = ImportStream(in);
  if (read && m_nDrawn == 0) {
    // No block of the file was a move: no 3B program. A command-line run ends with a failure status.
    CString msg;
    msg.Format(g_pNcLangStrings->Text(NcText::NothingImported), path);
    if (m_pView) m_pView->SetPrompt(msg);
    kes::CountFileFailure();
  }
  return read;
}

int CNc3BImporter::ImportStream(std::istream& in) {
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    const std::string line = Trimmed(raw);
    if (line.empty()) continue;
    // Blank lines are not counted, so the number in the error message counts non-blank lines only.
    ++lineNo;
    if (line[0] != 'N') continue;
    // An N line with DD and no B holds no move and is passed over without a question.
    const size_t dd = line.find("DD");
    if (dd != std::string::npos && dd >= 1 && line.find('B') == std::string::npos) continue;
    if (ParseBlock(line.c_str())) continue;
    CString msg;
    msg.Format(g_pNcLangStrings->Text(NcText::Import3BLineError), lineNo);
    // No leaves done at 0, which makes the destructor drop the moves drawn so far. Yes skips the
    // block, and the next move starts from the unchanged current point.
    if (AfxMessageBox(msg, MB_ICONERROR | MB_YESNO) != IDYES) return 0;
  }
  done = 1;
  return 1;
}

// "N1B3000B4000B3000GXL1" gives the fields 3000, 4000 and 3000, so x = 3, y = 4, J = 3, countAxis
// 0 and instruction 1. Drawn from the origin, that is a line to (3, 4).
int CNc3BImporter::ParseBlock(const CString& text) {
  const std::string line = (LPCTSTR)text;
  size_t i = line.find('B');
  if (i == std::string::npos) return 0;
  double field[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int f = 0;
  for (++i; i < line.size(); ++i) {
    const char c = line[i];
    if (c == 'B') {
      if (f < 2) ++f;  // a further B goes on with J
    } else if (c == 'G') {
      if (f != 2) return 0;
      break;
    } else if (c >= '0' && c <= '9') {
      field[f] = field[f] * 10 + (c - '0');
      // The digit count tells a missing field, which is refused, from a written 0, which is valid.
      ++digits[f];
    }
  }
  if (i >= line.size() || digits[0] == 0 || digits[1] == 0 || digits[2] == 0) return 0;
  if (++i >= line.size()) return 0;
  if (line[i] == 'X') countAxis = 0;
  else if (line[i] == 'Y') countAxis = 1;
  else return 0;
  size_t r = line.find_first_not_of(' ', i + 1);
  if (r == std::string::npos) return 0;
  const std::string rest = line.substr(r);
  int base = 0, at = 0;
  if (rest.compare(0, 1, "L") == 0) base = 0, at = 1;
  else if (rest.compare(0, 2, "NR") == 0) base = 4, at = 2;
  else if (rest.compare(0, 2, "SR") == 0) base = 8, at = 2;
  else return 0;
  if (rest.size() <= static_cast<size_t>(at) || rest[at] < '1' || rest[at] > '4') return 0;
  instruction = base + (rest[at] - '0');
  x = field[0] * 0.001;
  y = field[1] * 0.001;
  J = field[2] * 0.001;
  // A very long run of digits overflows to infinity and is refused here.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(J)) return 0;
  return instruction <= 4 ? DrawLine() : DrawArc();
}

// The end point comes from x and y with the quadrant's signs; J and the counted axis play no part.
int CNc3BImporter::DrawLine() {
  const CAcGePoint2d end(current.x + kQuadX[instruction] * x, current.y + kQuadY[instruction] * y);
  m_undo.AddCreated(new CAcDbLine(current, end));
  ++m_nDrawn;
  current = end;
  return 1;
}

// Moves the counted coordinate by d and folds it back once at the edge of the circle, where the
// other coordinate changes sign. With radius 5, start (5, 0), NR1 and GX, a travel of 5 gives (0,
// 5). A travel of 15 gives c = -10, folded to 0, so the point is (0, -5).
int CNc3BImporter::PointAtTravel(double sx, double sy, double d, CAcGePoint2d& pt) const {
  const int quadrant = (instruction - 1) % 4 + 1;
  const double turn = instruction <= 8 ? 1.0 : -1.0;  // clockwise runs the other way
  const double start = countAxis == 0 ? sx : sy;
  const double way = turn * (countAxis == 0 ? kNrDx[quadrant] : kNrDy[quadrant]);
  double otherSign = countAxis == 0 ? ySign : xSign;
  double c = start + way * d;
  if (c > radius) {
    c = 2 * radius - c;
    otherSign = -otherSign;
  } else if (c < -radius) {
    c = -2 * radius - c;
    otherSign = -otherSign;
  }
  // One fold covers at most a full turn from an axis point; a value still outside has no point.
  // Within the tolerance the root is clamped to 0.
  if (std::fabs(c) > radius + kPastCircle) return 0;
  const double other = otherSign * std::sqrt(std::max(0.0, radius * radius - c * c));
  pt = countAxis == 0 ? CAcGePoint2d(c, other) : CAcGePoint2d(other, c);
  return 1;
}

// In an arc block x and y give the start point seen from the centre, so the centre is current
// minus (sx, sy). The point at half the travel need not halve the angle; it only has to lie on the
// arc between start and end.
int CNc3BImporter::DrawArc() {
  const int quadrant = (instruction - 1) % 4 + 1;
  xSign = kQuadX[quadrant];
  ySign = kQuadY[quadrant];
  const double sx = xSign * x, sy = ySign * y;
  radius = std::sqrt(sx * sx + sy * sy);
  if (radius < kMinRadius) return 0;
  CAcGePoint2d mid, end;
  if (!PointAtTravel(sx, sy, J / 2, mid) || !PointAtTravel(sx, sy, J, end)) return 0;
  const CAcGePoint2d centre(current.x - sx, current.y - sy);
  mid = CAcGePoint2d(centre.x + mid.x, centre.y + mid.y);
  end = CAcGePoint2d(centre.x + end.x, centre.y + end.y);
  const CAcGePoint2d start = current;
  // With the middle point this close to the chord, three points hardly define a circle, so two
  // lines through it are drawn. They still count as one move.
  if (ClosestPointOnSegment(start, end, mid).DistanceTo(mid) < kStraightMid) {
    m_undo.AddCreated(new CAcDbLine(start, mid));
    m_undo.AddCreated(new CAcDbLine(mid, end));
  } else {
    m_undo.AddCreated(new CAcDbArc(start, mid, end));
  }
  ++m_nDrawn;
  current = end;
  return 1;
}
