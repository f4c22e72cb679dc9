// Moves, deletions and sorts under parents of 1,000, 10,000 and 100,000
// children (one file, one parent each), to see how their cost grows with the
// siblings. Moving or deleting the last child touches no sibling; the first
// one's siblings all move up a place (the orders stay 0..n-1), as they do
// when a child is created first; a sort renumbers every child. With
// LUMDEN_BENCH_BACKEND=mariadb the same on the MariaDB server.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "data_bench_session.h"
#include "odbc_direct.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "lumden/object_lifecycle.h"
#include "structure/cache/structure_cache.h"

namespace {
constexpr int iType = 1, iTarget = 4;
constexpr int Sizes[] = {1000, 10000, 100000};

// Parents 1, 2 and 3 hold the three sizes; parent 4 takes the moved child.
int Parent_Of(int ASize) { return ASize == 1000 ? 1 : ASize == 10000 ? 2 : 3; }

struct TChild_Row {
  int iID, iParent, iOrder;
  bool bChildren;
};
// The four parents, then the children of the three sizes.
std::vector<TChild_Row> Rows() {
  std::vector<TChild_Row> vRows;
  for (int p = 1; p <= iTarget; ++p) vRows.push_back({p, 0, p - 1, p < iTarget});
  int iNext = 100;
  for (int iSize : Sizes)
    for (int i = 0; i < iSize; ++i) vRows.push_back({iNext++, Parent_Of(iSize), i, false});
  return vRows;
}
std::string Name_Of(int AID) { return "N" + std::to_string(1000000 - AID); }

void Fill(TADOConnection& C) {
  Fill_Bench_User_And_Type(C, 4);
  const std::vector<TChild_Row> vRows = Rows();
  C.BeginTrans();
  if (Bench_On_MariaDB()) {
    // A thousand rows to a statement on the server.
    const int iNb = static_cast<int>(vRows.size());
    Bench_Server_Insert(C, "INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, "
                           "ID_Proprietaire, Search_Name, iTag) ", iNb, [&](int i) {
      const TChild_Row& R = vRows[static_cast<size_t>(i - 1)];
      const std::string sName = "'" + Name_Of(R.iID) + "'";
      return std::to_string(R.iID) + ", " + sName + ", " + (R.iParent > 0 ? std::to_string(R.iParent) : "NULL") +
             ", " + std::to_string(R.iOrder) + ", " + (R.bChildren ? "1" : "0") + ", 0, 1, 900, " + sName + ", 0";
    });
    Bench_Server_Insert(C, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) ", iNb,
                        [&](int i) { return "4, 10, " + std::to_string(vRows[static_cast<size_t>(i - 1)].iID); });
    C.CommitTrans();
    Bench_Server_Analyze(C, "Entite, RM_Right_Object");
    return;
  }
  TADOQuery Object(&C), Right(&C);
  Object.Set_SQL("INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, "
                 "ID_Proprietaire, Search_Name, iTag) VALUES (:pID, :pNom, :pParent, :pOrdre, :pChildren, 0, 1, 900, "
                 ":pNom, 0)");
  Right.Set_SQL("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (4, 10, :pID)");
  for (const TChild_Row& R : vRows) {
    Object.Set_Integer("pID", R.iID);
    Object.Set_String("pNom", Name_Of(R.iID));
    if (R.iParent > 0)
      Object.Set_Integer("pParent", R.iParent);
    else
      Object.Set_Null("pParent", TParam_Kind::pkInteger);
    Object.Set_Integer("pOrdre", R.iOrder);
    Object.Set_Integer("pChildren", R.bChildren ? 1 : 0);
    Object.ExecSQL();
    Right.Set_Integer("pID", R.iID);
    Right.ExecSQL();
  }
  C.CommitTrans();
}

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  if (!pSession) pSession = std::make_unique<TData_Bench_Session>("sibling_bench", Fill, [] { Load_Structure(); });
  return *pSession;
}

// The child at that order under the parent.
int Child_At(int AParent, int AOrder) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_Entite FROM Entite WHERE ID_Pere = :pParent AND ID_Type_Entite = 1 AND Ordre = :pOrdre");
  Set_Param_Integer(*Query, "pParent", AParent, false);
  Set_Param_Integer(*Query, "pOrdre", AOrder, false);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

// Out to the other parent and back (last there): orders of the siblings after it shift twice.
void Move_Out_And_Back(benchmark::State& State, bool AFirst) {
  Session();
  const int iSize = static_cast<int>(State.range(0)), iParent = Parent_Of(iSize);
  for (auto _ : State) {
    State.PauseTiming();
    const int iChild = Child_At(iParent, AFirst ? 0 : iSize - 1);
    if (iChild == 0) State.SkipWithError("no child there");
    State.ResumeTiming();
    Move_Object(iChild, iType, iParent, iTarget, 0, false, iMove_In_Tree, false);
    Move_Object(iChild, iType, iTarget, iParent, 0, false, iMove_In_Tree, false);
  }
}
void BM_Move_Last_Child_Out_And_Back(benchmark::State& State) { Move_Out_And_Back(State, false); }
void BM_Move_First_Child_Out_And_Back(benchmark::State& State) { Move_Out_And_Back(State, true); }

// A child created at the given place and deleted.
void Create_And_Delete(benchmark::State& State, bool AFirst) {
  Session();
  const int iSize = static_cast<int>(State.range(0)), iParent = Parent_Of(iSize);
  for (auto _ : State) {
    int32_t iKey = 0;
    delete Create_Object_In_DB_With_Key("New", iParent, iType, 0, false, AFirst ? 0 : -1, otNone, false, iTD_Object,
                                        iKey);
    Delete_Object(iKey, iTD_Object, false, true);
  }
  if (Child_At(iParent, iSize - 1) == 0 || Child_At(iParent, iSize) != 0) State.SkipWithError("orders changed");
}
void BM_Create_And_Delete_Last_Child(benchmark::State& State) { Create_And_Delete(State, false); }
void BM_Create_And_Delete_First_Child(benchmark::State& State) { Create_And_Delete(State, true); }

// The children renumbered by name, descending then ascending.
void BM_Sort_Children(benchmark::State& State) {
  Session();
  const int iSize = static_cast<int>(State.range(0)), iParent = Parent_Of(iSize);
  bool bAscending = false;
  for (auto _ : State) {
    Sort_Objects_in_DB(iType, iParent, bAscending);
    bAscending = !bAscending;
  }
  State.counters["per_child_us"] = benchmark::Counter(
      static_cast<double>(iSize) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}  // namespace

#define LUMDEN_SIZES(B) B->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
LUMDEN_SIZES(BENCHMARK(BM_Move_Last_Child_Out_And_Back));
LUMDEN_SIZES(BENCHMARK(BM_Move_First_Child_Out_And_Back));
LUMDEN_SIZES(BENCHMARK(BM_Create_And_Delete_Last_Child));
LUMDEN_SIZES(BENCHMARK(BM_Create_And_Delete_First_Child));
LUMDEN_SIZES(BENCHMARK(BM_Sort_Children));
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
