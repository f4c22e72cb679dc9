// The XML importation on each backend: the document's checks, the types that
// values may take, objects matched, renamed or created, links, sources,
// rights, and a round trip through the XML writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "analysis/upward_calls.h"
#include "data/upward_calls.h"
#include "exchange/importation_fixture.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/sources.h"

namespace {
using namespace importation_fixture;

std::string Doc(const std::string& ARoot, const std::string& AAttributes, const std::string& AContent) {
  return "<" + ARoot + " xmlns=\"" + kNs + "\"" + (AAttributes.empty() ? "" : " " + AAttributes) + ">" + AContent +
         "</" + ARoot + ">";
}

// Elements "e" nested that deep.
std::string Nested(int ADepth) {
  std::string s;
  for (int i = 0; i < ADepth; ++i) s += "<e>";
  for (int i = 0; i < ADepth; ++i) s += "</e>";
  return s;
}

class Import_XML : public Importation_On_Database {
 protected:
  // The code the import of the text raises, 0 when none.
  static int Code_Of(const std::string& AXML, int32_t AID_Object = 0, const std::string& ADir_Files = "") {
    return Error_Code_Of([&] { Import_XML_Flow(AXML, AID_Object, ormMixed, false, ADir_Files); });
  }
  int Values() { return Count("Donnee_Chaine") + Count("Donnee_Booleen") + Count("Lien"); }
  // The stored value of the attribute for the object (nullptr when none), in a list the caller keeps.
  TD_Data* Stored(std::unique_ptr<TObjectList>& AKeep, int32_t AID_Attribute, int32_t AID_Object) {
    TStringList IDs;
    IDs.Add(std::to_string(AID_Object));
    AKeep.reset(Create_OL_Object_Data_From_Attribute(AID_Attribute, &IDs, false));
    if (AKeep->Empty()) return nullptr;
    return AKeep->As<TS_Object_Data>(0)->Get_Data(AID_Attribute);
  }
};

TEST_P(Import_XML, Values_Take_The_Type_Of_Their_Attribute_When_Compatible) {
  Machine(100, "Pompe", dbrStructure);
  struct TCase {
    std::string sElement;
    int32_t iAttribute;
    int iError;  // 0: written with the attribute's type
  };
  const TCase Cases[] = {
      {"<DDec ID_Att=\"21\" fMin=\"1\" fMax=\"2\"/>", iMass, 0},
      {"<DBool ID_Att=\"22\" bVal=\"true\"/>", iLabel, 1538},
      {"<DStr ID_Att=\"23\" sVal=\"a@b.fr\"/>", iMail, 0},
      {"<DLnk ID_Att=\"27\" sVal=\"100\"/>", iMade_Of, 0},
      {"<DDate ID_Att=\"25\" fVal=\"45000\"/>", iRevision, 0},
      {"<DURL ID_Att=\"26\" sVal=\"http://a.fr\"/>", iComment, 1538},
      // A table for a text attribute: the wrong type.
      {"<DTble ID_Att=\"26\"/>", iComment, 1538},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sElement);
    EXPECT_EQ(Error_Code_Of([&] { Import_XML_Flow(Doc("Data", "", Case.sElement), 100, ormMixed, false, ""); }),
              Case.iError);
    if (Case.iError) continue;
    std::unique_ptr<TObjectList> Keep;
    TD_Data* pValue = Stored(Keep, Case.iAttribute, 100);
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->TD, Get_Attribute_TD(Case.iAttribute));
  }
}

