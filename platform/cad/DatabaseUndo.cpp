// What each command changed in a drawing, kept as undo steps: the objects' states before and
// after, filed through their own undo filers, and the drawing's handle seed and current layer.
#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbFiler.h"
#include "platform/cad/KesCommandChanges.h"

namespace {
// An object's state at one moment: whether it was there, whether erased, and its fields.
struct ObjectState {
  bool present = false;  // false: not yet added, or deleted
  bool erased = false;
  std::vector<uint8_t> fields;
};

// What the drawing keeps beside its objects.
struct HeaderState {
  AcDbHandle handseed;
  AcDbObjectId clayer;
};

// One object of a step: how the command found it and how it left it.
struct ObjectChange {
  KesObjectStub* stub = nullptr;
  bool added = false;  // the command added it
  ObjectState before, after;
};

struct UndoStep {
  std::string name;
  HeaderState before, after;
  std::vector<ObjectChange> objects;  // in the order the command first opened them for write
};

// What a running command opened for write in one database: the objects it added, and the state
// of the others before it first opened them.
struct CommandChanges {
  std::vector<ObjectChange> objects;
  std::map<const KesObjectStub*, size_t> index;  // position in objects
  HeaderState header;
  std::string name;
  int depth = 0;
  uint64_t changesAtStart = 0;
  bool replaced = false;  // the database was emptied or filled from a file meanwhile
};

struct History {
  std::vector<UndoStep> undo, redo;
};

// Both live as long as the process: a database destroyed late in its end still finds them.
std::map<const AcDbDatabase*, CommandChanges>& Running() {
  static auto* running = new std::map<const AcDbDatabase*, CommandChanges>;
  return *running;
}

std::map<const AcDbDatabase*, History>& Histories() {
  static auto* histories = new std::map<const AcDbDatabase*, History>;
  return *histories;
}

// While a step is undone or redone the objects' own changes are not kept again.
bool gApplying = false;

// The object's fields through an undo filer; it is open for read while it files them.
std::vector<uint8_t> FiledState(AcDbObject* obj, AcDbDatabase* db) {
  const AcDb::OpenMode was = obj->openMode();
  if (was == AcDb::kNotOpen) obj->kesSetOpenMode(AcDb::kForRead);
  KesTypedDwgFiler filer(AcDb::kUndoFiler, db);
  obj->dwgOutFields(&filer);
  if (was == AcDb::kNotOpen) obj->kesSetOpenMode(AcDb::kNotOpen);
  return filer.bytes();
}

ObjectState StateOf(const KesObjectStub* stub) {
  ObjectState s;
  s.present = stub->object != nullptr;
  s.erased = stub->erased;
  if (s.present) s.fields = FiledState(stub->object, stub->database);
  return s;
}

HeaderState HeaderOf(const AcDbDatabase* db) { return {db->handseed(), db->clayer()}; }

// Whether the object is, for the drawing, as it was: an addition that is gone again, or the same
// erase state and the same fields.
bool Unchanged(const ObjectChange& c) {
  if (c.added) return !c.after.present || c.after.erased;
  return c.after.present && c.after.erased == c.before.erased && c.after.fields == c.before.fields;
}

// Brings an object to a state of a step: an object not there yet is erased and kept for a redo;
// one that is there reads its fields back. An object deleted for good has nothing to bring back.
void Restore(KesObjectStub* stub, const ObjectState& state) {
  AcDbObject* obj = stub->object;
  if (obj == nullptr) return;
  if (!state.present) {
    if (stub->erased) return;
    stub->erased = true;
    stub->database->kesNoteTouched(stub);
    stub->database->kesNoteChange();
    kesNoteEdit();
    return;
  }
  const AcDb::OpenMode was = obj->openMode();
  obj->kesSetOpenMode(AcDb::kForWrite);
  KesTypedDwgFiler filer(state.fields, AcDb::kUndoFiler, stub->database);
  obj->dwgInFields(&filer);
  stub->erased = state.erased;
  if (was == AcDb::kNotOpen) obj->close();
  else obj->kesSetOpenMode(was);
}

// The objects the steps kept for redo added: their handles may be given again.
std::unordered_set<const KesObjectStub*> AddedBy(const std::vector<UndoStep>& steps) {
  std::unordered_set<const KesObjectStub*> out;
  for (const UndoStep& s : steps)
    for (const ObjectChange& c : s.objects)
      if (c.added) out.insert(c.stub);
  return out;
}

// Lets the steps kept for redo go: what they would add again is gone for good.
void DropRedo(AcDbDatabase* db, History& h) {
  for (const KesObjectStub* stub : AddedBy(h.redo)) db->kesReleaseHandle(const_cast<KesObjectStub*>(stub));
  h.redo.clear();
}

CommandChanges* RunningIn(const AcDbDatabase* db) {
  auto it = Running().find(db);
  return it == Running().end() || it->second.depth == 0 ? nullptr : &it->second;
}
}  // namespace

