// The XML importation on one SQLite file: one "Obj" whose link value holds N
// new linked objects, each with four simple values (N = 5,000 and 50,000), and
// a "Data" document of four values for each of 50,000 existing objects,
// against the plainest direct code that inserts the same Entite, rights, link
// and value rows with prepared sqlite3 statements in one transaction, each
// object's Entite and right rows inside a savepoint of their own as the
// library's creation takes one (a failed creation undoes itself alone while
// what the run did before it stays), on one connection kept across repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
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

// One root object whose link holds ANb new objects with their values; names unique to the run.
std::string Object_Document(int ANb, int ARun) {
  std::string s = "<Obj xmlns=\"" + Get_Namespace_KORVAL() + "\" sName=\"Racine " + std::to_string(ARun) +
                  "\" ID_OT=\"1\"><Data><DLnk ID_Att=\"15\">";
  for (int i = 0; i < ANb; ++i)
    s += "<Obj sName=\"R" + std::to_string(ARun) + "-" + std::to_string(i) + "\"><Data>" + Values_Of(i, "") +
         "</Data></Obj>";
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

void BM_Import_Object_With_Linked_Objects(benchmark::State& State) {
  Session();
  static int iRun = 0;
  for (auto _ : State) {
    State.PauseTiming();
    const std::string sXML = Object_Document(static_cast<int>(State.range(0)), ++iRun);
    State.ResumeTiming();
    Import_XML_Flow(sXML, 0, ormMixed, false, "");
  }
  State.counters["objects_per_s"] =
      benchmark::Counter(static_cast<double>(State.range(0)) * State.iterations(), benchmark::Counter::kIsRate);
}

// The rows of the import through prepared statements on the file opened as
// the library opens it: an object's Entite and right rows (in a savepoint),
// its four values and its link from the root.
class TDirect_Rows {
 public:
  explicit TDirect_Rows(const std::filesystem::path& AFile) : pDB(Bench_Open_Direct(AFile)) {
    // The creation date as the library writes it: the day, at midnight.
    const std::time_t iNow = std::time(nullptr);
    char sDay[32];
    std::strftime(sDay, sizeof sDay, "%Y-%m-%d 00:00:00", std::localtime(&iNow));
    sToday = sDay;
  }
  ~TDirect_Rows() { sqlite3_close(pDB); }

  void Begin() {
    Check(pDB, sqlite3_exec(pDB, "BEGIN", nullptr, nullptr, nullptr));
    pObject = Prepare("INSERT INTO Entite (Nom, Ordre, Dossier, ID_Type_Entite, ID_Proprietaire, iTag, "
                      "Search_Name, Date_Ajout) VALUES (?1, ?2, 0, 1, 900, 0, ?3, ?4)");
    sqlite3_bind_text(pObject, 4, sToday.c_str(), -1, SQLITE_STATIC);
    pRight = Prepare("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (4, 10, ?1)");
    pBoolean = Prepare("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 11, -1)");
    pDecimal = Prepare(
        "INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite) "
        "VALUES (?1, 12, ?2, ?3, ?4, 0)");
    pText = Prepare(
        "INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) VALUES (?1, 13, ?2, ?3)");
    pDate = Prepare("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 14, 45000)");
    pLink = Prepare("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?1, ?2)");
    pSavepoint = Prepare("SAVEPOINT creation");
    pRelease = Prepare("RELEASE SAVEPOINT creation");
  }
  void Commit() {
    for (sqlite3_stmt* p : {pObject, pRight, pBoolean, pDecimal, pText, pDate, pLink, pSavepoint, pRelease})
      sqlite3_finalize(p);
    Check(pDB, sqlite3_exec(pDB, "COMMIT", nullptr, nullptr, nullptr));
  }
  int Insert_Object(const std::string& AName, int AOrder) {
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
  // The four values of Values_Of(i) for the object.
  void Insert_Values(int AID, int i) {
    for (sqlite3_stmt* p : {pBoolean, pDate}) {
      sqlite3_bind_int(p, 1, AID);
      Step(p);
    }
    sqlite3_bind_int(pDecimal, 1, AID);
    sqlite3_bind_double(pDecimal, 2, i);
    sqlite3_bind_double(pDecimal, 3, i + 10);
    sqlite3_bind_double(pDecimal, 4, i + 5);
    Step(pDecimal);
    const std::string sText = "Pompe " + std::to_string(i), sSearch = Search_Form(sText);
    sqlite3_bind_int(pText, 1, AID);
    sqlite3_bind_text(pText, 2, sText.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(pText, 3, sSearch.c_str(), -1, SQLITE_TRANSIENT);
    Step(pText);
  }
  void Insert_Link(int ASource, int ADestination) {
    sqlite3_bind_int(pLink, 1, ASource);
    sqlite3_bind_int(pLink, 2, ADestination);
    Step(pLink);
  }
  void Execute(const std::string& ASQL) { Check(pDB, sqlite3_exec(pDB, ASQL.c_str(), nullptr, nullptr, nullptr)); }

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

// One direct connection for every repetition, opened before the first, as
// the library's stays open across them.
TDirect_Rows& Direct() {
  static auto* pRows = new TDirect_Rows(Session().File());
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

// One run of the direct code: the root, then ANb objects with their values
// and links (apart, so that callgrind can count it alone).
[[gnu::noinline]] void Direct_Objects_Run(TDirect_Rows& ARows, int ANb, int ARun) {
  ARows.Begin();
  const int iRoot = ARows.Insert_Object("Direct " + std::to_string(ARun), 0);
  for (int i = 0; i < ANb; ++i) {
    const int iID = ARows.Insert_Object("D" + std::to_string(ARun) + "-" + std::to_string(i), i);
    ARows.Insert_Values(iID, i);
    ARows.Insert_Link(iRoot, iID);
  }
  ARows.Commit();
}

[[gnu::noinline]] void Direct_Data_Run(TDirect_Rows& ARows) {
  ARows.Begin();
  for (int i = 1; i <= iNb_Existing; ++i) ARows.Insert_Values(i, i);
  ARows.Commit();
}

void BM_Direct_Objects(benchmark::State& State) {
  TDirect_Rows& Rows = Direct();
  static int iRun = 0;
  for (auto _ : State) Direct_Objects_Run(Rows, static_cast<int>(State.range(0)), ++iRun);
  State.counters["objects_per_s"] =
      benchmark::Counter(static_cast<double>(State.range(0)) * State.iterations(), benchmark::Counter::kIsRate);
}

// The "Data" document's value rows of the existing objects.
void BM_Direct_Data_Document(benchmark::State& State) {
  TDirect_Rows& Rows = Direct();
  for (auto _ : State) {
    Direct_Data_Run(Rows);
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
