// Logs and actions: writing logs, reading actions back from rows and XML,
// the columns of the action list, and cleaning a log.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "action_log_fixture.h"
#include "foundation/startup/preferences.h"
#include "foundation/objects/type_names.h"
#include "platform/text/date_time.h"
#include "platform/text/format_settings.h"

namespace {
// Loads the text into a new document. A failed load is recorded as a non-fatal test failure that
// shows the XML, and the document is still returned.
IXML_Document Parse(const std::string& AXML) {
  IXML_Document Doc = TXML_Document::Create();
  EXPECT_TRUE(Doc->Load_XML(AXML)) << AXML;
  return Doc;
}

// Runs on a database through the shared base class. The macro at the end of the file instantiates
// the parameterised tests below.
class Action_Log_Test : public Action_Log_On_Database {};

TEST_P(Action_Log_Test, A_Log_Is_Added_Modified_And_Deleted_And_Its_Actions_Stay) {
  // The name is given padded and is expected back trimmed. The flags are data modification,
  // structure modification and usage actions, and the log stays active when the fifth argument is
  // omitted.
  const int32_t iLog = Add_Log("  Usage  ", false, false, true);
  ASSERT_GT(iLog, 0);
  auto Read = Read_Row<TMD_Log>(
      "SELECT ID_MD_Log,sName,bLog_Data_Modif,bLog_Structure_Modif,bLog_Usage_Actions,bActive FROM MD_Log");
  EXPECT_EQ(Read->ID, iLog);
  EXPECT_EQ(Read->sName, "Usage");
  // A log carries the type identifier -55, whether it is read from a row or, below, from XML.
  EXPECT_EQ(Read->TD, -55);
  EXPECT_FALSE(Read->Get_Log_Data_Modif());
  EXPECT_FALSE(Read->Get_Log_Structure_Modif());
  EXPECT_TRUE(Read->Get_Log_Usage_Actions());
  EXPECT_TRUE(Read->Get_Active());
  EXPECT_EQ(Read->Get_Action(), dbaNone);

  // The setters only change the object; the row changes when Write runs with the pending dbaModif.
  Read->Set_Active(false);
  Read->Set_Log_Data_Modif(true);
  Read->Set_Action(dbaModif);
  Read->Write();
  // One condition checks both changed columns, and also that the untouched usage flag survived the
  // write.
  EXPECT_EQ(Count("MD_Log", "bActive = 0 AND bLog_Data_Modif <> 0 AND bLog_Usage_Actions <> 0"), 1);

  // An action is recorded first so the deletion can be shown to leave it in place.
  Add_Row(iLog, latBrowsing, -3, "60", lacNone, "2026-01-02 10:00:00", "");
  Read->Set_Action(dbaDel);
  Read->Write();
  EXPECT_EQ(Read->Get_Action(), dbaDel);
  EXPECT_EQ(Count("MD_Log"), 0);
  // Deleting the log removes its row only: its action still counts under its identifier.
  EXPECT_EQ(Get_Log_Nb_Actions(iLog), 1);
  // Error_Code_Of runs the call and returns the code it raised, or 0 when nothing is raised, as
  // the other tests rely on.
  EXPECT_EQ(Error_Code_Of([] { Delete_Log(-56, 1); }), 3333);
}

TEST_P(Action_Log_Test, The_Structure_Lists_The_Logs_By_Name) {
  Add_Log("b", false, false, true);
  Add_Log("A", true, false, false, false);
  Add_Log("c", false, true, false);
  // The structure must be loaded after the logs exist, since the list comes from it.
  Load_Structure();
  TObjectList* pLogs = Get_OL_Log();
  ASSERT_EQ(pLogs->Count(), 3);
  // Any order of "A", "b" and "c", case-sensitive or not, puts "A" first and "c" last, so the
  // check does not depend on case rules.
  EXPECT_EQ(static_cast<TMD_Log*>(pLogs->Items(0))->sName, "A");
  EXPECT_EQ(static_cast<TMD_Log*>(pLogs->Items(2))->sName, "c");
}

TEST_P(Action_Log_Test, A_Closing_Comment_Reads_Back_With_Either_Decimal_Mark) {
  const int32_t iLog = Add_Log("Usage", false, false, true);
  // Two closing comments with different decimal marks, an empty closing comment, and a browsing
  // row holding the same text as a closing.
  Add_Row(iLog, latClosing, 0, "NULL", lacKORVAL_Win, "2026-01-02 10:00:00", "0,25");
  Add_Row(iLog, latClosing, 0, "NULL", lacKORVAL_Win, "2026-01-02 10:00:00", "0.25");
  Add_Row(iLog, latClosing, 0, "NULL", lacKORVAL_Win, "2026-01-02 10:00:00", "");
  Add_Row(iLog, latBrowsing, 0, "NULL", lacNone, "2026-01-02 10:00:00", "0,25");
  for (char cSeparator : {'.', ','}) {
    SCOPED_TRACE(std::string("decimal separator ") + cSeparator);
    // The separator is changed only around the read and is restored before any assertion, so an
    // early ASSERT return cannot leave it altered for later tests.
    const char cPrevious = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = cSeparator;
    auto Actions = Actions_Of(iLog);
    FormatSettings().DecimalSeparator = cPrevious;
    ASSERT_EQ(Actions->Count(), 4);
    // The comment is compared after the separator is restored, yet it must match the separator in
    // force during the read. The conversion therefore happens when the row is read: "0.25" read
    // under ',' is held as "0,25".
    const std::string sDays = std::string("0") + cSeparator + "25";
    for (int i : {0, 1}) {
      EXPECT_EQ(Action_At(*Actions, i)->Get_Comments(), sDays);
      // A quarter of a day, as a time of day.
      EXPECT_EQ(Action_At(*Actions, i)->Get_Text(6), "06:00:00");
    }
    // An empty closing comment gives an empty column, not a time of midnight.
    EXPECT_EQ(Action_At(*Actions, 2)->Get_Text(6), "");
    EXPECT_EQ(Action_At(*Actions, 3)->Get_Text(6), "0,25");  // not a closing: as written
  }
}

TEST_P(Action_Log_Test, The_Columns_Of_An_Action) {
  const int32_t iLog = Add_Log("Usage", false, false, true);
  Add_Row(iLog, latModif, -1, "1", lacAdministration, "2026-01-02 10:00:00", "renamed");
  Add_Row(iLog, latMCS, -18, "4", lacMCS_Panel, "2026-01-02 10:00:00", "");
  Load_Structure();  // the object type's name comes from the structure
  // The second action's object column comes from this upward call, which is given the object
  // identifier: "4" becomes "List 4".
  Data_Upward_Calls().Get_Requirement_List_Name = [](int32_t AID) { return "List " + std::to_string(AID); };
  // The exporter reads the actions of the log set on it; the returned list is owned here.
  std::unique_ptr<TMD_Action_Exportater> Reader(Create_Action_Exporter());
  Reader->Set_ID_Log(iLog);
  std::unique_ptr<TObjectList> Actions(Reader->Create_OL_Action());
  ASSERT_EQ(Actions->Count(), 2);
  TMD_Action& Action = *Action_At(*Actions, 0);
  // The first column after the date is the owner's name, taken from the base class's user.
  EXPECT_EQ(Action.Get_Text(1), "Alice");
  EXPECT_EQ(Action.Get_Text(2), "Modification");
  // The third column is the object type rendered by TDToStr, here -1.
  EXPECT_EQ(Action.Get_Text(3), TDToStr(-1));
  // For an action on an object type, the object column shows the type's name.
  EXPECT_EQ(Action.Get_Text(4), "Machine");
  EXPECT_EQ(Action.Get_Text(5), "Administration");
  EXPECT_EQ(Action.Get_Text(6), "renamed");
  EXPECT_EQ(Action.Get_Text(7), "");
  EXPECT_EQ(Action.Get_Text(8), "");
  // Column 0 is the action's date as formatted by DateTimeToStr2.
  EXPECT_EQ(Action.Get_Text(0), DateTimeToStr2(Action.Get_Date()));
  EXPECT_EQ(Action_At(*Actions, 1)->Get_Text(4), "List 4");
  EXPECT_EQ(Action_At(*Actions, 1)->Get_Text(5), "Panneau de la Sélection");
  // The line joins columns 0 to 7 with the separator, so it holds seven separators and ends with
  // the empty column 7; column 8 is left out.
  EXPECT_EQ(Get_Action_Line(Action, ";"),
            Action.Get_Text(0) + ";Alice;Modification;" + TDToStr(-1) + ";Machine;Administration;renamed;");
}

TEST_P(Action_Log_Test, Clean_Log_Deletes_The_Logs_Actions_Before_Its_Bounds) {
  const int32_t iLog = Add_Log("Usage", false, false, true);
  const int32_t iOther = Add_Log("Other", false, false, true);
  for (const char* sDate : {"2026-01-01 10:00:00", "2026-01-03 10:00:00", "2026-01-05 10:00:00"})
    Add_Row(iLog, latBrowsing, -3, "60", lacNone, sDate, "");
  Add_Row(iOther, latBrowsing, -3, "60", lacNone, "2026-01-01 10:00:00", "");
  // The highest identifier among the log's actions, taken as the third row added.
  const int32_t iThird = Scalar("SELECT MAX(ID_MD_Action) FROM MD_Action WHERE ID_MD_Log = " + std::to_string(iLog));
  // Only actions before both bounds go. The first row is before the third's identifier and before
  // 2 January. The second is before the identifier but after the date, so it stays.
  Clean_Log(iLog, iThird, EncodeDate(2026, 1, 2));  // the first only: before both bounds
  EXPECT_EQ(Get_Log_Nb_Actions(iLog), 2);
  // With an identifier bound of 0 and an infinite date, every remaining action goes, so 0 holds
  // none back. The other log's row shows the deletion stays within the log.
  Clean_Log(iLog, 0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(Get_Log_Nb_Actions(iLog), 0);
  EXPECT_EQ(Get_Log_Nb_Actions(iOther), 1);
}

LUMDEN_ON_BOTH_BACKENDS(Action_Log_Test);

// Without a database: XML forms and labels.
class Action_Log_Memory : public ::testing::Test {
 protected:
  // Each test gets fresh layers up to the data layer, with XML tags on and no database, and
  // TearDown unloads them as the library does.
  void SetUp() override { Load_Layers_Up_To<tlData>({.bXML_Tags = true}); }
  void TearDown() override { Unload_Data_As_The_Library(); }
};

TEST_F(Action_Log_Memory, A_Log_Reads_Back_From_Its_Element) {
  TMD_Log Log;
  Log.ID = 3;
  Log.sName = "Usage";
  Log.Set_Log_Structure_Modif(true);
  Log.Set_Log_Usage_Actions(true);
  Log.Set_Active(false);
  // Round trip: the log is written as a complete "Log" element, parsed, and read back through the
  // element constructor.
  TMD_Log Read(Parse(Log.ToXML(xmlvComplete, "", false, "Log"))->Document_Element(), "");
  EXPECT_EQ(Read.ID, 3);
  EXPECT_EQ(Read.TD, -55);
  EXPECT_EQ(Read.sName, "Usage");
  // This flag was never set, so it must come back false rather than picking up a neighbouring
  // flag.
  EXPECT_FALSE(Read.bLog_Data_Modif);
  EXPECT_TRUE(Read.bLog_Structure_Modif);
  EXPECT_TRUE(Read.bLog_Usage_Actions);
  EXPECT_FALSE(Read.bActive);
  // Copy returns the base type; the cast checks that the flags travel with the copy.
  std::unique_ptr<TID_Object> Copy(Log.Copy());
  EXPECT_TRUE(static_cast<TMD_Log*>(Copy.get())->bLog_Usage_Actions);
}

TEST_F(Action_Log_Memory, An_Action_Reads_Back_From_Its_Element_With_Its_Date) {
  TMD_Action Action;
  Action.ID = 9;
  Action.ID_Log = 2;
  Action.iType = latDel;
  Action.ID_Object_Owner = 50;
  Action.TD_Object = -3;
  Action.ID_Object = 60;
  Action.iContext = lacTree_Object;
  Action.fDate = 46000.5;
  Action.sComments = "gone";
  Action.sOwner = "Alice";  // not written
  const std::string sXML = Action.ToXML(xmlvComplete, "", false, "Action");
  // The element constructor reads the attributes written just above; the owner is not among them.
  TMD_Action Read(Parse(sXML)->Document_Element(), "");
  EXPECT_EQ(Read.ID, 9);
  EXPECT_EQ(Read.TD, -56);
  EXPECT_EQ(Read.ID_Log, 2);
  EXPECT_EQ(Read.Get_Type(), latDel);
  EXPECT_EQ(Read.Get_ID_Object_Owner(), 50);
  EXPECT_EQ(Read.Get_TD_Object(), -3);
  EXPECT_EQ(Read.Get_ID_Object(), 60);
  EXPECT_EQ(Read.Get_Context(), lacTree_Object);
  EXPECT_EQ(Read.Get_Date(), 46000.5);
  // For this action the value and the date are the same number.
  EXPECT_EQ(Read.Get_Value(), 46000.5);
  EXPECT_EQ(Read.Get_Comments(), "gone");
  EXPECT_EQ(Read.sOwner, "");
  // No object name was written, so the flag saying one was read stays false.
  EXPECT_FALSE(Read.bObject_Name_Read);

  // Earlier writers named the date "fVal"; the reader also takes the names.
  TMD_Action Older(
      Parse("<Action ID=\"1\" iType=\"4\" fVal=\"46001.25\" sComments=\"0,5\" sObj_Name=\"Pump\" sOwner=\"Bob\" "
            "ID_OT=\"1\"/>")
          ->Document_Element(),
      "");
  // "fVal" fills the date, and the comment "0,5" comes back as "0.5".
  EXPECT_EQ(Older.Get_Date(), 46001.25);
  EXPECT_EQ(Older.Get_Comments(), "0.5");
  EXPECT_EQ(Older.sObject_Name, "Pump");
  // Reading "sObj_Name" both sets the object name and marks it as read.
  EXPECT_TRUE(Older.bObject_Name_Read);
  EXPECT_EQ(Older.sOwner, "Bob");
  EXPECT_EQ(Older.ID_OT, 1);
  TMD_Action Undated(Parse("<Action ID=\"1\"/>")->Document_Element(), "");
  // With no date attribute the date is NaN and its column text is empty, unlike a new action,
  // which gets a date.
  EXPECT_TRUE(std::isnan(Undated.Get_Date()));
  EXPECT_EQ(Undated.Get_Text(0), "");
}

TEST_F(Action_Log_Memory, Labels_Of_Types_And_Contexts) {
  EXPECT_EQ(LATToStr(latAdd), "Ajout");
  EXPECT_EQ(LATToStr(latExportation), "Export de données");
  EXPECT_EQ(LATToStr(latTextSearch), "Recherche textuelle");
  // A type value with no label gives an empty string rather than failing.
  EXPECT_EQ(LATToStr(static_cast<TLog_Action_Type>(12)), "");
  EXPECT_EQ(LACToStr(lacTransformed_Into_Folder), "Transformation en dossier (ou vice-versa)");
  EXPECT_EQ(LACToStr(lacKORVAL_Web), "KORVAL Web");
  // These contexts, including an out-of-range 23, all have empty labels. The value is streamed so
  // that a failure names the context.
  for (TLog_Action_Context iContext : {lacNone, lacExportation, lacExtraction, static_cast<TLog_Action_Context>(23)})
    EXPECT_EQ(LACToStr(iContext), "") << static_cast<int>(iContext);
}

TEST_F(Action_Log_Memory, A_New_Action_Is_A_Modification_Now_By_The_Active_Users_Object) {
  // Makes user 5 active with user object 50; the constructor takes the owner from the active
  // user's object.
  Set_Test_Active_User(5, 50);
  TMD_Action Action;
  EXPECT_EQ(Action.TD, -56);
  EXPECT_EQ(Action.Get_Type(), latModif);
  EXPECT_EQ(Action.Get_ID_Object_Owner(), 50);
  EXPECT_EQ(Action.Get_Context(), lacNone);
  // A new action gets a date at construction, whereas an element without one gives NaN.
  EXPECT_FALSE(std::isnan(Action.Get_Date()));
  // A new log starts active with every category flag off.
  std::unique_ptr<TMD_Log> Log(Create_Log());
  EXPECT_TRUE(Log->Get_Active());
  EXPECT_FALSE(Log->Get_Log_Data_Modif() || Log->Get_Log_Structure_Modif() || Log->Get_Log_Usage_Actions());
}
}  // namespace