void kesBeginCommandChanges(AcDbDatabase* db, const char* commandName) {
  if (db == nullptr) return;
  CommandChanges& c = Running()[db];
  if (c.depth++ > 0) return;
  c.objects.clear();
  c.index.clear();
  c.header = HeaderOf(db);
  c.name = commandName ? commandName : "";
  c.changesAtStart = db->kesChangeCount();
  c.replaced = false;
}

void kesNoteWriteOpen(KesObjectStub* stub, bool added) {
  if (gApplying || stub == nullptr || stub->database == nullptr || Running().empty()) return;
  CommandChanges* c = RunningIn(stub->database);
  if (c == nullptr || c->index.count(stub)) return;
  c->index[stub] = c->objects.size();
  ObjectChange& o = c->objects.emplace_back();
  o.stub = stub;
  o.added = added;
  if (!added) o.before = StateOf(stub);
}

void kesEndCommandChanges(AcDbDatabase* db) {
  auto it = Running().find(db);
  if (it == Running().end() || --it->second.depth > 0) return;
  CommandChanges c = std::move(it->second);
  Running().erase(it);
  if (c.replaced) return;
  UndoStep step;
  step.name = c.name;
  step.before = c.header;
  step.after = HeaderOf(db);
  bool changed = false;
  for (ObjectChange& o : c.objects) {
    o.after = StateOf(o.stub);
    const bool same = Unchanged(o);
    changed = changed || !same;
    // What the command added and let go again (a preview) stays in the step: undone, its handle
    // may be given again.
    if (!same || o.added) step.objects.push_back(std::move(o));
  }
  if (!changed) {
    // Nothing the drawing holds differs: not a change, and nothing to undo.
    if (db->kesChangeCount() != c.changesAtStart) db->kesSetChangeCount(c.changesAtStart);
    return;
  }
  History& h = Histories()[db];
  DropRedo(db, h);
  h.undo.push_back(std::move(step));
}

int kesUndoSteps(const AcDbDatabase* db) {
  auto it = Histories().find(db);
  return it == Histories().end() ? 0 : static_cast<int>(it->second.undo.size());
}

int kesRedoSteps(const AcDbDatabase* db) {
  auto it = Histories().find(db);
  return it == Histories().end() ? 0 : static_cast<int>(it->second.redo.size());
}

bool kesUndoStep(AcDbDatabase* db, std::string* commandName) {
  auto it = Histories().find(db);
  if (it == Histories().end() || it->second.undo.empty()) return false;
  History& h = it->second;
  h.redo.push_back(std::move(h.undo.back()));
  h.undo.pop_back();
  const UndoStep& step = h.redo.back();
  gApplying = true;
  for (auto o = step.objects.rbegin(); o != step.objects.rend(); ++o) Restore(o->stub, o->before);
  gApplying = false;
  // The handles of what the step added may be given again, not those of any other object.
  const std::unordered_set<const KesObjectStub*> reusable = AddedBy(h.redo);
  db->kesRestoreHandseed(step.before.handseed, [&](const KesObjectStub* s) { return reusable.count(s) > 0; });
  db->kesRestoreClayer(step.before.clayer);
  if (commandName) *commandName = step.name;
  return true;
}

bool kesRedoStep(AcDbDatabase* db, std::string* commandName) {
  auto it = Histories().find(db);
  if (it == Histories().end() || it->second.redo.empty()) return false;
  History& h = it->second;
  h.undo.push_back(std::move(h.redo.back()));
  h.redo.pop_back();
  const UndoStep& step = h.undo.back();
  gApplying = true;
  for (const ObjectChange& o : step.objects) Restore(o.stub, o.after);
  gApplying = false;
  const AcDbHandle seed = std::max(step.after.handseed, db->handseed());
  db->kesRestoreHandseed(seed, [](const KesObjectStub*) { return false; });
  db->kesRestoreClayer(step.after.clayer);
  if (commandName) *commandName = step.name;
  return true;
}

void kesBeforeNewHandle(AcDbDatabase* db) {
  if (gApplying) return;
  auto it = Histories().find(db);
  if (it != Histories().end() && !it->second.redo.empty()) DropRedo(db, it->second);
}

void kesForgetUndo(const AcDbDatabase* db) {
  Histories().erase(db);
  if (auto it = Running().find(db); it != Running().end()) {
    it->second.objects.clear();
    it->second.index.clear();
    it->second.replaced = true;
  }
}
