// The values a selection run read, as a host reads them from the results'
// fields: one array per attribute kind, indexed [attribute][object][value],
// on both backends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lumden/selection.h"
#include "requirement_lists_fixture.h"

namespace {
using namespace rl_test;

// Host code: only the public header and the record's own names and types.
std::string Host_Values_Of(TSMC_Resultats& R, int32_t AID_Object) {
  const TArr_Integer& Objects = R.Arr_ID_Object_Preselected;
  const TArr_String& Names = R.arr_Name_Object_Preselected;
  // The index is checked against the preselected ID at that position, so a negative index or a
  // mismatch reads as absent.
  const int32_t o = R.Get_Index_Notes_E(AID_Object);
  if (o < 0 || Objects[static_cast<size_t>(o)] != AID_Object) return "absent";
  std::string s = Names[static_cast<size_t>(o)] + ":";
  // Each numerical value is an interval. Mins and Maxs are parallel, so v runs over Mins alone.
  const TArr3_Double& Mins = R.arr3_Dec_Min;
  const TArr3_Double& Maxs = R.arr3_Dec_Max;
  // Numerical attributes are labelled in arr_ID_Att_Dec_Read order, even when the object has no
  // value for them; that is how P2 prints two bare labels.
  for (size_t a = 0; a < R.arr_ID_Att_Dec_Read.size(); ++a) {
    s += " n" + std::to_string(R.arr_ID_Att_Dec_Read[a]);
    for (size_t v = 0; v < Mins[a][o].size(); ++v) s += Fmt(" %g-%g", Mins[a][o][v], Maxs[a][o][v]);
  }
  // The other kinds print only their values, without an attribute label, so an object with none of
  // them adds nothing.
  const TArr3_Double& Dates = R.Arr3_Date;
  for (size_t a = 0; a < R.Arr_ID_Att_Date_Read.size(); ++a)
    for (double d : Dates[a][o]) s += Fmt(" d%g", d);
  const TArr3_String& Texts = R.Arr3_String;
  for (size_t a = 0; a < R.Arr_ID_Att_String_Read.size(); ++a)
    for (const std::string& t : Texts[a][o]) s += " t" + t;
  const TArr3_Boolean& Booleans = R.Arr3_Boolean;
  for (size_t a = 0; a < R.Arr_ID_Att_Boolean_Read.size(); ++a)
    for (size_t v = 0; v < Booleans[a][o].size(); ++v) s += Booleans[a][o][v] ? " vrai" : " faux";
  const TArr3_Integer& Linked = R.Arr3_ID_Obj_Lkd;
  for (size_t a = 0; a < R.Arr_ID_Att_Lnk_Read.size(); ++a)
    for (size_t k = 0; k < Linked[a][o].size(); ++k) s += " l" + std::to_string(Linked[a][o][k]);
  return s;
}

// Every array holds one entry per attribute read, each one entry per preselected object.
bool Host_Shapes_Agree(const TSMC_Resultats& R) {
  // n counts the preselected objects. Every attribute's row must hold exactly n per-object
  // entries, empty ones included.
  const size_t n = R.Arr_ID_Object_Preselected.size();
  auto Agree = [n](const auto& AArr3, const TArr_Integer& AIDs) {
    if (AArr3.size() != AIDs.size()) return false;
    for (const auto& Per_Object : AArr3)
      if (Per_Object.size() != n) return false;
    return true;
  };
  return Agree(R.arr3_Dec_Min, R.arr_ID_Att_Dec_Read) && Agree(R.arr3_Dec_Max, R.arr_ID_Att_Dec_Read) &&
         Agree(R.Arr3_Date, R.Arr_ID_Att_Date_Read) && Agree(R.Arr3_String, R.Arr_ID_Att_String_Read) &&
         Agree(R.Arr3_Boolean, R.Arr_ID_Att_Boolean_Read) && Agree(R.Arr3_ID_Obj_Lkd, R.Arr_ID_Att_Lnk_Read);
}

class Selection_Value_Arrays : public Requirement_Lists_On_Database {
 protected:
  static void Row(const char* ATable, int32_t AObject, int32_t AAttribute, const std::string& AValue) {
    // AValue is spliced into the SQL as it stands, so a text value must carry its own quotes, as
    // "'inox'" does.
    Execute(Fmt("INSERT INTO %s (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, %s)", ATable, AObject,
                AAttribute, AValue.c_str()));
  }
  // A criterion that shows the attribute without selecting: its values are read all the same.
  static TMCS_Criterion* Shown(int32_t AAttribute, TCriterion_Type AType) {
    auto* p = new TMCS_Criterion();
    p->iCriterion_Type = AType;
    p->ID_Attribute = AAttribute;
    p->bSelection_Criterion = false;
    return p;
  }
};

TEST_P(Selection_Value_Arrays, A_Host_Reads_Each_Kind_By_Attribute_Object_And_Value) {
  // Pump P[1] gets no value at all, yet it stays preselected with empty entries in every array.
  const std::vector<int32_t> P = New_Objects(iPump, 3);
  const std::vector<int32_t> M = New_Objects(iMaker, 2, "M");
  // Two intervals on one pump and attribute are read back in insertion order, as 2-5 8-12.
  Point(P[0], iFlow, 2, 5);
  Point(P[0], iFlow, 8, 12);
  Point(P[2], iFlow, 1, 1);
  Point(P[0], iMass, 3, 3);
  // iStart is shown through a numerical criterion, yet its values are expected in the date arrays
  // rather than among the n-labelled attributes.
  Row("Donnee_Date", P[0], iStart, "45010");
  Row("Donnee_Date", P[2], iStart, "45000");
  Row("Donnee_Booleen", P[0], iSealed, "1");
  Row("Donnee_Booleen", P[0], iSealed, "0");
  Row("Donnee_Texte", P[2], iNotes, "'inox'");
  // Type-5 links from pump P[0] to each maker fill its link entries with the makers' IDs, in
  // insertion order.
  for (int32_t m : M)
    Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (5, %d, %d)", P[0],
                m));

  auto pList = New_List("L");
  pList->Add_Criterion(Shown(iMass, tcPE_Numerique));
  pList->Add_Criterion(Shown(iFlow, tcPE_Numerique));
  pList->Add_Criterion(Shown(iStart, tcPE_Numerique));
  pList->Add_Criterion(Shown(iNotes, tcPE_Texte));
  pList->Add_Criterion(Shown(iSealed, tcPE_Booleen));
  pList->Add_Criterion(Shown(iMade_By, tcPE_Lien));
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  // MultiSelect fills the value arrays, so the host reads them only after this call.
  pR->MultiSelect(false, lacMCS_Panel);

  EXPECT_TRUE(Host_Shapes_Agree(*pR));
  // Numerical attributes take their positions in criterion order: mass, added first, is 0 and flow
  // is 1.
  EXPECT_EQ(pR->Get_Index_PE(iMass, 50), 0);
  EXPECT_EQ(pR->Get_Index_PE(iFlow, 51), 1);
  EXPECT_EQ(Host_Values_Of(*pR, P[0]),
            Fmt("P1: n%d 3-3 n%d 2-5 8-12 d45010 vrai faux l%d l%d", iMass, iFlow, M[0], M[1]));
  EXPECT_EQ(Host_Values_Of(*pR, P[1]), Fmt("P2: n%d n%d", iMass, iFlow));
  EXPECT_EQ(Host_Values_Of(*pR, P[2]), Fmt("P3: n%d n%d 1-1 d45000 tinox", iMass, iFlow));
  // A copy holds the same values.
  std::unique_ptr<TSMC_Resultats> pCopy(static_cast<TSMC_Resultats*>(pR->Copy()));
  EXPECT_TRUE(Host_Shapes_Agree(*pCopy));
  for (int32_t p : P) EXPECT_EQ(Host_Values_Of(*pCopy, p), Host_Values_Of(*pR, p));
}

LUMDEN_ON_BOTH_BACKENDS(Selection_Value_Arrays);
}  // namespace
