// Selection runs that make child results, on both backends: link criteria
// over the linked objects, sub-lists, the recursion along a link attribute,
// table curves, and the XML form of the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/database/temp_tables.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/selection.h"
#include "requirement_lists_fixture.h"

namespace {
using namespace rl_test;
// Attribute identifiers that More_Structure adds to the pump type. The link type and the two
// series types are used by the link criteria and by the table curves below.
constexpr int32_t iVariant_Of = 107, iCurve = 108, iCurve_2 = 109, iVariant_Both = 110;
constexpr int32_t iVariant_Link = 6, iSeries_X = 31, iSeries_Y = 32;

// Extends the requirement-list fixture with a pump-to-pump link type and four pump attributes. Its
// helpers write rows straight into the database tables, and its readers turn result lists into
// plain identifier vectors for comparison.
class Selection_Children : public Requirement_Lists_On_Database {
 protected:
  // Each attribute is declared in the structure and also given its own row through
  // Add_Attribute_Row, with the same type code and object type. The two declared with
  // iVariant_Link as the last argument are the link attributes: iVariant_Both serves the both-ways
  // link criterion and iVariant_Of serves the recursion. iCurve and iCurve_2 hold the tables read
  // by the curve test.
  void More_Structure(TTest_Structure& AStructure) override {
    AStructure.Link_Type(iVariant_Link, iPump, iPump, true, true);
    AStructure.Attribute(iVariant_Of, iPump, 121, "Variante de", iVariant_Link);
    AStructure.Attribute(iCurve, iPump, 6, "Courbe", 0);
    AStructure.Attribute(iCurve_2, iPump, 6, "Courbe 2", 0);
    Add_Attribute_Row(iVariant_Of, 121, iPump);
    Add_Attribute_Row(iCurve, 6, iPump);
    Add_Attribute_Row(iCurve_2, 6, iPump);
    AStructure.Attribute(iVariant_Both, iPump, 123, "Variantes", iVariant_Link);
    Add_Attribute_Row(iVariant_Both, 123, iPump);
  }
  // Inserts one Lien row directly, and each call adds a row. Linking a pair in both directions, as
  // the both-ways test does, therefore gives two links.
  static void Link(int32_t ALink_Type, int32_t ASource, int32_t ADestination) {
    Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (%d, %d, %d)",
                ALink_Type, ASource, ADestination));
  }
  // Stores the city as a Donnee_Chaine row under iCity, the attribute that the text criterion
  // built by Made_In searches.
  static void City(int32_t AObject, const char* ACity) {
    Execute(Fmt("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, '%s')", AObject,
                iCity, ACity));
  }
  // A maker the user's group cannot read.
  static int32_t Hidden_Maker() {
    // Takes one past the largest object identifier, or 1 when Entite is empty, so the new maker
    // cannot take an identifier already used by New_Objects.
    const int32_t iID = Scalar("SELECT COALESCE(MAX(ID_Entite), 0) FROM Entite") + 1;
    // Only the Entite row is written. The tests expect the selection not to see this maker,
    // neither in the child's preselection nor as a link.
    Execute(Fmt("INSERT INTO Entite (ID_Entite, ID_Type_Entite, Nom) VALUES (%d, %d, 'Hidden')", iID, iMaker));
    return iID;
  }
  // "Made by a maker in the city", under the quantifier.
  static TMCS_Criterion* Made_In(const char* ACity, TLink_Criterion_Type AQuantifier) {
    // The tree is three levels deep: a link criterion on iMade_By carries the quantifier, it owns
    // a linked-type criterion on makers, and that owns a text criterion on the city. The middle
    // level is what makes the run build a child result over makers.
    auto* pLink = new TMCS_Criterion();
    pLink->iCriterion_Type = tcPE_Lien;
    pLink->ID_Attribute = iMade_By;
    pLink->iLink_Criterion_Type = AQuantifier;
    auto* pType = new TMCS_Criterion();
    pType->iCriterion_Type = tcTE_Lie;
    pType->ID_OT = iMaker;
    // The child result is found again by this identifier: Get_SMC_Resultat_Lie(77) and the
    // linked-mark lookup with 77 succeed, while 78 yields null or an empty list.
    pType->ID = 77;
    auto* pCity = new TMCS_Criterion();
    pCity->iCriterion_Type = tcPE_Texte;
    pCity->ID_Attribute = iCity;
    pCity->sSearched_Value = ACity;
    pType->Add_Criterion(pCity);
    pLink->Add_Criterion(pType);
    return pLink;
  }
  // Reads the sorted marks but sorts the selected identifiers again, so the comparison ignores the
  // ranking and checks only which objects are selected.
  static std::vector<int32_t> Selected(TSMC_Resultats& R) {
    std::vector<int32_t> IDs;
    for (TObject* p : *R.Get_OL_Notes_E_Triees())
      if (static_cast<TSMC_Note_E*>(p)->iState == enSelectionnee) IDs.push_back(static_cast<TSMC_Note_E*>(p)->ID);
    std::sort(IDs.begin(), IDs.end());
    return IDs;
  }
  // Keeps the list's own order, for the checks where order matters.
  static std::vector<int32_t> IDs_Of(TObjectList* AList) {
    std::vector<int32_t> IDs;
    for (TObject* p : *AList) IDs.push_back(static_cast<TSMC_Note_E*>(p)->ID);
    return IDs;
  }
};

