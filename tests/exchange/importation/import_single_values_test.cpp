// An importation that names one single-valued attribute of one object
// several times stores one value, the last one named, whether the object had
// a value or not and whether the importation creates it; a later importation
// updates that value's row in place, its key kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/importation_fixture.h"
#include "foundation/database/query_layer.h"

namespace {
using namespace importation_fixture;

class Import_Single_Values : public Importation_On_Database {
 protected:
  static std::string Doc(const std::string& ARoot, const std::string& AAttributes, const std::string& AContent) {
    return "<" + ARoot + " xmlns=\"" + kNs + "\"" + (AAttributes.empty() ? "" : " " + AAttributes) + ">" + AContent +
           "</" + ARoot + ">";
  }
  // The stored texts of the label, in key order.
  static std::vector<std::string> Labels(int32_t AID_Object) {
    std::vector<std::string> Texts;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Valeur FROM Donnee_Chaine WHERE ID_Propriete_Entite = " + std::to_string(iLabel) +
                   " AND ID_Entite = " + std::to_string(AID_Object) + " ORDER BY ID_Donnee_Chaine");
    for (Query->Open(); !Query->Eof(); Query->Next()) Texts.push_back(Query->Fields(0).AsString());
    return Texts;
  }
  // The label and the mass named twice each, "premier" and 1 first, ALabel
  // and AMin last (each mass up to its minimum plus one); the first values
  // carry the key AFirst_Key and the last ones ALast_Key where given.
  static std::string Twice(const std::string& ALabel, int AMin, const std::string& AFirst_Key = "",
                           const std::string& ALast_Key = "") {
    auto Value = [](const char* AElement, const std::string& AKey, const std::string& AContent) {
      return std::string("<") + AElement + (AKey.empty() ? "" : " ID=\"" + AKey + "\"") + " " + AContent + "/>";
    };
    auto Mass = [](int AMin) {
      return "ID_Att=\"21\" fMin=\"" + std::to_string(AMin) + "\" fMax=\"" + std::to_string(AMin + 1) + "\"";
    };
    return Value("DStr", AFirst_Key, "ID_Att=\"22\" sVal=\"premier\"") + Value("DDec", AFirst_Key, Mass(1)) +
           Value("DStr", ALast_Key, "ID_Att=\"22\" sVal=\"" + ALabel + "\"") + Value("DDec", ALast_Key, Mass(AMin));
  }
  // The keys of the attribute's rows in the value table, in order.
  static std::vector<int32_t> Keys(const std::string& ATable, int32_t AID_Attribute, int32_t AID_Object) {
    std::vector<int32_t> vKeys;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT ID_" + ATable + " FROM " + ATable + " WHERE ID_Propriete_Entite = " +
                   std::to_string(AID_Attribute) + " AND ID_Entite = " + std::to_string(AID_Object) + " ORDER BY 1");
    for (Query->Open(); !Query->Eof(); Query->Next()) vKeys.push_back(Query->Fields(0).AsInteger());
    return vKeys;
  }
  static std::vector<double> Masses(int32_t AID_Object) {
    std::vector<double> Minimums;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Valeur_Min FROM Donnee_Point WHERE ID_Propriete_Entite = " + std::to_string(iMass) +
                   " AND ID_Entite = " + std::to_string(AID_Object) + " ORDER BY ID_Donnee_Point");
    for (Query->Open(); !Query->Eof(); Query->Next()) Minimums.push_back(Query->Fields(0).AsFloat());
    return Minimums;
  }
};

TEST_P(Import_Single_Values, The_Last_Value_Named_For_A_Single_Valued_Attribute_Is_The_One_Stored) {
  Machine(100, "Pompe", dbrStructure);
  struct TCase {
    const char* sWhat;
    // The root's element holding the values.
    std::string (*File)(const std::string& AValues);
    // The keys of the first and of the last value of each attribute, when the file carries them.
    const char* sFirst_Key;
    const char* sLast_Key;
  };
  const TCase Cases[] = {
      {"a Data root", [](const std::string& AValues) { return Doc("Data", "", AValues); }, "", ""},
      {"an Obj root",
       [](const std::string& AValues) {
         return Doc("Obj", "sName=\"Pompe\" ID_OT=\"1\"", "<Data>" + AValues + "</Data>");
       },
       "", ""},
      // The keys a file carries do not decide which value is the last.
      {"keys in the other order", [](const std::string& AValues) { return Doc("Data", "", AValues); }, "9", "8"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sWhat);
    Execute("DELETE FROM Donnee_Chaine");
    Execute("DELETE FROM Donnee_Point");
    const std::string sXML = Case.File(Twice("second", 3, Case.sFirst_Key, Case.sLast_Key));
    Import_XML_Flow(sXML, 100, ormMixed, false, "");
    EXPECT_EQ(Labels(100), std::vector<std::string>{"second"});
    EXPECT_EQ(Masses(100), std::vector<double>{3});
    const std::vector<int32_t> Label_Key = Keys("Donnee_Chaine", iLabel, 100);
    const std::vector<int32_t> Mass_Key = Keys("Donnee_Point", iMass, 100);
    // Imported again over the stored value: it is updated, still one row.
    Import_XML_Flow(sXML, 100, ormMixed, false, "");
    EXPECT_EQ(Labels(100), std::vector<std::string>{"second"});
    EXPECT_EQ(Masses(100), std::vector<double>{3});
    EXPECT_EQ(Keys("Donnee_Chaine", iLabel, 100), Label_Key);
    EXPECT_EQ(Keys("Donnee_Point", iMass, 100), Mass_Key);
    // A later import with other values updates the stored rows in place, their keys kept.
    Import_XML_Flow(Case.File(Twice("dernier", 5, Case.sFirst_Key, Case.sLast_Key)), 100, ormMixed, false, "");
    EXPECT_EQ(Labels(100), std::vector<std::string>{"dernier"});
    EXPECT_EQ(Masses(100), std::vector<double>{5});
    EXPECT_EQ(Keys("Donnee_Chaine", iLabel, 100), Label_Key);
    EXPECT_EQ(Keys("Donnee_Point", iMass, 100), Mass_Key);
  }

  // An object the importation creates.
  Import_XML_Flow(Doc("Obj", "sName=\"Vanne\" ID_OT=\"1\"", "<Data>" + Twice("second", 3) + "</Data>"), 0, ormMixed,
                  false, "");
  const int32_t iValve = ID_Named("Vanne");
  ASSERT_GT(iValve, 100);
  EXPECT_EQ(Labels(iValve), std::vector<std::string>{"second"});
  EXPECT_EQ(Masses(iValve), std::vector<double>{3});
}

LUMDEN_ON_BOTH_BACKENDS(Import_Single_Values);
}  // namespace
