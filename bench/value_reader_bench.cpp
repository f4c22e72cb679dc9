// The batch value reader against the plainest hand-written SQL reading the
// same rows, on one SQLite file: 20,000 objects with a value of each of ten
// simple attributes (booleans, short texts, decimals of the three kinds, a
// long text, a date, a URL) and one link each to a readable object of another
// type. Create_OL_Data of every value of the 20,000 objects (given as a list
// of identifiers, and as a temporary table already filled) against one
// statement per table through the sqlite3 C API into plain structs, filtered
// by the same objects (a TEMP table filled per call, or filled once), the
// links with the same rights condition, sorted in the reader's order. The memory the result holds is reported
// per value.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/objects/objects.h"
#include "data_bench_session.h"
#include "data/objects/object_sql.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "lumden/data_reader.h"
#include "platform/database/ado_connection.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"
#include "sqlite_file.h"

namespace {
constexpr int iNb_Objects = 20000, iNb_Linked = 200;
constexpr int iUser = TData_Bench_Session::iUser;
static_assert(iUser == 5, "the direct reads' rights condition names the user");
constexpr int iMachine = 1, iMaterial = 2;
// Attributes 1 to 10 of the simple kinds, 11 the link (type 1) to materials.
constexpr int Codes[] = {1, 3, 3, 50, 51, 52, 9, 80, 111, 1};
constexpr int iLink_Attribute = 11;
constexpr int iNb_Values = iNb_Objects * 11;

void Fill(sqlite3* ADB) {
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (" + std::to_string(iUser) + ", 'bench')");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, " +
                      std::to_string(iUser) + ")");
  for (int t : {iMachine, iMaterial}) {
    Bench_Exec(ADB, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
              "bVisible, iTag, sDescription, sProcesses) VALUES (" + std::to_string(t) + ", 'Type', " +
                  std::to_string(t) + ", 1, 0, 0, 0, 1, 0, '', '')");
    Bench_Exec(ADB, "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, " +
                  std::to_string(t) + ", 4)");
  }
  Bench_Exec(ADB, "INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, 'Made of', 1, 2, 1, 1, 0)");
  std::vector<std::vector<long long>> vRows;
  for (int a = 1; a <= iLink_Attribute; ++a)
    vRows.push_back({a, a, a == iLink_Attribute ? 1 : 0, a == iLink_Attribute ? 121 : Codes[a - 1]});
  Bench_Insert_Rows(ADB,
              "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
              "Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, bDisplay_Table, bTranspose, "
              "bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES (?1, 'Attribute ' || ?1, ?2, 0, 1, ?3, ?4, "
              "0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0)",
              vRows);
  vRows.clear();
  for (int a = 1; a <= iLink_Attribute; ++a) vRows.push_back({a});
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, ?1, 4)", vRows);
  vRows.clear();
  for (int i = 1; i <= iNb_Objects + iNb_Linked; ++i) vRows.push_back({i, i <= iNb_Objects ? iMachine : iMaterial});
  Bench_Insert_Rows(ADB, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) VALUES (?1, 'Object ' || ?1, ?2, 0)",
              vRows);
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 1, ?1)", vRows);
  sqlite3_stmt* pStmt = nullptr;
  auto Prepare = [&](const char* ASQL) {
    sqlite3_prepare_v2(ADB, ASQL, -1, &pStmt, nullptr);
    return pStmt;
  };
  sqlite3_stmt* pBoolean = Prepare("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pString = Prepare("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pPoint = Prepare("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                                 "Valeur_Moyenne, ID_Unite) VALUES (?1, ?2, ?3, ?4, ?5, NULL)");
  sqlite3_stmt* pText = Prepare("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pDate = Prepare("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* pURL = Prepare("INSERT INTO Donnee_URL (ID_Entite, ID_Propriete_Entite, Valeur, Visualisation_URL) "
                               "VALUES (?1, ?2, ?3, 0)");
  sqlite3_stmt* pLink = Prepare("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?1, ?2)");
  auto Step = [&](sqlite3_stmt* AStmt) {
    if (sqlite3_step(AStmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
    sqlite3_reset(AStmt);
  };
  for (int o = 1; o <= iNb_Objects; ++o) {
    const std::string sText = "Value " + std::to_string(o);
    for (int a = 1; a <= 10; ++a) {
      const int iCode = Codes[a - 1];
      sqlite3_stmt* p = iCode == 1 ? pBoolean : iCode == 3 ? pString : iCode >= 50 && iCode <= 52 ? pPoint
                      : iCode == 9 ? pText : iCode == 80 ? pDate : pURL;
      sqlite3_bind_int(p, 1, o);
      sqlite3_bind_int(p, 2, a);
      if (iCode == 1) {
        sqlite3_bind_int(p, 3, o % 2);
      } else if (iCode >= 50 && iCode <= 52) {
        sqlite3_bind_double(p, 3, o * 0.5);
        sqlite3_bind_double(p, 4, o * 0.75);
        sqlite3_bind_double(p, 5, o * 0.6);
      } else if (iCode == 80) {
        sqlite3_bind_double(p, 3, 45000 + o % 365);
      } else {
        sqlite3_bind_text(p, 3, sText.c_str(), -1, SQLITE_TRANSIENT);
      }
      Step(p);
    }
    sqlite3_bind_int(pLink, 1, o);
    sqlite3_bind_int(pLink, 2, iNb_Objects + 1 + o % iNb_Linked);
    Step(pLink);
  }
  for (sqlite3_stmt* p : {pBoolean, pString, pPoint, pText, pDate, pURL, pLink}) sqlite3_finalize(p);
  Bench_Exec(ADB, "COMMIT");
}

// The file, made once, and the library's session on it with an active user.
TData_Bench_Session& Session() {
  static auto* pSession = new TData_Bench_Session(
      "value_bench",
      [](TADOConnection&) {
        // Filled through the C API, as fast as the file can take it.
        sqlite3* pDB = nullptr;
        sqlite3_open(Bench_Database_Path("value_bench").c_str(), &pDB);
        Fill(pDB);
        sqlite3_close(pDB);
      },
      [] {
        Create_User_Temp_Tables();
        Load_Structure();
      });
  return *pSession;
}
void Prepare_Session() { Session(); }

std::unique_ptr<TObjectList> Attributes() {
  auto List = std::make_unique<TObjectList>(false);
  for (int a = 1; a <= iLink_Attribute; ++a) List->Add(Get_Attribute(a, true));
  return List;
}
std::unique_ptr<TStringList> Object_IDs() {
  auto List = std::make_unique<TStringList>();
  for (int o = 1; o <= iNb_Objects; ++o) List->Add(std::to_string(o));
  return List;
}

// The process's peak resident memory so far, in MiB: run one benchmark alone
// (--benchmark_filter) to read its own peak.
void Report_Peak(benchmark::State& AState) {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  AState.counters["peak_rss_MiB"] = static_cast<double>(Usage.ru_maxrss) / 1024;
}

void Check(benchmark::State& AState, size_t ACount) {
  if (ACount != static_cast<size_t>(iNb_Values)) AState.SkipWithError("wrong count");
}

void BM_Create_OL_Data_From_List(benchmark::State& State) {
  Prepare_Session();
  auto Attribute_List = Attributes();
  auto IDs = Object_IDs();
  size_t iBytes = 0;
  for (auto _ : State) {
    const size_t iBefore = mallinfo2().uordblks;
    std::unique_ptr<TObjectList> List(Create_OL_Data(Attribute_List.get(), IDs.get(), false, armLeft_Link, "", ""));
    iBytes = mallinfo2().uordblks - iBefore;
    Check(State, List->Count());
  }
  State.counters["bytes_per_value"] = static_cast<double>(iBytes) / iNb_Values;
  Report_Peak(State);
}

void BM_Create_OL_Data_From_Table(benchmark::State& State) {
  Prepare_Session();
  auto Attribute_List = Attributes();
  TScoped_Object_Table Table;
  Fill_Object_Table_From_Preselection(Table.sName, Object_IDs().get());
  for (auto _ : State) {
    std::unique_ptr<TObjectList> List(Create_OL_Data(Attribute_List.get(), nullptr, false, armLeft_Link, Table.sName, ""));
    Check(State, List->Count());
  }
  Report_Peak(State);
}

// The plain rows: object, attribute, key and the kind's columns.
struct TPlain_Value {
  int iObject = 0, iAttribute = 0, iKey = 0;
  double fMin = 0, fMax = 0, fMean = 0;
  int iInt = 0;
  std::string sText;
};

// The objects' identifiers in a TEMP table of the direct connection, filled
// in one transaction, as plain code would hand a list of 20,000 to SQL.
void Direct_Fill_Objects(sqlite3* ADB) {
  Bench_Exec(ADB, "CREATE TEMP TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
  Bench_Exec(ADB, "BEGIN");
  std::vector<std::vector<long long>> vRows;
  for (int o = 1; o <= iNb_Objects; ++o) vRows.push_back({o});
  Bench_Insert_Rows(ADB, "INSERT INTO Bench_Objects (ID_Entite) VALUES (?1)", vRows);
  Bench_Exec(ADB, "COMMIT");
}

// The same rows as Create_OL_Data: filtered by the objects, every value of the
// eleven attributes, in the reader's order (object, attribute, key).
void Direct_Reads(benchmark::State& State, bool AFrom_List) {
  Prepare_Session();
  sqlite3* pDB = Bench_Open_Direct(Session().File());
  struct TStatement {
    const char* sSQL;
    int iKind;  // 0 integer, 1 text, 2 three floats, 3 one float, 4 text and integer, 5 link
  };
  const TStatement Statements[] = {
      {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Booleen, Valeur FROM Donnee_Booleen WHERE "
       "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND ID_Propriete_Entite IN (1,10)", 0},
      {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Chaine, Valeur FROM Donnee_Chaine WHERE "
       "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND ID_Propriete_Entite IN (2,3)", 1},
      {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Point, Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite "
       "FROM Donnee_Point WHERE ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND ID_Propriete_Entite IN (4,5,6)",
       2},
      {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Texte, Valeur FROM Donnee_Texte WHERE "
       "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND ID_Propriete_Entite = 7", 1},
      {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Date, Valeur FROM Donnee_Date WHERE "
       "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND ID_Propriete_Entite = 8", 3},
      {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_URL, Valeur, Visualisation_URL FROM Donnee_URL WHERE "
       "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND ID_Propriete_Entite = 9", 4},
      {"SELECT L.ID_Entite_Source, 11, 0, L.ID_Entite_Destination FROM Lien L WHERE L.ID_Type_Lien = 1 AND "
       "L.ID_Entite_Source IN (SELECT ID_Entite FROM Bench_Objects) AND EXISTS "
       "(SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON G.ID_RM_Users_Group = "
       "R.ID_RM_Users_Group WHERE R.ID_S_Object = L.ID_Entite_Destination AND G.ID_RM_User = 5)", 5}};
  if (!AFrom_List) Direct_Fill_Objects(pDB);
  for (auto _ : State) {
    if (AFrom_List) Direct_Fill_Objects(pDB);
    std::vector<TPlain_Value> Values;
    for (const TStatement& S : Statements) {
      sqlite3_stmt* pStmt = nullptr;
      sqlite3_prepare_v2(pDB, S.sSQL, -1, &pStmt, nullptr);
      while (sqlite3_step(pStmt) == SQLITE_ROW) {
        TPlain_Value V;
        V.iObject = sqlite3_column_int(pStmt, 0);
        V.iAttribute = sqlite3_column_int(pStmt, 1);
        V.iKey = sqlite3_column_int(pStmt, 2);
        switch (S.iKind) {
          case 0:
          case 5: V.iInt = sqlite3_column_int(pStmt, 3); break;
          case 2:
            V.fMin = sqlite3_column_double(pStmt, 3);
            V.fMax = sqlite3_column_double(pStmt, 4);
            V.fMean = sqlite3_column_double(pStmt, 5);
            V.iInt = sqlite3_column_int(pStmt, 6);
            break;
          case 3: V.fMin = sqlite3_column_double(pStmt, 3); break;
          default:
            if (const unsigned char* p = sqlite3_column_text(pStmt, 3)) V.sText = reinterpret_cast<const char*>(p);
            if (S.iKind == 4) V.iInt = sqlite3_column_int(pStmt, 4);
        }
        Values.push_back(std::move(V));
      }
      sqlite3_finalize(pStmt);
    }
    std::sort(Values.begin(), Values.end(), [](const TPlain_Value& A, const TPlain_Value& B) {
      if (A.iObject != B.iObject) return A.iObject < B.iObject;
      if (A.iAttribute != B.iAttribute) return A.iAttribute < B.iAttribute;
      return A.iKey < B.iKey;
    });
    if (AFrom_List) Bench_Exec(pDB, "DROP TABLE temp.Bench_Objects");
    Check(State, Values.size());
    benchmark::DoNotOptimize(Values);
  }
  sqlite3_close(pDB);
  Report_Peak(State);
}
void BM_Direct_Reads_From_List(benchmark::State& State) { Direct_Reads(State, true); }
void BM_Direct_Reads_From_Table(benchmark::State& State) { Direct_Reads(State, false); }
}  // namespace

BENCHMARK(BM_Create_OL_Data_From_List)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Create_OL_Data_From_Table)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Reads_From_List)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Reads_From_Table)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
