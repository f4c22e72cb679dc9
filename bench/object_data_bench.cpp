// Object data against the plainest hand-written code doing the same job on
// one SQLite file: 20,000 objects, each with a value of nine simple
// attributes (a boolean, two short texts, a decimal of each kind, a long
// text, a date, a URL) and a link to one of 200 readable objects.
// Update_OL_Object_Data of the 20,000 objects with those ten attributes, the
// names of linked objects read and the three display texts of every
// attribute built, against one statement per table and one for the names
// through the sqlite3 C API, the same three texts joined into plain structs.
// With LUMDEN_BENCH_BACKEND=mariadb the same rows on the MariaDB server, the
// direct side through ODBC.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data_bench_session.h"
#include "odbc_direct.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/session_state.h"
#include "lumden/object_data.h"
#include "structure/cache/structure_cache.h"
#include "value_bench_file.h"

namespace {
// Attributes 2 to 11: every kind of the file but the first boolean.
constexpr int iFirst_Attribute = 2, iNb_Attributes = 10;

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  if (!pSession)
    pSession = std::make_unique<TData_Bench_Session>(
        "object_data_bench",
        [](TADOConnection& C) { Fill_Value_Bench(C, "object_data_bench"); },
        [] {
          Create_User_Temp_Tables();
          Load_Structure();
          Foundation_State().Preferences.Values.iNb_Max_Data_Displayed = 50;
        });
  return *pSession;
}

std::unique_ptr<TObjectList> Attributes() {
  auto List = std::make_unique<TObjectList>(false);
  for (int a = iFirst_Attribute; a < iFirst_Attribute + iNb_Attributes; ++a) List->Add(Get_Attribute(a, true));
  return List;
}
std::unique_ptr<TObjectList> Objects() {
  auto List = std::make_unique<TObjectList>(true);
  for (int o = 1; o <= iNb_Objects; ++o) {
    auto* p = new TS_Object_Data();
    p->ID = o;
    List->Add(p);
  }
  return List;
}

void Check(benchmark::State& AState, bool AOk) {
  if (!AOk) AState.SkipWithError("wrong result");
}

void BM_Update_OL_Object_Data(benchmark::State& State) {
  Session();
  auto Attribute_List = Attributes();
  auto List = Objects();
  for (auto _ : State) {
    Update_OL_Object_Data(List.get(), Attribute_List.get(), true, armLeft_Link, "");
    auto* pLast = List->As<TS_Object_Data>(iNb_Objects - 1);
    Check(State, pLast->Get_Data_Count() == iNb_Attributes && !pLast->Get_Data_Short_Text(iLink_Attribute).empty());
  }
}

void BM_Update_OL_Object_Data_From_Table(benchmark::State& State) {
  Session();
  auto Attribute_List = Attributes();
  auto List = Objects();
  TScoped_Object_Table Table;
  TStringList IDs;
  for (int o = 1; o <= iNb_Objects; ++o) IDs.Add(std::to_string(o));
  Fill_Object_Table_From_Preselection(Table.sName, &IDs);
  for (auto _ : State) {
    Update_OL_Object_Data(List.get(), Attribute_List.get(), State.range(0) != 0, armLeft_Link, Table.sName);
    Check(State, List->As<TS_Object_Data>(0)->Get_Data_Count() == iNb_Attributes);
  }
}

// The three texts of one attribute of one object.
struct TPlain_Texts {
  std::string sShort, sLong, sComplete;
  void Add(const std::string& AShown, const std::string& AExchanged) {
    if (!sComplete.empty()) {
      sShort += " ; ";
      sLong += "\r\n";
      sComplete += "|";
    }
    sShort += AShown;
    sLong += AShown;
    sComplete += AExchanged;
  }
};

// Numbers shown with the attributes' precision (6), exchanged with 15 digits.
std::string Number(double AValue, int APrecision) {
  char s[32];
  std::snprintf(s, sizeof s, "%.*g", APrecision, AValue);
  return s;
}