// The visible makers are M[0] in Lyon and M[1] in Paris, and the child selects M[0] alone; the
// expectations treat lyon and Lyon as equal. Through visible links, P[0] has none, P[1] has M[0],
// P[2] and P[5] have both, P[3] has none (only the hidden one) and P[4] has M[1]. The cases below
// are traced on these sets.
TEST_P(Selection_Children, Link_Quantifiers_See_Only_Readable_Linked_Objects) {
  const std::vector<int32_t> M = New_Objects(iMaker, 2, "M");
  City(M[0], "Lyon");
  City(M[1], "Paris");
  const int32_t iHidden = Hidden_Maker();
  City(iHidden, "Lyon");
  const std::vector<int32_t> P = New_Objects(iPump, 6);
  // P1 has no maker; P2 Lyon; P3 Lyon and Paris; P4 the hidden one only; P5 Paris; P6 all three.
  Link(5, P[1], M[0]);
  Link(5, P[2], M[0]);
  Link(5, P[2], M[1]);
  Link(5, P[3], iHidden);
  Link(5, P[4], M[1]);
  for (int32_t m : {M[0], M[1], iHidden}) Link(5, P[5], m);

  struct TCase {
    TLink_Criterion_Type iQuantifier;
    std::vector<int32_t> Expected;
  };
  // Traces: at least one exclusive also needs no unselected link, so P[2] and P[5] fall on M[1]
  // and only P[1] stays. Only one keeps exactly one selected link, which P[1], P[2] and P[5] each
  // have. No one selects P[4], while P[0] and P[3], with no visible link, are not selected.
  for (const TCase& C : std::initializer_list<TCase>{{tclAu_Moins_Un, {P[1], P[2], P[5]}},
                                                     {tclAu_Moins_Un_Exclusif, {P[1]}},
                                                     {tclTous, {P[1], P[2], P[5]}},
                                                     // The hidden maker is no link: P6 links to both makers seen.
                                                     {tclTous_Exclusif, {P[2], P[5]}},
                                                     {tclUn_Seul, {P[1], P[2], P[5]}},
                                                     {tclUn_Seul_Exclusif, {P[1]}},
                                                     {tclAucun, {P[4]}}}) {
    auto pList = New_List("L");
    pList->Add_Criterion(Made_In("lyon", C.iQuantifier));
    std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
    pR->MultiSelect(false, lacMCS_Panel);
    EXPECT_EQ(Selected(*pR), C.Expected) << "quantifier " << int(C.iQuantifier);
    // Whatever the quantifier, the run makes exactly one child result.
    ASSERT_EQ(pR->Get_OL_SMC_Resultats_Enfants()->Count(), 1);
    TSMC_Resultats* pChild = pR->Get_SMC_Resultat_Lie(77);
    ASSERT_NE(pChild, nullptr);
    // The child's preselection is the visible makers in ascending order.
    EXPECT_EQ(pChild->Arr_ID_Object_Preselected, M) << "never the hidden maker";
    EXPECT_EQ(pR->Get_SMC_Resultat_Lie(78), nullptr);
  }

  auto pList = New_List("L");
  pList->Add_Criterion(Made_In("lyon", tclAu_Moins_Un));
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  pR->MultiSelect(false, lacMCS_Panel);
  // In the expected vectors the second argument acts as a count of empty entries placed before the
  // criteria's values. With 1, the single criterion's text, the linked makers' names joined by " ;
  // ", moves to index 1.
  EXPECT_EQ(pR->Creer_Instance_arr_Valeurs_Chainees(P[2], 1), (std::vector<std::string>{"", "M1 ; M2"}));
  // P[3] reaches only the hidden maker, so its chained value is empty.
  EXPECT_EQ(pR->Creer_Instance_arr_Valeurs_Chainees(P[3], 0), (std::vector<std::string>{""}));
  // P[5]'s linked marks in child 77 are the two visible makers, and the returned list does not own
  // them.
  std::unique_ptr<TObjectList> pLinked(pR->Creer_Instance_OL_SMC_Notes_E_Liees(P[5], iMade_By, 77));
  EXPECT_EQ(IDs_Of(pLinked.get()), M);
  EXPECT_FALSE(pLinked->OwnsObjects());
  // An unknown child identifier gives an empty list rather than null, so the caller can still
  // iterate it.
  std::unique_ptr<TObjectList> pNone(pR->Creer_Instance_OL_SMC_Notes_E_Liees(P[5], iMade_By, 78));
  EXPECT_EQ(pNone->Count(), 0);

  // A copy holds copies of the child results.
  std::unique_ptr<TSMC_Resultats> pCopy(static_cast<TSMC_Resultats*>(pR->Copy()));
  ASSERT_NE(pCopy->Get_SMC_Resultat_Lie(77), nullptr);
  // The pointers differ, so the copy's child is a new object, yet it answers the same chained
  // values.
  EXPECT_NE(pCopy->Get_SMC_Resultat_Lie(77), pR->Get_SMC_Resultat_Lie(77));
  EXPECT_EQ(pCopy->Creer_Instance_arr_Valeurs_Chainees(P[2], 0), (std::vector<std::string>{"M1 ; M2"}));
}

