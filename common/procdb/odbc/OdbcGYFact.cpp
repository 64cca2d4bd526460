/*
 * Binds the process tables to recordset members and opens them with a connection text built from
 * the data folder. OpenLine and OpenAll format m_strSQL through OpenWith, whose Open call gets the
 * statement, and the connection if none was passed in, back through GetDefaultSQL and
 * GetDefaultConnect. Columns are bound by position, so the order of the RFX calls has to match the
 * table and their number has to match m_nFields. The derived classes change the file, the field
 * count and the bindings, and share the opening code.
 */
#include "common/procdb/odbc/OdbcGYFact.h"

#include <array>
#include <string>

#include "platform/mfc/ui/Dialog.h"

IMPLEMENT_DYNAMIC(COdbcGYFact, CRecordset)
IMPLEMENT_DYNAMIC(COdbcGYFact_MV, COdbcGYFact)
IMPLEMENT_DYNAMIC(COdbcGYFact_DX, COdbcGYFact)

namespace {
// "[第n刀<suffix>]" for n = 1..7, built once per suffix and kept for the bindings.
class CutColumns {
 public:
  // The suffix "余量" gives "[第1刀余量]" at index 0 and "[第7刀余量]" at index 6.
  explicit CutColumns(const char* suffix) {
    for (int n = 0; n < 7; ++n) m_names[n] = "[第" + std::to_string(n + 1) + "刀" + suffix + "]";
  }
  // The pointer lives as long as this object, which is why the exchange functions keep theirs as
  // statics.
  const char* operator[](int n) const { return m_names[n].c_str(); }

 private:
  std::array<std::string, 7> m_names;
};

// Binds the nine leading columns shared by all three classes. The field type has to be set before
// the first RFX call, and the calls follow the table's order, not that of the members.
void ExchangeHeader(CFieldExchange* pFX, COdbcGYFact& r) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Long(pFX, "[工艺号]", r.m_nGYNo);
  RFX_Text(pFX, "[材料]", r.m_strMaterial, 255, SQL_VARCHAR, 0);
  RFX_Double(pFX, "[钼丝直径]", r.m_doWireDiameter);
  RFX_Double(pFX, "[工件厚度]", r.m_doHeight);
  RFX_Double(pFX, "[钼丝补偿]", r.m_doWireComp);
  RFX_Double(pFX, "[效率]", r.m_doEfficiency);
  RFX_Double(pFX, "[光洁度]", r.m_doRoughness);
  RFX_Long(pFX, "[是内孔]", r.m_nInnerHole);
  RFX_Long(pFX, "[加工次数]", r.m_nTimes);
}

constexpr const char* kConnect =
    "DSN=MS Access Database;DBQ=%s\\%s;DefaultDir=%s;DriverId=25;FIL=MS Access;MaxBufferSize=2048;"
    "PageTimeout=5;UID=admin;";
}  // namespace

// The folder goes in twice, in DBQ and DefaultDir: Q:\D with brennic.mdb gives
// "DBQ=Q:\D\brennic.mdb;DefaultDir=Q:\D".
CString ProcDbConnect(LPCTSTR lpszDataFolder, LPCTSTR lpszFile) {
  CString text;
  text.Format(kConnect, lpszDataFolder, lpszFile, lpszDataFolder);
  return text;
}

BOOL OpenProcDb(CDatabase& db, LPCTSTR lpszDataFolder, LPCTSTR lpszFile) {
  try {
    // OpenEx can fail in two ways: by returning FALSE, which carries no text and gets the message
    // below, or by throwing a CDBException with the driver's text.
    if (db.OpenEx(ProcDbConnect(lpszDataFolder, lpszFile))) return TRUE;
    AfxMessageBox(CString("The process database ") + lpszDataFolder + "\\" + lpszFile + " cannot be opened.",
                  MB_ICONEXCLAMATION | MB_OK);
  } catch (CDBException* e) {
    AfxMessageBox(e->m_strError, MB_ICONEXCLAMATION | MB_OK);
    // MFC exceptions are caught by pointer, and the handler that ends them has to delete them.
    e->Delete();
  }
  return FALSE;
}