// A copy's values built by duplication settings reach the database through
// the data layer's entry, filled at the exchange layer's load.
TEST_P(Import_XML, The_Values_Of_A_Copy_Are_Imported_Through_The_Data_Layers_Entry) {
  Machine(100, "Pompe", dbrStructure);
  ASSERT_TRUE(Data_Upward_Calls().Import_Duplicated_Data);
  TObjectList Values(true);
  TD_Data* pValue = Create_Data_String(iLabel, 100, "Copiée");
  pValue->Set_Action(dbaAdd);
  Values.Add(pValue);
  Data_Upward_Calls().Import_Duplicated_Data(&Values, false);
  std::unique_ptr<TObjectList> Keep;
  TD_Data* pStored = Stored(Keep, iLabel, 100);
  ASSERT_NE(pStored, nullptr);
  EXPECT_EQ(pStored->ToString(false, false, nullptr), "Copiée");
}

TEST_P(Import_XML, Documents_That_Import_Nothing_Or_Are_Refused_Write_Nothing) {
  Machine(100, "Pompe", dbrStructure);
  const int iObjects = Count("Entite");
  struct TCase {
    std::string sXML;
    int iError;
  };
  const TCase Cases[] = {
      {"", 0},
      {Doc("XML", "", "<Obj sName=\"Neuve\" ID_OT=\"1\"/>"), 0},
      {Doc("Data", "", ""), 0},
      {"<!DOCTYPE Data []>" + Doc("Data", "", "<DStr ID_Att=\"22\" sVal=\"x\"/>"), 96},
      {Doc("Data", "", "<DStr ID_Att=\"22\" sVal=\"x\"/><Inconnu/>"), 96},
      {Doc("Obj", "ID=\"abc\" ID_OT=\"1\"", ""), 96},
      {"<Data><DStr ID_Att=\"22\" sVal=\"x\"/></Data>", 96},
      {Doc("Data", "", "<DStr ID_Att=\"22\""), 96},
      // Read and checked as deep as the bound, refused one level deeper.
      {Doc("XML", "", Nested(Import_Max_Depth - 1)), 0},
      {Doc("XML", "", Nested(Import_Max_Depth)), 96},
      {Doc("Data", "", "<DStr ID_Att=\"22\" sVal=\"x\">" + Nested(Import_Max_Depth - 1) + "</DStr>"), 96},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sXML);
    std::string sResult = "not run";
    EXPECT_EQ(Error_Code_Of([&] { sResult = Import_XML_Flow(Case.sXML, 100, ormMixed, false, ""); }), Case.iError);
    if (!Case.iError) {
      EXPECT_EQ(sResult, "");
    }
    EXPECT_EQ(Values(), 0);
    EXPECT_EQ(Count("Entite"), iObjects);
  }
}

TEST_P(Import_XML, Known_Objects_Keep_Or_Take_Their_Names_And_Others_Are_Refused) {
  Machine(100, "Pompe", dbrStructure);
  Machine(101, "Vanne", dbrModif);
  Machine(200, "Mémo", dbrModif, "0", iOT_Note);
  // An empty name keeps the stored one; another is taken with the structure right only.
  Import_XML_Flow(Doc("Obj", "ID=\"100\" ID_OT=\"1\"", "<Data><DStr ID_Att=\"22\" sVal=\"a\"/></Data>"), 0, ormMixed,
                  false, "");
  EXPECT_EQ(Name_Of(100), "Pompe");
  // Renamed, the object answers to its new name later in the same run: linked by it, not created again.
  const int iObjects = Count("Entite");
  Import_XML_Flow(Doc("Obj", "ID=\"100\" sName=\"Pompe 2\" ID_OT=\"1\"",
                      "<Data><DLnk ID_Att=\"27\"><Obj sName=\"Pompe 2\"/></DLnk></Data>"),
                  0, ormAll_Objects, false, "");
  EXPECT_EQ(Name_Of(100), "Pompe 2");
  EXPECT_EQ(Count("Entite"), iObjects);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100 AND ID_Entite_Destination = 100"), 1);
  Import_XML_Flow(Doc("Obj", "ID=\"101\" sName=\"Vanne 2\" ID_OT=\"1\"", ""), 0, ormMixed, false, "");
  EXPECT_EQ(Name_Of(101), "Vanne");
  // The identifier of a note given as a machine names both types.
  try {
    Import_XML_Flow(Doc("Obj", "ID=\"200\" sName=\"Mémo\" ID_OT=\"1\"", ""), 0, ormMixed, false, "");
    ADD_FAILURE() << "no error";
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 531);
    EXPECT_NE(std::string(E.what()).find("Note"), std::string::npos) << E.what();
    EXPECT_NE(std::string(E.what()).find("Machine"), std::string::npos) << E.what();
  }
  EXPECT_EQ(Error_Code_Of([&] { Import_XML_Flow(Doc("Obj", "sName=\"Sans type\"", ""), 0, ormMixed, false, ""); }),
            532);
  EXPECT_EQ(Error_Code_Of([&] {
              Import_XML_Flow(Doc("Obj", "ID=\"999\" sName=\"Perdue\" ID_OT=\"1\"", ""), 0, ormMixed, false, "");
            }),
            531);
  EXPECT_EQ(Code_Of(Doc("Obj", "ID=\"999\" sName=\"Perdue\"", "")), 532);
}

