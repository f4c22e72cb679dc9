// The XML importation on one SQLite file: one "Obj" whose link value holds N
// new linked objects, each with four simple values (N = 5,000 and 50,000), and
// a "Data" document of four values for each of 50,000 existing objects,
// against the plainest direct code that imports the same document: parsed
// with libxml2 (without the schema), its elements' attributes read, and the
// same Entite, rights, link and value rows inserted with prepared sqlite3
// statements in one transaction, each object's Entite and right rows inside a
// savepoint of their own as the library's creation takes one (a failed
// creation undoes itself alone while what the run did before it stays), on
// one connection kept across repetitions.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "data_bench_session.h"
#include "exchange/importation/importation.h"
#include "foundation/database/temp_tables.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/startup/session_state.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_vocabulary.h"

namespace {
constexpr int iLink_Type = 1;
constexpr int iBoolean = 11, iDecimal = 12, iText = 13, iDate = 14, iLink = 15;
// 50,000 existing objects, and linked objects 5,000 and 50,000, unless
// LUMDEN_BENCH_OBJECTS gives one size for both (a profile of a smaller run).
const int iNb_Existing = Bench_Size("LUMDEN_BENCH_OBJECTS", 50000);

void Sizes(benchmark::internal::Benchmark* ABenchmark) {
  if (std::getenv("LUMDEN_BENCH_OBJECTS")) {
    ABenchmark->Arg(iNb_Existing);
  } else {
    ABenchmark->Arg(5000)->Arg(50000);
  }
}

void Fill(TADOConnection& C) {
  C.Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'u')");
  C.Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (10, 'G', 0)");
  C.Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (10, 5)");
  C.Execute("INSERT INTO RM_Right_Object_Type (iRight, iRight_New_Object, ID_RM_Users_Group, ID_S_Object_Type) "
            "VALUES (4, 4, 10, 1)");
  C.Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv) VALUES (1, 'l', 1, 1, 1, 1)");
  for (int iID : {iBoolean, iDecimal, iText, iDate, iLink})
    C.Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite) VALUES (" +
              std::to_string(iID) + ", 'a', 1)");
  // The existing objects of the "Data" document, readable and writable.
  Fill_Bench_Objects(C, iNb_Existing, 4, [](int i) { return "E" + std::to_string(i); });
}

void Install_Structure() {
  Install_Bench_Structure({{iBoolean, 1}, {iDecimal, 51}, {iText, 3}, {iDate, 80}, {iLink, 121, iLink_Type}},
                          dbrStructure, iLink_Type);
}

// The resources folder with the exchange schema, beside the file.
void Install_Resources(const std::filesystem::path& AFile) {
  const std::filesystem::path Root = AFile.string() + ".root";
  std::filesystem::remove_all(Root);
  std::filesystem::create_directories(Root);
  std::filesystem::create_directory_symlink(LUMDEN_RESOURCES_SOURCE_DIR, Root / "Resources");
  Foundation_State().sDir_Resources_Root = Root.string() + "/";
}

TData_Bench_Session& Session() {
  static auto* pSession = new TData_Bench_Session("import_bench", Fill, [] {
    Create_User_Temp_Tables();
    Install_Structure();
    Set_Callback_XML_Name(TD_To_XML_Tag);
  });
  static bool bResources = (Install_Resources(pSession->File()), true);
  (void)bResources;
  return *pSession;
}

std::string Values_Of(int AObject, const std::string& AObject_Attribute) {
  const std::string sObj = AObject_Attribute.empty() ? "" : " " + AObject_Attribute;
  return "<DBool ID_Att=\"11\"" + sObj + " bVal=\"true\"/><DDec ID_Att=\"12\"" + sObj + " fMin=\"" +
         std::to_string(AObject) + "\" fMax=\"" + std::to_string(AObject + 10) + "\"/><DStr ID_Att=\"13\"" + sObj +
         " sVal=\"Pompe " + std::to_string(AObject) + "\"/><DDate ID_Att=\"14\"" + sObj + " fVal=\"45000\"/>";
}

// One root object whose link holds ANb new objects with their values; names
// unique to the run (ARoot_Name, and APrefix with the object's number).
std::string Object_Document(int ANb, const std::string& ARoot_Name, const std::string& APrefix) {
  std::string s = "<Obj xmlns=\"" + Get_Namespace_KORVAL() + "\" sName=\"" + ARoot_Name +
                  "\" ID_OT=\"1\"><Data><DLnk ID_Att=\"15\">";
  for (int i = 0; i < ANb; ++i)
    s += "<Obj sName=\"" + APrefix + std::to_string(i) + "\"><Data>" + Values_Of(i, "") + "</Data></Obj>";
  return s + "</DLnk></Data></Obj>";
}

