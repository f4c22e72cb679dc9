// An importation that names one single-valued attribute of one object
// several times stores one value, the last one named, whether the object had
// a value or not and whether the importation creates it.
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
  const std::string sTwice =
      "<DStr ID_Att=\"22\" sVal=\"premier\"/><DDec ID_Att=\"21\" fMin=\"1\" fMax=\"2\"/>"
      "<DStr ID_Att=\"22\" sVal=\"second\"/><DDec ID_Att=\"21\" fMin=\"3\" fMax=\"4\"/>";
  struct TCase {
    const char* sWhat;
    std::string sXML;
  };
  const TCase Cases[] = {
      {"a Data root", Doc("Data", "", sTwice)},
      {"an Obj root", Doc("Obj", "sName=\"Pompe\" ID_OT=\"1\"", "<Data>" + sTwice + "</Data>")},
      // The keys a file carries do not decide which value is the last.
      {"keys in the other order",
       Doc("Data", "",
           "<DStr ID=\"9\" ID_Att=\"22\" sVal=\"premier\"/><DDec ID=\"9\" ID_Att=\"21\" fMin=\"1\" fMax=\"2\"/>"
           "<DStr ID=\"8\" ID_Att=\"22\" sVal=\"second\"/><DDec ID=\"8\" ID_Att=\"21\" fMin=\"3\" fMax=\"4\"/>")},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sWhat);
    Execute("DELETE FROM Donnee_Chaine");
    Execute("DELETE FROM Donnee_Point");
    Import_XML_Flow(Case.sXML, 100, ormMixed, false, "");
    EXPECT_EQ(Labels(100), std::vector<std::string>{"second"});
    EXPECT_EQ(Masses(100), std::vector<double>{3});
    // Imported again over the stored value: it is updated, still one row.
    Import_XML_Flow(Case.sXML, 100, ormMixed, false, "");
    EXPECT_EQ(Labels(100), std::vector<std::string>{"second"});
    EXPECT_EQ(Masses(100), std::vector<double>{3});
  }

  // An object the importation creates.
  Import_XML_Flow(Doc("Obj", "sName=\"Vanne\" ID_OT=\"1\"", "<Data>" + sTwice + "</Data>"), 0, ormMixed, false, "");
  const int32_t iValve = ID_Named("Vanne");
  ASSERT_GT(iValve, 100);
  EXPECT_EQ(Labels(iValve), std::vector<std::string>{"second"});
  EXPECT_EQ(Masses(iValve), std::vector<double>{3});
}

LUMDEN_ON_BOTH_BACKENDS(Import_Single_Values);
}  // namespace