// An object element whose identifier names no object of its type that the
// user reads is refused with 531, like one of another type, whether it is
// the root or a linked object: no such row, or a row without a right.
TEST_P(Import_XML, An_Identifier_That_Names_No_Readable_Object_Of_Its_Type_Raises_531) {
  Machine(100, "Pompe", dbrStructure);
  Object({102, "Cachée", "0", iOT_Machine});
  struct TCase {
    const char* sName;
    std::string sXML;
    const char* sObject;  // the name the message gives
  };
  const TCase Cases[] = {
      {"no_row", Doc("Obj", "ID=\"999\" sName=\"Perdue\" ID_OT=\"1\"", ""), "Perdue"},
      {"no_right", Doc("Obj", "ID=\"102\" sName=\"Cachée\" ID_OT=\"1\"", ""), "Cachée"},
      {"linked", Doc("Obj", "ID=\"100\" ID_OT=\"1\"",
                     "<Data><DLnk ID_Att=\"27\"><Obj ID=\"999\" sName=\"Lien perdu\"/></DLnk></Data>"),
       "Lien perdu"},
  };
  const int iObjects = Count("Entite");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    try {
      Import_XML_Flow(Case.sXML, 0, ormMixed, false, "");
      ADD_FAILURE() << "no error";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 531) << E.what();
      EXPECT_NE(std::string(E.what()).find(Case.sObject), std::string::npos) << E.what();
      EXPECT_NE(std::string(E.what()).find("Machine"), std::string::npos) << E.what();
    }
    EXPECT_EQ(Count("Entite"), iObjects);
    EXPECT_EQ(Values(), 0);
  }
}