// The links are P[0] to P[1], P[1] to P[0] and P[2] to P[0]. Only P[0] is preselected, and the
// link attribute is iVariant_Both.
TEST_P(Selection_Children, Linked_Objects_Both_Ways_Once_And_Kept_To_The_Linked_Type_List) {
  const std::vector<int32_t> P = New_Objects(iPump, 3);
  Link(iVariant_Link, P[0], P[1]);
  Link(iVariant_Link, P[1], P[0]);
  Link(iVariant_Link, P[2], P[0]);
  auto pList = New_List("L");
  pList->Get_Preselection_Criterion()->bComplete_Object_Type = false;
  auto pFirst = IDs_Text({P[0]});
  pList->Get_Preselection_Criterion()->Set_SL_IDs(pFirst.get());
  auto* pLink = new TMCS_Criterion();
  pLink->iCriterion_Type = tcPE_Lien;
  pLink->ID_Attribute = iVariant_Both;
  auto* pType = new TMCS_Criterion();
  pType->iCriterion_Type = tcTE_Lie;
  pType->ID_OT = iPump;
  pLink->Add_Criterion(pType);
  pList->Add_Criterion(pLink);
  {
    std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
    EXPECT_EQ(pR->MultiSelect(false, lacMCS_Panel), 1);
    auto* pChild = static_cast<TSMC_Resultats*>(pR->Get_OL_SMC_Resultats_Enfants()->Items(0));
    // P[1] is reached by both the outgoing and the incoming link yet appears once. P[2] is reached
    // only by its link into P[0], so both directions are followed.
    EXPECT_EQ(pChild->Arr_ID_Object_Preselected, (std::vector<int32_t>{P[1], P[2]})) << "P2 reached both ways, once";
  }
  // The linked-type criterion lists P3 alone: P2 leaves the child's objects.
  pType->bComplete_Object_Type = false;
  auto pThird = IDs_Text({P[2]});
  pType->Set_SL_IDs(pThird.get());
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  pR->MultiSelect(false, lacMCS_Panel);
  auto* pChild = static_cast<TSMC_Resultats*>(pR->Get_OL_SMC_Resultats_Enfants()->Items(0));
  EXPECT_EQ(pChild->Arr_ID_Object_Preselected, (std::vector<int32_t>{P[2]}));
  // P[0] stays selected through P[2] alone, the one linked object left in the child.
  EXPECT_EQ(pR->Get_SMC_Note_E(P[0])->iState, enSelectionnee) << "P3 links to P1";
}

