/*
 * Checks the table that maps numeric sort codes to comparators: sorting by code, codes without a
 * comparator that leave a list unchanged, registering comparators for later subsystems, NaN-last
 * float comparison, type-code labels and the countdown of temporary identifiers. Registrations are
 * reset to the load-step state both before and after each test, so a comparator registered in one
 * test cannot leak into another.
 */
#include "foundation/objects/sort_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "foundation/objects/base_objects.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/foundation_subsystem.h"
#include "foundation/objects/object_lists.h"
#include "foundation/database/temporary_ids.h"
#include "foundation/login/translation.h"
#include "foundation/objects/type_names.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "support/load_state.h"

namespace {
class SortCodes : public ::testing::Test {
 protected:
  // Registrations as the load step leaves them.
  void SetUp() override { Reset_To_Load_State(); }
  void TearDown() override { Reset_To_Load_State(); }
};

struct TNode {
  int32_t ID, iOrder, ID_Parent;
  const char* sName;
};

// ID 3 and 4 have names that differ only in case.
constexpr TNode gNodes[] = {
    {3, 2, 0, "pompe"}, {1, 3, 0, "Vanne"}, {4, 1, 3, "Pompe"}, {2, 4, 1, "arbre"}, {5, 0, 3, "Moteur"},
};

// Rows are added in table order, so an unsorted list reads 3,1,4,2,5.
void Fill(TObjectList& AList) {
  for (const TNode& Node : gNodes) {
    auto* p = new TTree_Object();
    p->ID = Node.ID;
    p->iOrder = Node.iOrder;
    p->ID_Parent = Node.ID_Parent;
    p->sName = Node.sName;
    AList.Add(p);
  }
}

std::vector<int32_t> IDs(const TObjectList& AList) {
  std::vector<int32_t> v;
  for (TObject* p : AList) v.push_back(dynamic_cast<TID_Object*>(p)->ID);
  return v;
}

// A value of a later subsystem that carries a number, NaN when absent.
class TValue : public TID_Object {
 public:
  explicit TValue(double AValue) : fValue(AValue) {}
  double fValue;
};

// Casts both sides to TValue, so it may only sort lists that hold nothing but TValue objects.
int Compare_Value(TObject* A, TObject* B) {
  return Compare_Float_NaN_Last(static_cast<TValue*>(A)->fValue, static_cast<TValue*>(B)->fValue);
}
}  // namespace

// Code 3 sorts by order ascending (orders 0 to 4 belong to 5,4,3,1,2), code 4 reverses it, and
// code 7 puts parents before children: top level 3 then 1, with 5 and 4 under 3.
TEST_F(SortCodes, EachCodeOrdersTheList) {
  struct {
    int32_t iCode;
    std::vector<int32_t> vExpected;
  } Cases[] = {
      {1, {1, 2, 3, 4, 5}}, {2, {5, 4, 3, 2, 1}}, {3, {5, 4, 3, 1, 2}}, {4, {2, 1, 3, 4, 5}},
      {7, {3, 5, 4, 1, 2}},
      // Codes without a comparator, inside or outside the table, change nothing.
      {0, {3, 1, 4, 2, 5}}, {25, {3, 1, 4, 2, 5}}, {-1, {3, 1, 4, 2, 5}}, {8, {3, 1, 4, 2, 5}},
      {24, {3, 1, 4, 2, 5}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.iCode);
    TObjectList List(true);
    Fill(List);
    Sort_OL(&List, Case.iCode);
    EXPECT_EQ(IDs(List), Case.vExpected);
  }
  // A null list must be accepted with no effect.
  Sort_OL(nullptr, 1);
}

TEST_F(SortCodes, NamesAndParentsIgnoreTiesOrder) {
  // Ties (names equal without regard to case, shared parents) may come in
  // either order; only the keys are checked.
  auto Check = [](int32_t ACode, auto AKey_Order) {
    SCOPED_TRACE(ACode);
    TObjectList List(true);
    Fill(List);
    Sort_OL(&List, ACode);
    ASSERT_EQ(List.Count(), 5);
    for (int i = 1; i < List.Count(); ++i)
      EXPECT_TRUE(AKey_Order(List.As<TTree_Object>(i - 1), List.As<TTree_Object>(i)));
  };
  Check(5, [](TTree_Object* A, TTree_Object* B) { return Compare_Text(A->sName, B->sName) <= 0; });
  Check(6, [](TTree_Object* A, TTree_Object* B) { return Compare_Text(A->sName, B->sName) >= 0; });
  Check(10, [](TTree_Object* A, TTree_Object* B) { return A->ID_Parent <= B->ID_Parent; });
  Check(11, [](TTree_Object* A, TTree_Object* B) { return A->ID_Parent >= B->ID_Parent; });
  // Shows why codes 5 and 6 cannot fix the relative order of nodes 3 and 4.
  EXPECT_EQ(Compare_Text("pompe", "Pompe"), 0);
}