// A number of a decimal value that does not read (too large, too small for a
// double, hexadecimal, a word) stops the root before anything of it is
// written, in an object root as in a data root: the stored 12.5 stays, the
// root's other value and its new linked object are not written. The error
// names the object, the attribute and the text. A number that reads with
// the other decimal mark is written.
TEST_P(Import_XML, A_Decimal_Number_That_Does_Not_Read_Stops_The_Root_Before_Anything_Is_Written) {
  Machine(100, "Pompe", dbrStructure);
  Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite) "
          "VALUES (100, 21, 12.5, 12.5, 12.5, 0)");
  auto Stored_Min = [this] {
    std::unique_ptr<TObjectList> Keep;
    auto* pMass = dynamic_cast<TD_Data_Decimal*>(Stored(Keep, iMass, 100));
    return pMass ? pMass->Get_Min() : -1.0;
  };
  const int iObjects = Count("Entite");
  for (const char* sText : {"1e999", "1e-400", "0x10", "abc"}) {
    const std::string sMass = "<DDec ID_Att=\"21\" fMin=\"" + std::string(sText) + "\" fMax=\"14\"/>";
    const std::string Roots[] = {
        Doc("Obj", "ID=\"100\" ID_OT=\"1\"",
            "<Data><DStr ID_Att=\"22\" sVal=\"écrit\"/><DLnk ID_Att=\"27\"><Obj sName=\"Joint\"/></DLnk>" + sMass +
                "</Data>"),
        Doc("Data", "", "<DStr ID_Att=\"22\" sVal=\"écrit\"/>" + sMass),
    };
    for (const std::string& sXML : Roots) {
      SCOPED_TRACE(sXML);
      try {
        Import_XML_Flow(sXML, 100, ormMixed, false, "");
        ADD_FAILURE() << "no error";
      } catch (const ECoded_Error& E) {
        const std::string sMessage = E.what();
        EXPECT_EQ(E.iError_Code, 1536) << sMessage;
        for (const std::string& sNamed : {std::string("\"") + sText + "\"", std::string("fMin"),
                                          std::string("Masse"), std::string("Pompe"), std::string("ID=100")})
          EXPECT_NE(sMessage.find(sNamed), std::string::npos) << sNamed << " in " << sMessage;
      }
      EXPECT_EQ(Stored_Min(), 12.5);
      EXPECT_EQ(Count("Entite"), iObjects);
      EXPECT_EQ(Values(), 0);
    }
  }
  Import_XML_Flow(Doc("Data", "", "<DDec ID_Att=\"21\" fMin=\"13,5\" fMax=\"14\"/>"), 100, ormMixed, false, "");
  EXPECT_EQ(Stored_Min(), 13.5);
}

TEST_P(Import_XML, Names_Reuse_Or_Create_Objects_And_Their_Values_Are_Changes_Or_New) {
  Machine(50, "Atelier", dbrStructure);
  Machine(100, "Pompe", dbrStructure);
  Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (100, 22, 'ancien')");
  // The model applications' texts of each write make the result.
  Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
  int iCalls = 0;
  Data_Upward_Calls().Execute_Model_Applications =
      [&iCalls](int32_t, int32_t, int32_t AID_Object, const std::vector<int32_t>&) {
        return "ID_Obj=" + std::to_string(AID_Object) + "#" + std::to_string(++iCalls);
      };
  const std::string sResult = Import_XML_Flow(
      Doc("Obj", "sName=\"Pompe\" ID_OT=\"1\"",
          "<Data><DStr ID_Att=\"22\" sVal=\"nouveau\"/>"
          "<DLnk ID_Att=\"27\"><Obj sName=\"Joint\"><Data><DStr ID_Att=\"22\" sVal=\"caoutchouc\"/></Data></Obj>"
          "<Obj sName=\"Pompe\"/></DLnk></Data>"),
      0, ormMixed, true, "");
  const int32_t iJoint = ID_Named("Joint");
  ASSERT_GT(iJoint, 100);
  EXPECT_EQ(Parent_Of(iJoint), 0);
  std::unique_ptr<TObjectList> Keep;
  auto* pLabel = dynamic_cast<TD_Data_String*>(Stored(Keep, iLabel, 100));
  ASSERT_NE(pLabel, nullptr);
  EXPECT_EQ(pLabel->Get_Value(), "nouveau");
  EXPECT_EQ(Count("Donnee_Chaine", "ID_Entite = 100"), 1);
  // The new object's rows are read without rights: the creation gave group A none.
  EXPECT_EQ(Count("Donnee_Chaine", "Valeur = 'caoutchouc' AND ID_Entite = " + std::to_string(iJoint)), 1);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100 AND ID_Entite_Destination = " + std::to_string(iJoint)), 1);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100 AND ID_Entite_Destination = 100"), 1);
  // New values first (the joint's), then the changes (the pump's), each write's texts.
  const size_t iBar = sResult.find("|ID_Obj=100");
  EXPECT_NE(iBar, std::string::npos) << sResult;
  EXPECT_EQ(sResult.rfind("ID_Obj=" + std::to_string(iJoint), 0), 0u) << sResult;
  Data_Upward_Calls().Execute_Model_Applications = nullptr;
}

