// The drawing database: owns its objects, hands out ids and handles, holds the symbol tables,
// the current layer and the user coordinate system; reads and writes drawing and DXF files.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/AcDbObject.h"
#include "platform/cad/AcGeMatrix3d.h"

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbRegAppTable;
class AcDbSymbolTable;

#define ACDB_MODEL_SPACE "*Model_Space"
#define ACDB_PAPER_SPACE "*Paper_Space"

class AcDbDatabase : public AcRxObject {
  KES_DECLARE_HOST_MEMBERS(AcDbDatabase);

 public:
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // Adds an object: it gets an id and a handle and is left open for write (close it).
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
  Acad::ErrorStatus addAcDbObject(AcDbObject* obj) { AcDbObjectId id; return addAcDbObject(id, obj); }
  // The id of a handle; with createIfNotFound an empty slot is made for it (objects read later fill it).
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h);

  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return getBlockTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return getLayerTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return getRegAppTable(t, m); }
  AcDbObjectId blockTableId() const { return m_blockTableId; }
  AcDbObjectId layerTableId() const { return m_layerTableId; }
  AcDbObjectId regAppTableId() const { return m_regAppTableId; }
  AcDbObjectId modelSpaceId() const { return m_modelSpaceId; }
  AcDbObjectId currentSpaceId() const { return m_modelSpaceId; }

  AcDbObjectId clayer() const { return m_clayer; }
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);

  // User coordinate system (world by default).
  AcGePoint3d ucsorg() const { return m_ucsOrigin; }
  AcGeVector3d ucsxdir() const { return m_ucsX; }
  AcGeVector3d ucsydir() const { return m_ucsY; }
  Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xDir, const AcGeVector3d& yDir);
  // UCS coordinates to world coordinates.
  AcGeMatrix3d ucsToWorld() const;

  AcDbHandle handseed() const { return m_nextHandle; }

  // The stand-in's own drawing file (header, tables, model-space entities through their filers).
  // A read that fails leaves the database as it was.
  Acad::ErrorStatus readDwgFile(const char* fileName);
  // Saves so that the file is either the previous one or the whole new one; on failure the
  // message (when asked for) names the file and the reason.
  Acad::ErrorStatus saveAs(const char* fileName, std::string* errorMessage = nullptr);
  // ASCII DXF. A failed read leaves the database as it was; the message says what and where.
  Acad::ErrorStatus dxfIn(const char* fileName, std::string* errorMessage = nullptr);
  Acad::ErrorStatus dxfOut(const char* fileName, std::string* errorMessage = nullptr);
  // DXF out that also tells which entities refused DXF and were left out: per class name, how
  // many, in the order the classes first refused.
  Acad::ErrorStatus kesDxfOut(const char* fileName, std::vector<std::pair<std::string, int>>* leftOut,
                              std::string* errorMessage = nullptr);
  // What the last successful DXF or drawing read left out, as one line for the command line (""
  // when it built everything): "n entities not imported: 3 HATCH, 2 DIMENSION"; references past
  // the budget of placed entities (kKesMaxPlaced) count as INSERT, an entity its data cannot make
  // as "invalid CIRCLE", what the layouts hold (paper space) as "paper space".
  const std::string& kesImportNotes() const { return m_importNotes; }

  // Changes so far: each object closed after it was open for write counts one (the host compares
  // the count with the one it had when the drawing was opened or saved).
  uint64_t kesChangeCount() const { return m_changes; }
  void kesNoteChange() { ++m_changes; }
  // Internal: the count as it was (a command that left the drawing as it found it).
  void kesSetChangeCount(uint64_t n) { m_changes = n; }
  // The objects changed since the last call, each once: closed after an open for write (added,
  // changed, erased) or deleted. One keeper of a derived index takes them (the running snaps).
  // The serial changes whenever the whole content goes (emptied, read from a file): every object
  // then counts as changed and the list starts empty.
  std::vector<AcDbObjectId> kesTakeTouched();
  uint64_t kesContentSerial() const { return m_serial; }
  // Internal: an object of this database changed.
  void kesNoteTouched(KesObjectStub* stub);

  // Internal: finds the stub of a handle, or null.
  KesObjectStub* kesFindStub(const AcDbHandle& h) const;
  // Internal: moves every object of another database into this one, emptying this one first.
  void kesTakeContentOf(AcDbDatabase& other);
  // Internal: forgets an object when it is deleted while resident.
  void kesObjectDeleted(KesObjectStub* stub);
  // Internal: adds an object under a given handle (as a file holds it); it is left open for write.
  Acad::ErrorStatus kesAddWithHandle(AcDbObjectId& id, AcDbObject* obj, const AcDbHandle& h);
  // Internal: empties the database completely (no tables), ready to be filled from a file.
  void kesMakeEmpty() { clearAll(); }
  void kesSetTables(AcDbObjectId blockTable, AcDbObjectId layerTable, AcDbObjectId regAppTable,
                    AcDbObjectId modelSpace, AcDbObjectId paperSpace, AcDbObjectId clayer);
  AcDbObjectId kesPaperSpaceId() const { return m_paperSpaceId; }
  // Internal: the next handle is at least h (handles are never given twice).
  void kesRaiseHandseed(const AcDbHandle& h) { if (m_nextHandle < h) m_nextHandle = h; }
  // Internal, for undo and redo: the next handle, at least one above every object's whose handle
  // may not be given again (reusable(stub) false); the current layer as it was.
  void kesRestoreHandseed(const AcDbHandle& h, const std::function<bool(const KesObjectStub*)>& reusable);
  void kesRestoreClayer(AcDbObjectId layerId) { m_clayer = layerId; }
  // Internal: the object's handle finds it no more (an addition undone for good); it may be given
  // to a new object.
  void kesReleaseHandle(KesObjectStub* stub);

 private:
  void buildDefaults();
  void clearAll();

  std::vector<std::unique_ptr<KesObjectStub>> m_stubs;
  std::map<uint64_t, KesObjectStub*> m_byHandle;
  AcDbHandle m_nextHandle = AcDbHandle(1);
  AcDbObjectId m_blockTableId, m_layerTableId, m_regAppTableId, m_modelSpaceId, m_paperSpaceId, m_clayer;
  AcGePoint3d m_ucsOrigin;
  AcGeVector3d m_ucsX = AcGeVector3d::kXAxis;
  AcGeVector3d m_ucsY = AcGeVector3d::kYAxis;
  std::string m_importNotes;
  uint64_t m_changes = 0;
  uint64_t m_serial;
  std::vector<KesObjectStub*> m_touched;
};

class AcDbHostApplicationServices {
 public:
  virtual ~AcDbHostApplicationServices() = default;
  // The database commands work on; a default one is made on first use.
  AcDbDatabase* workingDatabase() const;
  void setWorkingDatabase(AcDbDatabase* db);
  AcDbDatabase* kesPeekWorking() const { return m_working; }

 private:
  mutable AcDbDatabase* m_working = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();

// Points between the current UCS and the world (vec != 0: transform as a vector).
int acdbUcs2Wcs(const ads_point from, ads_point to, int vec);
int acdbWcs2Ucs(const ads_point from, ads_point to, int vec);
// Registers an application name in the working database: RTNORM when it is registered (new or
// known before), RTERROR for an empty name.
int acdbRegApp(const char* appName);

// Writes a saved drawing's bytes as the file: the previous file stays whole until the new one is
// complete; a read-only file is refused and kept. eFileAccessErr on failure, with the reason in
// the message.
Acad::ErrorStatus kesWriteDrawingFile(const char* fileName, const std::string& bytes, std::string* errorMessage);