std::string Data_Document() {
  std::string s = "<Data xmlns=\"" + Get_Namespace_KORVAL() + "\">";
  for (int i = 1; i <= iNb_Existing; ++i) s += Values_Of(i, "ID_Obj=\"" + std::to_string(i) + "\"");
  return s + "</Data>";
}

void Check(sqlite3* ADB, int ACode) {
  if (ACode != SQLITE_OK && ACode != SQLITE_DONE && ACode != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(ADB));
}

// One "Obj" document a repetition, made untimed with names unique to the run
// (ARoot and APrefix numbered by ARun), given to AImport.
template <class TImport_Run>
void Object_Documents(benchmark::State& State, int& ARun, const std::string& ARoot, const std::string& APrefix,
                      TImport_Run&& AImport) {
  for (auto _ : State) {
    State.PauseTiming();
    const std::string sRun = std::to_string(++ARun);
    const std::string sXML = Object_Document(static_cast<int>(State.range(0)), ARoot + sRun, APrefix + sRun + "-");
    State.ResumeTiming();
    AImport(sXML);
  }
  State.counters["objects_per_s"] =
      benchmark::Counter(static_cast<double>(State.range(0)) * State.iterations(), benchmark::Counter::kIsRate);
}

void BM_Import_Object_With_Linked_Objects(benchmark::State& State) {
  Session();
  static int iRun = 0;
  Object_Documents(State, iRun, "Racine ", "R",
                   [](const std::string& AXML) { Import_XML_Flow(AXML, 0, ormMixed, false, ""); });
}

// The creation date as the library writes it: the day, at midnight.
std::string Today() {
  const std::time_t iNow = std::time(nullptr);
  char sDay[32];
  std::strftime(sDay, sizeof sDay, "%Y-%m-%d 00:00:00", std::localtime(&iNow));
  return sDay;
}

// The rows of the import through prepared statements: an object's Entite and
// right rows (in a savepoint), its values (true is -1, a decimal's mean lies
// halfway, a text also in its search form) and its link from the root.
class TDirect_Rows {
 public:
  virtual ~TDirect_Rows() = default;
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual int Insert_Object(const std::string& AName, int AOrder) = 0;
  virtual void Insert_Boolean(int AID, bool AValue) = 0;
  virtual void Insert_Decimal(int AID, double AMin, double AMax) = 0;
  virtual void Insert_Text(int AID, const char* AText) = 0;
  virtual void Insert_Date(int AID, double AValue) = 0;
  virtual void Insert_Link(int ASource, int ADestination) = 0;
  virtual void Execute(const std::string& ASQL) = 0;
};

const char* const sInsert_Object =
    "INSERT INTO Entite (Nom, Ordre, Dossier, ID_Type_Entite, ID_Proprietaire, iTag, Search_Name, Date_Ajout) "
    "VALUES (?, ?, 0, 1, 900, 0, ?, ?)";
const char* const sInsert_Right = "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (4, 10, ?)";
const char* const sInsert_Boolean =
    "INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?, 11, ?)";
const char* const sInsert_Decimal =
    "INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite) "
    "VALUES (?, 12, ?, ?, ?, 0)";
const char* const sInsert_Text =
    "INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) VALUES (?, 13, ?, ?)";
const char* const sInsert_Date = "INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?, 14, ?)";
const char* const sInsert_Link =
    "INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?, ?)";

// On the SQLite file opened as the library opens it.
class TSQLite_Rows : public TDirect_Rows {
 public:
  explicit TSQLite_Rows(const std::filesystem::path& AFile) : pDB(Bench_Open_Direct(AFile)), sToday(Today()) {}
  ~TSQLite_Rows() override { sqlite3_close(pDB); }

