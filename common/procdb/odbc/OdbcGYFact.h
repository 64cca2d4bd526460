// Recordsets over the process databases: brennic.mdb (COdbcGYFact, 100 columns), brennic_mv.mdb
// (COdbcGYFact_MV, 107) and brennic_dx.mdb (COdbcGYFact_DX, 102), in the data folder. Bound by
// position after "SELECT *": every table has exactly its class's columns in that order.
#pragma once
#include "platform/mfc/odbc/afxdb.h"

// The connection text of a process database file in a data folder.
CString ProcDbConnect(LPCTSTR lpszDataFolder, LPCTSTR lpszFile);
// Opens a process database file of the data folder. A failure is shown in a warning box (the
// driver's error text, or a message naming the file when the driver declines without one) and
// gives FALSE.
BOOL OpenProcDb(CDatabase& db, LPCTSTR lpszDataFolder, LPCTSTR lpszFile);

class COdbcGYFact : public CRecordset {
  DECLARE_DYNAMIC(COdbcGYFact)
 public:
  COdbcGYFact(CDatabase* pDatabase, const CString& strDataFolder);
  ~COdbcGYFact() override;

  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;
  // The rows with this process number of the factory (bFactory non-zero) or the user table; a
  // database error is shown with the class's suffix and leaves the recordset closed.
  virtual void OpenLine(BOOL bFactory, int nNo);
  // Every row of the table in ascending process number.
  virtual void OpenAll(BOOL bFactory);
  // The name of the factory (bFactory non-zero) or the user table, and of the database file.
  const char* TableName(BOOL bFactory) const { return bFactory ? m_pszFactoryTable : m_pszUserTable; }
  const char* FileName() const { return m_pszFile; }

  CString m_strSQL;
  LONG m_nGYNo = 0;                 // [工艺号]
  CString m_strMaterial;            // [材料]
  double m_doWireDiameter = 0;      // [钼丝直径]
  double m_doHeight = 0;            // [工件厚度]
  double m_doWireComp = 0;          // [钼丝补偿]
  LONG m_nInnerHole = 0;            // [是内孔]
  LONG m_nTimes = 0;                // [加工次数]
  double m_doEfficiency = 0;        // [效率]
  double m_doRoughness = 0;         // [光洁度]
  double m_doOffset[7] = {};        // [第n刀余量]
  LONG m_nPulseWidth[7] = {};       // [第n刀脉宽]
  LONG m_nPulseInterval[7] = {};    // [第n刀脉间距]
  LONG m_nGroupWidth[7] = {};       // [第n刀分组脉宽]
  LONG m_nGroupInterval[7] = {};    // [第n刀分组脉间距]
  LONG m_nWave[7] = {};             // [第n刀波形]
  LONG m_nPowerTube[7] = {};        // [第n刀功放]
  LONG m_nWireSpeed[7] = {};        // [第n刀丝速]
  LONG m_nVoltage[7] = {};          // [第n刀电压]
  LONG m_nTracking[7] = {};         // [第n刀跟踪]
  LONG m_nLimitSpeed[7] = {};       // [第n刀加工限速]
  LONG m_nBM0[7] = {};              // [第n刀BM0]
  LONG m_nBM1[7] = {};              // [第n刀BM1]

 protected:
  // The header columns, then the eleven cut columns of each cut, then BM0 and BM1.
  void ExchangeColumns(CFieldExchange* pFX);
  // The first 86 of them: the header and the cut columns, without BM0 and BM1.
  void ExchangeCutColumns(CFieldExchange* pFX);
  void OpenWith(const char* sqlFormat, BOOL bFactory, int nNo, const char* factory, const char* user,
                const char* suffix);
  CString m_strDataFolder;
  const char* m_pszFile = "brennic.mdb";
  const char* m_pszFactoryTable = "GY_FACT";
  const char* m_pszUserTable = "GY_USER";
  // Put after the driver's error text when an open fails.
  const char* m_pszLineSuffix = "--[COdbcGYFact::OpenLine]";
  const char* m_pszAllSuffix = "--[COdbcGYFact::OpenAll]";
};

class COdbcGYFact_MV : public COdbcGYFact {
  DECLARE_DYNAMIC(COdbcGYFact_MV)
 public:
  COdbcGYFact_MV(CDatabase* pDatabase, const CString& strDataFolder);
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The cut columns of the 3-bit layout, stored as the generator takes them.
  LONG m_nPOn[7] = {};          // [第n刀脉宽]
  LONG m_nPOff[7] = {};         // [第n刀脉间]
  LONG m_nMosfet[7] = {};       // [第n刀功放]
  LONG m_nCurrent[7] = {};      // [第n刀电流]
  LONG m_nWireSpeedMV[7] = {};  // [第n刀丝速]
  LONG m_nGroupPOn[7] = {};     // [第n刀组宽]
  LONG m_nGroupPOff[7] = {};    // [第n刀组间]
  LONG m_nGroupCount[7] = {};   // [第n刀组数]
  LONG m_nStep[7] = {};         // [第n刀阶梯]
  LONG m_nGroupStatus[7] = {};  // [第n刀组状态]
  LONG m_nVoltageMV[7] = {};    // [第n刀电压]
  LONG m_nTrackingMV[7] = {};   // [第n刀跟踪]
  LONG m_nLimitSpeedMV[7] = {}; // [第n刀加工限速]
};

class COdbcGYFact_DX : public COdbcGYFact {
  DECLARE_DYNAMIC(COdbcGYFact_DX)
 public:
  COdbcGYFact_DX(CDatabase* pDatabase, const CString& strDataFolder);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_strFluid;  // [工作液]
  CString m_strType;   // [类型]
};