COdbcGYFact::COdbcGYFact(CDatabase* pDatabase, const CString& strDataFolder)
    : CRecordset(pDatabase), m_strDataFolder(strDataFolder) {
  m_strSQL = "SELECT * FROM [GY_FACT] ORDER BY [工艺号]";
  // Nine header columns, 11 for each of 7 cuts (77), and 7 each for BM0 and BM1 (14) make 100. A
  // column added to the exchange has to be counted here.
  m_nFields = 100;
  m_nDefaultType = dynaset;
}

COdbcGYFact::~COdbcGYFact() = default;

// CRecordset asks for this when it was constructed without a database, and then opens its own
// connection.
CString COdbcGYFact::GetDefaultConnect() { return ProcDbConnect(m_strDataFolder, m_pszFile); }

CString COdbcGYFact::GetDefaultSQL() { return m_strSQL; }

// The columns go cut by cut: all eleven of cut 1, then all eleven of cut 2.
void COdbcGYFact::ExchangeCutColumns(CFieldExchange* pFX) {
  static const CutColumns offset("余量"), width("脉宽"), interval("脉间距"), gWidth("分组脉宽"),
      gInterval("分组脉间距"), wave("波形"), tubes("功放"), wire("丝速"), volt("电压"), track("跟踪"),
      limit("加工限速");
  ExchangeHeader(pFX, *this);
  for (int n = 0; n < 7; ++n) {
    RFX_Double(pFX, offset[n], m_doOffset[n]);
    RFX_Long(pFX, width[n], m_nPulseWidth[n]);
    RFX_Long(pFX, interval[n], m_nPulseInterval[n]);
    RFX_Long(pFX, gWidth[n], m_nGroupWidth[n]);
    RFX_Long(pFX, gInterval[n], m_nGroupInterval[n]);
    RFX_Long(pFX, wave[n], m_nWave[n]);
    RFX_Long(pFX, tubes[n], m_nPowerTube[n]);
    RFX_Long(pFX, wire[n], m_nWireSpeed[n]);
    RFX_Long(pFX, volt[n], m_nVoltage[n]);
    RFX_Long(pFX, track[n], m_nTracking[n]);
    RFX_Long(pFX, limit[n], m_nLimitSpeed[n]);
  }
}

void COdbcGYFact::ExchangeColumns(CFieldExchange* pFX) {
  static const CutColumns bm0("BM0"), bm1("BM1");
  ExchangeCutColumns(pFX);
  // Unlike the columns before them, these are grouped by kind: BM0 of all seven cuts comes first,
  // then BM1 of all seven.
  for (int n = 0; n < 7; ++n) RFX_Long(pFX, bm0[n], m_nBM0[n]);
  for (int n = 0; n < 7; ++n) RFX_Long(pFX, bm1[n], m_nBM1[n]);
}

void COdbcGYFact::DoFieldExchange(CFieldExchange* pFX) { ExchangeColumns(pFX); }

// Formats the table name and then the number into sqlFormat. Errors end here in a message box and
// nothing is returned, so a caller learns of a failure from IsOpen().
void COdbcGYFact::OpenWith(const char* sqlFormat, BOOL bFactory, int nNo, const char* factory,
                           const char* user, const char* suffix) {
  m_strSQL.Format(sqlFormat, bFactory ? factory : user, nNo);
  try {
    // The null statement makes Open call GetDefaultSQL, which returns the text just formatted, and
    // the default type is the dynaset set in the constructor.
    Open(AFX_DB_USE_DEFAULT_TYPE, nullptr, none);
  } catch (CDBException* e) {
    AfxMessageBox(e->m_strError + suffix, MB_ICONEXCLAMATION | MB_OK);
    e->Delete();
  }
}

