// The data manager against the plainest code reading the same values: 20,000
// machines (LUMDEN_BENCH_OBJECTS) each linked to one of 2,000 materials, each
// linked to one of 200 suppliers, three attributes a level (a short text, a
// decimal, a date); the machines read their own three and those of the two
// upper levels as inherited attributes (the suppliers' through the materials'
// inherited ones). The manager reads the machines of their type (the user's
// rights join), then, with "copy", every machine's nine attributes are copied
// into a list of its own (the attribute form, the manager's values handed
// out). The direct side: the same rights join into a TEMP table, one
// statement per value table and the links a level, the linked objects of
// each level in a TEMP table of the next, into plain structs; with "copy"
// each machine's values gathered through its links. With
// LUMDEN_BENCH_BACKEND=mariadb the same on the MariaDB server, the direct
// side through ODBC.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/data_manager/data_manager.h"
#include "data_bench_session.h"
#include "foundation/database/temp_tables.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "odbc_direct.h"
#include "sqlite_file.h"

namespace {
const int iNb_Machines = Bench_Size("LUMDEN_BENCH_OBJECTS", 20000);
constexpr int iNb_Materials = 2000, iNb_Suppliers = 200;
constexpr int iUser = TData_Bench_Session::iUser;
static_assert(iUser == 5, "the direct side's rights condition names the user");
// Object types 1 machines, 2 materials, 3 suppliers; link types 1 (machine to
// material) and 2 (material to supplier). Each level's attributes: a short
// text, a decimal, a date, then (but the suppliers) its link and the
// inherited attributes read through it.
constexpr int iMachine = 1, iMaterial = 2, iSupplier = 3;
const int iFirst_Material = iNb_Machines + 1, iFirst_Supplier = iNb_Machines + iNb_Materials + 1;
struct TAttribute_Row {
  int iID, iOT, iTD, iLink_Type, iInherits;
};
constexpr TAttribute_Row gAttributes[] = {
    {1, iMachine, 3, 0, 0},     {2, iMachine, 50, 0, 0},    {3, iMachine, 80, 0, 0},    {4, iMachine, 121, 1, 0},
    {5, iMachine, 3, 1, 11},    {6, iMachine, 50, 1, 12},   {7, iMachine, 80, 1, 13},   {8, iMachine, 3, 1, 15},
    {9, iMachine, 50, 1, 16},   {10, iMachine, 80, 1, 17},  {11, iMaterial, 3, 0, 0},   {12, iMaterial, 50, 0, 0},
    {13, iMaterial, 80, 0, 0},  {14, iMaterial, 121, 2, 0}, {15, iMaterial, 3, 2, 21},  {16, iMaterial, 50, 2, 22},
    {17, iMaterial, 80, 2, 23}, {21, iSupplier, 3, 0, 0},   {22, iSupplier, 50, 0, 0},  {23, iSupplier, 80, 0, 0}};
// What the machines read: their own three and the six inherited.
constexpr int gRead[] = {1, 2, 3, 5, 6, 7, 8, 9, 10};
// A machine's copy: its three values and its link, the material's three and
// its link, the supplier's three.
constexpr int iValues_Per_Machine = 11;

int Material_Of(int AMachine) { return iFirst_Material + (AMachine * 7) % iNb_Materials; }
int Supplier_Of(int AMaterial) { return iFirst_Supplier + (AMaterial * 3) % iNb_Suppliers; }
int Type_Of(int AObject) {
  return AObject < iFirst_Material ? iMachine : AObject < iFirst_Supplier ? iMaterial : iSupplier;
}
// The first attribute of an object's level.
int First_Attribute_Of(int AObject) {
  const int iType = Type_Of(AObject);
  return iType == iMachine ? 1 : iType == iMaterial ? 11 : 21;
}

// The same rows on both backends, through the creating connection, many to a statement.
void Fill(TADOConnection& C) {
  C.BeginTrans();
  Fill_Bench_Group_And_Types(C, {iMachine, iMaterial, iSupplier});
  C.Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, 'Made of', 1, 2, 1, 1, 0), "
            "(2, 'Supplied by', 2, 3, 1, 1, 0)");
  const int iNb_Attributes = static_cast<int>(std::size(gAttributes));
  Bench_Server_Insert(C,
                      "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                      "ID_Type_Lien, Type_Donnee, Heritee, ID_Propriete_Heritee, Liste, Aff_Precision, Aff_Format, "
                      "Aff_Digits, iTag, bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, "
                      "iView_Type) ",
                      iNb_Attributes, [](int i) {
                        const TAttribute_Row& A = gAttributes[i - 1];
                        return std::to_string(A.iID) + ", 'Attribute " + std::to_string(A.iID) + "', " +
                               std::to_string(A.iID) + ", 0, " + std::to_string(A.iOT) + ", " +
                               std::to_string(A.iLink_Type) + ", " + std::to_string(A.iTD) + ", " +
                               (A.iInherits ? "1, " : "0, ") + std::to_string(A.iInherits) +
                               ", 0, 6, 0, 2, 0, 1, 0, 1, 1, 0";
                      });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) ", iNb_Attributes,
                      [](int i) { return "1, " + std::to_string(gAttributes[i - 1].iID) + ", 4"; });
  const int iAll = iNb_Machines + iNb_Materials + iNb_Suppliers;
  Bench_Server_Insert(C, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) ", iAll, [](int i) {
    return std::to_string(i) + ", 'Object " + std::to_string(i) + "', " + std::to_string(Type_Of(i)) + ", 0";
  });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) ", iAll,
                      [](int i) { return "1, 1, " + std::to_string(i); });
  Bench_Server_Insert(C, "INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) ", iAll, [](int i) {
    return std::to_string(i) + ", " + std::to_string(First_Attribute_Of(i)) + ", 'Value " + std::to_string(i) + "'";
  });
  Bench_Server_Insert(C, "INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                         "Valeur_Moyenne) ", iAll, [](int i) {
    return std::to_string(i) + ", " + std::to_string(First_Attribute_Of(i) + 1) + ", " + std::to_string(i % 97) +
           ", " + std::to_string(i % 97 + 5) + ", " + std::to_string(i % 97 + 2);
  });
  Bench_Server_Insert(C, "INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) ", iAll, [](int i) {
    return std::to_string(i) + ", " + std::to_string(First_Attribute_Of(i) + 2) + ", " + std::to_string(45000 + i % 365);
  });
  Bench_Server_Insert(C, "INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) ",
                      iNb_Machines + iNb_Materials, [](int i) {
                        return i < iFirst_Material ? "1, " + std::to_string(i) + ", " + std::to_string(Material_Of(i))
                                                   : "2, " + std::to_string(i) + ", " + std::to_string(Supplier_Of(i));
                      });
  C.CommitTrans();
  if (Bench_On_MariaDB())
    Bench_Server_Analyze(C, "Entite, RM_Right_Object, Donnee_Chaine, Donnee_Point, Donnee_Date, Lien");
}

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  if (!pSession)
    pSession = std::make_unique<TData_Bench_Session>("data_manager_bench", Fill, [] {
      Create_User_Temp_Tables();
      Load_Structure();
    });
  return *pSession;
}

