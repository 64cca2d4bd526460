/*
 * Keeps the host's system variables as a fixed table of definitions plus a map of current values,
 * and passes them in and out as resbuf values. A name goes through Find, which ignores case and
 * surrounding blanks, and the definition found decides the type, the range and whether a write is
 * allowed. A read starts from the stored value and lets ReadComputed put the state of the host or
 * drawing over it where that is the real source. The map behind Values() is shared, so a point
 * stored with SetLastPoint is what acedGetVar gives for LASTPOINT.
 */
#include "platform/cad/ed/EdSysVar.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/ed/EdText.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostWindows.h"

namespace {
// Picks the resbuf code a read returns and the codes a write accepts. Shorts and reals share one
// double in Value.
enum class VarType { kShort, kReal, kPoint3, kPoint2, kString };

// The limits are inclusive, and acedSetVar applies them to kShort and kReal; the zeros in the
// point and string rows only fill the columns.
struct VarDef {
  const char* name;
  VarType type;
  bool readOnly;
  double min, max;   // range of numbers
  double number;     // start value of a number
  const char* text;  // start value of a string
};

// Read-only variables whose value comes from the host state are computed in ReadComputed.
const VarDef kVars[] = {
    {"ANGBASE", VarType::kReal, false, -1e300, 1e300, 0.0, nullptr},
    {"ANGDIR", VarType::kShort, false, 0, 1, 0, nullptr},
    {"APERTURE", VarType::kShort, false, 1, 50, 10, nullptr},
    {"AUPREC", VarType::kShort, false, 0, 8, 0, nullptr},
    {"CLAYER", VarType::kString, false, 0, 0, 0, nullptr},
    {"CMDACTIVE", VarType::kShort, true, 0, 0, 0, nullptr},
    {"CMDDIA", VarType::kShort, false, 0, 1, 1, nullptr},
    {"CMDECHO", VarType::kShort, false, 0, 1, 1, nullptr},
    {"CMDNAMES", VarType::kString, true, 0, 0, 0, nullptr},
    {"DWGNAME", VarType::kString, true, 0, 0, 0, nullptr},
    {"ERRNO", VarType::kShort, false, -32768, 32767, 0, nullptr},
    {"FILEDIA", VarType::kShort, false, 0, 1, 1, nullptr},
    {"GRIDMODE", VarType::kShort, false, 0, 1, 0, nullptr},
    {"HIGHLIGHT", VarType::kShort, false, 0, 1, 1, nullptr},
    {"LASTPOINT", VarType::kPoint3, false, 0, 0, 0, nullptr},
    {"LUNITS", VarType::kShort, false, 1, 5, 2, nullptr},
    {"LUPREC", VarType::kShort, false, 0, 8, 4, nullptr},
    {"MENUECHO", VarType::kShort, false, 0, 15, 0, nullptr},
    {"ORTHOMODE", VarType::kShort, false, 0, 1, 0, nullptr},
    {"OSMODE", VarType::kShort, false, 0, 32767, 4647, nullptr},  // end, mid, centre, intersection, extension, nearest
    {"PDMODE", VarType::kShort, false, -32768, 32767, 0, nullptr},
    {"PDSIZE", VarType::kReal, false, -1e300, 1e300, 0.0, nullptr},
    {"PICKADD", VarType::kShort, false, 0, 1, 1, nullptr},
    {"PICKBOX", VarType::kShort, false, 0, 50, 3, nullptr},
    {"PICKFIRST", VarType::kShort, false, 0, 1, 1, nullptr},
    {"SCREENSIZE", VarType::kPoint2, true, 0, 0, 0, nullptr},
    {"SNAPMODE", VarType::kShort, false, 0, 1, 0, nullptr},
    {"TEXTSIZE", VarType::kReal, false, 0, 1e300, 2.5, nullptr},
    {"VIEWCTR", VarType::kPoint3, true, 0, 0, 0, nullptr},
    {"VIEWSIZE", VarType::kReal, true, 0, 0, 0, nullptr},
};

// The definition's VarType tells which member counts; the others keep their defaults.
struct Value {
  double number = 0;
  double point[3] = {0, 0, 0};
  std::string text;
};

// The map is filled on the first call, and the flag keeps later calls from overwriting values that
// were set since. The reference gives callers the live map, so writing through it changes the
// variable.
std::map<std::string, Value>& Values() {
  static std::map<std::string, Value> v;
  static bool started = false;
  if (!started) {
    started = true;
    for (const VarDef& d : kVars) {
      Value val;
      val.number = d.number;
      if (d.text) val.text = d.text;
      v[d.name] = val;
    }
  }
  return v;
}

// Returns a pointer into the static table, which stays valid for the whole run; " osmode " finds
// OSMODE. A null or unknown name gives nullptr, which the callers turn into RTERROR.
const VarDef* Find(const char* sym) {
  if (sym == nullptr) return nullptr;
  std::string up = kes::ed::Upper(kes::ed::Trim(sym));
  for (const VarDef& d : kVars)
    if (up == d.name) return &d;
  return nullptr;
}

// Falls back to layer "0" when there is no working database or the layer record does not open. The
// name is copied before the record is closed, because the record must not be used afterwards.
std::string CurrentLayerName() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbSymbolTableRecord* rec = nullptr;
  if (db == nullptr || acdbOpenObject(rec, db->clayer(), AcDb::kForRead) != Acad::eOk) return "0";
  std::string name = rec->kesName();
  rec->close();
  return name;
}

