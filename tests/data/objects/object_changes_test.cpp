// Renaming objects and turning them into folders and back.
#include <set>
#include <string>
#include <vector>

#include "concurrent_writers.h"
#include "lifecycle_fixture.h"

namespace {
class Object_Changes : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    // When the base fixture skips this backend, no rows are added and both ids stay 0.
    if (IsSkipped()) return;
    // The second argument is the parent as SQL text, so "NULL" makes a root. The two roots of type
    // A take orders 0 and 1.
    iObject = Add_Row("Objet", "NULL", iType_A, 0);
    iOther = Add_Row("Autre", "NULL", iType_A, 1);
  }
  int32_t iObject = 0, iOther = 0;
};

TEST_P(Object_Changes, Renaming_Writes_The_Name_And_Its_Search_Form) {
  // The name is trimmed and each '|' becomes a space, so " Éclair|Café " is stored and returned as
  // "Éclair Café".
  EXPECT_EQ(Rename_Object(" Éclair|Café ", iType_A, iObject, false, "Objet"), "Éclair Café");
  // The search form is the upper-case name without accents: "Éclair Café" gives "ECLAIR CAFE".
  EXPECT_EQ(Count("Entite", "Nom = 'Éclair Café' AND Search_Name = 'ECLAIR CAFE'"), 1);
  // With the fourth argument true, a name holding '|' is refused with 520 instead of being
  // rewritten.
  EXPECT_EQ(Error_Code_Of([&] { Rename_Object("a|b", iType_A, iObject, true, ""); }), 520);
  // An id 1000 above the object's matches no row, so the rename raises 518.
  EXPECT_EQ(Error_Code_Of([&] { Rename_Object("x", iType_A, iObject + 1000, false, ""); }), 518);
}

// The last argument is the name the caller believes is stored. The rename is decided against the
// row itself, which still holds "Objet".
TEST_P(Object_Changes, Renaming_Compares_With_The_Stored_Name) {
  // The caller's copy says the name is already "Nouveau": the row still says "Objet".
  EXPECT_EQ(Rename_Object("Nouveau", iType_A, iObject, false, "Nouveau"), "Nouveau");
  // The row is written even though the caller's copy already matched the new name.
  EXPECT_EQ(Count("Entite", "Nom = 'Nouveau'"), 1);
}

// Four processes renaming objects of a distinct-names type to one name at
// once: each takes a name no other holds.
TEST_P(Object_Changes, Concurrent_Renames_To_One_Name_Keep_Names_Distinct) {
  // Type B is switched to distinct names, and the structure is reloaded after the update so the
  // renames below run with the flag set.
  Execute("UPDATE S_Object_Type SET bDistinct_Names = 1 WHERE ID_S_Object_Type = " + Str(iType_B));
  Load_Structure();
  constexpr int iRenamers = 4, iObjects_Each = 10;
  std::vector<int32_t> Objects;
  // Forty roots of type B, "o0" to "o39", each at the order equal to its index.
  for (int i = 0; i < iRenamers * iObjects_Each; ++i) Objects.push_back(Add_Row("o" + Str(i), "NULL", iType_B, i));
  // Each writer AChild renames only its own slice of ten objects, Objects[AChild*10] to
  // Objects[AChild*10+9]. For example, writer 2 takes indexes 20 to 29. Returning true counts the
  // writer as succeeded.
  const int iSucceeded = Run_Concurrent_Writers(*Database, iRenamers, [&Objects, this](int AChild) {
    for (int i = 0; i < iObjects_Each; ++i) Rename_Object("Vanne", iType_B, Objects[AChild * iObjects_Each + i], false, "");
    return true;
  });
  EXPECT_EQ(iSucceeded, iRenamers);
  std::set<std::string> Names;
  // Names_Under collects the names of type B roots. Inserting them into a set drops duplicates.
  for (const std::string& sName : Names_Under(0, iType_B)) Names.insert(sName);
  // The set keeps all 40 names only if no two renamed objects ended with the same name.
  EXPECT_EQ(Names.size(), Objects.size());
  // Every distinct name still starts with "Vanne": each name is built from the requested name.
  EXPECT_EQ(Count("Entite", "Nom LIKE 'Vanne%'"), static_cast<int>(Objects.size()));
}