  void Begin() override {
    Check(pDB, sqlite3_exec(pDB, "BEGIN", nullptr, nullptr, nullptr));
    pObject = Prepare(sInsert_Object);
    sqlite3_bind_text(pObject, 4, sToday.c_str(), -1, SQLITE_STATIC);
    pRight = Prepare(sInsert_Right);
    pBoolean = Prepare(sInsert_Boolean);
    pDecimal = Prepare(sInsert_Decimal);
    pText = Prepare(sInsert_Text);
    pDate = Prepare(sInsert_Date);
    pLink = Prepare(sInsert_Link);
    pSavepoint = Prepare("SAVEPOINT creation");
    pRelease = Prepare("RELEASE SAVEPOINT creation");
  }
  void Commit() override {
    for (sqlite3_stmt* p : {pObject, pRight, pBoolean, pDecimal, pText, pDate, pLink, pSavepoint, pRelease})
      sqlite3_finalize(p);
    Check(pDB, sqlite3_exec(pDB, "COMMIT", nullptr, nullptr, nullptr));
  }
  int Insert_Object(const std::string& AName, int AOrder) override {
    Step(pSavepoint);
    const std::string sSearch = Search_Form(AName);
    sqlite3_bind_text(pObject, 1, AName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(pObject, 2, AOrder);
    sqlite3_bind_text(pObject, 3, sSearch.c_str(), -1, SQLITE_TRANSIENT);
    Step(pObject);
    const int iID = static_cast<int>(sqlite3_last_insert_rowid(pDB));
    sqlite3_bind_int(pRight, 1, iID);
    Step(pRight);
    Step(pRelease);
    return iID;
  }
  void Insert_Boolean(int AID, bool AValue) override {
    sqlite3_bind_int(pBoolean, 1, AID);
    sqlite3_bind_int(pBoolean, 2, AValue ? -1 : 0);
    Step(pBoolean);
  }
  void Insert_Decimal(int AID, double AMin, double AMax) override {
    sqlite3_bind_int(pDecimal, 1, AID);
    sqlite3_bind_double(pDecimal, 2, AMin);
    sqlite3_bind_double(pDecimal, 3, AMax);
    sqlite3_bind_double(pDecimal, 4, (AMin + AMax) / 2);
    Step(pDecimal);
  }
  void Insert_Text(int AID, const char* AText) override {
    const std::string sSearch = Search_Form(AText);
    sqlite3_bind_int(pText, 1, AID);
    sqlite3_bind_text(pText, 2, AText, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(pText, 3, sSearch.c_str(), -1, SQLITE_TRANSIENT);
    Step(pText);
  }
  void Insert_Date(int AID, double AValue) override {
    sqlite3_bind_int(pDate, 1, AID);
    sqlite3_bind_double(pDate, 2, AValue);
    Step(pDate);
  }
  void Insert_Link(int ASource, int ADestination) override {
    sqlite3_bind_int(pLink, 1, ASource);
    sqlite3_bind_int(pLink, 2, ADestination);
    Step(pLink);
  }
  void Execute(const std::string& ASQL) override {
    Check(pDB, sqlite3_exec(pDB, ASQL.c_str(), nullptr, nullptr, nullptr));
  }

 private:
  sqlite3_stmt* Prepare(const char* ASQL) {
    sqlite3_stmt* p = nullptr;
    Check(pDB, sqlite3_prepare_v2(pDB, ASQL, -1, &p, nullptr));
    return p;
  }
  void Step(sqlite3_stmt* AStatement) {
    Check(pDB, sqlite3_step(AStatement));
    sqlite3_reset(AStatement);
  }
  sqlite3* pDB;
  std::string sToday;
  sqlite3_stmt *pObject = nullptr, *pRight = nullptr, *pBoolean = nullptr, *pDecimal = nullptr, *pText = nullptr,
               *pDate = nullptr, *pLink = nullptr, *pSavepoint = nullptr, *pRelease = nullptr;
};

// On the MariaDB server through ODBC, connected as the library connects: the
// statements prepared once, their parameters bound to the members; a new
// object's key read back with LAST_INSERT_ID() (a round trip of its own).
class TODBC_Rows : public TDirect_Rows {
 public:
  explicit TODBC_Rows(const std::string& AConnection_String) : DB(AConnection_String), sToday(Today()) {
    hObject = DB.Prepare(sInsert_Object);
    TODBC_Direct::Bind_Text(hObject, 1, sName, sizeof sName - 1, iName_Length);
    TODBC_Direct::Bind_Integer(hObject, 2, iOrder);
    TODBC_Direct::Bind_Text(hObject, 3, sSearch, sizeof sSearch - 1, iSearch_Length);
    TODBC_Direct::Bind_Text(hObject, 4, sToday.data(), sToday.size(), iToday_Length);
    hRight = DB.Prepare(sInsert_Right);
    TODBC_Direct::Bind_Integer(hRight, 1, iID);
    hBoolean = DB.Prepare(sInsert_Boolean);
    TODBC_Direct::Bind_Integer(hBoolean, 1, iID);
    TODBC_Direct::Bind_Integer(hBoolean, 2, iValue);
    hDecimal = DB.Prepare(sInsert_Decimal);
    TODBC_Direct::Bind_Integer(hDecimal, 1, iID);
    for (int i = 0; i < 3; ++i) TODBC_Direct::Bind_Double(hDecimal, i + 2, fNumbers[i]);
    hText = DB.Prepare(sInsert_Text);
    TODBC_Direct::Bind_Integer(hText, 1, iID);
    TODBC_Direct::Bind_Text(hText, 2, sName, sizeof sName - 1, iName_Length);
    TODBC_Direct::Bind_Text(hText, 3, sSearch, sizeof sSearch - 1, iSearch_Length);
    hDate = DB.Prepare(sInsert_Date);
    TODBC_Direct::Bind_Integer(hDate, 1, iID);
    TODBC_Direct::Bind_Double(hDate, 2, fNumbers[0]);
    hLink = DB.Prepare(sInsert_Link);
    TODBC_Direct::Bind_Integer(hLink, 1, iSource);
    TODBC_Direct::Bind_Integer(hLink, 2, iID);
    hSavepoint = DB.Prepare("SAVEPOINT creation");
    hRelease = DB.Prepare("RELEASE SAVEPOINT creation");
  }

  void Begin() override { DB.Begin(); }
  void Commit() override { DB.Commit(); }
  int Insert_Object(const std::string& AName, int AOrder) override {
    TODBC_Direct::Execute(hSavepoint);
    Set_Texts(AName);
    iOrder = AOrder;
    TODBC_Direct::Execute(hObject);
    iID = static_cast<SQLINTEGER>(DB.Scalar("SELECT LAST_INSERT_ID()"));
    TODBC_Direct::Execute(hRight);
    TODBC_Direct::Execute(hRelease);
    return iID;
  }
  void Insert_Boolean(int AID, bool AValue) override {
    iID = AID;
    iValue = AValue ? -1 : 0;
    TODBC_Direct::Execute(hBoolean);
  }
  void Insert_Decimal(int AID, double AMin, double AMax) override {
    iID = AID;
    fNumbers[0] = AMin;
    fNumbers[1] = AMax;
    fNumbers[2] = (AMin + AMax) / 2;
    TODBC_Direct::Execute(hDecimal);
  }
  void Insert_Text(int AID, const char* AText) override {
    iID = AID;
    Set_Texts(AText);
    TODBC_Direct::Execute(hText);
  }
  void Insert_Date(int AID, double AValue) override {
    iID = AID;
    fNumbers[0] = AValue;
    TODBC_Direct::Execute(hDate);
  }
  void Insert_Link(int ASource, int ADestination) override {
    iSource = ASource;
    iID = ADestination;
    TODBC_Direct::Execute(hLink);
  }
  void Execute(const std::string& ASQL) override { DB.Exec(ASQL); }

 private:
  // The text and its search form into the bound buffers.
  void Set_Texts(const std::string& AText) {
    std::snprintf(sName, sizeof sName, "%s", AText.c_str());
    std::snprintf(sSearch, sizeof sSearch, "%s", Search_Form(AText).c_str());
  }
  TODBC_Direct DB;
  std::string sToday;
  char sName[256] = {}, sSearch[256] = {};
  SQLLEN iName_Length = SQL_NTS, iSearch_Length = SQL_NTS, iToday_Length = SQL_NTS;
  SQLINTEGER iID = 0, iSource = 0, iOrder = 0, iValue = 0;
  double fNumbers[3] = {};
  SQLHSTMT hObject, hRight, hBoolean, hDecimal, hText, hDate, hLink, hSavepoint, hRelease;
};

// One direct connection for every repetition, opened before the first, as
// the library's stays open across them.
TDirect_Rows& Direct() {
  static TDirect_Rows* pRows = Session().On_MariaDB()
                                   ? static_cast<TDirect_Rows*>(new TODBC_Rows(Session().Connection_String()))
                                   : new TSQLite_Rows(Session().File());
  return *pRows;
}

// Both sides find the "Data" document's values new at each repetition: each
// takes its value rows out again, untimed.
void Delete_Existing_Values() {
  for (const char* sTable : {"Donnee_Booleen", "Donnee_Point", "Donnee_Chaine", "Donnee_Date"})
    Direct().Execute(std::string("DELETE FROM ") + sTable + " WHERE ID_Entite <= " + std::to_string(iNb_Existing));
}

void BM_Import_Data_Document(benchmark::State& State) {
  Session();
  const std::string sXML = Data_Document();
  for (auto _ : State) {
    Import_XML_Flow(sXML, 0, ormMixed, false, "");
    State.PauseTiming();
    Delete_Existing_Values();
    State.ResumeTiming();
  }
  State.counters["objects_per_s"] =
      benchmark::Counter(static_cast<double>(iNb_Existing) * State.iterations(), benchmark::Counter::kIsRate);
}

// The element's attribute as text (empty when absent).
std::string Attribute(xmlNode* ANode, const char* AName) {
  xmlChar* pValue = xmlGetProp(ANode, reinterpret_cast<const xmlChar*>(AName));
  std::string s = pValue ? reinterpret_cast<const char*>(pValue) : "";
  xmlFree(pValue);
  return s;
}
bool Is(xmlNode* ANode, const char* AName) {
  return ANode->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(ANode->name), AName) == 0;
}

// The value elements under ANode written for AID (or for the object each names).
void Insert_Values_Of(TDirect_Rows& ARows, xmlNode* ANode, int AID) {
  for (xmlNode* p = ANode->children; p; p = p->next) {
    if (p->type != XML_ELEMENT_NODE) continue;
    const int iID = AID > 0 ? AID : std::atoi(Attribute(p, "ID_Obj").c_str());
    if (Is(p, "DBool"))
      ARows.Insert_Boolean(iID, Attribute(p, "bVal") == "true");
    else if (Is(p, "DDec"))
      ARows.Insert_Decimal(iID, std::strtod(Attribute(p, "fMin").c_str(), nullptr),
                           std::strtod(Attribute(p, "fMax").c_str(), nullptr));
    else if (Is(p, "DStr"))
      ARows.Insert_Text(iID, Attribute(p, "sVal").c_str());
    else if (Is(p, "DDate"))
      ARows.Insert_Date(iID, std::strtod(Attribute(p, "fVal").c_str(), nullptr));
  }
}

xmlDoc* Parse(const std::string& AXML) {
  xmlDoc* pDoc = xmlReadMemory(AXML.data(), static_cast<int>(AXML.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (!pDoc) throw std::runtime_error("the document does not parse");
  return pDoc;
}

// One run of the direct code (apart, so that callgrind can count it alone):
// the document parsed with libxml2 (no schema), the root's row, then for each
// linked object its rows, its values and its link from the root, in order.
[[gnu::noinline]] void Direct_Objects_Run(TDirect_Rows& ARows, const std::string& AXML) {
  xmlDoc* pDoc = Parse(AXML);
  xmlNode* pRoot = xmlDocGetRootElement(pDoc);
  ARows.Begin();
  const int iRoot = ARows.Insert_Object(Attribute(pRoot, "sName"), 0);
  int iOrder = 0;
  for (xmlNode* pData = pRoot->children; pData; pData = pData->next)
    if (Is(pData, "Data"))
      for (xmlNode* pLink = pData->children; pLink; pLink = pLink->next)
        if (Is(pLink, "DLnk"))
          for (xmlNode* pObject = pLink->children; pObject; pObject = pObject->next) {
            if (!Is(pObject, "Obj")) continue;
            const int iID = ARows.Insert_Object(Attribute(pObject, "sName"), iOrder++);
            for (xmlNode* p = pObject->children; p; p = p->next)
              if (Is(p, "Data")) Insert_Values_Of(ARows, p, iID);
            ARows.Insert_Link(iRoot, iID);
          }
  ARows.Commit();
  xmlFreeDoc(pDoc);
}

[[gnu::noinline]] void Direct_Data_Run(TDirect_Rows& ARows, const std::string& AXML) {
  xmlDoc* pDoc = Parse(AXML);
  ARows.Begin();
  Insert_Values_Of(ARows, xmlDocGetRootElement(pDoc), 0);
  ARows.Commit();
  xmlFreeDoc(pDoc);
}

void BM_Direct_Objects(benchmark::State& State) {
  TDirect_Rows& Rows = Direct();
  static int iRun = 0;
  Object_Documents(State, iRun, "Direct ", "D", [&Rows](const std::string& AXML) { Direct_Objects_Run(Rows, AXML); });
}

// The "Data" document's value rows of the existing objects.
void BM_Direct_Data_Document(benchmark::State& State) {
  TDirect_Rows& Rows = Direct();
  const std::string sXML = Data_Document();
  for (auto _ : State) {
    Direct_Data_Run(Rows, sXML);
    State.PauseTiming();
    Delete_Existing_Values();
    State.ResumeTiming();
  }
  State.counters["objects_per_s"] =
      benchmark::Counter(static_cast<double>(iNb_Existing) * State.iterations(), benchmark::Counter::kIsRate);
}
}  // namespace

BENCHMARK(BM_Import_Object_With_Linked_Objects)
    ->Apply(Sizes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Direct_Objects)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Data_Document)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import_Data_Document)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
