// Object types, attributes and link types written to, read from and deleted
// in the database, with their default rights and cascades.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "structure/metamodel/attributes.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/metamodel_functions.h"
#include "structure/metamodel/object_types.h"
#include "structure/languages/translations.h"
#include "structure_fixture.h"

namespace {
// The expected bound when none is stored: -Infinity below and Infinity above.
const double Infinity = std::numeric_limits<double>::infinity();

// The structure cache's statement for attributes, the right last.
const std::string sSelect_Attribute =
    "SELECT ID_Propriete_Entite, Nom, Ordre, ID_Pere, Tracable, Dynamique, ID_Entite_information, ID_Type_Lien, "
    "ID_Unite_Principale, ID_Propriete_Heritee, ID_Type_Document, Liste, Aff_Precision, Borne_Inf, Borne_Sup, "
    "Borne_Inf_Inc, Borne_Sup_Inc, Forcer_Conversion_Unite, Heritee, Type_Donnee, ID_S_Table_Type, Aff_Format, "
    "Aff_Digits, ID_Type_Entite, iTag, bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, "
    "iView_Type, 3 FROM Propriete_Entite ";

// Each helper writes a new item and returns the ID that Write gave it.
class Metamodel : public Structure_On_Database {
 protected:
  static std::string S(int32_t A) { return std::to_string(A); }