// The decimal's texts as values show them: "de a à b" (and " - Moyenne : m"
// for a mean) when the maximum differs, the exchange form "a<v>b<v>m".
void Add_Decimal(TPlain_Texts& ATexts, int ACode, double AMin, double AMax, double AMean) {
  const std::string sMin = Number(AMin, 6), sMax = Number(AMax, 6);
  std::string sShown = sMax != sMin ? "de " + sMin + " à " + sMax : sMin;
  std::string sExchanged = Number(AMin, 15);
  if (ACode != 50) sExchanged += "<v>" + Number(AMax, 15);
  if (ACode == 52) {
    sShown += " - Moyenne : " + Number(AMean, 6);
    sExchanged += "<v>" + Number(AMean, 15);
  }
  ATexts.Add(sShown, sExchanged);
}

std::string Day(double ADays) {
  const std::time_t t = static_cast<std::time_t>(std::llround((ADays - 25569) * 86400));
  std::tm Day{};
  gmtime_r(&t, &Day);
  char s[16];
  std::strftime(s, sizeof s, "%d/%m/%Y", &Day);
  return s;
}

// The direct statements: one per value table, the links, the names of the readable linked objects.
struct TStatement {
  const char* sSQL;
  int iKind;  // 0 boolean, 1 text, 2 interval, 3 date, 5 link
};
const TStatement Statements[] = {
    {"SELECT ID_Entite, ID_Propriete_Entite, Valeur FROM Donnee_Booleen WHERE ID_Propriete_Entite = 10", 0},
    {"SELECT ID_Entite, ID_Propriete_Entite, Valeur FROM Donnee_Chaine WHERE ID_Propriete_Entite IN (2,3)", 1},
    {"SELECT ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne FROM Donnee_Point WHERE "
     "ID_Propriete_Entite IN (4,5,6)", 2},
    {"SELECT ID_Entite, ID_Propriete_Entite, Valeur FROM Donnee_Texte WHERE ID_Propriete_Entite = 7", 1},
    {"SELECT ID_Entite, ID_Propriete_Entite, Valeur FROM Donnee_Date WHERE ID_Propriete_Entite = 8", 3},
    {"SELECT ID_Entite, ID_Propriete_Entite, Valeur FROM Donnee_URL WHERE ID_Propriete_Entite = 9", 1},
    {"SELECT L.ID_Entite_Source, 11, L.ID_Entite_Destination FROM Lien L WHERE L.ID_Type_Lien = 1 AND EXISTS "
     "(SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON G.ID_RM_Users_Group = "
     "R.ID_RM_Users_Group WHERE R.ID_S_Object = L.ID_Entite_Destination AND G.ID_RM_User = 5)", 5}};
const char* const sNames =
    "SELECT E.ID_Entite, E.Nom FROM Entite E WHERE E.ID_Entite IN (SELECT ID_Entite_Destination FROM Lien "
    "WHERE ID_Type_Lien = 1) AND EXISTS (SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON "
    "G.ID_RM_Users_Group = R.ID_RM_Users_Group WHERE R.ID_S_Object = E.ID_Entite AND G.ID_RM_User = 5)";