// Values that are the host's state rather than stored.
bool ReadComputed(const VarDef& d, Value& v) {
  // Overwrites only the members that the named variable uses and returns false, with v untouched,
  // for a variable that is simply stored. CLAYER is the one writable name here: its value lives in
  // the database, not in the map.
  std::string n = d.name;
  kes::ed::ViewState view = kes::ed::GetView();
  if (n == "CLAYER") v.text = CurrentLayerName();
  else if (n == "CMDACTIVE") v.number = kes::ed::CommandActive() ? 1 : 0;
  else if (n == "CMDNAMES") v.text = kes::ed::ActiveCommandName();
  else if (n == "DWGNAME") v.text = kes::ed::DrawingName();
  else if (n == "SCREENSIZE") { v.point[0] = view.width; v.point[1] = view.height; }
  else if (n == "VIEWCTR") { v.point[0] = view.centerX; v.point[1] = view.centerY; v.point[2] = 0; }
  else if (n == "VIEWSIZE") v.number = view.viewHeight;
  else return false;
  return true;
}

// Uses malloc because the string is released by a C-style free, as GetSysVarInt does with
// std::free. The extra byte takes the terminator, and the result is null when memory runs out.
char* MallocString(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

// Widens each numeric code to double so that one range check serves them all. For another code out
// stays unset, so the result must be tested before out is read.
bool NumberOf(const resbuf* val, double& out) {
  switch (val->restype) {
    case RTSHORT: out = val->resval.rint; return true;
    case RTLONG: out = val->resval.rlong; return true;
    case RTREAL: case RTANG: case RTORINT: out = val->resval.rreal; return true;
    default: return false;
  }
}
}  // namespace

int acedGetVar(const char* sym, resbuf* result) {
  const VarDef* d = Find(sym);
  if (d == nullptr || result == nullptr) return RTERROR;
  // Works on a copy, so computed values such as VIEWSIZE never get into the stored map.
  Value v = Values()[d->name];
  ReadComputed(*d, v);
  result->rbnext = nullptr;
  switch (d->type) {
    case VarType::kShort: result->restype = RTSHORT; result->resval.rint = static_cast<int16_t>(v.number); break;
    case VarType::kReal: result->restype = RTREAL; result->resval.rreal = v.number; break;
    case VarType::kPoint3:
    case VarType::kPoint2:
      result->restype = d->type == VarType::kPoint3 ? RT3DPOINT : RTPOINT;
      for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = v.point[i];
      break;
    case VarType::kString:
      result->restype = RTSTR;
      result->resval.rstring = MallocString(v.text);
      break;
  }
  return RTNORM;
}

int acedSetVar(const char* sym, const resbuf* val) {
  const VarDef* d = Find(sym);
  // Checked before the value, so a read-only name gives RTERROR even when val is null.
  if (d == nullptr || d->readOnly) return RTERROR;
  if (val == nullptr) return RTREJ;
  Value& v = Values()[d->name];
  switch (d->type) {
    case VarType::kShort: {
      double x;
      // NumberOf comes first because x has no value until it succeeds. For LUNITS (1 to 5) a real
      // 2.0 is accepted, while 2.5 fails the whole-number test and 6 fails the range.
      if (!NumberOf(val, x) || x != std::floor(x) || x < d->min || x > d->max) return RTREJ;
      v.number = x;
      return RTNORM;
    }
    case VarType::kReal: {
      double x;
      if (!NumberOf(val, x) || x < d->min || x > d->max) return RTREJ;
      v.number = x;
      return RTNORM;
    }
    case VarType::kPoint3:
    case VarType::kPoint2:
      if (val->restype != RTPOINT && val->restype != RT3DPOINT) return RTREJ;
      v.point[0] = val->resval.rpoint[0];
      v.point[1] = val->resval.rpoint[1];
      // A 2D point sets z to 0, so the height of an earlier 3D point does not linger.
      v.point[2] = val->restype == RT3DPOINT ? val->resval.rpoint[2] : 0.0;
      return RTNORM;
    case VarType::kString: {
      if (val->restype != RTSTR || val->resval.rstring == nullptr) return RTREJ;
      // The layer must already exist: its name is turned into an id that the database keeps as
      // current. An unknown layer gives RTREJ, a missing database or layer table RTERROR.
      if (std::string(d->name) == "CLAYER") {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbLayerTable* table = nullptr;
        if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return RTERROR;
        AcDbObjectId id;
        Acad::ErrorStatus es = table->getAt(val->resval.rstring, id);
        // Closed before the result is looked at, so that no return below leaves the table open.
        table->close();
        if (es != Acad::eOk || db->setClayer(id) != Acad::eOk) return RTREJ;
        return RTNORM;
      }
      v.text = val->resval.rstring;
      return RTNORM;
    }
  }
  return RTERROR;
}

namespace kes::ed {
// Rebuilds the map from the table. The current layer does not change, since CLAYER is read from
// the database.
void ResetSysVars() {
  Values().clear();
  for (const VarDef& d : kVars) {
    Value val;
    val.number = d.number;
    if (d.text) val.text = d.text;
    Values()[d.name] = val;
  }
}

void GetLastPoint(ads_point pt) {
  const Value& v = Values()["LASTPOINT"];
  for (int i = 0; i < 3; ++i) pt[i] = v.point[i];
}

void SetLastPoint(const ads_point pt) {
  Value& v = Values()["LASTPOINT"];
  for (int i = 0; i < 3; ++i) v.point[i] = pt[i];
}

// Serves the kShort variables only: at the start values, PICKBOX gives 3, while TEXTSIZE gives the
// fallback because it is a real. A string result is freed here, since acedGetVar allocated it for
// its caller.
int GetSysVarInt(const char* name, int fallback) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM) return fallback;
  if (rb.restype == RTSHORT) return rb.resval.rint;
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  return fallback;
}
}  // namespace kes::ed