  int32_t New_Object_Type(const std::string& AName) {
    TS_Object_Type Object_Type;
    Object_Type.sName = AName;
    Object_Type.Write();
    return Object_Type.ID;
  }
  // The name is "A" followed by the code, such as "A50", which the inheritance test uses to tell
  // the copy's own name from its source's.
  int32_t New_Attribute(int32_t AID_OT, int32_t ATD, int32_t AID_Link_Type = 0, bool AInherited = false,
                        int32_t AID_Inheritage = 0, int32_t AID_Parent = 0) {
    TS_Attribute Attribute;
    Attribute.sName = "A" + S(ATD);
    Attribute.ID_OT = AID_OT;
    Attribute.Set_TD(ATD);
    Attribute.ID_Link_Type = AID_Link_Type;
    Attribute.bInherited = AInherited;
    Attribute.ID_Attribute_Inheritage = AID_Inheritage;
    Attribute.ID_Parent = AID_Parent;
    Attribute.Write();
    return Attribute.ID;
  }
  int32_t New_Link_Type(int32_t ASource, int32_t ADestination) {
    TS_Link_Type Link_Type;
    Link_Type.sName = "LT";
    Link_Type.ID_OT_Source = ASource;
    Link_Type.ID_OT_Destination = ADestination;
    Link_Type.Write();
    return Link_Type.ID;
  }
  // Reads one attribute with the cache's statement, whose last column fixes the right at 3.
  std::unique_ptr<TS_Attribute> Read_Attribute(int32_t AID) {
    return Read_Row<TS_Attribute>(sSelect_Attribute + "WHERE ID_Propriete_Entite = " + S(AID));
  }
  // A standard group (iType 0), or another kind, with or without the structure function right.
  int32_t New_Group(int32_t AType, bool AStructure_Right) {
    Execute("INSERT INTO RM_Users_Group (sName, iType) VALUES ('G', " + S(AType) + ")");
    // The largest ID is taken to be the group just inserted.
    const int32_t iID = Scalar("SELECT MAX(ID_RM_Users_Group) FROM RM_Users_Group");
    if (AStructure_Right) {
      // Right 0 is taken to be the structure function right; right 1 is added as a second function
      // right.
      Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (" + S(iID) + ", 0)");
      // A second function right must not give a second row.
      Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (" + S(iID) + ", 1)");
    }
    return iID;
  }
  // Every translation added here has field 0, text 'x' and language 1.
  void Add_Translation(const char* ATable, const char* AColumn, int32_t AID) {
    Execute(std::string("INSERT INTO ") + ATable + " (iField_Translated, sTranslation, " + AColumn +
            ", ID_T_Language) VALUES (0, 'x', " + S(AID) + ", 1)");
  }
};

TEST_P(Metamodel, Attribute_Rows_Read_By_Their_Null_Rules) {
  // Columns 4,5,11,15-18 read NULL as true; the display booleans read NULL as false.
  Execute(
      "INSERT INTO Propriete_Entite (Nom, Tracable, Dynamique, Liste, Borne_Inf_Inc, Borne_Sup_Inc, "
      "Forcer_Conversion_Unite, Heritee, bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, "
      "ID_Entite_information, ID_Type_Entite, Type_Donnee) VALUES (' n ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL, NULL, -5, -7, 13)");
  // The name ' n ' comes back trimmed, the negative IDs -5 and -7 come back as 0, and the code 13
  // goes through Set_TD, which makes the row a group folder; the fixed right 3 reads as dbrModif.
  auto Null_Row = Read_Row<TS_Attribute>(sSelect_Attribute);
  EXPECT_EQ(Null_Row->sName, "n");
  for (bool b : {Null_Row->bTracking, Null_Row->bDynamic, Null_Row->bList, Null_Row->bLB_Inclusive,
                 Null_Row->bUB_Inclusive, Null_Row->bDisplay_In_Main_Unit, Null_Row->bInherited})
    EXPECT_TRUE(b);
  for (bool b : {Null_Row->bDisplay_Table, Null_Row->bTranspose, Null_Row->bDisplay_Series_Name,
                 Null_Row->bDisplay_Indexes})
    EXPECT_FALSE(b);
  EXPECT_EQ(Null_Row->ID_Object_Information, 0);
  EXPECT_EQ(Null_Row->ID_OT, 0);
  EXPECT_TRUE(Null_Row->bFolder) << "a group read through Set_TD";
  EXPECT_EQ(Null_Row->iRight, dbrModif);
  EXPECT_EQ(Null_Row->Get_Action(), dbaNone);

  struct TFlag_Case {
    const char* sValue;
    bool bVariant_Rule;  // compared with 0 as a variant
    bool bInteger_Rule;  // read as an integer
  };
  // "0" is false for both rules, and "1" and "-1" are true for both, so a nonzero value counts as
  // true however it is read.
  for (const TFlag_Case& C : {TFlag_Case{"0", false, false}, {"1", true, true}, {"-1", true, true}}) {
    Execute(std::string("UPDATE Propriete_Entite SET Tracable = ") + C.sValue + ", Heritee = " + C.sValue +
            ", bDisplay_Indexes = " + C.sValue);
    auto Row = Read_Row<TS_Attribute>(sSelect_Attribute);
    EXPECT_EQ(Row->bTracking, C.bVariant_Rule) << C.sValue;
    EXPECT_EQ(Row->bInherited, C.bVariant_Rule) << C.sValue;
    EXPECT_EQ(Row->bDisplay_Indexes, C.bInteger_Rule) << C.sValue;
  }

  struct TBound_Case {
    const char* sLower;
    const char* sUpper;
    double fLower;
    double fUpper;
  };
  // A magnitude of 1e99 means no bound whatever its sign, so 1e99 below and -1e99 above are both
  // read as infinities, while -2.5 and 7 are kept as they are.
  for (const TBound_Case& C : {TBound_Case{"NULL", "NULL", -Infinity, Infinity},
                               {"1e99", "-1e99", -Infinity, Infinity},
                               {"-1e99", "1e99", -Infinity, Infinity},
                               {"-2.5", "7", -2.5, 7}}) {
    Execute(std::string("UPDATE Propriete_Entite SET Borne_Inf = ") + C.sLower + ", Borne_Sup = " + C.sUpper);
    auto Row = Read_Row<TS_Attribute>(sSelect_Attribute);
    EXPECT_EQ(Row->fLower_Bound, C.fLower) << C.sLower;
    EXPECT_EQ(Row->fUpper_Bound, C.fUpper) << C.sUpper;
  }
}

TEST_P(Metamodel, Attributes_And_Object_Types_Round_Trip_Through_Their_Rows) {
  TS_Object_Type Object_Type;
  Object_Type.sName = "Pompe";
  Object_Type.bVisible = false;
  Object_Type.iType = 81;
  Object_Type.SL_Process->Add("P1");
  Object_Type.SL_Process->Add("P2");
  Object_Type.Write();
  auto OT = Read_Row<TS_Object_Type>(
      "SELECT ID_S_Object_Type, sName, ID_S_Object_Type_Parent, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
      "bVisible, 4, iTag, sDescription, sProcesses FROM S_Object_Type");
  EXPECT_EQ(OT->ID, Object_Type.ID);
  EXPECT_FALSE(OT->bVisible);
  // bDistinct_Names is never set here, yet it reads back true, and the missing parent is written
  // as NULL rather than 0.
  EXPECT_TRUE(OT->bDistinct_Names);
  EXPECT_EQ(OT->iType, 81);
  EXPECT_EQ(OT->SL_Process->Delimited_Text(","), "P1,P2");
  EXPECT_EQ(Count("S_Object_Type", "ID_S_Object_Type_Parent IS NULL"), 1);

  TS_Attribute Attribute;
  Attribute.sName = "Débit";
  Attribute.ID_OT = Object_Type.ID;
  Attribute.Set_TD(51);
  Attribute.iPrecision = 0;
  // A NaN lower bound, like the unset upper bound, is written as NULL and read back as an
  // infinity.
  Attribute.Set_Lower_Bound(std::nan(""));
  Attribute.Write();
  EXPECT_EQ(Count("Propriete_Entite", "Borne_Inf IS NULL AND Borne_Sup IS NULL"), 1);
  auto Read = Read_Attribute(Attribute.ID);
  EXPECT_EQ(Read->TD, 51);
  EXPECT_EQ(Read->iPrecision, 0);
  EXPECT_EQ(Read->fLower_Bound, -Infinity);
  EXPECT_EQ(Read->fUpper_Bound, Infinity);
  EXPECT_FALSE(Read->bInherited) << "booleans are always written";
  // bDisplay_Table is never set here and still reads back true.
  EXPECT_TRUE(Read->bDisplay_Table);
}

TEST_P(Metamodel, Units_Are_Rewritten_For_Numerical_Codes_Only) {
  Execute("INSERT INTO S_Unit (sName) VALUES ('a')");
  Execute("INSERT INTO S_Unit (sName) VALUES ('b')");
  Execute("INSERT INTO S_Unit (sName) VALUES ('c')");
  const int32_t iFirst = Scalar("SELECT MIN(ID_S_Unit) FROM S_Unit");
  struct TCase {
    int32_t iTD;
    int iNb_Units;
    int iRows;
  };
  // Only code 50 rewrites the unit rows: 0 units leaves none, since even the planted row 99 goes,
  // and 3 units give 3 rows; codes 5 and 80 leave the planted row in place.
  for (const TCase& C : {TCase{50, 0, 0}, {50, 1, 1}, {50, 3, 3}, {5, 3, -1}, {80, 3, -1}}) {
    TS_Attribute Attribute;
    Attribute.Set_TD(C.iTD);
    Attribute.ID_Unit = iFirst + 1;
    for (int i = 0; i < C.iNb_Units; ++i) Attribute.SL_ID_Unit->Add(std::to_string(iFirst + i));
    Attribute.Write();
    // A row left by someone else shows whether the write touched the table.
    Execute("INSERT INTO PEntite_Unite (ID_Propriete_Entite, ID_Unite) VALUES (" + S(Attribute.ID) + ", 99)");
    Attribute.Set_Action(dbaModif);
    Attribute.Write();
    const std::string sOwn = "ID_Propriete_Entite = " + S(Attribute.ID);
    if (C.iRows < 0) {
      EXPECT_EQ(Count("PEntite_Unite", sOwn), 1) << C.iTD << " leaves the units alone";
      continue;
    }
    EXPECT_EQ(Count("PEntite_Unite", sOwn), C.iRows) << C.iNb_Units << " units";
    // With one unit the list holds iFirst, but the row written is iFirst + 1, the main unit in
    // ID_Unit.
    if (C.iNb_Units == 1) {
      EXPECT_EQ(Count("PEntite_Unite", sOwn + " AND ID_Unite = " + S(iFirst + 1)), 1) << "the main unit";
    }
  }

  const int iRows_Before = Count("Propriete_Entite");
  // "1) OR (1=1" is not an integer, so Write raises 4095 before writing any row, and the attribute
  // is still waiting to be added.
  TS_Attribute Bad;
  Bad.Set_TD(50);
  Bad.SL_ID_Unit->Add("1");
  Bad.SL_ID_Unit->Add("1) OR (1=1");
  EXPECT_EQ(Error_Code_Of([&] { Bad.Write(); }), 4095);
  EXPECT_EQ(Bad.Get_Action(), dbaAdd);
  EXPECT_EQ(Count("Propriete_Entite"), iRows_Before) << "nothing written";
}

// The copy names its source through ID_Attribute_Inheritage and sits on another type ID.
TEST_P(Metamodel, A_Modification_Reaches_Inherited_Copies_Unless_Made_On_A_Copy) {
  const int32_t iOT = New_Object_Type("OT");
  const int32_t iSource = New_Attribute(iOT, 50);
  const int32_t iCopy = New_Attribute(iOT + 100, 50, 0, true, iSource);

  auto Source = Read_Attribute(iSource);
  Source->sName = "Renamed";
  Source->iPrecision = 2;
  Source->bTracking = true;
  Source->bDisplay_Indexes = false;
  Source->Set_Action(dbaModif);
  // Writing the source carries precision, tracking and display indexes into its copy, but the name
  // stays the copy's own.
  Source->Write();
  auto Copy = Read_Attribute(iCopy);
  EXPECT_EQ(Copy->sName, "A50") << "the name is the copy's own";
  EXPECT_EQ(Copy->iPrecision, 2);
  EXPECT_TRUE(Copy->bTracking);
  EXPECT_FALSE(Copy->bDisplay_Indexes);

  Copy->sName = "Copy";
  Copy->iOrder = 5;
  Copy->iPrecision = 9;
  Copy->Set_Action(dbaModif);
  Copy->Write();
  EXPECT_EQ(Read_Attribute(iCopy)->sName, "Copy");
  EXPECT_EQ(Read_Attribute(iCopy)->iOrder, 5);
  EXPECT_EQ(Read_Attribute(iCopy)->iPrecision, 2) << "an inherited attribute writes only its four columns";
  EXPECT_EQ(Read_Attribute(iSource)->iPrecision, 2);
}

// Both ends of the link type use it, and a link of that type is planted so that the test can see
// it go.
TEST_P(Metamodel, A_Link_Type_Goes_With_The_Last_Attribute_That_Uses_It) {
  const int32_t iSource = New_Object_Type("S"), iDestination = New_Object_Type("D");
  const int32_t iLink_Type = New_Link_Type(iSource, iDestination);
  const int32_t iForward = New_Attribute(iSource, 121, iLink_Type);
  const int32_t iBackward = New_Attribute(iDestination, 122, iLink_Type);
  Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (" + S(iLink_Type) +
          ", 1, 2)");

  // With one attribute still using the link type, both the type and its link stay.
  Delete_Attribute(iForward, -4, false);
  EXPECT_EQ(Count("S_Link_Type"), 1) << "the backward attribute still uses it";
  EXPECT_EQ(Count("Lien"), 1);
  Delete_Attribute(iBackward, -4, false);
  EXPECT_EQ(Count("S_Link_Type"), 0);
  EXPECT_EQ(Count("Lien"), 0);
  EXPECT_EQ(Count("Propriete_Entite"), 0);
  // A wrong kind code, -3 for a link type or -8 for an attribute, raises 3333.
  EXPECT_EQ(Error_Code_Of([] { Delete_Link_Type(1, -3); }), 3333);
  EXPECT_EQ(Error_Code_Of([] { Delete_Attribute(1, -8, false); }), 3333);
}

TEST_P(Metamodel, Deleting_An_Object_Type_Calls_Its_Owners_In_Order) {
  // The information attribute points at object 77, which brings in the "objects -3 77" call.
  const int32_t iOT = New_Object_Type("OT");
  TS_Attribute Information;
  Information.ID_OT = iOT;
  Information.Set_TD(3);
  Information.ID_Object_Information = 77;
  Information.Write();
  std::vector<std::string> Calls;
  // Builds a callback that logs its name, kind code and ID, so the order of the calls can be
  // compared as strings.
  auto Record = [&Calls](const char* AName) {
    return [&Calls, AName](int32_t ATD, int32_t AID) { Calls.push_back(std::string(AName) + " " + S(ATD) + " " + S(AID)); };
  };
  TStructure_Upward_Calls& Upward = Structure_Upward_Calls();
  Upward.Delete_Exportations = Record("exportations");
  Upward.Delete_Attribute_Sets = Record("attribute sets");
  Upward.Delete_Attribute_Set_Levels = Record("levels");
  Upward.Delete_Extractions = Record("extractions");
  Upward.Delete_Model_Applications = Record("model applications");
  Upward.Delete_Requirement_Lists = Record("requirement lists");
  Upward.Delete_Choice_Guides = Record("choice guides");
  Upward.Delete_Bookmarks = Record("bookmarks");
  Upward.Delete_Objects = Record("objects");
  Upward.Delete_Data = Record("data");

  Delete_Object_Type(-1, iOT);
  const std::string s = " -1 " + S(iOT);
  // The information object is deleted between the choice guides and the data, the type's own
  // objects come last, and the type's attributes go without any bookmark or level calls.
  EXPECT_EQ(Calls, (std::vector<std::string>{"exportations" + s, "attribute sets" + s, "extractions" + s,
                                             "model applications" + s, "requirement lists" + s, "choice guides" + s,
                                             "objects -3 77", "data" + s, "objects" + s}));
  EXPECT_EQ(Count("S_Object_Type"), 0);
  EXPECT_EQ(Count("Propriete_Entite"), 0);
  // Kind -4 is refused for an object type with 3333.
  EXPECT_EQ(Error_Code_Of([] { Delete_Object_Type(-4, 1); }), 3333);

  Calls.clear();
  const int32_t iOT2 = New_Object_Type("OT2");
  const int32_t iAttribute = New_Attribute(iOT2, 1);
  Delete_Attribute(iAttribute, -4, false);
  // Deleting a single attribute calls bookmarks, levels and data, in that order, with kind -4.
  EXPECT_EQ(Calls, (std::vector<std::string>{"bookmarks -4 " + S(iAttribute), "levels -4 " + S(iAttribute),
                                             "data -4 " + S(iAttribute)}));
}

// Only the standard group holding the structure right gets a row on a new type, with rights 4, 4
// and 0, and it gets a single row despite its two function rights.
TEST_P(Metamodel, New_Items_Give_Default_Rights_Once_Per_Group) {
  const int32_t iStructure = New_Group(0, true);
  New_Group(0, false);
  New_Group(1, true);  // a personal group takes no part
  const int32_t iOT = New_Object_Type("OT");
  EXPECT_EQ(Count("RM_Right_Object_Type"), 1);
  EXPECT_EQ(Count("RM_Right_Object_Type", "ID_RM_Users_Group = " + S(iStructure) + " AND ID_S_Object_Type = " +
                                              S(iOT) + " AND iRight = 4 AND iRight_New_Object = 4 AND "
                                              "iRight_Lkd_Object = 0"),
            1);

  // A read right on the type gives a read right on its attributes.
  const int32_t iReader = New_Group(0, false);
  Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (1, " + S(iReader) +
          ", " + S(iOT) + ")");
  // The structure group gets right 3 on the new attribute, and the reader gets right 1 from its
  // read right on the type.
  const int32_t iPlain = New_Attribute(iOT, 3);
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_S_Attribute = " + S(iPlain)), 2);
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_S_Attribute = " + S(iPlain) + " AND ID_RM_Users_Group = " +
                                            S(iStructure) + " AND iRight = 3"),
            1);
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_S_Attribute = " + S(iPlain) + " AND ID_RM_Users_Group = " +
                                            S(iReader) + " AND iRight = 1"),
            1);

  // A copy is given to the groups that hold its source.
  Execute("DELETE FROM RM_Right_Attribute WHERE ID_RM_Users_Group = " + S(iReader));
  // Once the reader's right on the source is removed, the copy is given only to the structure
  // group.
  const int32_t iCopy = New_Attribute(iOT, 3, 0, true, iPlain);
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_S_Attribute = " + S(iCopy)), 1);

  // A forward link only once the other end's type is granted to some group.
  const int32_t iOther = New_Object_Type("Other");
  // Removes the new type's default right, so that no group holds the link's other end.
  Execute("DELETE FROM RM_Right_Object_Type WHERE ID_S_Object_Type = " + S(iOther));
  const int32_t iLink_Type = New_Link_Type(iOT, iOther);
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_S_Attribute = " + S(New_Attribute(iOT, 121, iLink_Type))), 0);
  Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (1, " + S(iReader) +
          ", " + S(iOther) + ")");
  // With the other end now granted, the forward link attribute gets two rows.
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_S_Attribute = " + S(New_Attribute(iOT, 121, iLink_Type))), 2);
}