// The same through ODBC on the server: each statement's numbers bound, texts through SQLGetData.
void Direct_Code_ODBC(benchmark::State& State) {
  TODBC_Direct& DB = Session().Direct_ODBC();
  for (auto _ : State) {
    std::vector<TPlain_Texts> Texts(static_cast<size_t>(iNb_Objects + 1) * iNb_Attributes);
    auto At = [&](int AObject, int AAttribute) -> TPlain_Texts& {
      return Texts[static_cast<size_t>(AObject) * iNb_Attributes + (AAttribute - iFirst_Attribute)];
    };
    std::unordered_map<int, std::string> Names;
    {
      TODBC_Direct::TRows Rows(DB, sNames);
      SQLINTEGER iID = 0;
      Rows.Bind(1, iID);
      while (Rows.Next()) Names.emplace(iID, Rows.Text(2));
    }
    for (const TStatement& S : Statements) {
      TODBC_Direct::TRows Rows(DB, S.sSQL);
      SQLINTEGER iObject = 0, iAttribute = 0, iInt = 0;
      double fMin = 0, fMax = 0, fMean = 0;
      Rows.Bind(1, iObject);
      Rows.Bind(2, iAttribute);
      if (S.iKind == 0 || S.iKind == 5) Rows.Bind(3, iInt);
      if (S.iKind == 2 || S.iKind == 3) Rows.Bind(3, fMin);
      if (S.iKind == 2) {
        Rows.Bind(4, fMax);
        Rows.Bind(5, fMean);
      }
      while (Rows.Next()) {
        if (iObject < 1 || iObject > iNb_Objects) continue;
        TPlain_Texts& T = At(iObject, iAttribute);
        switch (S.iKind) {
          case 0: T.Add(iInt != 0 ? "Oui" : "Non", iInt != 0 ? "1" : "0"); break;
          case 2: Add_Decimal(T, Codes[iAttribute - 1], fMin, fMax, fMean); break;
          case 3: T.Add(Day(fMin), Number(fMin, 15)); break;
          case 5:
            if (auto It = Names.find(iInt); It != Names.end()) T.Add(It->second, It->second);
            break;
          default: {
            const std::string sText = Rows.Text(3);
            T.Add(sText, sText);
          }
        }
      }
    }
    Check(State, !At(iNb_Objects, iLink_Attribute).sShort.empty());
    benchmark::DoNotOptimize(Texts);
  }
}

void BM_Direct_Code(benchmark::State& State) {
  Session();
  if (Session().On_MariaDB()) return Direct_Code_ODBC(State);
  sqlite3* pDB = Session().Direct();
  for (auto _ : State) {
    std::vector<TPlain_Texts> Texts(static_cast<size_t>(iNb_Objects + 1) * iNb_Attributes);
    auto At = [&](int AObject, int AAttribute) -> TPlain_Texts& {
      return Texts[static_cast<size_t>(AObject) * iNb_Attributes + (AAttribute - iFirst_Attribute)];
    };
    std::unordered_map<int, std::string> Names;
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(pDB, sNames, -1, &pStmt, nullptr);
    while (sqlite3_step(pStmt) == SQLITE_ROW)
      Names.emplace(sqlite3_column_int(pStmt, 0), reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 1)));
    sqlite3_finalize(pStmt);
    for (const TStatement& S : Statements) {
      sqlite3_prepare_v2(pDB, S.sSQL, -1, &pStmt, nullptr);
      while (sqlite3_step(pStmt) == SQLITE_ROW) {
        const int iObject = sqlite3_column_int(pStmt, 0);
        if (iObject < 1 || iObject > iNb_Objects) continue;
        TPlain_Texts& T = At(iObject, sqlite3_column_int(pStmt, 1));
        switch (S.iKind) {
          case 0: {
            const bool b = sqlite3_column_int(pStmt, 2) != 0;
            T.Add(b ? "Oui" : "Non", b ? "1" : "0");
            break;
          }
          case 2: {
            const int iAttribute = sqlite3_column_int(pStmt, 1);
            Add_Decimal(T, Codes[iAttribute - 1], sqlite3_column_double(pStmt, 2), sqlite3_column_double(pStmt, 3),
                        sqlite3_column_double(pStmt, 4));
            break;
          }
          case 3: T.Add(Day(sqlite3_column_double(pStmt, 2)), Number(sqlite3_column_double(pStmt, 2), 15)); break;
          case 5:
            if (auto It = Names.find(sqlite3_column_int(pStmt, 2)); It != Names.end()) T.Add(It->second, It->second);
            break;
          default: {
            const unsigned char* p = sqlite3_column_text(pStmt, 2);
            const std::string s = p ? reinterpret_cast<const char*>(p) : "";
            T.Add(s, s);
          }
        }
      }
      sqlite3_finalize(pStmt);
    }
    Check(State, !At(iNb_Objects, iLink_Attribute).sShort.empty());
    benchmark::DoNotOptimize(Texts);
  }
}
}  // namespace

BENCHMARK(BM_Update_OL_Object_Data)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Update_OL_Object_Data_From_Table)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Code)->Unit(benchmark::kMillisecond);
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