void Check(benchmark::State& AState, size_t ACount, size_t AExpected) {
  if (ACount != AExpected) AState.SkipWithError("wrong count");
}

// --- The library

// The manager's read and, with ACopy, every machine's copy: the number of
// machines read, or of values copied. Both sides' runs stay functions of
// their own, so that callgrind counts them alone (--toggle-collect).
[[gnu::noinline]] size_t Library_Run(bool ACopy) {
  std::unique_ptr<TData_Manager> M(Create_Data_Manager(armLeft_Link, false, 1u << dmqData, qctObject_Type));
  M->Set_ID_OT(iMachine);
  for (int a : gRead) M->Add_To_Attributes(a, false);
  M->Read();
  if (!ACopy) return static_cast<size_t>(M->Get_OL_Data(1)->Count());
  size_t iCount = 0;
  for (int o = 1; o <= iNb_Machines; ++o) {
    TObjectList Values(false);
    for (int a : gRead) M->Update_OL_Data(&Values, a, o, false);
    iCount += static_cast<size_t>(Values.Count());
  }
  return iCount;
}

void BM_Data_Manager(benchmark::State& State) {
  Session();
  const bool bCopy = State.range(0) != 0;
  const size_t iExpected = static_cast<size_t>(iNb_Machines) * (bCopy ? iValues_Per_Machine : 1);
  for (auto _ : State) Check(State, Library_Run(bCopy), iExpected);
}

// --- The plainest code

// One object's values as plain code keeps them: each level has one value of
// each kind, and its links.
struct TPlain_Object {
  int iID = 0;
  std::string sText;
  double fMin = 0, fMax = 0, fMean = 0, fDate = 0;
  std::vector<int> Linked;
};
// A level's objects, ascending, found by halves.
struct TPlain_Level {
  std::vector<TPlain_Object> Objects;
  TPlain_Object* Find(int AID) {
    auto It = std::lower_bound(Objects.begin(), Objects.end(), AID,
                               [](const TPlain_Object& O, int i) { return O.iID < i; });
    return It != Objects.end() && It->iID == AID ? &*It : nullptr;
  }
};