TEST_F(SortCodes, AbsentNumbersSortLastTheSameWayEveryRun) {
  Register_Sort_Comparator(16, Compare_Value);
  std::vector<double> vValues;
  // Every third value is NaN, 100 in all; the rest are (i*37 mod 101) - 50.5, so they repeat and
  // are never whole.
  for (int i = 0; i < 300; ++i) vValues.push_back(i % 3 == 0 ? NaN : (i * 37 % 101) - 50.5);
  std::vector<std::vector<double>> vRuns;
  std::mt19937 Random(5);
  for (int iRun = 0; iRun < 3; ++iRun) {
    std::shuffle(vValues.begin(), vValues.end(), Random);
    TObjectList List(true);
    for (double f : vValues) List.Add(new TValue(f));
    Sort_OL(&List, 16);
    std::vector<double> vSorted;
    for (TObject* p : List) vSorted.push_back(static_cast<TValue*>(p)->fValue);
    auto First_NaN = std::find_if(vSorted.begin(), vSorted.end(), [](double f) { return std::isnan(f); });
    // The numbers before the first NaN must be ascending, every value after it NaN, and the
    // numeric prefix the same in each shuffled run.
    EXPECT_TRUE(std::is_sorted(vSorted.begin(), First_NaN));
    EXPECT_TRUE(std::all_of(First_NaN, vSorted.end(), [](double f) { return std::isnan(f); }));
    EXPECT_EQ(vSorted.end() - First_NaN, 100);
    vSorted.erase(First_NaN, vSorted.end());
    vRuns.push_back(vSorted);
  }
  EXPECT_EQ(vRuns[0], vRuns[1]);
  EXPECT_EQ(vRuns[1], vRuns[2]);

  // NaN ties with NaN and ranks above even the largest finite value, while minus infinity ranks
  // below NaN.
  EXPECT_EQ(Compare_Float_NaN_Last(NaN, NaN), 0);
  EXPECT_GT(Compare_Float_NaN_Last(NaN, 1e308), 0);
  EXPECT_LT(Compare_Float_NaN_Last(-INFINITY, NaN), 0);
  EXPECT_LT(Compare_Float_NaN_Last(1, 2), 0);
}

TEST_F(SortCodes, RegistrationTakesOnlyCodesWithComparators) {
  // 0, 25 and -3 fall outside the 24 codes, and 7 already holds the tree comparator; all are
  // refused with EDev.
  for (int32_t iCode : {0, 7, 25, -3}) EXPECT_THROW(Register_Sort_Comparator(iCode, Compare_Value), EDev) << iCode;
  EXPECT_EQ(Sort_Code_Table().size(), 24u);
  Register_Sort_Comparator(19, Compare_Value);
  EXPECT_EQ(Get_Sort_Comparator(19), &Compare_Value);
  // Registering null clears the code again.
  Register_Sort_Comparator(19, nullptr);
  EXPECT_EQ(Get_Sort_Comparator(19), nullptr);
  // Registrations describe the library's code: a reset of the session keeps them.
  Reset_Foundation_State();
  EXPECT_EQ(Get_Sort_Comparator(1), &Compare_ID_Asc);
}

TEST_F(SortCodes, TypeCodeLabels) {
  struct {
    int32_t iTD;
    const char* sLabel;
  } Cases[] = {
      {1, "Booléen"},
      {121, "Lien ->"},
      {123, "Lien <->"},
      {1004, "Fichier (archive)"},
      {-30, "\"Niveau\" d'un Ensemble de Caractéristiques"},
      {-181, "Critère"},
      {5, ""},
      {8, ""},
      {0, ""},
      {-10000, ""},
  };
  // Unknown type codes, positive or negative, give an empty label.
  for (const auto& Case : Cases) EXPECT_EQ(TDToStr(Case.iTD), Case.sLabel) << Case.iTD;
  // The translate hook is applied to the label; it is removed afterwards so later tests see
  // untranslated text.
  Set_Translate_Function([](std::string_view AText) { return "[en] " + std::string(AText); });
  EXPECT_EQ(TDToStr(-1), "[en] Type d'Entités");
  Set_Translate_Function(nullptr);
}

TEST_F(SortCodes, TemporaryIdentifiersCountDown) {
  EXPECT_EQ(Get_Next_Temporary_ID(), -1);
  EXPECT_EQ(Get_Next_Temporary_ID(), -2);
  EXPECT_EQ(Get_Next_Temporary_ID(), -3);
  // With the counter at INT32_MIN + 1 that value is still handed out, and the next request throws
  // EDev instead of reaching INT32_MIN.
  Foundation_State().iNext_Temporary_ID = INT32_MIN + 1;
  EXPECT_EQ(Get_Next_Temporary_ID(), INT32_MIN + 1);
  EXPECT_THROW(Get_Next_Temporary_ID(), EDev);
}
