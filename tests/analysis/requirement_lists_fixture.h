// The requirement-list suites' fixture: the analysis fixture with a small
// structure (pumps with a flow, a mass, a date, a boolean, a note and their
// maker through a link) and helpers that build criteria and count rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/requirements/requirement_lists.h"
#include "analysis_fixture.h"
#include "data/test_structure.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/session_state.h"
#include "platform/text/format.h"

namespace rl_test {
// Users and groups, object types, attributes and units live in different tables, so iPump and
// iGroup may both be 10.
constexpr int32_t iUser = 5, iGroup = 10;
constexpr int32_t iPump = 10, iMaker = 20;
constexpr int32_t iFlow = 101, iMass = 102, iStart = 103, iSealed = 104, iNotes = 105, iMade_By = 106, iCity = 201;
constexpr int32_t iBar = 3, iKg = 4;
}  // namespace rl_test

class Requirement_Lists_On_Database : public Analysis_On_Database {
 protected:
  // Two object types, two units, link type 5 from pumps to makers, and seven attributes. Each
  // attribute is entered in the test structure and also as a Propriete_Entite row before the
  // structure is installed.
  void SetUp() override {
    using namespace rl_test;
    Analysis_On_Database::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Set_Up_User_Group_And_Attribute_Table(iUser, iGroup);
    TTest_Structure Structure;
    Structure.Object_Type(iPump, "Pompe");
    Structure.Object_Type(iMaker, "Fabricant");
    Structure.Unit(iBar, "bar");
    Structure.Unit(iKg, "kg");
    Structure.Link_Type(5, iPump, iMaker, false, true);
    struct TRow {
      int32_t iID, iOT, iTD;
      const char* sName;
      int32_t iLink_Type;
    };
    for (const TRow& A : std::initializer_list<TRow>{{iFlow, iPump, 51, "Débit", 0},
                                                    {iMass, iPump, 50, "Masse", 0},
                                                    {iStart, iPump, 80, "Mise en service", 0},
                                                    {iSealed, iPump, 1, "Étanche", 0},
                                                    {iNotes, iPump, 9, "Notes", 0},
                                                    {iMade_By, iPump, 121, "Fabriquée par", 5},
                                                    {iCity, iMaker, 3, "Ville", 0}}) {
      TS_Attribute* p = Structure.Attribute(A.iID, A.iOT, A.iTD, A.sName, A.iLink_Type);
      // Only the mass attribute has a unit; the comparison suite expects kg carried into its
      // criterion.
      if (A.iID == iMass) p->ID_Unit = iKg;
      Add_Attribute_Row(A.iID, A.iTD, A.iOT);
    }
    // The hook runs before Install so a suite's additions are installed together with the base
    // structure.
    More_Structure(Structure);
    Structure.Install();
  }

  // Suites that need more of the structure add it here, before it is put in place.
  virtual void More_Structure(TTest_Structure&) {}
  // Inserts the attribute row with the placeholder name 'a'; only ID, kind and object type are set
  // from the arguments.
  static void Add_Attribute_Row(int32_t AID, int32_t ATD, int32_t AOT) {
    Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Type_Donnee, ID_Type_Entite) VALUES "
                "(%d, 'a', %d, %d)",
                AID, ATD, AOT));
  }

  // Objects of the type, readable by the group; their identifiers.
  std::vector<int32_t> New_Objects(int32_t AType, int ANumber, const char* APrefix = "P") {
    // IDs start one past the largest existing object ID, 1 on an empty table. Names are the prefix
    // plus the position within this call: five pumps on an empty table are IDs 1..5 named P1..P5,
    // so Pumps[1] is P2.
    const int32_t iFirst = Scalar("SELECT COALESCE(MAX(ID_Entite), 0) FROM Entite") + 1;
    std::vector<int32_t> IDs;
    for (int i = 0; i < ANumber; ++i) IDs.push_back(iFirst + i);
    // Rows go in batches of at most 500 per INSERT: 1200 objects give batches 0..499, 500..999 and
    // 1000..1199.
    for (size_t g = 0; g < IDs.size(); g += 500) {
      std::string sRows, sRights;
      for (size_t i = g; i < std::min(IDs.size(), g + 500); ++i) {
        // A comma precedes every row but the first of its batch, so each VALUES list is well
        // formed.
        sRows += Fmt("%s(%d, %d, '%s%d')", i > g ? "," : "", IDs[i], AType, APrefix, IDs[i] - iFirst + 1);
        // Each object gets right 1 for rl_test::iGroup; the qualified name is needed because this
        // method sits outside the rl_test namespace.
        sRights += Fmt("%s(1, %d, %d)", i > g ? "," : "", rl_test::iGroup, IDs[i]);
      }
      Execute("INSERT INTO Entite (ID_Entite, ID_Type_Entite, Nom) VALUES " + sRows);
      Execute("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES " + sRights);
    }
    return IDs;
  }
  // Inserts one numeric value as a range; bounds are written with %g, so equal bounds store a
  // single value.
  static void Point(int32_t AObject, int32_t AAttribute, double AMin, double AMax) {
    Execute(Fmt("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max) VALUES "
                "(%d, %d, %g, %g)",
                AObject, AAttribute, AMin, AMax));
  }

  // A new list on pumps with its root criterion.
  static std::unique_ptr<TMCS_Requirement_List> New_List(const std::string& AName) {
    // Create_Requirement_List with ID 0 gives a new list not yet stored.
    std::unique_ptr<TMCS_Requirement_List> pList(Create_Requirement_List(0));
    pList->sName = AName;
    pList->Set_ID_OT(rl_test::iPump);
    return pList;
  }
  // Builds a numeric criterion with both bounds inclusive; it is returned bare, for the caller to
  // place in a list.
  static TMCS_Criterion* Numerical(int32_t AAttribute, TNumerical_Criterion_Type AType, double ALB, double AUB) {
    auto* p = new TMCS_Criterion();
    p->iCriterion_Type = tcPE_Numerique;
    p->ID_Attribute = AAttribute;
    p->iNumerical_Criterion_Type = AType;
    p->iLB_Type = p->iUB_Type = tbInclusif;
    p->fLB_Value = ALB;
    p->fUB_Value = AUB;
    return p;
  }
  // Turns IDs into their decimal text, one entry each, in the given order.
  static std::unique_ptr<TStringList> IDs_Text(const std::vector<int32_t>& AIDs) {
    auto p = std::make_unique<TStringList>();
    for (int32_t i : AIDs) p->Add(std::to_string(i));
    return p;
  }
  // Counts the statements run on the main connection; comparing two readings gives the statements
  // spent between them.
  static int64_t Statements() { return Get_Main_Connection().Nb_Statements(); }
};
