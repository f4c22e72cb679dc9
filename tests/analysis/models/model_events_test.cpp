// The applications of an event run on writes, creations and host calls: the
// object type required before any run, the applications bound to no type for
// authentication, a model fed by a write writing another value, a model that
// rewrites its own trigger stopped at the loop bound, the removal applications
// of objects put into the trash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/upward_calls.h"
#include "foundation/startup/preferences.h"
#include "lumden/object_lifecycle.h"
#include "lumden/object_sets_deletion.h"
#include "lumden/objects.h"
#include "lumden/object_tree.h"
#include "model_run_fixture.h"
#include "platform/text/string_list.h"

namespace {
using namespace model_run;

class Model_Events : public Model_Run_On_Database {
 protected:
  TMA_Model_Application* Echo_Message(TEvent AEvent, int32_t AID_OT, const std::string& AText) {
    TMA_Model* pModel = Library_Model("Echo", {{"in", ionText}}, {{"Msg"}});
    return Add_Application(*pModel, AEvent, AID_OT, {{aiotConst, {}, AText}}, {{aiotMessage}});
  }
};

TEST_P(Model_Events, The_Object_Type_Is_Required_But_For_Authentication) {
  TMA_Model* pModel = Library_Model("Sum_Plus_One", {}, {{"Result"}});
  Add_Application(*pModel, eOn_Object_Created, 0, {}, {{aiotData, {iResult}}});
  std::string sResult = "not emptied";
  EXPECT_EQ(Code_Of([&] { Execute_Model_Applications(sResult, eOn_Object_Created, 0, iPump, {}); }),
            iEC_EMA_Object_Type_Undefined);
  EXPECT_EQ(Nb_Stored(iResult, iPump), 0) << "nothing ran";
  Echo_Message(eOn_Authentificated, 0, "bonjour");
  Echo_Message(eOn_Authentificated, 0, "à vous");
  Execute_Model_Applications(sResult, eOn_Authentificated, 0, iPump, {});
  EXPECT_EQ(sResult, "sMsg=bonjour|sMsg=à vous");
}

TEST_P(Model_Events, A_Write_Runs_The_Model_Of_Its_Attribute) {
  TMA_Model* pModel = Library_Model("Sum_Plus_One", {{"flow", ionNumerical}}, {{"Result"}, {"Msg"}});
  Add_Application(*pModel, eOn_Write, iOT_Pump, {{aiotData, {iFlow}}}, {{aiotData, {iResult}}, {aiotMessage}});
  std::unique_ptr<TD_Data> Note(Create_Data_String(iNote, iPump, "autre"));
  std::string sMessage;
  Write_Single_Data(sMessage, Note.get(), nullptr, true, true);
  EXPECT_EQ(sMessage, "");
  EXPECT_EQ(Nb_Stored(iResult, iPump), 0) << "another attribute written";
  std::unique_ptr<TD_Data> Flow(Create_Data_Numerical(iFlow, iPump, 2));
  Write_Single_Data(sMessage, Flow.get(), nullptr, true, true);
  EXPECT_EQ(Number_Of(iResult, iPump), 3);
  EXPECT_EQ(sMessage, Fmt("sMsg=Calculé|ID_Obj=%d", iPump));
}

TEST_P(Model_Events, A_Model_Rewriting_Its_Own_Trigger_Stops_At_The_Loop_Bound) {
  TMA_Model* pModel = Library_Model("Sum_Plus_One", {{"flow", ionNumerical}}, {{"Result"}});
  Add_Application(*pModel, eOn_Write, iOT_Pump, {{aiotData, {iFlow}}}, {{aiotData, {iFlow}}});
  EXPECT_EQ(Code_Of([&] { Write_Data_Numerical(iFlow, iPump, 0); }), iEC_ENb_MA_Loops);
  EXPECT_EQ(Get_Nb_MA_Loops(), 0);
  // Each level wrote its value before the next one: the bound of 5 levels.
  EXPECT_EQ(Number_Of(iFlow, iPump), 5);
}

TEST_P(Model_Events, A_Created_Object_Takes_The_Name_Its_Model_Gives) {
  TMA_Model* pModel = Library_Model("Echo", {{"in", ionText}}, {{"Name"}});
  Add_Application(*pModel, eOn_Object_Created, iOT_Pump, {{aiotConst, {}, "Renommée"}}, {{aiotObject_Name}});
  std::unique_ptr<TS_Object> Object(
      Create_Object_In_DB("Neuve", 0, iOT_Pump, 0, false, -1, static_cast<TObject_Tag>(0), true, iTD_Object));
  ASSERT_NE(Object, nullptr);
  EXPECT_EQ(Object->sName, "Renommée");
  EXPECT_EQ(Get_Object_Name(Object->ID), "Renommée");
}

// Objects put into the trash: the data layer hands its objects to the
// removal applications of their type, each run on each object.
TEST_P(Model_Events, The_Removal_Applications_Run_On_Each_Object_Put_Into_The_Trash) {
  const int32_t iPump_2 = Add_Object("P2", iOT_Pump);
  Write_Data_Numerical(iFlow, iPump, 1);
  Write_Data_Numerical(iFlow, iPump_2, 10);
  TMA_Model* pModel = Library_Model("Sum_Plus_One", {{"flow", ionNumerical}}, {{"Result"}});
  Add_Application(*pModel, eOn_Object_Removed, iOT_Pump, {{aiotData, {iFlow}}}, {{aiotData, {iResult}}});
  Add_Application(*pModel, eOn_Object_Removed, iOT_Part, {{aiotData, {iFlow}}}, {{aiotData, {iFlows}}});
  TObjectList Objects(true);
  for (int32_t iID : {iPump, iPump_2}) {
    auto* pObject = new TS_Object();
    pObject->ID = iID;
    pObject->ID_OT = iOT_Pump;
    Objects.Add(pObject);
  }
  ASSERT_TRUE(Data_Upward_Calls().Execute_Model_Applications_On_Objects);
  Data_Upward_Calls().Execute_Model_Applications_On_Objects(eOn_Object_Removed, iOT_Pump, &Objects);
  EXPECT_EQ(Number_Of(iResult, iPump), 2);
  EXPECT_EQ(Number_Of(iResult, iPump_2), 11);
  EXPECT_EQ(Nb_Stored(iFlows, iPump), 0) << "another type's application";
}

// The same through the data layer's own deletion: a pump given alone, its
// child pump reached through the subtree; each runs its type's removal
// application, not the part type's.
TEST_P(Model_Events, Putting_Objects_Into_The_Trash_Runs_Their_Removal_Applications) {
  const int32_t iPump_2 = Add_Object("P2", iOT_Pump);
  Execute(Fmt("UPDATE Entite SET ID_Pere = %d WHERE ID_Entite = %d", iPump, iPump_2));
  Execute(Fmt("UPDATE Entite SET A_Des_Enfants = 1 WHERE ID_Entite = %d", iPump));
  Write_Data_Numerical(iFlow, iPump, 1);
  Write_Data_Numerical(iFlow, iPump_2, 10);
  TMA_Model* pModel = Library_Model("Sum_Plus_One", {{"flow", ionNumerical}}, {{"Result"}});
  Add_Application(*pModel, eOn_Object_Removed, iOT_Pump, {{aiotData, {iFlow}}}, {{aiotData, {iResult}}});
  Add_Application(*pModel, eOn_Object_Removed, iOT_Part, {{aiotData, {iFlow}}}, {{aiotData, {iFlows}}});
  TStringList IDs;
  IDs.Add(std::to_string(iPump));
  Delete_Objects(&IDs, true, iOT_Pump);
  EXPECT_EQ(Scalar(Fmt("SELECT ID_Pere FROM Entite WHERE ID_Entite = %d", iPump)), iID_Trash);
  EXPECT_EQ(Scalar(Fmt("SELECT ID_Pere FROM Entite WHERE ID_Entite = %d", iPump_2)), iPump);
  EXPECT_EQ(Number_Of(iResult, iPump), 2);
  EXPECT_EQ(Number_Of(iResult, iPump_2), 11);
  EXPECT_EQ(Nb_Stored(iFlows, iPump), 0) << "another type's application";
}

LUMDEN_ON_BOTH_BACKENDS(Model_Events);
}  // namespace