TEST_P(Import_XML, Links_By_Identifier_Keep_What_The_Manager_Finds) {
  Machine(100, "Pompe", dbrStructure);
  Machine(101, "Vanne", dbrModif);
  Machine(200, "Mémo", dbrModif, "0", iOT_Note);
  Import_XML_Flow(Doc("Data", "", "<DLnk ID_Att=\"27\" sVal=\"101|200|999\"/>"), 100, ormMixed, false, "");
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100"), 1);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100 AND ID_Entite_Destination = 101"), 1);
}

TEST_P(Import_XML, Linked_Objects_Without_Model_Applications_Find_Stored_Names_And_Their_Own) {
  Machine(100, "Pompe", dbrStructure);
  Machine(101, "Vanne", dbrModif);
  // A stored name is linked, a name given twice is created once, the root's
  // new name (renamed in the same run) is linked, not created.
  const int iObjects = Count("Entite");
  Import_XML_Flow(Doc("Obj", "ID=\"100\" sName=\"Pompe 2\" ID_OT=\"1\"",
                      "<Data><DLnk ID_Att=\"27\"><Obj sName=\"Vanne\"/><Obj sName=\"Joint\"/>"
                      "<Obj sName=\"Joint\"/><Obj sName=\"Pompe 2\"/></DLnk></Data>"),
                  0, ormMixed, false, "");
  const int32_t iJoint = ID_Named("Joint");
  ASSERT_GT(iJoint, 101);
  EXPECT_EQ(Count("Entite"), iObjects + 1);
  for (int32_t iID : {101, iJoint, 100})
    EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100 AND ID_Entite_Destination = " + std::to_string(iID)), 1) << iID;
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100"), 3);
}

TEST_P(Import_XML, Linked_Objects_Are_Created_Under_The_Filtering_Object) {
  Machine(50, "Atelier", dbrStructure);
  Machine(100, "Pompe", dbrStructure);
  Execute("UPDATE S_Link_Type SET ID_S_Object_Filtering = 50 WHERE ID_S_Link_Type = " + std::to_string(iLink_Made_Of));
  Load_Structure();
  Import_XML_Flow(Doc("Data", "", "<DLnk ID_Att=\"27\"><Obj sName=\"Joint\"/></DLnk>"), 100, ormMixed, false, "");
  const int32_t iJoint = ID_Named("Joint");
  ASSERT_GT(iJoint, 0);
  EXPECT_EQ(Parent_Of(iJoint), 50);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100 AND ID_Entite_Destination = " + std::to_string(iJoint)), 1);
}

TEST_P(Import_XML, A_Source_Naming_Another_Stored_Source_Is_Dropped_With_Its_Values) {
  Machine(100, "Pompe", dbrStructure);
  Execute("INSERT INTO MD_Source (ID_MD_Source, ID_S_Object_Source, ID_S_Object, ID_S_Attribute) VALUES (7, 500, 100, "
          "22)");
  const int iValues = Count("Donnee_Chaine");
  const std::string sSource =
      "<Srcs><Src ID=\"7\" ID_Att=\"22\" ID_Obj_Src=\"1500\"><Obj ID=\"1500\"><Data><DStr ID_Att=\"22\" "
      "sVal=\"x\"/></Data></Obj></Src></Srcs>";
  Import_XML_Flow(Doc("Obj", "ID=\"100\" ID_OT=\"1\"", sSource), 0, ormMixed, false, "");
  EXPECT_EQ(Count("Donnee_Chaine"), iValues);
  EXPECT_EQ(Count("MD_Source"), 1);
}