// A row of either backend, its columns read by position from 0, in
// increasing order (as ODBC's SQLGetData wants).
struct TSQLite_Row {
  sqlite3_stmt* p;
  int Int(int i) const { return sqlite3_column_int(p, i); }
  double Real(int i) const { return sqlite3_column_double(p, i); }
  std::string Text(int i) const {
    const unsigned char* s = sqlite3_column_text(p, i);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  }
};
struct TODBC_Row {
  TODBC_Direct::TRows& R;
  int Int(int i) const { return R.Integer(i + 1); }
  double Real(int i) const { return R.Real(i + 1); }
  std::string Text(int i) const { return R.Text(i + 1); }
};

// The direct code on one backend: a statement run, a statement's rows, a
// table of identifiers filled.
struct TSQLite_Direct {
  sqlite3* pDB;
  static constexpr const char* sDrop = "DROP TABLE temp.";
  void Exec(const std::string& ASQL) const { Bench_Exec(pDB, ASQL); }
  template <class F>
  void Rows(const std::string& ASQL, F AOn_Row) const {
    sqlite3_stmt* p = nullptr;
    if (sqlite3_prepare_v2(pDB, ASQL.c_str(), -1, &p, nullptr) != SQLITE_OK) throw std::runtime_error(ASQL);
    while (sqlite3_step(p) == SQLITE_ROW) AOn_Row(TSQLite_Row{p});
    sqlite3_finalize(p);
  }
  void Insert_IDs(const std::string& ATable, const std::vector<int>& AIDs) const {
    std::vector<std::vector<long long>> Rows;
    Rows.reserve(AIDs.size());
    for (int i : AIDs) Rows.push_back({i});
    Bench_Exec(pDB, "BEGIN");
    Bench_Insert_Rows(pDB, "INSERT INTO " + ATable + " (ID_Entite) VALUES (?1)", Rows);
    Bench_Exec(pDB, "COMMIT");
  }
};
struct TODBC_Server_Direct {
  TODBC_Direct& DB;
  static constexpr const char* sDrop = "DROP TEMPORARY TABLE ";
  void Exec(const std::string& ASQL) const { DB.Exec(ASQL); }
  template <class F>
  void Rows(const std::string& ASQL, F AOn_Row) const {
    TODBC_Direct::TRows R(DB, ASQL);
    while (R.Next()) AOn_Row(TODBC_Row{R});
  }
  // A thousand to a statement, in one transaction.
  void Insert_IDs(const std::string& ATable, const std::vector<int>& AIDs) const {
    DB.Begin();
    Bench_Multi_Row_Insert("INSERT INTO " + ATable + " (ID_Entite) ", static_cast<int>(AIDs.size()),
                           [&AIDs](int i) { return std::to_string(AIDs[static_cast<size_t>(i - 1)]); },
                           [this](const std::string& ASQL) { DB.Exec(ASQL); });
    DB.Commit();
  }
};

const char* const sReadable =
    " AND EXISTS (SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON G.ID_RM_Users_Group = "
    "R.ID_RM_Users_Group WHERE R.ID_S_Object = L.ID_Entite_Destination AND G.ID_RM_User = 5)";

