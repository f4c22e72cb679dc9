// The deletion and duplication suites' fixture: the lifecycle fixture's
// administrator (user 1 in group 1) with a second group that holds rights on
// new objects, a users' type, and on type A a text attribute, a date, a link
// to type B that is multiple both ways (duplicable), a link whose opposite
// direction is single (not duplicable) and a link to the users; type B has a
// text attribute of its own and the opposite directions of both links.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/deletion/deletion.h"
#include "lifecycle_fixture.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/preferences.h"
#include "foundation/startup/session_state.h"
#include "platform/text/string_list.h"

// Deletion_On_Database builds its schema in SetUp on top of the lifecycle fixture. The static
// helpers write and read rows with raw SQL. The int fields hold the IDs that SetUp reads back with
// Last_ID, and they stay 0 when the backend is skipped.
class Deletion_On_Database : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    // A skipped backend returns before any row is written, so every field below keeps its 0.
    if (IsSkipped()) return;
    Execute("UPDATE S_Object_Type SET bDistinct_Names = 1 WHERE ID_S_Object_Type = " + Str(iType_A));
    iType_User = Add_Type("Utilisateurs", 11);
    // The group's ID is read straight after its insert, before any other RM_Users_Group row is
    // written.
    Execute("INSERT INTO RM_Users_Group (sName, iType) VALUES ('Lecteurs', 0)");
    iGroup_2 = Last_ID("RM_Users_Group");
    // Group 2 gets one type-right row on each of A and B, with iRight_New_Object 1 and
    // iRight_Lkd_Object 0.
    for (int32_t iType : {iType_A, iType_B})
      Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
              "iRight_Lkd_Object) VALUES (1, " + Str(iGroup_2) + ", " + Str(iType) + ", 1, 0)");
    // The two flags become bMultiplicity and bMultiplicity_Inv. For example, (true, false) on the
    // next line writes 1 and 0, so the B side of iLink_Single is single.
    iLink_Multiple = Link_Type(iType_A, iType_B, true, true);
    iLink_Single = Link_Type(iType_A, iType_B, true, false);
    iLink_User = Link_Type(iType_A, iType_User, false, true);
    // Plain attributes pass 0 as their link type, which Attribute turns into SQL NULL; link
    // attributes pass the link type made above.
    iText = Attribute("Texte", iType_A, 3, 0);
    iDate = Attribute("Date", iType_A, 8, 0);
    iParts = Attribute("Pièces", iType_A, 121, iLink_Multiple);
    iOwner_Link = Attribute("Propriétaire", iType_A, 121, iLink_Single);
    iAuthor = Attribute("Auteur", iType_A, 121, iLink_User);
    iText_B = Attribute("Texte B", iType_B, 3, 0);
    // The opposite directions, which say whether each link is single there.
    iParts_Back = Attribute("Pièce de", iType_B, 122, iLink_Multiple);
    iOwner_Back = Attribute("Possède", iType_B, 122, iLink_Single);
    // The temp tables are created only after every type, link and attribute row exists.
    Create_User_Temp_Tables();
    // Writes run their (recording) model applications under the loop bound.
    Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
  }

  // Writes a link type named 'lien' with associativity 0 and each multiplicity flag written as 1
  // or 0, then returns the new row's ID.
  static int32_t Link_Type(int32_t ASource, int32_t ADestination, bool AMultiple, bool AMultiple_Inv) {
    Execute("INSERT INTO S_Link_Type (sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, bMultiplicity, "
            "bMultiplicity_Inv, bAssociativity) VALUES ('lien', " + Str(ASource) + ", " + Str(ADestination) + ", " +
            (AMultiple ? "1" : "0") + ", " + (AMultiple_Inv ? "1" : "0") + ", 0)");
    return Last_ID("S_Link_Type");
  }
  // Writes the attribute with Ordre, ID_Pere and Heritee all 0, with NULL in ID_Type_Lien when
  // AID_Link_Type is 0. It then gives group 1 a right row of 4 on it, so the administrator's group
  // has a right row on every attribute made through here.
  static int32_t Attribute(const std::string& AName, int32_t AID_OT, int32_t ATD, int32_t AID_Link_Type) {
    Execute("INSERT INTO Propriete_Entite (Nom, Ordre, ID_Pere, ID_Type_Entite, Type_Donnee, Heritee, ID_Type_Lien) "
            "VALUES ('" + AName + "', 0, 0, " + Str(AID_OT) + ", " + Str(ATD) + ", 0, " +
            (AID_Link_Type ? Str(AID_Link_Type) : "NULL") + ")");
    const int32_t iID = Last_ID("Propriete_Entite");
    Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (4, 1, " + Str(iID) +
            ")");
    return iID;
  }
  // Writes one Lien row of the given type, from ASource to ADestination.
  static void Link(int32_t AID_Link_Type, int32_t ASource, int32_t ADestination) {
    Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (" + Str(AID_Link_Type) +
            ", " + Str(ASource) + ", " + Str(ADestination) + ")");
  }
  // Stores the same string in Valeur and Search_Value.
  static void Text(int32_t AID_Attribute, int32_t AID_Object, const std::string& AValue) {
    Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) VALUES (" +
            Str(AID_Object) + ", " + Str(AID_Attribute) + ", '" + AValue + "', '" + AValue + "')");
  }
  // Returns the first Valeur found, or "" when the object has no row for the attribute. Tests
  // compare with "" to mean no value was copied.
  static std::string Text_Of(int32_t AID_Attribute, int32_t AID_Object) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Valeur FROM Donnee_Chaine WHERE ID_Entite = " + Str(AID_Object) +
                   " AND ID_Propriete_Entite = " + Str(AID_Attribute));
    Query->Open();
    return Query->Eof() ? "" : Query->Fields(0).AsString();
  }
  // Collects the first column of every row in query order, with NULL read as 0.
  static std::vector<int32_t> Ints(const std::string& ASQL) {
    std::vector<int32_t> v;
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    for (Query->Open(); !Query->Eof(); Query->Next())
      v.push_back(Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger());
    return v;
  }
  // Returns -1 when no such object exists. A NULL ID_Pere comes back as 0 through Ints, so a
  // top-level object added with parent "NULL" gives 0.
  static int32_t Parent_Of(int32_t AID) {
    const std::vector<int32_t> v = Ints("SELECT ID_Pere FROM Entite WHERE ID_Entite = " + Str(AID));
    return v.empty() ? -1 : v[0];
  }
  // True only when exactly one Entite row has this ID.
  static bool Exists(int32_t AID) { return Count("Entite", "ID_Entite = " + Str(AID)) == 1; }
  // Builds a string list holding the decimal IDs in the given order. An empty vector gives an
  // empty list, which callers also use to add non-numeric entries.
  static std::unique_ptr<TStringList> IDs(const std::vector<int32_t>& AIDs) {
    auto List = std::make_unique<TStringList>();
    for (int32_t i : AIDs) List->Add(Str(i));
    return List;
  }
  // The new set is named 'Réglages' with bDefault 0. Callers read its ID with
  // Last_ID("S_Attribute_Set") straight after.
  static void Settings_Row(int32_t AID_OT, int32_t AType, bool ATrigger = false) {
    Execute("INSERT INTO S_Attribute_Set (sName, iOrder, ID_S_Object_Type, sDescription, iType, bTrigger_MA, bDefault) "
            "VALUES ('Réglages', 0, " + Str(AID_OT) + ", '', " + Str(AType) + ", " + (ATrigger ? "1" : "0") + ", 0)");
  }
  // sXML goes in through the bound :pXML parameter instead of being pasted into the SQL. That way
  // the XML from TS_Attribute_Set_Level::Get_XML reaches the row unchanged. AID_Parent is 0 for a
  // top level. The returned ID is what child levels pass as their parent.
  static int32_t Level_Row(int32_t AID_Set, int32_t AID_Parent, int32_t AID_Attribute, int32_t AType,
                           const std::string& AXML = "") {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO S_Attribute_Set_Level (iOrder, ID_AS_Level_Parent, ID_S_Attribute_Set, "
                   "ID_S_Attribute, iType, sFormat_Date, iCol, sXML) VALUES (0, " + Str(AID_Parent) + ", " +
                   Str(AID_Set) + ", " + Str(AID_Attribute) + ", " + Str(AType) + ", '', 0, :pXML)");
    Set_Param_String(*Query, "pXML", AXML);
    Exec_SQL(*Query, nullptr, true);
    return Last_ID("S_Attribute_Set_Level");
  }

  int32_t iType_User = 0;
  int32_t iGroup_2 = 0;
  int32_t iLink_Multiple = 0, iLink_Single = 0, iLink_User = 0;
  int32_t iText = 0, iDate = 0, iParts = 0, iOwner_Link = 0, iAuthor = 0, iText_B = 0;
  int32_t iParts_Back = 0, iOwner_Back = 0;
};