void COdbcGYFact::OpenLine(BOOL bFactory, int nNo) {
  OpenWith("SELECT * FROM [%s] WHERE [工艺号]=%d", bFactory, nNo, m_pszFactoryTable, m_pszUserTable,
           m_pszLineSuffix);
}

void COdbcGYFact::OpenAll(BOOL bFactory) {
  // This format has no place for a number, so the 0 is ignored.
  OpenWith("SELECT * FROM [%s] ORDER BY [工艺号]", bFactory, 0, m_pszFactoryTable, m_pszUserTable,
           m_pszAllSuffix);
}

COdbcGYFact_MV::COdbcGYFact_MV(CDatabase* pDatabase, const CString& strDataFolder)
    : COdbcGYFact(pDatabase, strDataFolder) {
  m_strSQL = "SELECT * FROM [GY_FACT_MV] ORDER BY [工艺号]";
  // Replaces the base class's 100: 9 header columns and 14 for each of 7 cuts make 107.
  m_nFields = 107;
  m_pszFile = "brennic_mv.mdb";
  m_pszFactoryTable = "GY_FACT_MV";
  m_pszUserTable = "GY_USER_MV";
  m_pszLineSuffix = "--[COdbcGYFact_MV::OpenLine]";
  for (int n = 0; n < 7; ++n) {
    // These start values stand until a fetched row overwrites them.
    m_nPOn[n] = 30;
    m_nPOff[n] = 10;
  }
}

// Of the base class's cut arrays only m_doOffset is bound here; the other values go to this
// class's own members, so m_nPulseWidth and its neighbours do not follow the row.
void COdbcGYFact_MV::DoFieldExchange(CFieldExchange* pFX) {
  static const CutColumns offset("余量"), pon("脉宽"), poff("脉间"), mosfet("功放"), current("电流"),
      wire("丝速"), gOn("组宽"), gOff("组间"), gCount("组数"), step("阶梯"), gStatus("组状态"), volt("电压"),
      track("跟踪"), limit("加工限速");
  ExchangeHeader(pFX, *this);
  for (int n = 0; n < 7; ++n) {
    RFX_Double(pFX, offset[n], m_doOffset[n]);
    RFX_Long(pFX, pon[n], m_nPOn[n]);
    RFX_Long(pFX, poff[n], m_nPOff[n]);
    RFX_Long(pFX, mosfet[n], m_nMosfet[n]);
    RFX_Long(pFX, current[n], m_nCurrent[n]);
    RFX_Long(pFX, wire[n], m_nWireSpeedMV[n]);
    RFX_Long(pFX, gOn[n], m_nGroupPOn[n]);
    RFX_Long(pFX, gOff[n], m_nGroupPOff[n]);
    RFX_Long(pFX, gCount[n], m_nGroupCount[n]);
    RFX_Long(pFX, step[n], m_nStep[n]);
    RFX_Long(pFX, gStatus[n], m_nGroupStatus[n]);
    RFX_Long(pFX, volt[n], m_nVoltageMV[n]);
    RFX_Long(pFX, track[n], m_nTrackingMV[n]);
    RFX_Long(pFX, limit[n], m_nLimitSpeedMV[n]);
  }
}

COdbcGYFact_DX::COdbcGYFact_DX(CDatabase* pDatabase, const CString& strDataFolder)
    : COdbcGYFact(pDatabase, strDataFolder) {
  // The base class's 100 columns plus the two texts bound in DoFieldExchange. The table names stay
  // those of the base; only the file differs.
  m_nFields = 102;
  m_pszFile = "brennic_dx.mdb";
  m_strFluid = "水基液";
}

void COdbcGYFact_DX::DoFieldExchange(CFieldExchange* pFX) {
  ExchangeColumns(pFX);
  // The two texts have to follow the 100 base columns, in this order.
  RFX_Text(pFX, "[工作液]", m_strFluid, 255, SQL_VARCHAR, 0);
  RFX_Text(pFX, "[类型]", m_strType, 255, SQL_VARCHAR, 0);
}
