// The knowledge base end to end on a new installation, on the embedded file
// and on MariaDB: the administrator logs in, builds a small structure,
// creates objects, writes values of every simple kind and links, reads them
// back, changes a tracked one (its history on its source) and deletes them.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/data_subsystem.h"
#include "data/values/link_values.h"
#include "data/objects/object_lifecycle.h"
#include "data/sources/sources.h"
#include "data_fixture.h"
#include "foundation/installation_fixture.h"
#include "foundation/login/login.h"
#include "foundation/database/query_layer.h"
#include "lumden/data_reader.h"
#include "lumden/write_data.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "structure/rights/rights.h"
#include "structure/cache/structure_cache.h"
#include "support/administrator_steps.h"

namespace {
class Knowledge_Base : public TOn_Both_Backends<Installation> {
 protected:
  void TearDown() override {
    Installation::TearDown();
    Unload_Data_As_The_Library();
  }

  // Texts are tracked.
  static int32_t New_Attribute(int32_t AID_OT, const std::string& AName, int32_t ATD, int32_t AID_Link_Type = 0) {
    return New_Type_Attribute(AID_OT, AName, ATD, ATD == 3, AID_Link_Type);
  }
  static std::unique_ptr<TObjectList> Values_Of(int32_t AID_OT, int32_t AID_Object) {
    return std::unique_ptr<TObjectList>(
        Create_OL_Data_From_Object(Get_OT_OL_Attribute(AID_OT), AID_Object, false, armLeft_Link));
  }

  // What both scenarios start with: the library started on the installation,
  // the administrator logged in, and the structure he builds: a source type
  // (kind 21, where the tracked texts keep their history), pumps feeding
  // pumps, an attribute of each simple kind and the link. The structure is
  // left for the scenario to load, after attributes of its own.
  void Start_And_Build_Pumps() {
    Load_Data_Layers();
    std::string sMessage;
    ASSERT_EQ(Start_As_Administrator(sDir, sAdmin_Password, sMessage), 0) << sMessage;
    New_Administered_Type("Sources", 21);
    iPump = New_Administered_Type("Pompe");
    std::unique_ptr<TS_Link_Type> pFeeds_Type(Create_Link_Type());
    pFeeds_Type->Set_Name("Alimente");
    pFeeds_Type->Set_ID_OT_Source(iPump);
    pFeeds_Type->Set_ID_OT_Destination(iPump);
    pFeeds_Type->Set_Multiplicity(true);
    pFeeds_Type->Write();
    iLink_Type = pFeeds_Type->Get_ID();
    iName = New_Attribute(iPump, "Nom commercial", 3);
    iFlow = New_Attribute(iPump, "Débit", 51);
    iRunning = New_Attribute(iPump, "En service", 1);
    iStart = New_Attribute(iPump, "Mise en service", 80);
    iNotes = New_Attribute(iPump, "Notes", 9);
    iSite = New_Attribute(iPump, "Site", 111);
    iFeeds = New_Attribute(iPump, "Alimente", 121, iLink_Type);
  }
  int32_t iPump = 0, iLink_Type = 0;
  int32_t iName = 0, iFlow = 0, iRunning = 0, iStart = 0, iNotes = 0, iSite = 0, iFeeds = 0;