TEST_P(Object_Changes, An_Object_Becoming_A_Folder_Loses_Every_Value) {
  // One value row for the object in each of the eight value tables, all under property 1.
  for (const char* sTable : {"Donnee_Chaine", "Donnee_URL", "Donnee_Texte", "Donnee_Booleen", "Donnee_Point",
                             "Donnee_Tableau", "Donnee_Document", "Donnee_Date"})
    Execute(std::string("INSERT INTO ") + sTable + " (ID_Entite, ID_Propriete_Entite) VALUES (" + Str(iObject) +
            ", 1)");
  // A link with the object as source and, below, one with it as destination. Both must go when it
  // becomes a folder.
  Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, " + Str(iObject) +
          ", " + Str(iOther) + ")");
  Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, " + Str(iOther) +
          ", " + Str(iObject) + ")");
  Set_Object_Folder(iType_A, iObject, true);
  // Dossier is compared with 0 rather than with a fixed true value, since a backend may store true
  // as -1 or 1.
  EXPECT_EQ(Scalar("SELECT Dossier FROM Entite WHERE ID_Entite = " + Str(iObject)) != 0, true);
  EXPECT_FALSE(Get_Existence_Donnees_apd_ID_E(iObject));
  EXPECT_EQ(Count("Lien"), 0);
  // A single workflow kill is recorded, as the pair of kind iTD_Object and the object's id.
  ASSERT_EQ(WF_Kills.size(), 1u);
  EXPECT_EQ(WF_Kills[0], std::make_pair(iTD_Object, iObject));
  // Already a folder: nothing happens, and nothing is raised on either backend.
  Set_Object_Folder(iType_A, iObject, true);
  EXPECT_EQ(WF_Kills.size(), 1u);
  // Back to an object: its type's processes start once.
  Set_Object_Folder(iType_A, iObject, false);
  Set_Object_Folder(iType_A, iObject, false);
  ASSERT_EQ(WF_Starts.size(), 1u);
  EXPECT_EQ(WF_Starts[0], std::make_pair(iType_A, iObject));
  EXPECT_EQ(Error_Code_Of([&] { Set_Object_Folder(iType_A, iObject + 1000, true); }), 518);
}

// The Personnes type gets one object tied to a user through RM_User and one tied to no user.
TEST_P(Object_Changes, The_Object_Of_A_User_Never_Becomes_A_Folder) {
  const int32_t iType_User = Add_Type("Personnes", 11);
  const int32_t iPerson = Add_Row("Jean", "NULL", iType_User, 0);
  const int32_t iNobody = Add_Row("Personne", "NULL", iType_User, 1);
  Execute("INSERT INTO RM_User (sLogin, ID_S_Object) VALUES ('jean', " + Str(iPerson) + ")");
  try {
    Set_Object_Folder(iType_User, iPerson, true);
    ADD_FAILURE() << "no error";
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 519);
    // The 519 message names the refused object in double quotes.
    EXPECT_NE(E.Message().find("\"Jean\""), std::string::npos) << E.Message();
  }
  // The refusal leaves the row's Dossier at 0.
  EXPECT_EQ(Scalar("SELECT Dossier FROM Entite WHERE ID_Entite = " + Str(iPerson)), 0);
  // An object of the type that no user stands on may.
  Set_Object_Folder(iType_User, iNobody, true);
  EXPECT_NE(Scalar("SELECT Dossier FROM Entite WHERE ID_Entite = " + Str(iNobody)), 0);
}

// Every TEST_P of the fixture runs once per backend parameter.
LUMDEN_ON_BOTH_BACKENDS(Object_Changes);
}  // namespace
