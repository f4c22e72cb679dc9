// A new installation as its administrator finds it, on the embedded file and
// on MariaDB: his own user object is readable to him, and so is what refers
// to it (the active-user link that advanced-creation settings write).
#include <memory>
#include <string>

#include "data_fixture.h"
#include "foundation/installation_fixture.h"
#include "foundation/login/login.h"
#include "lumden/attribute_sets.h"
#include "lumden/data_reader.h"
#include "lumden/link_values.h"
#include "lumden/object_lifecycle.h"
#include "lumden/object_sets_deletion.h"
#include "lumden/object_tree.h"
#include "lumden/rights.h"
#include "lumden/structure_cache.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "support/administrator_steps.h"

namespace {
// Runs an installation on each backend. SetUp stops early when the base class skipped the test,
// before loading anything.
class New_Installation : public TOn_Both_Backends<Installation> {
 protected:
  void SetUp() override {
    Installation::SetUp();
    if (IsSkipped()) return;
    Load_Data_Layers();
    std::string sMessage;
    // Start_As_Administrator returns 0 on success; otherwise its message is shown with the
    // failure.
    ASSERT_EQ(Start_As_Administrator(sDir, sAdmin_Password, sMessage), 0) << sMessage;
  }
  void TearDown() override {
    // The installation is torn down before the data layers are unloaded.
    Installation::TearDown();
    Unload_Data_As_The_Library();
  }

  void Expect_His_Own_Object_Readable() {
    // The active user's own object, which must exist and carry the structure right.
    const int32_t iID_Object = Get_Active_User_ID_Object();
    ASSERT_GT(iID_Object, 0);
    EXPECT_EQ(Get_Object_Right(iID_Object), dbrStructure);
    // Created as an object (-3) from its identifier, then checked by identifier and by name.
    std::unique_ptr<TS_Object> pObject(Create_Object(iID_Object, -3, otNone));
    EXPECT_EQ(pObject->Get_ID(), iID_Object);
    EXPECT_EQ(pObject->Get_Name(), "Administrateur");
  }

  // A pump type whose "Auteur" links to the users, and advanced-creation
  // settings that fill it with the active user: the link stored and read back.
  void Expect_The_Active_User_Link_Readable() {
    // A new type named "Pompe", administered by the active user.
    const int32_t iPump = New_Administered_Type("Pompe");
    std::unique_ptr<TS_Link_Type> pAuthor_Type(Create_Link_Type());
    pAuthor_Type->Set_Name("Auteur");
    pAuthor_Type->Set_ID_OT_Source(iPump);
    // The link points to the users' object type, so its values are user objects.
    pAuthor_Type->Set_ID_OT_Destination(Get_ID_OT_User());
    pAuthor_Type->Set_Multiplicity(false);
    pAuthor_Type->Set_Multiplicity_Inv(true);
    pAuthor_Type->Write();
    std::unique_ptr<TS_Attribute> pAuthor(Create_Attribute());
    pAuthor->Set_Name("Auteur");
    pAuthor->Set_TD(121);
    pAuthor->Set_ID_OT(iPump);
    pAuthor->Set_ID_Link_Type(pAuthor_Type->Get_ID());
    pAuthor->Write();
    // The structure is reloaded after each write so the next step sees the new attribute, and then
    // the new settings.
    Load_Structure();

    std::unique_ptr<TS_Attribute_Set> pSettings(Create_Attribute_Set());
    pSettings->Set_Name("Création");
    pSettings->Set_Type(astAdvanced_Creation);
    pSettings->Set_ID_OT(iPump);
    pSettings->Set_Action(dbaAdd);
    TS_Attribute_Set_Level* pLevel = Create_Attribute_Set_Level();
    pLevel->Set_ID(-1);
    pLevel->Set_ID_Attribute(pAuthor->Get_ID());
    // The level fills the author with the active user.
    pLevel->Set_Type(ltActive_User);
    pLevel->Set_Action(dbaAdd);
    // The level is added through the settings' level list and written with them.
    pSettings->Get_OL_Level()->Add(pLevel);
    pSettings->Write();
    Load_Structure();

    std::unique_ptr<TS_Object> pNew(Create_Object_In_DB("P-1", 0, iPump, 0, false, -1, otNone, false, -3));
    // Fills the new pump's author from the settings, which links it to the administrator's object.
    Fill_Object_From_Advanced_Creation_Settings(pNew->Get_ID(), pSettings->Get_ID());
    std::unique_ptr<TObjectList> pValues(
        Create_OL_Data_From_Object(Get_OT_OL_Attribute(iPump), pNew->Get_ID(), false, armLeft_Link));
    // One value must be read back, and it must link to the administrator's own object.
    ASSERT_EQ(pValues->Count(), 1) << "the link to the administrator's object is not readable to him";
    auto* pLink = dynamic_cast<TD_Data_Link*>(pValues->Items(0));
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->Get_ID_Object_Lkd(), Get_Active_User_ID_Object());
  }
};

}  // namespace

TEST_P(New_Installation, TheAdministratorReadsHisOwnUserObject) { Expect_His_Own_Object_Readable(); }
TEST_P(New_Installation, TheActiveUserLinkOfAdvancedCreationIsReadableToHim) {
  Expect_The_Active_User_Link_Readable();
}

LUMDEN_ON_BOTH_BACKENDS(New_Installation);