// The source is created inside the run's transaction: its object's values
// are written on the object it was given there.
TEST_P(Import_XML, A_New_Source_Is_Written_With_The_Values_Of_Its_Object) {
  using object_fixture::S;
  constexpr int32_t iOT_Source = 5, iReference = 31;
  Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
          "bVisible, iTag) VALUES (" + S(iOT_Source) + ", 'Sources', 5, 105, 0, 21, 0, 1, 0)");
  Execute("INSERT INTO RM_Right_Object_Type (iRight, iRight_New_Object, ID_RM_Users_Group, ID_S_Object_Type) VALUES "
          "(3, 4, " + S(object_fixture::iGroup_A) + ", " + S(iOT_Source) + ")");
  Attribute(iReference, "Référence", iOT_Source, iTD_String, object_fixture::iGroup_A);
  Load_Structure();
  Machine(100, "Pompe", dbrStructure);
  const std::string sSource =
      "<Srcs><Src ID_Att=\"22\"><Obj><Data><DStr ID_Att=\"31\" sVal=\"catalogue\"/></Data></Obj></Src></Srcs>";
  Import_XML_Flow(Doc("Obj", "ID=\"100\" ID_OT=\"1\"", sSource), 0, ormMixed, false, "");
  ASSERT_EQ(Count("MD_Source", "ID_S_Object = 100 AND ID_S_Attribute = 22"), 1);
  const int32_t iSource_Object =
      Scalar("SELECT ID_S_Object_Source FROM MD_Source WHERE ID_S_Object = 100 AND ID_S_Attribute = 22");
  EXPECT_GT(iSource_Object, 100);
  EXPECT_EQ(Count("Donnee_Chaine", "Valeur = 'catalogue' AND ID_Entite = " + std::to_string(iSource_Object)), 1);
}

TEST_P(Import_XML, Read_Only_Types_Objects_And_Attributes_Stop_Before_Anything_Is_Written) {
  Machine(100, "Pompe", dbrStructure);
  Machine(101, "Vanne", dbrRead);
  Machine(200, "Mémo", dbrModif, "0", iOT_Note);
  const int iObjects = Count("Entite");
  const std::string sValue = "<Data><DStr ID_Att=\"22\" sVal=\"x\"/></Data>";
  EXPECT_EQ(Error_Code_Of([&] { Import_XML_Flow(Doc("Obj", "sName=\"N\" ID_OT=\"2\"", ""), 0, ormMixed, false, ""); }),
            529);
  EXPECT_EQ(Code_Of(Doc("Obj", "ID=\"101\" ID_OT=\"1\"", sValue)), 530);
  EXPECT_EQ(Error_Code_Of([&] {
              Import_XML_Flow(Doc("Obj", "ID=\"100\" ID_OT=\"1\"", "<Data><DStr ID_Att=\"28\" sVal=\"x\"/></Data>"), 0,
                              ormMixed, false, "");
            }),
            528);
  EXPECT_EQ(Code_Of(Doc("Data", "", "<DStr ID_Att=\"22\" sVal=\"x\"/>"), 101), 530);
  EXPECT_EQ(Count("Entite"), iObjects);
  EXPECT_EQ(Values(), 0);
}

