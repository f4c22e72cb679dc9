// The visible-groups model: the attribute groups that users groups see,
// through the equivalences of the application's set, and the values hidden
// from them found and deleted; its refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lumden/equivalences.h"
#include "model_run_fixture.h"

namespace {
using namespace model_run;

// Adds an equivalence set and a group-visible application on top of the model-run fixture's
// structure.
class Visible_Groups : public Model_Run_On_Database {
 protected:
  // Users group 1 sees group A, 2 sees group B.
  static int32_t Write_Set() {
    // Maps users group 1 to iGroup_A and 2 to iGroup_B, each equivalence left to right. The set
    // and every element are marked dbaAdd so Write inserts them, and the ID Write assigns is
    // returned.
    TEq_Equivalence_Set Set;
    Set.sName = "Groupes visibles";
    Set.iEquivalence_Set_Type = estObject_ID;
    Set.iAction = dbaAdd;
    for (auto [iLeft, iRight] : {std::pair{1, iGroup_A}, std::pair{2, iGroup_B}}) {
      auto* p = Create_Eq_S_Object_ID();
      p->ID_Left = iLeft;
      p->ID_Right = iRight;
      p->iAction = dbaAdd;
      Set.OL_Equivalence->Add(p);
    }
    Set.Write();
    return Set.ID;
  }
  // A group-visible model with one data input, triggered by ATrigger (0 gives no trigger
  // attribute) and using set AID_Set (0 gives none). It is applied to pumps on the object-checked
  // event, so the refusal cases can vary both.
  TMA_Model_Application* Application(int32_t ATrigger, int32_t AID_Set) {
    TMA_Model* pModel = Add_Model(mtGroup_Visible, "", "", {{"groupes"}}, {});
    std::vector<TApplied> Inputs;
    Inputs.push_back(TApplied(aiotData, ATrigger ? std::vector<int32_t>{ATrigger} : std::vector<int32_t>{}, "",
                              dafSum, true, AID_Set));
    return Add_Application(*pModel, eOn_Object_Checked, iOT_Pump, Inputs, {});
  }
};

TEST_P(Visible_Groups, Groups_Map_To_Visible_Groups_And_Hidden_Values_Go) {
  const int32_t iSet = Write_Set();
  TMA_Model_Application* pApplication = Application(iGroups, iSet);
  Store_Text(iIn_A, iPump, "a");
  Store_Text(iIn_B, iPump, "b");
  std::string sVisible;
  // With groups 1 and 2 both attribute groups are visible; the false last argument only reports
  // and deletes nothing.
  Execute_Model_Application_On_Object_Checked2(sVisible, pApplication->ID, iPump, "1,2", false);
  EXPECT_EQ(sVisible, Fmt("%d,%d", iGroup_A, iGroup_B));
  // Checking with both groups finds nothing hidden. With group 1 alone the value in group B is
  // hidden, so the check is true.
  EXPECT_FALSE(Execute_Model_Application_On_Object_Checked(pApplication->ID, iPump, "1,2"));
  EXPECT_TRUE(Execute_Model_Application_On_Object_Checked(pApplication->ID, iPump, "1"));
  // With true the hidden value of group B is deleted and group A's kept, after which the same
  // check finds nothing left.
  Execute_Model_Application_On_Object_Checked2(sVisible, pApplication->ID, iPump, "1", true);
  EXPECT_EQ(sVisible, std::to_string(iGroup_A));
  EXPECT_EQ(Nb_Stored(iIn_B, iPump), 0);
  EXPECT_EQ(Text_Of(iIn_A, iPump), "a");
  EXPECT_FALSE(Execute_Model_Application_On_Object_Checked(pApplication->ID, iPump, "1"));
  // The attribute's only application of that event.
  EXPECT_EQ(Get_ID_MA_On_Object_Checked(iGroups), pApplication->ID);
  EXPECT_EQ(Get_ID_MA_On_Object_Checked(iNote), 0);
  EXPECT_EQ(Get_ID_MA_On_Object_Checked(99999), 0);
}

TEST_P(Visible_Groups, Refusals_And_Other_Models) {
  const int32_t iSet = Write_Set();
  // The string starts non-empty so the Echo call below proves the output is emptied, not merely
  // left alone.
  std::string sVisible = "not emptied";
  struct TCase {
    const char* sName;
    int32_t iTrigger, iSet;
    int iCode;
  };
  for (const TCase& C : std::initializer_list<TCase>{
           {"no trigger", 0, iSet, iEC_EMA_Group_Visible_No_Link_Attribute_Defined},
           {"not a link", iNote, iSet, iEC_EMA_Group_Visible_Attribute_Not_Link},
           {"no set", iGroups, 0, iEC_EEquivalence_Set_Not_Found},
           {"unknown set", iGroups, 99999, iEC_EEquivalence_Set_Not_Found}}) {
    TMA_Model_Application* pApplication = Application(C.iTrigger, C.iSet);
    // Code_Of returns the error code raised by the call, compared with each case's expected code.
    EXPECT_EQ(Code_Of([&] { Execute_Model_Application_On_Object_Checked2(sVisible, pApplication->ID, iPump, "1", true); }),
              C.iCode)
        << C.sName;
  }
  // Another model's application, or none: nothing visible, nothing hidden.
  TMA_Model_Application* pOther = Add_Application(*Library_Model("Echo", {}, {}), eOn_Object_Checked, iOT_Pump, {}, {});
  Store_Text(iIn_B, iPump, "b");
  // An application of another model, or the unknown ID -1, hides nothing and leaves the stored
  // value in place.
  EXPECT_FALSE(Execute_Model_Application_On_Object_Checked(pOther->ID, iPump, "1"));
  Execute_Model_Application_On_Object_Checked2(sVisible, pOther->ID, iPump, "1", true);
  EXPECT_EQ(sVisible, "");
  EXPECT_EQ(Nb_Stored(iIn_B, iPump), 1);
  EXPECT_FALSE(Execute_Model_Application_On_Object_Checked(-1, iPump, "1"));
}

LUMDEN_ON_BOTH_BACKENDS(Visible_Groups);
}  // namespace
