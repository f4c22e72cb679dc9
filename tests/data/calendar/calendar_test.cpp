// The calendar on the database: the events of a period on given objects (its
// bounds, events that cover it, and what is not an event of it), the getters
// and setters of an event, the creation of a stored event and its rollback,
// and the object types events can be scheduled on.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/objects/object_kinds.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/preferences.h"
#include "foundation/startup/session_state.h"
#include "lifecycle_fixture.h"
#include "lumden/calendar.h"
#include "lumden/link_values.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "test_structure.h"

namespace {
// Scheduler links to the types A (link type 3) and B (4), the start, end and
// description, and what only looks like them: an untagged date and an
// untagged link of the task type, a date and a link of another type.
constexpr int32_t iLinks_A = 40, iLinks_B = 41, iStart = 42, iEnd = 43, iDescription = 44, iOther_Date = 45,
                  iOther_Link = 46, iForeign_Date = 47, iForeign_Link = 48, iLinks_A_Again = 49;

TDateTime Monday() { return EncodeDate(2026, 3, 9); }
TDateTime Fixed_Clock() { return EncodeDateTime(2026, 3, 11, 15, 30, 0, 0); }

class Calendar_On_Database : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    iTask = Add_Type("Tâches");
    iOther = Add_Type("Autre");
    for (int32_t iID : {iLinks_A, iLinks_B, iStart, iEnd, iDescription, iOther_Date, iOther_Link, iForeign_Date,
                        iForeign_Link, iLinks_A_Again})
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite) VALUES (%d, 'a', %d)", iID,
                  iID == iForeign_Date || iID == iForeign_Link ? iOther : iTask));
    Install_Structure(true, false);
    Create_User_Temp_Tables();
    Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
  }
  void TearDown() override {
    Set_Now_Function(nullptr);
    Lifecycle_On_Database::TearDown();
  }

  // The structure, with or without the calendar's tags, with or without a
  // third scheduler link that leads to A again.
  void Install_Structure(bool ATagged, bool AThird_Link) {
    TTest_Structure Structure;
    Structure.Object_Type(iType_A, "Type A");
    Structure.Object_Type(iType_B, "Type B");
    Structure.Object_Type(iTask, "Tâches")->iTag = ottTask;
    Structure.Object_Type(iOther, "Autre");
    Structure.Link_Type(3, iTask, iType_A, true, true);
    Structure.Link_Type(4, iTask, iType_B, true, true);
    Structure.Link_Type(5, iOther, iType_A, true, true);
    Structure.Link_Type(6, iTask, iType_A, true, true);
    Structure.Link_Type(7, iTask, iType_A, true, true);
    auto Tagged = [&](TS_Attribute* p, TAttribute_Tag ATag) {
      if (ATagged) p->iTag = ATag;
    };
    Tagged(Structure.Attribute(iLinks_A, iTask, 121, "Machines", 3), atTask_Scheduler_Link);
    Tagged(Structure.Attribute(iLinks_B, iTask, 121, "Sites", 4), atTask_Scheduler_Link);
    Tagged(Structure.Attribute(iStart, iTask, 80, "Début"), atTask_Date_Start);
    Tagged(Structure.Attribute(iEnd, iTask, 80, "Fin"), atTask_Date_End);
    Tagged(Structure.Attribute(iDescription, iTask, 9, "Description"), atTask_Description);
    Structure.Attribute(iOther_Date, iTask, 80, "Relance");
    Structure.Attribute(iOther_Link, iTask, 121, "Voir aussi", 6);
    Structure.Attribute(iForeign_Date, iOther, 80, "Date");
    Structure.Attribute(iForeign_Link, iOther, 121, "Lien", 5);
    if (AThird_Link) Tagged(Structure.Attribute(iLinks_A_Again, iTask, 121, "Machines bis", 7), atTask_Scheduler_Link);
    Structure.Install();
  }

  // A task (or another object) with its dates (NaN: none) and links.
  int32_t Task(const std::string& AName, double AStart, double AEnd, const std::vector<int32_t>& AOn_A,
               const std::vector<int32_t>& AOn_B = {}) {
    const int32_t iID = Add_Row(AName, "NULL", iTask, 0);
    if (!std::isnan(AStart)) Date_Value(iID, iStart, AStart);
    if (!std::isnan(AEnd)) Date_Value(iID, iEnd, AEnd);
    for (int32_t iOn : AOn_A) Link(3, iID, iOn);
    for (int32_t iOn : AOn_B) Link(4, iID, iOn);
    return iID;
  }
  static void Date_Value(int32_t AObject, int32_t AAttribute, double ADate) {
    Execute(Fmt("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, %.1f)", AObject,
                AAttribute, ADate));
  }
  static void Text_Value(int32_t AObject, const std::string& AText) {
    Execute(Fmt("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, '%s')", AObject,
                iDescription, AText));
  }
  static void Link(int32_t ALink_Type, int32_t ASource, int32_t ADestination) {
    Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (%d, %d, %d)",
                ALink_Type, ASource, ADestination));
  }
  static std::unique_ptr<TStringList> IDs(const std::vector<std::string>& AItems) {
    auto List = std::make_unique<TStringList>();
    for (const std::string& s : AItems) List->Add(s);
    return List;
  }
  static std::string Joined(TStringList* AList) {
    std::unique_ptr<TStringList> Owned(AList);
    std::string s;
    for (int i = 0; i < Owned->Count(); ++i) s += (i ? "," : "") + (*Owned)[i];
    return s;
  }
  static std::string Names(TObjectList& AList) {
    std::string s;
    for (TObject* p : AList) s += (s.empty() ? "" : ",") + dynamic_cast<TS_Object*>(p)->Get_Name();
    return s;
  }
  static std::string Linked_Of(TS_Object_Event& AEvent, int32_t AAttribute) {
    auto* p = dynamic_cast<TD_Data_Link*>(AEvent.Get_Data(AAttribute));
    if (!p) return "<none>";
    std::string s;
    for (int i = 0; i < p->Get_SL_ID_Object_Lkd()->Count(); ++i)
      s += (i ? "," : "") + (*p->Get_SL_ID_Object_Lkd())[i];
    return s;
  }
  static std::string S(int32_t AID) { return std::to_string(AID); }

  int32_t iTask = 0;
  int32_t iOther = 0;
};