// P[0] and P[1] have flow 15, inside the 10 to 20 range of the first sub-list, and P[2] has 50.
// The parent preselects all three and has no criterion of its own.
TEST_P(Selection_Children, Sub_Lists_Share_Or_Own_Their_Table_And_Each_Table_Goes_Once) {
  const std::vector<int32_t> P = New_Objects(iPump, 3);
  Point(P[0], iFlow, 15, 15);
  Point(P[1], iFlow, 15, 15);
  Point(P[2], iFlow, 50, 50);
  auto pList = New_List("L");
  pList->Get_Preselection_Criterion()->bComplete_Object_Type = false;
  auto pAll = IDs_Text({P[0], P[1], P[2]});
  pList->Get_Preselection_Criterion()->Set_SL_IDs(pAll.get());
  // The same objects in another order: the parent's table.
  auto* pSame = new TMCS_Requirement_List();
  pSame->Set_Preselection_Criterion(new TMCS_Criterion());
  pSame->Set_ID_OT(iPump);
  pSame->Get_Preselection_Criterion()->bComplete_Object_Type = false;
  auto pReordered = IDs_Text({P[2], P[0], P[1]});
  pSame->Get_Preselection_Criterion()->Set_SL_IDs(pReordered.get());
  pSame->Add_Criterion(Numerical(iFlow, nctRange_Max, 10, 20));
  // One object fewer: a table of its own.
  auto* pFewer = new TMCS_Requirement_List();
  pFewer->Set_Preselection_Criterion(new TMCS_Criterion());
  pFewer->Set_ID_OT(iPump);
  pFewer->Get_Preselection_Criterion()->bComplete_Object_Type = false;
  auto pTwo = IDs_Text({P[1], P[2]});
  pFewer->Get_Preselection_Criterion()->Set_SL_IDs(pTwo.get());
  // Sub-lists are added in this order, which is the order of the child results and of the extra
  // marks on each object.
  pList->Add_Sub_RL(pSame);
  pList->Add_Sub_RL(pFewer);

  std::set<std::string> Tables;
  {
    std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
    // Traced: P[0] passes the flow but is not in the second sub-list, P[2] is in both but fails
    // the flow, and P[1] passes both.
    EXPECT_EQ(pR->MultiSelect(false, lacMCS_Panel), 1) << "P1 lacks the second sub-list, P3 fails the first";
    TObjectList* pChildren = pR->Get_OL_SMC_Resultats_Enfants();
    ASSERT_EQ(pChildren->Count(), 2);
    auto* pShared = static_cast<TSMC_Resultats*>(pChildren->Items(0));
    auto* pOwn = static_cast<TSMC_Resultats*>(pChildren->Items(1));
    // The same identifier set in another order reuses the parent's table, so tables are matched on
    // content, not order.
    EXPECT_EQ(pShared->sTable, pR->sTable);
    EXPECT_NE(pOwn->sTable, pR->sTable);
    EXPECT_EQ(pOwn->Arr_ID_Object_Preselected, (std::vector<int32_t>{P[1], P[2]}));
    // Only two distinct tables exist, so this set holds every table the run made.
    Tables = {pR->sTable, pOwn->sTable};

    TSMC_Note_E* pFirst = pR->Get_SMC_Note_E(P[0]);
    // The object's own mark holds one extra mark per sub-list. Index 1 is the second sub-list,
    // where P[0] is absent.
    ASSERT_EQ(pFirst->OL_Mark->Count(), 2);
    auto* pOutside = static_cast<TSMC_Note_E*>(pFirst->OL_Mark->Items(1));
    EXPECT_EQ(pOutside->iState, enNon_Preselectionnee);
    // Although P[0] is not preselected there, the mark is still counted as calculated.
    EXPECT_EQ(pOutside->iState_Comparison, encCalculee);
    EXPECT_EQ(pR->Get_SMC_Note_E(P[1])->iState, enSelectionnee);
    EXPECT_EQ(pR->Get_SMC_Note_E(P[2])->iState, enNon_Selectionnee);

    // Destroying the original while the copy lives must keep both tables registered. Leaving the
    // block destroys the copy and must drop each of them.
    std::unique_ptr<TSMC_Resultats> pCopy(static_cast<TSMC_Resultats*>(pR->Copy()));
    pR.reset();
    for (const std::string& s : Tables) EXPECT_TRUE(Is_Registered_Temp_Table(s)) << s << " held by the copy";
  }
  for (const std::string& s : Tables) EXPECT_FALSE(Is_Registered_Temp_Table(s)) << s;
}