// The level's objects (the table ATable, ascending) with their three values
// (attributes AFirst to AFirst + 2) and, with ALink_Type, their links to
// readable objects, whose distinct identifiers go to a new table ANext_Table.
template <class TDB>
void Read_Level(const TDB& ADB, const std::string& ATable, int AFirst, int ALink_Type, const std::string& ANext_Table,
                TPlain_Level& ALevel) {
  const std::string sIn = " WHERE ID_Entite IN (SELECT ID_Entite FROM " + ATable + ") AND +ID_Propriete_Entite = ";
  ADB.Rows("SELECT ID_Entite FROM " + ATable + " ORDER BY ID_Entite", [&](const auto& R) {
    ALevel.Objects.emplace_back();
    ALevel.Objects.back().iID = R.Int(0);
  });
  ADB.Rows("SELECT ID_Entite, Valeur FROM Donnee_Chaine" + sIn + std::to_string(AFirst), [&](const auto& R) {
    if (TPlain_Object* p = ALevel.Find(R.Int(0))) p->sText = R.Text(1);
  });
  ADB.Rows("SELECT ID_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne FROM Donnee_Point" + sIn +
               std::to_string(AFirst + 1),
           [&](const auto& R) {
             if (TPlain_Object* p = ALevel.Find(R.Int(0))) {
               p->fMin = R.Real(1);
               p->fMax = R.Real(2);
               p->fMean = R.Real(3);
             }
           });
  ADB.Rows("SELECT ID_Entite, Valeur FROM Donnee_Date" + sIn + std::to_string(AFirst + 2), [&](const auto& R) {
    if (TPlain_Object* p = ALevel.Find(R.Int(0))) p->fDate = R.Real(1);
  });
  if (ALink_Type == 0) return;
  std::vector<int> Next;
  ADB.Rows("SELECT L.ID_Entite_Source, L.ID_Entite_Destination FROM Lien L WHERE L.ID_Type_Lien = " +
               std::to_string(ALink_Type) + " AND L.ID_Entite_Source IN (SELECT ID_Entite FROM " + ATable + ")" +
               sReadable,
           [&](const auto& R) {
             TPlain_Object* p = ALevel.Find(R.Int(0));
             const int iLinked = R.Int(1);
             if (p) p->Linked.push_back(iLinked);
             Next.push_back(iLinked);
           });
  std::sort(Next.begin(), Next.end());
  Next.erase(std::unique(Next.begin(), Next.end()), Next.end());
  ADB.Exec("CREATE TEMPORARY TABLE " + ANext_Table + " (ID_Entite int NOT NULL PRIMARY KEY)");
  ADB.Insert_IDs(ANext_Table, Next);
}

template <class TDB>
[[gnu::noinline]] size_t Direct_Run(const TDB& ADB, bool ACopy) {
  // The machines the user can read: the same rights join as the library's.
  ADB.Exec("CREATE TEMPORARY TABLE DM_Machines (ID_Entite int NOT NULL PRIMARY KEY)");
  ADB.Exec("INSERT INTO DM_Machines (ID_Entite) SELECT DISTINCT E.ID_Entite FROM Entite E INNER JOIN RM_Right_Object R "
           "ON R.ID_S_Object = E.ID_Entite INNER JOIN RM_Users_Group_User G ON G.ID_RM_Users_Group = "
           "R.ID_RM_Users_Group WHERE E.ID_Type_Entite = 1 AND G.ID_RM_User = 5 AND (E.Dossier = 0 OR E.Dossier IS "
           "NULL)");
  TPlain_Level Machines, Materials, Suppliers;
  Read_Level(ADB, "DM_Machines", 1, 1, "DM_Materials", Machines);
  Read_Level(ADB, "DM_Materials", 11, 2, "DM_Suppliers", Materials);
  Read_Level(ADB, "DM_Suppliers", 21, 0, "", Suppliers);
  for (const char* sTable : {"DM_Machines", "DM_Materials", "DM_Suppliers"}) ADB.Exec(std::string(TDB::sDrop) + sTable);
  if (!ACopy) return Machines.Objects.size();
  // Each machine's values through its links: three values a level and the two links.
  size_t iCount = 0;
  for (const TPlain_Object& M : Machines.Objects) {
    std::vector<const TPlain_Object*> Values{&M};
    for (int iMaterial_ID : M.Linked)
      if (TPlain_Object* pMaterial = Materials.Find(iMaterial_ID)) {
        Values.push_back(pMaterial);
        for (int iSupplier_ID : pMaterial->Linked)
          if (TPlain_Object* pSupplier = Suppliers.Find(iSupplier_ID)) Values.push_back(pSupplier);
      }
    iCount += Values.size() * 3 + (Values.size() - 1);
    benchmark::DoNotOptimize(Values.data());
  }
  return iCount;
}

void BM_Direct(benchmark::State& State) {
  Session();
  const bool bCopy = State.range(0) != 0;
  const size_t iExpected = static_cast<size_t>(iNb_Machines) * (bCopy ? iValues_Per_Machine : 1);
  if (Session().On_MariaDB()) {
    const TODBC_Server_Direct DB{Session().Direct_ODBC()};
    for (auto _ : State) Check(State, Direct_Run(DB, bCopy), iExpected);
  } else {
    const TSQLite_Direct DB{Session().Direct()};
    for (auto _ : State) Check(State, Direct_Run(DB, bCopy), iExpected);
  }
}
}  // namespace

BENCHMARK(BM_Data_Manager)->ArgName("copy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct)->ArgName("copy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