TEST_P(Calendar_On_Database, The_Period_Lists_The_Events_On_The_Given_Objects_That_Touch_Or_Cover_It) {
  const double D = Monday(), NaN = std::nan("");
  const int32_t iA1 = Add_Row("A1", "NULL", iType_A, 0), iA2 = Add_Row("A2", "NULL", iType_A, 1),
                iB1 = Add_Row("B1", "NULL", iType_B, 0);
  Task("starts at the end", D + 6, D + 8, {iA1});
  Task("ends at the start", D - 3, D, {iA2});
  Task("covers", D - 5, D + 10, {iA1});
  Task("before", D - 10, D - 1, {iA1});
  const int32_t iTwo = Task("on both", D + 2, D + 3, {iA1, iA2});
  Text_Value(iTwo, "Révision");
  Task("only a start", D + 1, NaN, {iA2});
  Task("on another object", D + 1, D + 2, {}, {iB1});
  // A task dated only by another attribute, one linked only through another
  // attribute, and an object of another type dated and linked.
  const int32_t iReminder = Task("reminded", D - 20, D - 19, {iA1});
  Date_Value(iReminder, iOther_Date, D + 1);
  const int32_t iSee_Also = Task("seen", D + 1, D + 2, {});
  Link(6, iSee_Also, iA1);
  const int32_t iForeign = Add_Row("foreign", "NULL", iOther, 0);
  Date_Value(iForeign, iForeign_Date, D + 1);
  Link(5, iForeign, iA1);
  // Even through the calendar's own attribute and link type.
  Date_Value(iForeign, iStart, D + 1);
  Link(3, iForeign, iA1);

  auto Given = IDs({S(iA1), S(iA2)});
  const size_t iTables_Before = DB_Session().Temp_Tables.size();
  std::unique_ptr<TObjectList> Events(Create_OL_Object_Event(Given.get(), D, D + 6));
  EXPECT_EQ(Names(*Events), "starts at the end,ends at the start,covers,on both,only a start");
  for (TObject* p : *Events) {
    auto* pEvent = dynamic_cast<TS_Object_Event*>(p);
    ASSERT_NE(pEvent, nullptr);
    EXPECT_EQ(pEvent->TD, iTD_Object_Event);
    if (pEvent->ID != iTwo) continue;
    EXPECT_EQ(pEvent->Get_Description(), "Révision");
    EXPECT_EQ(pEvent->Get_Start_Date(), D + 2);
    EXPECT_EQ(Joined(pEvent->Create_SL_IDs_Lkd()), S(iA1) + "," + S(iA2));
  }
  // Nothing given, nothing dated in the period, or an item that is no identifier.
  TStringList Nothing;
  EXPECT_EQ(std::unique_ptr<TObjectList>(Create_OL_Object_Event(&Nothing, D, D + 6))->Count(), 0);
  EXPECT_EQ(std::unique_ptr<TObjectList>(Create_OL_Object_Event(Given.get(), D + 30, D + 36))->Count(), 0);
  auto Bad = IDs({S(iA1), "1 OR 1=1"});
  EXPECT_THROW(std::unique_ptr<TObjectList>(Create_OL_Object_Event(Bad.get(), D, D + 6)), EDev);
  // The period's tables are gone however the call ended.
  EXPECT_EQ(DB_Session().Temp_Tables.size(), iTables_Before);
}

