// Requirement lists written and read back on both backends: the tree of
// sub-lists and criteria, the preselection in chunks of parsed identifiers,
// the deletions by each owner code, and the calls the lower layers make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "data/upward_calls.h"
#include "lumden/coded_error.h"
#include "lumden/xml_factory.h"
#include "platform/text/date_time.h"
#include "requirement_lists_fixture.h"
#include "structure/upward_calls.h"

namespace {
using namespace rl_test;

// Uses the database fixture of requirement_lists_fixture.h and is run on both backends.
class Requirement_List_Write : public Requirement_Lists_On_Database {
 protected:
  // A list with a criterion and two levels of sub-lists under it: top > A > B > C.
  int32_t Write_Three_Levels() {
    // Top holds one Masse criterion. Each of A, B and C gets a Débit range from 1 to 2 on pumps
    // and becomes the only sub-list of the list before it, and a single Write on Top stores the
    // whole tree.
    auto pTop = New_List("Top");
    pTop->Add_Criterion(Numerical(iMass, nctLower_Bound, 10, 0));
    TMCS_Requirement_List* pParent = pTop.get();
    for (const char* sName : {"A", "B", "C"}) {
      auto* pSub = Create_Requirement_List(0);
      pSub->sName = sName;
      pSub->Set_ID_OT(iPump);
      pSub->Add_Criterion(Numerical(iFlow, nctRange_Max, 1, 2));
      pParent->Add_Sub_RL(pSub);
      // Descends, so that the next list nests under this one.
      pParent = pSub;
    }
    pTop->Write();
    // The identifier is set by the write.
    return pTop->ID;
  }
  static int32_t ID_Of(const char* AName) {
    // Returns the identifier of the list with that name. The names in these tests are distinct, so
    // there is a single match.
    return Scalar(Fmt("SELECT ID_MCS_Requirement_List FROM MCS_Requirement_List WHERE sName = '%s'", AName));
  }
};

TEST_P(Requirement_List_Write, Three_Levels_Name_The_Top_List_As_Owner_And_Their_Direct_Parent) {
  const int32_t iTop = Write_Three_Levels();
  ASSERT_GT(iTop, 0);
  EXPECT_EQ(Count("MCS_Requirement_List"), 4);
  const int32_t iA = ID_Of("A"), iB = ID_Of("B"), iC = ID_Of("C");
  // Every sub-list at any depth names the top list as its owner. Only Top has no owner.
  EXPECT_EQ(Count("MCS_Requirement_List", Fmt("ID_MCS_Requirement_List_Owner = %d", iTop)), 3);
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_MCS_Requirement_List_Owner IS NULL"), 1);
  // The parent column holds the direct parent: Top for A, and B for C.
  EXPECT_EQ(Scalar(Fmt("SELECT ID_MCS_Requirement_List_Parent FROM MCS_Requirement_List WHERE "
                       "ID_MCS_Requirement_List = %d", iA)), iTop);
  EXPECT_EQ(Scalar(Fmt("SELECT ID_MCS_Requirement_List_Parent FROM MCS_Requirement_List WHERE "
                       "ID_MCS_Requirement_List = %d", iC)), iB);
  // Each list has its root criterion and one criterion under it.
  EXPECT_EQ(Count("MCS_Criterion"), 8);
  // Four roots (type 1, no parent) plus one criterion per list makes the 8 rows counted above.
  EXPECT_EQ(Count("MCS_Criterion", "ID_MCS_Criterion_Parent IS NULL AND iCriterion_Type = 1"), 4);

  std::unique_ptr<TMCS_Requirement_List> pRead(Create_Requirement_List(iTop));
  ASSERT_EQ(pRead->ID, iTop);
  EXPECT_EQ(pRead->sName, "Top");
  EXPECT_EQ(pRead->Get_Action(), dbaNone);
  ASSERT_NE(pRead->Get_Preselection_Criterion(), nullptr);
  ASSERT_EQ(pRead->Get_OL_Criterion()->Count(), 1);
  auto* pMass = pRead->Get_OL_Criterion()->As<TMCS_Criterion>(0);
  EXPECT_EQ(pMass->ID_Attribute, iMass);
  EXPECT_EQ(pMass->fLB_Value, 10);
  EXPECT_TRUE(std::isnan(pMass->fOptimization_Value));  // NaN stored as NULL, read as NaN
  // Numerical was given 0 for the upper bound, and 0 reads back.
  EXPECT_EQ(pMass->fUB_Value, 0);
  TMCS_Requirement_List* pLevel = pRead.get();
  for (const char* sName : {"A", "B", "C"}) {
    ASSERT_EQ(pLevel->Get_OL_Sub_RL()->Count(), 1) << sName;
    pLevel = pLevel->Get_OL_Sub_RL()->As<TMCS_Requirement_List>(0);
    EXPECT_EQ(pLevel->sName, sName);
    ASSERT_NE(pLevel->Get_Preselection_Criterion(), nullptr) << sName;
    EXPECT_EQ(pLevel->Get_OL_Criterion()->Count(), 1) << sName;
  }
  // Get_RL finds C in the read tree and returns that same object.
  EXPECT_EQ(Get_RL(pRead.get(), iC), pLevel);

  // A sub-list alone, without its own sub-lists.
  std::unique_ptr<TMCS_Requirement_List> pB(Create_Requirement_List(iB));
  EXPECT_EQ(pB->ID, iB);
  EXPECT_TRUE(pB->Get_OL_Sub_RL()->Empty());
  ASSERT_NE(pB->Get_Preselection_Criterion(), nullptr);
  EXPECT_EQ(Get_RL_Name(iB), "B");
  EXPECT_EQ(Get_RL_ID_OT(iB), iPump);
  // Unknown identifiers give an empty name and object type 0.
  EXPECT_EQ(Get_RL_Name(0), "");
  EXPECT_EQ(Get_RL_ID_OT(999), 0);
}

TEST_P(Requirement_List_Write, Deleting_A_Middle_Sub_List_Takes_Its_Own_Sub_Lists_With_It) {
  const int32_t iTop = Write_Three_Levels();
  std::unique_ptr<TMCS_Requirement_List> pRead(Create_Requirement_List(iTop));
  auto* pA = pRead->Get_OL_Sub_RL()->As<TMCS_Requirement_List>(0);
  // Deleting B removes it from A's list in memory, and removes it and C from the table, so 4 rows
  // become 2.
  pA->Get_OL_Sub_RL()->As<TMCS_Requirement_List>(0)->Set_Action(dbaDel);  // B
  pRead->Write();
  EXPECT_TRUE(pA->Get_OL_Sub_RL()->Empty());
  EXPECT_EQ(Count("MCS_Requirement_List"), 2);

  std::unique_ptr<TMCS_Requirement_List> pAgain(Create_Requirement_List(iTop));
  EXPECT_EQ(pAgain->ID, iTop);
  ASSERT_EQ(pAgain->Get_OL_Sub_RL()->Count(), 1);
  EXPECT_TRUE(pAgain->Get_OL_Sub_RL()->As<TMCS_Requirement_List>(0)->Get_OL_Sub_RL()->Empty());
}

TEST_P(Requirement_List_Write, A_Changed_Criterion_And_A_Deleted_One_Reach_The_Rows) {
  auto pList = New_List("L");
  pList->Add_Criterion(Numerical(iMass, nctLower_Bound, 10, 0));
  pList->Add_Criterion(Numerical(iFlow, nctLower_Bound, 1, 0));
  pList->Write();
  std::unique_ptr<TMCS_Requirement_List> pRead(Create_Requirement_List(pList->ID));
  ASSERT_EQ(pRead->Get_OL_Criterion()->Count(), 2);
  // Children stand in descending identifier order.
  auto* pFlow = pRead->Get_OL_Criterion()->As<TMCS_Criterion>(0);
  auto* pMass = pRead->Get_OL_Criterion()->As<TMCS_Criterion>(1);
  EXPECT_EQ(pFlow->ID_Attribute, iFlow);
  pMass->fLB_Value = 12;
  // The criterion is marked modified so that the write updates its row with the new bound.
  pMass->Set_Action(dbaModif);
  pFlow->Set_Action(dbaDel);
  pRead->Write();
  EXPECT_EQ(pRead->Get_OL_Criterion()->Count(), 1);
  // The rows left are the root and Masse.
  EXPECT_EQ(Count("MCS_Criterion"), 2);
  std::unique_ptr<TMCS_Criterion> pStored(Create_Criterion(pMass->ID));
  EXPECT_EQ(pStored->fLB_Value, 12);
  EXPECT_EQ(pStored->fWeight, 1.0);  // the one left takes the whole weight
  // Identifier 0 reads no row and gives a new criterion pending addition.
  std::unique_ptr<TMCS_Criterion> pNone(Create_Criterion(0));
  EXPECT_EQ(pNone->ID, 0);
  EXPECT_EQ(pNone->iAction, dbaAdd);
}

TEST_P(Requirement_List_Write, The_Row_Dates_Its_Insertion_And_Keeps_That_Date) {
  auto pList = New_List("Dated");
  pList->fCreation_Date = 1000.0;  // the date the list holds is not the row's
  // A TDateTime day is 1.0, so one second is 1/86400. This is the slack allowed around the clock
  // readings.
  const double fSecond = 1.0 / 86400;
  const TDateTime fBefore = Now();
  pList->Write();
  const TDateTime fAfter = Now();
  std::unique_ptr<TMCS_Requirement_List> pRead(Create_Requirement_List(pList->ID));
  const TDateTime fStored = pRead->Get_Creation_Date();
  EXPECT_GE(fStored, fBefore - fSecond);
  EXPECT_LE(fStored, fAfter + fSecond);

  pRead->sName = "Renamed";
  pRead->fCreation_Date = 2000.0;
  // The update renames the list, but neither the value 2000 nor the time of the update replaces
  // the stored creation date.
  pRead->Set_Action(dbaModif);
  pRead->Write();
  std::unique_ptr<TMCS_Requirement_List> pAgain(Create_Requirement_List(pList->ID));
  EXPECT_EQ(pAgain->sName, "Renamed");
  EXPECT_EQ(pAgain->Get_Creation_Date(), fStored);
}

TEST_P(Requirement_List_Write, Preselection_Goes_In_Chunks_Of_951_Existing_Objects) {
  // 2000 pumps in the preselection give 2000 rows on the first write.
  std::vector<int32_t> Pumps = New_Objects(iPump, 2000);
  auto pList = New_List("Preselected");
  pList->Get_Preselection_Criterion()->Set_SL_IDs(IDs_Text(Pumps).get());
  pList->Write();  // the first write, so that the next one counts only the preselection's statements
  const int32_t iRoot = pList->Get_Preselection_Criterion()->ID;
  EXPECT_EQ(Count("MCS_Preselection", Fmt("ID_MCS_Criterion = %d", iRoot)), 2000);

  // A deleted object's identifier is not stored.
  Execute(Fmt("DELETE FROM Entite WHERE ID_Entite = %d", Pumps[5]));
  // Marking the root modified makes the next write delete and reinsert its preselection.
  pList->Get_Preselection_Criterion()->Set_Action(dbaModif);
  const int64_t iBefore = Statements();
  pList->Write();
  // The UPDATE of the criterion, the DELETE of its preselection, then 951 + 951 + 98; the criterion's
  // write nests in the list's: its savepoint and the savepoint's release.
  EXPECT_EQ(Statements() - iBefore, 2 + 3 + 2);
  EXPECT_EQ(Count("MCS_Preselection", Fmt("ID_MCS_Criterion = %d", iRoot)), 1999);

  std::unique_ptr<TMCS_Criterion> pRead(Create_Criterion(iRoot));
  // A preselection does not set the complete-object-type flag.
  EXPECT_FALSE(pRead->bComplete_Object_Type);
  ASSERT_EQ(pRead->SL_IDs->Count(), 1999);
  // Numeric order, canonical text.
  EXPECT_EQ(pRead->SL_IDs->Strings(0), std::to_string(Pumps[0]));
  // Missing Pumps[5] shifts the indices by one, so the last of the 1999 rows is Pumps[1999].
  EXPECT_EQ(pRead->SL_IDs->Strings(1998), std::to_string(Pumps[1999]));
}

TEST_P(Requirement_List_Write, A_Last_Chunk_Of_One_Uses_The_Values_Form) {
  // 952 is one chunk of 951 plus a last chunk of a single identifier.
  std::vector<int32_t> Pumps = New_Objects(iPump, 952);
  auto pList = New_List("Preselected");
  pList->Get_Preselection_Criterion()->Set_SL_IDs(IDs_Text(Pumps).get());
  pList->Write();
  EXPECT_EQ(Count("MCS_Preselection"), 952);
  std::unique_ptr<TMCS_Requirement_List> pRead(Create_Requirement_List(pList->ID));
  EXPECT_EQ(pRead->Get_Preselection_Criterion()->SL_IDs->Count(), 952);
}

TEST_P(Requirement_List_Write, Identifiers_That_Are_Not_Integers_Raise_Before_Any_SQL) {
  std::vector<int32_t> Pumps = New_Objects(iPump, 3);
  auto pList = New_List("Injected");
  TMCS_Criterion* pRoot = pList->Get_Preselection_Criterion();
  pRoot->Set_SL_IDs(IDs_Text({Pumps[0]}).get());
  TStringList Bad;
  Bad.Add(std::to_string(Pumps[1]));
  Bad.Add("1) OR 1=1 --");
  // The whole list is refused with EDev, whatever the valid identifier beside the bad one.
  EXPECT_THROW(pRoot->Set_SL_IDs(&Bad), EDev);
  // Unchanged by the refused call.
  EXPECT_EQ(pRoot->SL_IDs->Delimited_Text(";"), std::to_string(Pumps[0]));

  const std::string sXML =
      "<Criterion ID=\"0\" TD=\"-181\" iCT=\"1\" sPreselection=\"" + std::to_string(Pumps[0]) + "|1) OR 1=1 --\"/>";
  EXPECT_THROW(std::unique_ptr<TObject>(Create_Object_From_XML(sXML, "")), EDev);
  pList->Write();
  // The list still writes, with only the one valid identifier.
  EXPECT_EQ(Count("MCS_Preselection"), 1);
}

TEST_P(Requirement_List_Write, Each_Delete_Code_Removes_Its_Lists_Only) {
  // Guide 3 has question 7, and question 7 has answer 8.
  Execute("INSERT INTO CG_Question (ID_CG_Question, ID_CG_Choice_Guide) VALUES (7, 3)");
  Execute("INSERT INTO CG_Answer (ID_CG_Answer, ID_CG_Question) VALUES (8, 7)");
  // Writes a list of the given type tied to a guide, a question or an answer, and returns its
  // identifier.
  auto Stored = [&](const char* AName, TRequirement_List_Type AType, int32_t AGuide, int32_t AQuestion,
                    int32_t AAnswer) {
    auto p = New_List(AName);
    p->iRequirement_List_Type = AType;
    p->ID_Choice_Guide = AGuide;
    p->ID_Question = AQuestion;
    p->ID_Answer = AAnswer;
    p->Write();
    return p->ID;
  };
  // Each case on a fresh set of lists: the guide's, its question's, its answer's, and the three levels.
  auto Fresh = [&] {
    Execute("DELETE FROM MCS_Requirement_List");
    Stored("Guide", rltChoice_Guide, 3, 0, 0);
    Stored("Question", rltQuestion, 0, 7, 0);
    Stored("Answer", rltAnswer, 0, 0, 8);
    Write_Three_Levels();
  };
  auto Names = [&] {
    std::vector<std::string> v;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT sName FROM MCS_Requirement_List");
    for (Query->Open(); !Query->Eof(); Query->Next()) v.push_back(Query->Fields(0).AsString());
    // Sorted, so that the comparison does not depend on row order.
    std::sort(v.begin(), v.end());
    return v;
  };
  auto Join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + ",";
    return s;
  };
  struct TNamed_Case {
    const char* sLabel;
    int32_t iTD;
    bool bWith, bOwner;
    const char* sLeft;
  };
  // Deleting a guide takes its question's and its answer's lists. Deleting A alone leaves B and C;
  // with its sub-lists, A, B and C go. Deleting Top as owner also removes A, B and C. The pump
  // type removes all seven.
  for (const TNamed_Case& C : std::initializer_list<TNamed_Case>{
           {"answer", iTD_Choice_Guide_Answer, false, false, "A,B,C,Guide,Question,Top,"},
           {"question and its answers", iTD_Choice_Guide_Question, false, false, "A,B,C,Guide,Top,"},
           {"guide, its questions and their answers", iTD_Choice_Guide, false, false, "A,B,C,Top,"},
           {"list alone", iTD_Requirement_List, false, false, "Answer,B,C,Guide,Question,Top,"},
           {"list and its sub-lists", iTD_Requirement_List, true, false, "Answer,Guide,Question,Top,"},
           {"owner and its lists", iTD_Requirement_List, true, true, "Answer,Guide,Question,"},
           {"object type", iTD_Object_Type, true, false, ""}}) {
    Fresh();
    // Only "owner and its lists" targets Top; every other case targets A. The second condition
    // keeps "object type", which also starts with 'o', on A.
    const int32_t iList = ID_Of(C.sLabel[0] == 'o' && C.iTD == iTD_Requirement_List ? "Top" : "A");
    // Each code is given the identifier it deletes by: the answer, the question, the guide, the
    // object type, or the list.
    int32_t iID = C.iTD == iTD_Choice_Guide_Answer     ? 8
                  : C.iTD == iTD_Choice_Guide_Question ? 7
                  : C.iTD == iTD_Choice_Guide          ? 3
                  : C.iTD == iTD_Object_Type           ? iPump
                                                       : iList;
    Delete_Requirement_List(iID, C.iTD, C.bWith, C.bOwner);
    EXPECT_EQ(Join(Names()), C.sLeft) << C.sLabel;
  }
  Fresh();
  const int iAll = Count("MCS_Requirement_List");
  try {
    // -4 is not one of the codes above. The call throws EDelete_Function with code 3333 and
    // deletes nothing.
    Delete_Requirement_List(iPump, -4, true, true);
    ADD_FAILURE() << "another code is refused";
  } catch (const EDelete_Function& E) {
    EXPECT_EQ(E.iError_Code, 3333);
  }
  EXPECT_EQ(Count("MCS_Requirement_List"), iAll);
}

