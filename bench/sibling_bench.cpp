// Moves, deletions and sorts under parents of 1,000, 10,000 and 100,000
// children (one file, one parent each), to see how their cost grows with the
// siblings. Moving or deleting the last child touches no sibling; the first
// one's siblings all move up a place (the orders stay 0..n-1), as they do
// when a child is created first; a sort renumbers every child.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "data_bench_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "lumden/object_lifecycle.h"
#include "structure/cache/structure_cache.h"

namespace {
constexpr int iType = 1, iTarget = 4;
constexpr int Sizes[] = {1000, 10000, 100000};

// Parents 1, 2 and 3 hold the three sizes; parent 4 takes the moved child.
int Parent_Of(int ASize) { return ASize == 1000 ? 1 : ASize == 10000 ? 2 : 3; }

void Fill(TADOConnection& C) {
  Fill_Bench_User_And_Type(C, 4);
  C.BeginTrans();
  TADOQuery Object(&C), Right(&C);
  Object.Set_SQL("INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, "
                 "ID_Proprietaire, Search_Name, iTag) VALUES (:pID, :pNom, :pParent, :pOrdre, :pChildren, 0, 1, 900, "
                 ":pNom, 0)");
  Right.Set_SQL("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (4, 10, :pID)");
  auto Add = [&](int AID, int AParent, int AOrder, bool AChildren) {
    Object.Set_Integer("pID", AID);
    Object.Set_String("pNom", "N" + std::to_string(1000000 - AID));
    if (AParent > 0)
      Object.Set_Integer("pParent", AParent);
    else
      Object.Set_Null("pParent", TParam_Kind::pkInteger);
    Object.Set_Integer("pOrdre", AOrder);
    Object.Set_Integer("pChildren", AChildren ? 1 : 0);
    Object.ExecSQL();
    Right.Set_Integer("pID", AID);
    Right.ExecSQL();
  };
  for (int p = 1; p <= iTarget; ++p) Add(p, 0, p - 1, p < iTarget);
  int iNext = 100;
  for (int iSize : Sizes)
    for (int i = 0; i < iSize; ++i) Add(iNext++, Parent_Of(iSize), i, false);
  C.CommitTrans();
}

TData_Bench_Session& Session() {
  static auto* pSession = new TData_Bench_Session("sibling_bench", Fill, [] { Load_Structure(); });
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
BENCHMARK_MAIN();