TEST_P(Calendar_On_Database, The_Getters_Give_Today_An_Empty_Text_And_The_Links_Attribute_After_Attribute) {
  Set_Now_Function(Fixed_Clock);
  const int32_t iB1 = Add_Row("B1", "NULL", iType_B, 0);
  const int32_t iA1 = Add_Row("A1", "NULL", iType_A, 0), iA2 = Add_Row("A2", "NULL", iType_A, 1);
  const int32_t iID = Task("undated", std::nan(""), Monday() + 4, {iA2, iA1}, {iB1});
  std::unique_ptr<TS_Object_Event> Event(Create_Object_Event(iID));
  EXPECT_EQ(Event->ID, iID);
  EXPECT_EQ(Event->Get_Start_Date(), EncodeDate(2026, 3, 11));
  EXPECT_EQ(Event->Get_End_Date(), Monday() + 4);
  EXPECT_EQ(Event->Get_Description(), "");
  EXPECT_EQ(Joined(Event->Create_SL_IDs_Lkd()), S(iA1) + "," + S(iA2) + "," + S(iB1));
  // A stored date changes, a missing one is added; both reach the database with the write.
  Event->Set_End_Date(Monday() + 5);
  EXPECT_EQ(Event->Get_Data(iEnd)->iAction, dbaModif);
  Event->Set_Start_Date(Monday() + 1);
  EXPECT_EQ(Event->Get_Data(iStart)->iAction, dbaAdd);
  Event->Write_Data();
  std::unique_ptr<TS_Object_Event> Read(Create_Object_Event(iID));
  EXPECT_EQ(Read->Get_Start_Date(), Monday() + 1);
  EXPECT_EQ(Read->Get_End_Date(), Monday() + 5);
  // A copy keeps the object, not its values.
  std::unique_ptr<TID_Object> Copy(Event->Copy());
  auto* pCopy = dynamic_cast<TS_Object_Event*>(Copy.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->ID, iID);
  EXPECT_EQ(pCopy->Get_Data_Count(), 0);
  // An object that is not there gives an empty event.
  std::unique_ptr<TS_Object_Event> None(Create_Object_Event(iID + 1000));
  EXPECT_EQ(None->ID, 0);
}