// Only P[2] passes the flow range. The cases trace how selection and keeping spread along the
// links from it, with P[5] outside every chain.
TEST_P(Selection_Children, Recursion_Walks_The_Links_Inside_The_Preselection) {
  // Variants: P1 -> P2 -> P3, P4 -> P5 -> P4 (a cycle), P6 alone.
  const std::vector<int32_t> P = New_Objects(iPump, 6);
  Link(iVariant_Link, P[0], P[1]);
  Link(iVariant_Link, P[1], P[2]);
  Link(iVariant_Link, P[3], P[4]);
  Link(iVariant_Link, P[4], P[3]);
  Point(P[2], iFlow, 15, 15);  // only P3 meets the flow
  for (int32_t i : {0, 1, 3, 4, 5}) Point(P[static_cast<size_t>(i)], iFlow, 50, 50);

  struct TCase {
    TRecursivity_Type iType;
    std::vector<int32_t> Listed, Selected, Kept;
  };
  // Under rtSelection, P[1] links to P[2] and P[0] to P[1], so the selection climbs back to P[0],
  // but only the listed P[0] and P[3] are kept. Under rtPreselection, P[0] and P[1] reach the
  // listed P[2], and P[3] and P[4] reach P[4] through the cycle, so all but P[5] are kept while
  // only P[2] is selected.
  for (const TCase& C : std::initializer_list<TCase>{
           // Selected through the links, kept only when listed.
           {rtSelection, {P[0], P[3]}, {P[0], P[1], P[2]}, {P[0], P[3]}},
           // No recursion mark; kept when reaching a listed object.
           {rtPreselection, {P[2], P[4]}, {P[2]}, {P[0], P[1], P[2], P[3], P[4]}},
           {rtBoth, {P[2]}, {P[0], P[1], P[2]}, {P[0], P[1], P[2]}}}) {
    auto pList = New_List("L");
    TMCS_Criterion* pRoot = pList->Get_Preselection_Criterion();
    pRoot->bComplete_Object_Type = false;
    auto pIDs = IDs_Text(C.Listed);
    pRoot->Set_SL_IDs(pIDs.get());
    pRoot->ID_Attribute = iVariant_Of;
    pRoot->iRecursivity_Type = C.iType;
    pList->Add_Criterion(Numerical(iFlow, nctRange_Max, 10, 20));
    std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
    // The run builds its own criterion for the recursion and gives it a negative identifier. The
    // copy below must duplicate it, not share it.
    ASSERT_TRUE(pR->Criterion_Recursive);
    EXPECT_LT(pR->Criterion_Recursive->ID, 0);
    // Even with an identifier list, the preselection holds the whole pump type in ascending order.
    // The listed objects only decide what is kept.
    EXPECT_EQ(pR->Arr_ID_Object_Preselected, P) << "the whole type is read";
    // The returned 1 is P[2] alone, whatever the case then selects through the links.
    EXPECT_EQ(pR->MultiSelect(false, lacMCS_Panel), 1) << "counted before the recursion";
    std::vector<int32_t> Selected;
    for (TObject* p : *pR->Get_OL_Notes_E())
      if (static_cast<TSMC_Note_E*>(p)->iState == enSelectionnee) Selected.push_back(static_cast<TSMC_Note_E*>(p)->ID);
    EXPECT_EQ(Selected, C.Selected) << int(C.iType);
    std::vector<int32_t> Kept = IDs_Of(pR->Get_OL_Notes_E_Triees());
    std::sort(Kept.begin(), Kept.end());
    EXPECT_EQ(Kept, C.Kept) << int(C.iType);
    EXPECT_EQ(pR->Get_SMC_Note_E(P[5]), nullptr) << "left out by the filter";
    // Guarded for an empty list. The expectation is one sub-mark for the flow criterion, plus a
    // second for the recursion criterion except under rtPreselection.
    const int iMarks = pR->Get_OL_Notes_E()->Count() > 0
                           ? static_cast<TSMC_Note_E*>(pR->Get_OL_Notes_E()->Items(0))->OL_Mark->Count()
                           : 0;
    EXPECT_EQ(iMarks, C.iType == rtPreselection ? 1 : 2);
    std::unique_ptr<TSMC_Resultats> pCopy(static_cast<TSMC_Resultats*>(pR->Copy()));
    EXPECT_NE(pCopy->Criterion_Recursive.get(), pR->Criterion_Recursive.get()) << "a deep copy";
    EXPECT_EQ(pCopy->Criterion_Recursive->ID, pR->Criterion_Recursive->ID);
  }
}