TEST_P(Metamodel, Deletions_Leave_No_Rights_Translations_Or_Children) {
  New_Group(0, true);
  const int32_t iOT = New_Object_Type("OT");
  // The tab holds the group, the group holds the child, and the child has a copy on another type,
  // so deleting the tab has to reach all four.
  const int32_t iTab = New_Attribute(iOT, -2);
  const int32_t iGroup = New_Attribute(iOT, 13, 0, false, 0, iTab);
  const int32_t iChild = New_Attribute(iOT, 1, 0, false, 0, iGroup);
  const int32_t iOther_OT = New_Object_Type("Other");
  const int32_t iCopy = New_Attribute(iOther_OT, 1, 0, true, iChild);
  for (int32_t iID : {iTab, iGroup, iChild, iCopy}) Add_Translation("T_Translation_Attribute", "ID_S_Attribute", iID);
  Add_Translation("T_Translation_Object_Type", "ID_S_Object_Type", iOT);
  Execute("INSERT INTO CG_Question (ID_S_Attribute_Information) VALUES (" + S(iChild) + ")");
  // Four rights, one from the structure group on each attribute.
  ASSERT_EQ(Count("RM_Right_Attribute"), 4);

  Delete_Attribute(iTab, -4, false);
  EXPECT_EQ(Count("Propriete_Entite"), 0) << "the tab takes its group, its child and the child's copy";
  EXPECT_EQ(Count("RM_Right_Attribute"), 0);
  EXPECT_EQ(Count("T_Translation_Attribute"), 0);
  // The question that pointed at the child is kept, with its reference set to NULL.
  EXPECT_EQ(Count("CG_Question", "ID_S_Attribute_Information IS NULL"), 1);

  New_Attribute(iOT, 1);
  Add_Translation("T_Translation_Attribute", "ID_S_Attribute", Scalar("SELECT MAX(ID_Propriete_Entite) FROM "
                                                                      "Propriete_Entite"));
  TS_Object_Type Object_Type;
  Object_Type.ID = iOT;
  // Setting the action on the field and calling Write deletes the type, and the action stays
  // dbaDel afterwards.
  Object_Type.iAction = dbaDel;
  Object_Type.Write();
  EXPECT_EQ(Object_Type.Get_Action(), dbaDel);
  EXPECT_EQ(Count("RM_Right_Object_Type", "ID_S_Object_Type = " + S(iOT)), 0);
  EXPECT_EQ(Count("T_Translation_Object_Type"), 0);
  EXPECT_EQ(Count("T_Translation_Attribute"), 0);
  EXPECT_EQ(Count("RM_Right_Attribute"), 0);
  EXPECT_EQ(Count("RM_Right_Object_Type"), 1) << "the other type keeps its right";
}