  void Run_Scenario() {
    ASSERT_NO_FATAL_FAILURE(Start_And_Build_Pumps());
    std::string sMessage;
    const int32_t iMail = New_Attribute(iPump, "Courriel", 110);
    Load_Structure();
    ASSERT_TRUE(Get_Attribute(iName, true)->Get_Tracking());

    std::unique_ptr<TS_Object> pP1(Create_Object_In_DB("P-100", 0, iPump, 0, false, -1, otNone, false, -3));
    std::unique_ptr<TS_Object> pP2(Create_Object_In_DB("P-200", 0, iPump, 0, false, -1, otNone, false, -3));
    const int32_t iP1 = pP1->ID, iP2 = pP2->ID;

    // Written through the thin writers and one list.
    Write_Data_String(iName, iP1, "Pompe P-100");
    Write_Data_Numerical(iFlow, iP1, 12.5);
    Write_Data_Boolean(iRunning, iP1, true);
    Write_Data_Link(iFeeds, iP1, "P-200", true);
    TObjectList More;
    Add_Value<TD_Data_Date>(More, 80, iStart, iP1)->Set_Value(45000);
    Add_Value<TD_Data_Text>(More, 9, iNotes, iP1)->Set_Value("Révisée\nen 2023");
    Add_Value<TD_Data_URL>(More, 111, iSite, iP1)->Set_Value("https://pompes.example/p100");
    Add_Value<TD_Data_String>(More, 110, iMail, iP1)->Set_Value("atelier@pompes.example");
    Write_Data(sMessage, &More, nullptr, true, true);

    std::unique_ptr<TObjectList> pRead = Values_Of(iPump, iP1);
    EXPECT_EQ(pRead->Count(), 8);
    EXPECT_EQ(Get_Data_sValue(pRead.get(), iName, iP1, true, ""), "Pompe P-100");
    EXPECT_DOUBLE_EQ(Get_Data_fValue(pRead.get(), iFlow, iP1, true, 0), 12.5);
    EXPECT_TRUE(Get_Data_bValue(pRead.get(), iRunning, iP1, true, false));
    EXPECT_EQ(Get_Data_ID_Object_Linked(pRead.get(), iFeeds, iP1, true, 0), iP2);
    EXPECT_DOUBLE_EQ(Get_Data_fValue(pRead.get(), iStart, iP1, true, 0), 45000);
    EXPECT_EQ(Get_Data_sValue(pRead.get(), iNotes, iP1, true, ""), "Révisée\r\nen 2023");
    EXPECT_EQ(Get_Data_sValue(pRead.get(), iSite, iP1, true, ""), "https://pompes.example/p100");
    EXPECT_EQ(Get_Data_sValue(pRead.get(), iMail, iP1, true, ""), "atelier@pompes.example");

    // A tracked change: the same row, and its history on the value's source.
    const int32_t iKey = Get_Data(pRead.get(), iName, iP1, true)->ID;
    Write_Data_String(iName, iP1, "Pompe P-100 bis");
    pRead = Values_Of(iPump, iP1);
    EXPECT_EQ(Get_Data(pRead.get(), iName, iP1, true)->ID, iKey);
    EXPECT_EQ(Get_Data_sValue(pRead.get(), iName, iP1, true, ""), "Pompe P-100 bis");
    std::unique_ptr<TMD_Source> pSource(Create_Source(iP1, iName));
    ASSERT_GT(pSource->ID, 0);
    std::unique_ptr<TObjectList> pHistory(Create_OL_Tracking_From_Source(pSource->ID));
    ASSERT_EQ(pHistory->Count(), 2);
    auto* pAdded = pHistory->As<TMD_Tracking>(0);
    auto* pChanged = pHistory->As<TMD_Tracking>(1);
    EXPECT_EQ(pAdded->Get_Action_Type(), dbaAdd);
    EXPECT_EQ(pAdded->Get_Comments(), "Pompe P-100");
    EXPECT_EQ(pChanged->Get_Action_Type(), dbaModif);
    EXPECT_EQ(pChanged->Get_Comments(), "Pompe P-100 bis|Pompe P-100");
    EXPECT_EQ(pChanged->Get_ID_Object_User(), Get_Active_User_ID_Object());

    // Deleted: one value by NaN, then every value and link of the object.
    Write_Data_Numerical(iFlow, iP1, std::numeric_limits<double>::quiet_NaN());
    pRead = Values_Of(iPump, iP1);
    EXPECT_EQ(Get_Data(pRead.get(), iFlow, iP1, true), nullptr);
    EXPECT_EQ(pRead->Count(), 7);
    Delete_Data(iP1, -3);
    EXPECT_EQ(Values_Of(iPump, iP1)->Count(), 0);
    auto Query = Create_Query();
    Query->Set_SQL("SELECT COUNT(*) FROM Lien");
    Query->Open();
    EXPECT_EQ(Query->Fields(0).AsInteger(), 0);
  }