// Writes 999 links, P[i] to P[i+1], in INSERT statements of at most 400 rows: 0 to 399, 400 to
// 799, then 800 to 998. The comma goes before every row but the first of its statement.
TEST_P(Selection_Children, Recursion_Ends_On_A_Long_Chain) {
  const std::vector<int32_t> P = New_Objects(iPump, 1000);
  for (size_t g = 0; g + 1 < P.size(); g += 400) {
    std::string sRows;
    for (size_t i = g; i + 1 < P.size() && i < g + 400; ++i)
      sRows += Fmt("%s(%d, %d, %d)", i > g ? "," : "", iVariant_Link, P[i], P[i + 1]);
    Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES " + sRows);
  }
  // Only the last pump meets the flow, so the selection must climb back through all 999 links to
  // reach P[0].
  Point(P.back(), iFlow, 15, 15);
  auto pList = New_List("L");
  pList->Get_Preselection_Criterion()->ID_Attribute = iVariant_Of;
  pList->Add_Criterion(Numerical(iFlow, nctRange_Max, 10, 20));
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  // No iRecursivity_Type is set. The expectations show the selection spreading back to every pump
  // while the returned count stays 1.
  EXPECT_EQ(pR->MultiSelect(false, lacMCS_Panel), 1);
  for (TObject* p : *pR->Get_OL_Notes_E()) EXPECT_EQ(static_cast<TSMC_Note_E*>(p)->iState, enSelectionnee);
  EXPECT_EQ(pR->Get_OL_Notes_E_Triees()->Count(), 1000) << "the whole type: no filter";
}