TEST_P(Calendar_On_Database, Setting_The_Description_Adds_Changes_Removes_Or_Marks_For_Deletion) {
  const int32_t iID = Task("described", Monday(), Monday(), {});
  Text_Value(iID, "Graissage");
  // A value just added and then emptied is gone.
  TS_Object_Event Fresh;
  Fresh.ID = iID;
  Fresh.Set_Description("Vidange");
  ASSERT_EQ(Fresh.Get_Data_Count(), 1);
  EXPECT_EQ(Fresh.Get_Data(iDescription)->iAction, dbaAdd);
  Fresh.Set_Description("Vidange complète");
  EXPECT_EQ(Fresh.Get_Data(iDescription)->iAction, dbaAdd);
  Fresh.Set_Description("");
  EXPECT_EQ(Fresh.Get_Data_Count(), 0);

  std::unique_ptr<TS_Object_Event> Event(Create_Object_Event(iID));
  ASSERT_NE(Event->Get_Data(iDescription), nullptr);
  Event->Set_Description("Graissage");
  EXPECT_EQ(Event->Get_Data(iDescription)->iAction, dbaNone);
  Event->Set_Description("Graissage annuel");
  EXPECT_EQ(Event->Get_Data(iDescription)->iAction, dbaModif);
  Event->Write_Data();
  EXPECT_EQ(std::unique_ptr<TS_Object_Event>(Create_Object_Event(iID))->Get_Description(), "Graissage annuel");
  // Given again, a value marked for deletion comes back, even with its old text.
  std::unique_ptr<TS_Object_Event> Again(Create_Object_Event(iID));
  Again->Set_Description("");
  Again->Set_Description("Graissage annuel");
  EXPECT_EQ(Again->Get_Data(iDescription)->iAction, dbaModif);
  EXPECT_EQ(Again->Get_Description(), "Graissage annuel");
  // A stored value emptied is marked for deletion, and its row goes with the write.
  Event.reset(Create_Object_Event(iID));
  Event->Set_Description("");
  EXPECT_EQ(Event->Get_Data(iDescription)->iAction, dbaDel);
  EXPECT_EQ(Event->Get_Description(), "");
  Event->Write_Data();
  EXPECT_EQ(Count("Donnee_Texte", "ID_Entite = " + S(iID)), 0);
}

TEST_P(Calendar_On_Database, Setters_Without_Their_Tagged_Attribute_Raise_And_Getters_Give_Defaults) {
  Set_Now_Function(Fixed_Clock);
  Install_Structure(false, false);
  TS_Object_Event Event;
  TStringList None;
  const std::vector<std::pair<const char*, std::function<void()>>> Setters = {
      {"description", [&] { Event.Set_Description("x"); }},
      {"start", [&] { Event.Set_Start_Date(Monday()); }},
      {"end", [&] { Event.Set_End_Date(Monday()); }},
      {"links", [&] { Event.Set_IDs_Lkd(&None); }}};
  for (const auto& [sName, Set] : Setters) {
    try {
      Set();
      ADD_FAILURE() << sName << " did not raise";
    } catch (const ETagged_Attribute_Not_Found& E) {
      EXPECT_EQ(E.iError_Code, 535) << sName;
    }
  }
  EXPECT_EQ(Event.Get_Data_Count(), 0);
  EXPECT_EQ(Event.Get_Description(), "");
  EXPECT_EQ(Event.Get_Start_Date(), EncodeDate(2026, 3, 11));
  EXPECT_EQ(Joined(Event.Create_SL_IDs_Lkd()), "");
  EXPECT_EQ(std::unique_ptr<TObjectList>(Create_OL_OT_linked_To_Calendar())->Count(), 0);
}

TEST_P(Calendar_On_Database, Scheduled_Objects_Go_Each_Once_To_The_Attribute_Of_Their_Type_When_Readable) {
  const int32_t iA1 = Add_Row("A1", "NULL", iType_A, 0), iA2 = Add_Row("A2", "NULL", iType_A, 1),
                iB1 = Add_Row("B1", "NULL", iType_B, 0), iForeign = Add_Row("foreign", "NULL", iOther, 0);
  // An object of A that no group of the user may read.
  const int32_t iHidden = Add_Row("hidden", "NULL", iType_A, 2);
  Execute("DELETE FROM RM_Right_Object WHERE ID_S_Object = " + S(iHidden));
  const int32_t iID = Task("moved", Monday(), Monday(), {iA2});
  std::unique_ptr<TS_Object_Event> Event(Create_Object_Event(iID));
  auto Scheduled = IDs({S(iB1), S(iA1), S(iHidden), S(iA1), S(iForeign)});
  Event->Set_IDs_Lkd(Scheduled.get());
  // The stored value is started empty: A2 is no longer scheduled.
  EXPECT_EQ(Linked_Of(*Event, iLinks_A), S(iA1));
  EXPECT_EQ(Linked_Of(*Event, iLinks_B), S(iB1));
  Event->Write_Data();
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = 3 AND ID_Entite_Source = " + S(iID)), 1);
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = 3 AND ID_Entite_Destination = " + S(iA1)), 1);
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = 4 AND ID_Entite_Destination = " + S(iB1)), 1);
  // Nothing of a type leaves no value of its attribute on a new event.
  TS_Object_Event Fresh;
  Fresh.ID = iID;
  auto Only_B = IDs({S(iB1)});
  Fresh.Set_IDs_Lkd(Only_B.get());
  EXPECT_EQ(Linked_Of(Fresh, iLinks_A), "<none>");
  EXPECT_EQ(Linked_Of(Fresh, iLinks_B), S(iB1));
  auto Bad = IDs({"A1"});
  EXPECT_THROW(Fresh.Set_IDs_Lkd(Bad.get()), EDev);
}