// A run is not atomic: a failure in the middle leaves the objects created
// before it, whether the run commits as it goes, commits once, or writes in a
// host's transaction (which the host still ends). The linked machine "B" is
// created, then its value of a read-only attribute stops the run before "C".
TEST_P(Import_XML, A_Failure_In_The_Middle_Leaves_The_Objects_Created_Before_It) {
  struct TCase {
    const char* sName;
    bool bTrigger_MA;
    int iHost;  // 0: no host transaction; 1: the host commits it; -1: the host rolls it back
  };
  const TCase Cases[] = {
      {"alone", false, 0},
      {"model applications on", true, 0},
      {"host commits", false, 1},
      {"host rolls back", false, -1},
  };
  Machine(100, "Pompe", dbrStructure);
  int iRun = 0;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    const std::string s = std::to_string(++iRun);
    const std::string sXML = Doc(
        "Obj", "ID=\"100\" ID_OT=\"1\"",
        "<Data><DLnk ID_Att=\"27\"><Obj sName=\"A" + s + "\"><Data><DStr ID_Att=\"22\" sVal=\"a\"/></Data></Obj>" +
            "<Obj sName=\"B" + s + "\"><Data><DStr ID_Att=\"28\" sVal=\"b\"/></Data></Obj><Obj sName=\"C" + s +
            "\"/></DLnk></Data>");
    const int iValues = Values();
    const int32_t iDepth = DB_Session().iTrans_Depth;
    if (Case.iHost) DB_BeginTrans();
    EXPECT_EQ(Error_Code_Of([&] { Import_XML_Flow(sXML, 0, ormMixed, Case.bTrigger_MA, ""); }), 528);
    EXPECT_EQ(DB_Session().iTrans_Depth, iDepth + (Case.iHost ? 1 : 0));
    if (Case.iHost > 0) DB_CommitTrans();
    if (Case.iHost < 0) DB_RollbackTrans();
    const bool bKept = Case.iHost >= 0;
    EXPECT_EQ(ID_Named("A" + s) > 0, bKept);
    EXPECT_EQ(ID_Named("B" + s) > 0, bKept);
    EXPECT_EQ(ID_Named("C" + s), 0);
    // The values are written after every object: none was.
    EXPECT_EQ(Values(), iValues);
  }
}

// Inside a host's transaction the objects created get their keys at once and
// the run's values reach them; the host's rollback takes everything back.
TEST_P(Import_XML, An_Import_Inside_A_Hosts_Transaction_Ends_With_It) {
  Machine(100, "Pompe", dbrStructure);
  for (const bool bCommit : {false, true}) {
    SCOPED_TRACE(bCommit ? "commit" : "rollback");
    const std::string sName = bCommit ? "Joint kept" : "Joint undone";
    DB_BeginTrans();
    Import_XML_Flow(Doc("Obj", "ID=\"100\" ID_OT=\"1\"",
                        "<Data><DLnk ID_Att=\"27\"><Obj sName=\"" + sName +
                            "\"><Data><DStr ID_Att=\"22\" sVal=\"caoutchouc\"/></Data></Obj></DLnk></Data>"),
                    0, ormMixed, false, "");
    const int32_t iJoint = ID_Named(sName);
    EXPECT_GT(iJoint, 100);
    EXPECT_EQ(Count("Donnee_Chaine", "ID_Entite = " + std::to_string(iJoint)), 1);
    if (bCommit)
      DB_CommitTrans();
    else
      DB_RollbackTrans();
    EXPECT_EQ(ID_Named(sName) > 0, bCommit);
    EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100"), bCommit ? 1 : 0);
  }
}

TEST_P(Import_XML, File_Values_Outside_The_Files_Folder_Are_Refused) {
  Machine(100, "Pompe", dbrStructure);
  const std::string sFiles = (sDir_Root / "files").string() + "/";
  for (const char* sAttribute : {"sRPath_File=\"../secret.txt\"", "sPath_File=\"/etc/passwd\""}) {
    SCOPED_TRACE(sAttribute);
    const std::string sValue = "<DFile ID_Att=\"30\"><AF " + std::string(sAttribute) + "/></DFile>";
    EXPECT_EQ(Code_Of(Doc("Data", "", sValue), 100, sFiles), 1539);
  }
}

