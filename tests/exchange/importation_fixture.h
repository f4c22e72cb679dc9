// The importation suites' fixture: the object suites' machines with values of
// several kinds and a link to other machines, a listing type, the layers up
// to exchange loaded as the library loads them, and a resources folder that
// holds the exchange schema.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "exchange_layers_fixture.h"
#include "exchange/importation/importation.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/session_state.h"
#include "lumden/type_codes.h"
#include "support/built_paths.h"

namespace importation_fixture {
using object_fixture::iOT_Machine;
using object_fixture::iOT_Note;
// The listing type, inserted into S_Object_Type in SetUp, with right 3 for group A.
constexpr int32_t iOT_Listing = 4;
// Attribute identifiers. Attribute also uses each one as its Ordre.
constexpr int32_t iMass = 21, iLabel = 22, iMail = 23, iActive = 24, iRevision = 25, iComment = 26,
                  iMade_Of = 27, iLocked = 28, iNote_Text = 29, iPlan = 30;
// The "Composé de" link type, which goes from machine to machine.
constexpr int32_t iLink_Made_Of = 3;
inline const std::string kNs = "http://www.korval.fr/KORVAL";
}  // namespace importation_fixture

class Importation_On_Database : public Exchange_Layers_On_Database {
 protected:
  // The structure rows are inserted after the base SetUp and before Load_Structure, so the loaded
  // structure includes them. Nothing is added when the base setup failed or skipped the test.
  void SetUp() override {
    Exchange_Layers_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    using namespace importation_fixture;
    using object_fixture::iGroup_A;
    using object_fixture::iGroup_B;
    using object_fixture::S;
    Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
            "bVisible, iTag) VALUES (" + S(iOT_Listing) + ", 'Liste', 4, 104, 0, 51, 0, 1, 0)");
    Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (3, " +
            S(iGroup_A) + ", " + S(iOT_Listing) + ")");
    // Objects the user creates are the user's to change and to move.
    Execute("UPDATE RM_Right_Object_Type SET iRight_New_Object = 4 WHERE ID_RM_Users_Group = " + S(iGroup_A));
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (" + S(iLink_Made_Of) + ", 'Composé de', " +
            S(iOT_Machine) + ", " + S(iOT_Machine) + ", 1, 1, 0)");
    Attribute(iMass, "Masse", iOT_Machine, iTD_Interval, iGroup_A);
    Attribute(iLabel, "Libellé", iOT_Machine, iTD_String, iGroup_A);
    Attribute(iMail, "Courriel", iOT_Machine, iTD_Email, iGroup_A);
    Attribute(iActive, "Actif", iOT_Machine, iTD_Boolean, iGroup_A);
    Attribute(iRevision, "Révision", iOT_Machine, iTD_Date_Only, iGroup_A);
    Attribute(iComment, "Commentaire", iOT_Machine, iTD_Text, iGroup_A);
    // Only this forward attribute carries a link type. The others pass 0, which Attribute writes
    // as NULL.
    Attribute(iMade_Of, "Composé de", iOT_Machine, iTD_Forward, iGroup_A, iLink_Made_Of);
    // "Verrouillé" gets right 1 for group A instead of the default 3.
    Attribute(iLocked, "Verrouillé", iOT_Machine, iTD_String, iGroup_A, 0, 1);
    // The note's attribute is granted to group B, not group A.
    Attribute(iNote_Text, "Texte", iOT_Note, iTD_String, iGroup_B);
    Attribute(iPlan, "Plan", iOT_Machine, iTD_File, iGroup_A);
    Load_Structure();
    // What activating a user creates.
    Create_User_Temp_Tables();
    // The resources folder of the installation holds the exchange schema.
    sDir_Root = std::filesystem::temp_directory_path() /
                ("lumden-import-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
    // The folder name combines the process id with a counter, so runs and successive tests do not
    // share a folder.
    std::filesystem::create_directories(sDir_Root);
    // The resources come from a symbolic link to the source directory, not from a copy.
    std::filesystem::create_directory_symlink(LUMDEN_RESOURCES_SOURCE_DIR, sDir_Root / "Resources");
    Foundation_State().sDir_Resources_Root = sDir_Root.string() + "/";
  }
  // The base teardown runs first. The error_code overload keeps a failed removal from throwing,
  // and an empty path means SetUp never reached the folder.
  void TearDown() override {
    Exchange_Layers_On_Database::TearDown();
    std::error_code Ignored;
    if (!sDir_Root.empty()) std::filesystem::remove_all(sDir_Root, Ignored);
  }
  // The attribute row gets Ordre equal to its identifier, ID_Pere 0 and Heritee 0. The second
  // insert grants ARight to AGroup on that attribute.
  static void Attribute(int32_t AID, const std::string& AName, int32_t AOT, int32_t ATD, int32_t AGroup,
                        int32_t ALink_Type = 0, int32_t ARight = 3) {
    using object_fixture::S;
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, Type_Donnee, "
            "Heritee, ID_Type_Lien) VALUES (" + S(AID) + ", '" + AName + "', " + S(AID) + ", 0, " + S(AOT) + ", " +
            S(ATD) + ", 0, " + (ALink_Type ? S(ALink_Type) : std::string("NULL")) + ")");
    Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (" + S(ARight) +
            ", " + S(AGroup) + ", " + S(AID) + ")");
  }
  // A machine readable by group A with that right.
  static void Machine(int32_t AID, const std::string& AName, int32_t ARight, const std::string& AParent = "0",
                      int32_t AOT = importation_fixture::iOT_Machine) {
    Object({AID, AName, AParent, AOT});
    Right(AID, object_fixture::iGroup_A, ARight);
  }
  // An unknown identifier gives an empty string.
  static std::string Name_Of(int32_t AID) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Nom FROM Entite WHERE ID_Entite = " + std::to_string(AID));
    Query->Open();
    return Query->Eof() ? std::string() : Query->Fields(0).AsString();
  }
  static int32_t Parent_Of(int32_t AID) {
    // COALESCE turns a NULL parent into 0, the same value as a root object.
    return Scalar("SELECT COALESCE(ID_Pere, 0) FROM Entite WHERE ID_Entite = " + std::to_string(AID));
  }
  // Names are compared in C++ byte for byte, whatever the database's collation. The lowest
  // identifier with that exact name wins, and 0 means none.
  static int32_t ID_Named(const std::string& AName) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT ID_Entite, Nom FROM Entite ORDER BY ID_Entite");
    for (Query->Open(); !Query->Eof(); Query->Next())
      if (Query->Fields(1).AsString() == AName) return Query->Fields(0).AsInteger();
    return 0;
  }
  // This function-local static lives for the whole process, so each SetUp gets a new number.
  static int& Counter() {
    static int i = 0;
    return i;
  }
  std::filesystem::path sDir_Root;
};