TEST_P(Requirement_List_Write, The_Lower_Layers_Reach_The_Lists_Through_Their_Entries) {
  const int32_t iTop = Write_Three_Levels();
  // The data layer's entry must be set before it is called.
  ASSERT_TRUE(Data_Upward_Calls().Get_Requirement_List_Name);
  EXPECT_EQ(Data_Upward_Calls().Get_Requirement_List_Name(iTop), "Top");
  // Called with the pump type, the structure layer's entry removes every stored list.
  Structure_Upward_Calls().Delete_Requirement_Lists(-1, iPump);
  EXPECT_EQ(Count("MCS_Requirement_List"), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Requirement_List_Write);
}  // namespace

namespace {
using namespace rl_test;

// Works on criterion rows inserted by hand into a stored list.
class Requirement_List_Damaged_Rows : public Requirement_Lists_On_Database {};

TEST_P(Requirement_List_Damaged_Rows, Are_Discarded_And_Never_Loop) {
  auto pList = New_List("L");
  pList->Add_Criterion(Numerical(iMass, nctLower_Bound, 10, 0));
  pList->Write();
  const int32_t iList = pList->ID;
  // A criterion whose parent is missing, two that name each other, and a parentless one that is no root.
  for (const auto& [iID, iParent, iType] : std::initializer_list<std::tuple<int, int, int>>{
           {1000, 99999, 2}, {1001, 1002, 2}, {1002, 1001, 2}, {1003, 0, 2}})
    Execute(Fmt("INSERT INTO MCS_Criterion (ID_MCS_Criterion, ID_MCS_Requirement_List, ID_S_Object_Type, "
                "ID_MCS_Criterion_Parent, iCriterion_Type) VALUES (%d, %d, %d, %s, %d)",
                iID, iList, iPump, iParent ? std::to_string(iParent).c_str() : "NULL", iType));
  // The read keeps only the Masse criterion under the real root. It must end despite the cycle
  // between 1001 and 1002.
  std::unique_ptr<TMCS_Requirement_List> pRead(Create_Requirement_List(iList));
  ASSERT_NE(pRead->Get_Preselection_Criterion(), nullptr);
  ASSERT_EQ(pRead->Get_OL_Criterion()->Count(), 1);
  EXPECT_EQ(pRead->Get_OL_Criterion()->As<TMCS_Criterion>(0)->ID_Attribute, iMass);
  // Deleting 1001 with its children also removes 1002 and returns.
  Delete_Criterion(1001, true, tcVide);
  EXPECT_EQ(Count("MCS_Criterion", "ID_MCS_Criterion IN (1001, 1002)"), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Requirement_List_Damaged_Rows);
}  // namespace