TEST_P(Import_XML, Objects_Written_By_The_Library_Come_Back_Equal) {
  Machine(100, "Pompe", dbrStructure);
  Machine(101, "Vanne", dbrStructure);
  // Values of every simple kind and a link, written from the first installation.
  auto Object = std::make_unique<TS_Object_Data>();
  Object->sName = "Compresseur";
  Object->ID_OT = iOT_Machine;
  Add_Value<TD_Data_String>(*Object->OL_Data, iTD_String, iLabel, 0)->Set_Value("Libellé <é>");
  Add_Value<TD_Data_String>(*Object->OL_Data, iTD_Email, iMail, 0)->Set_Value("c@d.fr");
  Add_Value<TD_Data_Boolean>(*Object->OL_Data, iTD_Boolean, iActive, 0)->Set_Value(true);
  Add_Value<TD_Data_Text>(*Object->OL_Data, iTD_Text, iComment, 0)->Set_Value("ligne 1<br>ligne 2");
  auto* pMass = Add_Value<TD_Data_Decimal>(*Object->OL_Data, iTD_Interval, iMass, 0);
  pMass->Set_Min(1.5);
  pMass->Set_Max(2.25);
  Add_Value<TD_Data_Date>(*Object->OL_Data, iTD_Date_Only, iRevision, 0)->Set_Value(45123);
  Add_Value<TD_Data_Link>(*Object->OL_Data, iTD_Forward, iMade_Of, 0)->Set_Value("100\n101", true);
  IXML_Document Document;
  Create_XML_Document("", kNs, Document);
  TXML_Node Element = Object->Add_XML_Node(Document, Document->Document_Element(), xmlvComplete, "", false, "");
  const std::string sXML = Element.XML();

  Import_XML_Flow(sXML, 0, ormMixed, false, "");
  const int32_t iID = ID_Named("Compresseur");
  ASSERT_GT(iID, 0) << sXML;
  TStringList IDs;
  IDs.Add(std::to_string(iID));
  for (TObject* p : *Object->OL_Data) {
    auto* pWritten = static_cast<TD_Data*>(p);
    std::unique_ptr<TObjectList> Read(Create_OL_Object_Data_From_Attribute(pWritten->ID_Attribute, &IDs, false));
    ASSERT_EQ(Read->Count(), 1);
    TD_Data* pRead = Read->As<TS_Object_Data>(0)->Get_Data(pWritten->ID_Attribute);
    ASSERT_NE(pRead, nullptr) << pWritten->ID_Attribute;
    if (auto* pDecimal = dynamic_cast<TD_Data_Decimal*>(pWritten)) {
      // The writer may complete an interval's other fields: its bounds come back.
      auto* pRead_Decimal = dynamic_cast<TD_Data_Decimal*>(pRead);
      ASSERT_NE(pRead_Decimal, nullptr);
      EXPECT_EQ(pRead_Decimal->Get_Min(), pDecimal->Get_Min());
      EXPECT_EQ(pRead_Decimal->Get_Max(), pDecimal->Get_Max());
      continue;
    }
    EXPECT_TRUE(pRead->SameValue(pWritten, false)) << pWritten->ID_Attribute << "\n" << sXML;
  }
}

// A model's XML output reaches the importation through the analysis layer's
// entries: values written for the object the model ran on; a missing file
// raises as the direct import does.
TEST_P(Import_XML, A_Models_XML_Output_Is_Imported_For_Its_Object) {
  Machine(100, "Pompe", dbrStructure);
  Analysis_Upward_Calls().Import_XML_Flow(Doc("Data", "", "<DStr ID_Att=\"23\" sVal=\"a@b.fr\"/>"), 100, false);
  std::unique_ptr<TObjectList> Keep;
  ASSERT_NE(Stored(Keep, iMail, 100), nullptr);
  const std::string sFile = (std::filesystem::temp_directory_path() / "model_output.xml").string();
  std::ofstream(sFile) << Doc("Data", "", "<DDec ID_Att=\"21\" fMin=\"1\" fMax=\"2\"/>");
  Analysis_Upward_Calls().Import_XML_File(sFile, 100, false);
  ASSERT_NE(Stored(Keep, iMass, 100), nullptr);
  EXPECT_EQ(Error_Code_Of([] { Analysis_Upward_Calls().Import_XML_File("/nowhere/model_output.xml", 100, false); }),
            Error_Code_Of([] { Import_XML_File("/nowhere/model_output.xml", 100, ormMixed, false, ""); }));
}

LUMDEN_ON_BOTH_BACKENDS(Import_XML);
}  // namespace