TEST_P(Metamodel, Link_Types_Write_Only_Their_Settings_Once_Created) {
  TS_Link_Type Link_Type;
  Link_Type.sName = "LT";
  Link_Type.ID_OT_Source = 3;
  Link_Type.ID_OT_Destination = 4;
  Link_Type.bAssociativity = true;
  Link_Type.Write();
  // These changes follow the first write, and only the settings are written: the name and source
  // stay "LT" and 3, while multiplicity and filtering change.
  Link_Type.sName = "Other";
  Link_Type.ID_OT_Source = 9;
  Link_Type.bMultiplicity = true;
  Link_Type.ID_Object_Filtering = 12;
  Link_Type.Set_Action(dbaModif);
  Link_Type.Write();
  auto Read = Read_Row<TS_Link_Type>(
      "SELECT ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, bMultiplicity, "
      "bMultiplicity_Inv, bAssociativity, ID_S_Object_Filtering, ID_S_Object_Filtering_Inv, bTranspose, "
      "bTranspose_Inv FROM S_Link_Type");
  EXPECT_EQ(Read->sName, "LT");
  EXPECT_EQ(Read->ID_OT_Source, 3);
  EXPECT_TRUE(Read->bMultiplicity);
  EXPECT_TRUE(Read->bAssociativity);
  EXPECT_EQ(Read->ID_Object_Filtering, 12);
  // The unset inverse filter is written as NULL, and a file type with no attributes counts zero.
  EXPECT_EQ(Count("S_Link_Type", "ID_S_Object_Filtering_Inv IS NULL"), 1);
  EXPECT_EQ(Get_Nb_Attributes_From_File_Type(1), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Metamodel);
}  // namespace