TEST_P(Selection_Children, Table_Curve_Reads_Only_Its_Attribute) {
  const std::vector<int32_t> P = New_Objects(iPump, 2);
  // One table per attribute on P1, rows (x, y); the second attribute's curve would pass.
  const auto Table = [](int32_t AObject, int32_t AAttribute, std::vector<std::pair<double, double>> ARows) {
    Execute(Fmt("INSERT INTO Donnee_Tableau (ID_Entite, ID_Propriete_Entite) VALUES (%d, %d)", AObject, AAttribute));
    // The new table's identifier is taken as the largest in Donnee_Tableau, which is the row just
    // inserted when identifiers grow.
    const int32_t iTable = Scalar("SELECT MAX(ID_Donnee_Tableau) FROM Donnee_Tableau");
    // Each table gets an X column and a Y column. Row r of each holds the r-th couple's abscissa
    // or ordinate, formatted with %g.
    for (int32_t iSeries : {iSeries_X, iSeries_Y}) {
      Execute(Fmt("INSERT INTO Donnee_Colonne (Nom, Ordre, ID_S_Series_Type, ID_Donnee_Tableau) VALUES ('s', 0, %d, "
                  "%d)",
                  iSeries, iTable));
      const int32_t iColumn = Scalar("SELECT MAX(ID_Donnee_Colonne) FROM Donnee_Colonne");
      for (size_t r = 0; r < ARows.size(); ++r)
        Execute(Fmt("INSERT INTO Donnee_Valeur_Tableau (Valeur, Ordre, ID_Donnee_Colonne) VALUES ('%g', %d, %d)",
                    iSeries == iSeries_X ? ARows[r].first : ARows[r].second, static_cast<int>(r), iColumn));
    }
  };
  // P[0]'s iCurve read at 5 lies halfway between 0 and 100, giving 50. P[1]'s lies halfway between
  // 80 and 90, giving 85.
  Table(P[0], iCurve, {{0, 0}, {10, 100}});
  Table(P[0], iCurve_2, {{0, 500}, {10, 500}});
  Table(P[1], iCurve, {{0, 80}, {10, 90}});
  auto pList = New_List("L");
  // The lower bound 60 with fuzziness 20 makes the mark rise from 0 at 40 to 1 at 60.
  auto* pCurve = Numerical(iCurve, nctLower_Bound, 60, 0);
  pCurve->fLB_Fuzziness = 20;
  pCurve->ID_S_Series_Type_X = iSeries_X;
  pCurve->ID_S_Series_Type_Y = iSeries_Y;
  pCurve->fSeries_X_Value = 5;
  pList->Add_Criterion(pCurve);
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  EXPECT_EQ(pR->MultiSelect(false, lacMCS_Panel), 2);
  // 50 is halfway between 40 and 60, so the mark is 0.5. Reading iCurve_2's flat 500 would have
  // given 1.
  EXPECT_DOUBLE_EQ(pR->Get_SMC_Note_E(P[0])->fMax, 0.5) << "50 read at 5, the other table left alone";
  // 85 is above 60, so the mark is 1.
  EXPECT_DOUBLE_EQ(pR->Get_SMC_Note_E(P[1])->fMax, 1);
  EXPECT_EQ(pR->Creer_Instance_arr_Valeurs_Chainees(P[0], 0), (std::vector<std::string>{"50"}));
  EXPECT_EQ(pR->Creer_Instance_arr_Valeurs_Chainees(P[1], 0), (std::vector<std::string>{"85"}));
  // The curve attribute gets no slot in the per-attribute value index.
  EXPECT_EQ(pR->Get_Index_PE(iCurve, 6), -1);
}