  // Rows of the attribute in any value table, plus the links of the link type.
  static int32_t Rows_Of(int32_t AID_Attribute, int32_t AID_Link_Type) {
    int32_t iRows = 0;
    for (const char* sTable : {"Donnee_Chaine", "Donnee_Point", "Donnee_Booleen", "Donnee_Date", "Donnee_Texte",
                               "Donnee_URL", "Donnee_Document", "Donnee_Tableau"}) {
      auto Query = Create_Query();
      Query->Set_SQL(std::string("SELECT COUNT(*) FROM ") + sTable + " WHERE ID_Propriete_Entite = :pID");
      Set_Param_Integer(*Query, "pID", AID_Attribute, false);
      Query->Open();
      iRows += Query->Fields(0).AsInteger();
    }
    auto Query = Create_Query();
    Query->Set_SQL("SELECT COUNT(*) FROM Lien WHERE ID_Type_Lien = :pID");
    Set_Param_Integer(*Query, "pID", AID_Link_Type, false);
    Query->Open();
    return iRows + Query->Fields(0).AsInteger();
  }

  // Deleting an attribute, as a host does, takes its values (each kind's
  // table) and, for a link attribute, its links with it.
  void Run_Attribute_Deletion() {
    ASSERT_NO_FATAL_FAILURE(Start_And_Build_Pumps());
    std::string sMessage;
    const int32_t iOther_Attribute = New_Attribute(iPump, "Autre", 3);
    Load_Structure();
    std::unique_ptr<TS_Object> pP1(Create_Object_In_DB("P-100", 0, iPump, 0, false, -1, otNone, false, -3));
    std::unique_ptr<TS_Object> pP2(Create_Object_In_DB("P-200", 0, iPump, 0, false, -1, otNone, false, -3));
    for (int32_t iP : {pP1->ID, pP2->ID}) {
      Write_Data_String(iName, iP, "Pompe");
      Write_Data_Numerical(iFlow, iP, 12.5);
      Write_Data_Boolean(iRunning, iP, true);
      TObjectList More;
      Add_Value<TD_Data_Date>(More, 80, iStart, iP)->Set_Value(45000);
      Add_Value<TD_Data_Text>(More, 9, iNotes, iP)->Set_Value("Révisée");
      Add_Value<TD_Data_URL>(More, 111, iSite, iP)->Set_Value("https://pompes.example/p");
      Write_Data(sMessage, &More, nullptr, true, true);
    }
    Write_Data_Link(iFeeds, pP1->ID, "P-200", true);
    Write_Data_Link(iFeeds, pP2->ID, "P-100", true);
    Write_Data_String(iOther_Attribute, pP1->ID, "reste");
    for (int32_t iAttribute : {iName, iFlow, iRunning, iStart, iNotes, iSite, iFeeds}) {
      ASSERT_GT(Rows_Of(iAttribute, iFeeds == iAttribute ? iLink_Type : -1), 0) << iAttribute;
      Delete_Attribute(iAttribute, -4, false);
      EXPECT_EQ(Rows_Of(iAttribute, iFeeds == iAttribute ? iLink_Type : -1), 0) << iAttribute;
    }
    // The values of the other attribute stay.
    EXPECT_EQ(Rows_Of(iOther_Attribute, -1), 1);
  }
};

}  // namespace

TEST_P(Knowledge_Base, TheAdministratorWritesReadsTracksAndDeletesValues) { Run_Scenario(); }
TEST_P(Knowledge_Base, DeletingAnAttributeDeletesItsValuesAndLinks) { Run_Attribute_Deletion(); }

LUMDEN_ON_BOTH_BACKENDS(Knowledge_Base);