TEST_P(Calendar_On_Database, A_Created_Event_Is_Stored_With_Its_Four_Values_Or_Not_At_All) {
  const int32_t iA1 = Add_Row("A1", "NULL", iType_A, 0), iB1 = Add_Row("B1", "NULL", iType_B, 0);
  auto On = IDs({S(iA1), S(iB1)});
  std::unique_ptr<TS_Object_Event> Event(
      Create_Object_Event_in_DB("Contrôle", "Contrôle annuel", Monday() + 1, Monday() + 2, On.get()));
  ASSERT_GT(Event->ID, 0);
  EXPECT_EQ(Event->TD, iTD_Object_Event);
  EXPECT_EQ(Event->Get_ID_OT(), iTask);
  EXPECT_EQ(Count("Entite", "ID_Type_Entite = " + S(iTask)), 1);
  EXPECT_EQ(Count("Donnee_Texte", "ID_Entite = " + S(Event->ID) + " AND ID_Propriete_Entite = " + S(iDescription)),
            1);
  EXPECT_EQ(Count("Donnee_Date", "ID_Entite = " + S(Event->ID)), 2);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = " + S(Event->ID)), 2);
  std::unique_ptr<TS_Object_Event> Read(Create_Object_Event(Event->ID));
  EXPECT_EQ(Read->Get_Description(), "Contrôle annuel");
  EXPECT_EQ(Read->Get_Start_Date(), Monday() + 1);
  EXPECT_EQ(Read->Get_End_Date(), Monday() + 2);
  EXPECT_EQ(Joined(Read->Create_SL_IDs_Lkd()), S(iA1) + "," + S(iB1));
  // The event's week lists it.
  auto Machine = IDs({S(iA1)});
  EXPECT_EQ(Names(*std::unique_ptr<TObjectList>(Create_OL_Object_Event(Machine.get(), Monday(), Monday() + 6))),
            "Contrôle");

  // A date write that the database refuses leaves no second event.
  Execute(On_MariaDB() ? "CREATE TRIGGER Refuse_Dates BEFORE INSERT ON Donnee_Date FOR EACH ROW SIGNAL SQLSTATE "
                         "'45000' SET MESSAGE_TEXT = 'refus'"
                       : "CREATE TRIGGER Refuse_Dates BEFORE INSERT ON Donnee_Date BEGIN SELECT RAISE(ABORT, "
                         "'refus'); END");
  EXPECT_ANY_THROW(
      std::unique_ptr<TS_Object_Event>(Create_Object_Event_in_DB("Échec", "x", Monday(), Monday(), On.get())));
  EXPECT_EQ(Count("Entite", "ID_Type_Entite = " + S(iTask)), 1);
  EXPECT_EQ(Count("Donnee_Texte"), 1);
  EXPECT_EQ(Count("Lien"), 2);
}

TEST_P(Calendar_On_Database, The_Types_Events_Can_Be_Scheduled_On_Come_Each_Once_In_Attribute_Order) {
  Install_Structure(true, true);
  std::unique_ptr<TObjectList> Types(Create_OL_OT_linked_To_Calendar());
  ASSERT_EQ(Types->Count(), 2);
  EXPECT_EQ(dynamic_cast<TS_Object_Type*>(Types->Items(0))->ID, iType_A);
  EXPECT_EQ(dynamic_cast<TS_Object_Type*>(Types->Items(1))->ID, iType_B);
}

LUMDEN_ON_BOTH_BACKENDS(Calendar_On_Database);
}  // namespace