// P[0] has flow 2 to 5, under the upper bound 10; P[1] has 50 and P[2] has none.
TEST_P(Selection_Children, Results_Are_Written_To_XML_And_Never_Read) {
  const std::vector<int32_t> P = New_Objects(iPump, 3);
  Point(P[0], iFlow, 2, 5);
  Point(P[1], iFlow, 50, 50);
  auto pList = New_List("L");
  pList->Add_Criterion(Numerical(iFlow, nctUpper_Bound, 0, 10));
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  pR->MultiSelect(false, lacMCS_Panel);
  pR->Ordonner_par_Tri_Optimiste();
  const std::string sXML = pR->ToXML(xmlvPartial, "", false, "");
  EXPECT_NE(sXML.find("<Results"), std::string::npos) << sXML;
  EXPECT_NE(sXML.find(Fmt("<Mark_Obj ID=\"%d\"", P[0])), std::string::npos) << sXML;
  // P[1] is not selected, so no element carries its identifier.
  EXPECT_EQ(sXML.find(Fmt("ID=\"%d\"", P[1])), std::string::npos) << "only selected objects: " << sXML;
  EXPECT_NE(sXML.find("sVal=\"2 - 5\""), std::string::npos) << sXML;
  // The complete form leaves the marks out.
  EXPECT_EQ(pR->ToXML(xmlvComplete, "", false, "").find("Mark_Obj"), std::string::npos);

  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Root = Document->Document_Element();
  // Each name is also the prefix the exception message must start with, so the loop checks both
  // the constructor and its message.
  for (const char* sFunction : {"TMC_Results.Create", "TMCS_Mark_Object.Create", "TMCS_Mark_Criterion.Create"}) {
    try {
      // Only the branch matching the name constructs, and the object lives only within its if.
      // Reaching ADD_FAILURE means that constructor returned.
      if (std::string(sFunction) == "TMC_Results.Create") TSMC_Resultats R(Root, "");
      if (std::string(sFunction) == "TMCS_Mark_Object.Create") TSMC_Note_E E(Root, "");
      if (std::string(sFunction) == "TMCS_Mark_Criterion.Create") TSMC_Note_Critere C(Root, "");
      ADD_FAILURE() << sFunction << " did not raise";
    } catch (const EMCS_Results_Object_Not_Creatable_From_XML& E) {
      EXPECT_EQ(E.iError_Code, 3353);
      // rfind from position 0 can match only at the start, so this checks that the message begins
      // with the name.
      EXPECT_EQ(std::string(E.what()).rfind(sFunction, 0), 0u) << E.what();
    }
  }
}

// P[2] is marked as a folder and left out of the preselection. P[0], at 15, gets 1 on the range
// and 0 on the lower bound 40, while P[1], at 50, gets the reverse. With weights summing to 1, the
// mean is 0.25 for P[0] and 0.75 for P[1].
TEST_P(Selection_Children, Unsaved_Criteria_Weigh_By_Their_Place_And_Folders_Stay_Out) {
  const std::vector<int32_t> P = New_Objects(iPump, 3);
  Execute(Fmt("UPDATE Entite SET Dossier = 1 WHERE ID_Entite = %d", P[2]));
  Point(P[0], iFlow, 15, 15);
  Point(P[1], iFlow, 50, 50);
  auto pList = New_List("L");
  pList->Set_Aggregation_Function(faMoy_Arithmetique);
  auto* pRange = Numerical(iFlow, nctRange_Max, 10, 20);
  auto* pHigh = Numerical(iFlow, nctLower_Bound, 40, 0);
  pList->Add_Criterion(pRange);
  pList->Add_Criterion(pHigh);
  // The weights are set after the criteria are in the list, and the expected marks need the run to
  // see them.
  pRange->fWeight = 0.25;
  pHigh->fWeight = 0.75;
  // Both criteria share one identifier, so the weights can only be told apart by each criterion's
  // place in the list.
  ASSERT_EQ(pRange->ID, pHigh->ID) << "both unsaved";
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  EXPECT_EQ(pR->Arr_ID_Object_Preselected, (std::vector<int32_t>{P[0], P[1]})) << "no folder";
  pR->MultiSelect(false, lacMCS_Panel);
  EXPECT_DOUBLE_EQ(pR->Get_SMC_Note_E(P[0])->fMax, 0.25);
  EXPECT_DOUBLE_EQ(pR->Get_SMC_Note_E(P[1])->fMax, 0.75);
}

LUMDEN_ON_BOTH_BACKENDS(Selection_Children);
}  // namespace
