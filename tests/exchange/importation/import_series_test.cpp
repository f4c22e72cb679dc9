// The new linked objects of one list, created one after the other in the
// run's level: what each creation asks of the database, and several writers
// importing alike names at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/concurrent_writers.h"
#include "exchange/importation_fixture.h"
#include "foundation/database/db_type.h"

namespace {
using namespace importation_fixture;

class Import_Series : public Importation_On_Database {
 protected:
  // An "Obj" document for the machine AID whose link holds ANames as new
  // machines, each with its label.
  static std::string Linking(int32_t AID, const std::vector<std::string>& ANames, const std::string& ALabel) {
    std::string s = "<Obj xmlns=\"" + kNs + "\" ID=\"" + std::to_string(AID) +
                    "\" ID_OT=\"1\"><Data><DLnk ID_Att=\"27\">";
    for (const std::string& sName : ANames)
      s += "<Obj sName=\"" + sName + "\"><Data><DStr ID_Att=\"22\" sVal=\"" + ALabel + "\"/></Data></Obj>";
    return s + "</DLnk></Data></Obj>";
  }
  static std::vector<std::string> Numbered(const std::string& APrefix, int ACount) {
    std::vector<std::string> Names;
    for (int i = 0; i < ACount; ++i) Names.push_back(APrefix + std::to_string(i));
    return Names;
  }
  static int64_t Statements() { return Get_Main_Connection().Nb_Statements(); }
  static int64_t Statements_Of(const std::string& AXML) {
    const int64_t iBefore = Statements();
    Import_XML_Flow(AXML, 0, ormMixed, false, "");
    return Statements() - iBefore;
  }
};

// Between two creations of the list nothing else reaches the database, so the
// second and later ones keep the first one's locks and order: each asks its
// level (savepoint and release), its name check (machines require distinct
// names), its row with its key and its rights (on the embedded file read,
// then inserted), then its value's row.
TEST_P(Import_Series, Each_Further_Linked_Object_Asks_Only_Its_Level_Name_Row_Rights_And_Values) {
  Machine(100, "Pompe", dbrStructure);
  Machine(101, "Vanne", dbrStructure);
  Machine(102, "Moteur", dbrStructure);
  // What a session's first import prepares once is not counted.
  Import_XML_Flow(Linking(102, Numbered("Joint C", 2), "c"), 0, ormMixed, false, "");
  const int64_t iFour = Statements_Of(Linking(100, Numbered("Joint A", 4), "a"));
  const int64_t iTwelve = Statements_Of(Linking(101, Numbered("Joint B", 12), "b"));
  const bool bServer = Connection_Kind(Get_Main_Connection()) != dbtACCESS;
  EXPECT_EQ((iTwelve - iFour) / 8.0, bServer ? 6 : 7) << iFour << " and " << iTwelve << " statements";
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 100"), 4);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = 101"), 12);
  EXPECT_EQ(Count("Donnee_Chaine", "ID_Propriete_Entite = 22"), 2 + 4 + 12);
}

// Four writers import at once the same names as new machines linked to a
// machine of their own. Each name stays one machine's (a writer that finds a
// name taken meanwhile numbers its own), the roots of the type keep their
// orders 0..n-1, and every writer's link reaches as many machines as it named,
// each with its label.
TEST_P(Import_Series, Concurrent_Imports_Of_Alike_Names_Keep_Names_Distinct_And_Orders_Whole) {
  constexpr int iWriters = 4, iNames = 20;
  for (int w = 0; w < iWriters; ++w) {
    Object({.iID = 100 + w, .sName = "Pompe " + std::to_string(w), .iOrder = w});
    Right(100 + w, object_fixture::iGroup_A, dbrStructure);
  }
  const int iSucceeded = Run_Concurrent_Writers(*Database, iWriters, [](int AWriter) {
    Import_XML_Flow(Linking(100 + AWriter, Numbered("Joint ", iNames), "w" + std::to_string(AWriter)), 0, ormMixed,
                    false, "");
    return true;
  });
  EXPECT_EQ(iSucceeded, iWriters);
  std::vector<std::string> Names;
  std::vector<int32_t> Orders;
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Nom, Ordre FROM Entite WHERE ID_Type_Entite = " + std::to_string(iOT_Machine) +
                 " AND (ID_Pere IS NULL OR ID_Pere = 0) ORDER BY Ordre");
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    Names.push_back(Query->Fields(0).AsString());
    Orders.push_back(Query->Fields(1).AsInteger());
  }
  EXPECT_EQ(std::set<std::string>(Names.begin(), Names.end()).size(), Names.size());
  for (size_t i = 0; i < Orders.size(); ++i) ASSERT_EQ(Orders[i], static_cast<int32_t>(i)) << Names[i];
  EXPECT_GE(Names.size(), static_cast<size_t>(iWriters + iNames));
  EXPECT_LE(Names.size(), static_cast<size_t>(iWriters + iWriters * iNames));
  for (int w = 0; w < iWriters; ++w) {
    const std::string sSource = std::to_string(100 + w);
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT ID_Entite_Destination) FROM Lien WHERE ID_Entite_Source = " + sSource),
              iNames) << w;
  }
  // Every linked machine holds one label: its creator's, or the last writer's that linked it.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Entite E WHERE E.ID_Entite IN (SELECT ID_Entite_Destination FROM Lien) AND "
                   "(SELECT COUNT(*) FROM Donnee_Chaine D WHERE D.ID_Entite = E.ID_Entite AND "
                   "D.ID_Propriete_Entite = 22) <> 1"),
            0);
}

LUMDEN_ON_BOTH_BACKENDS(Import_Series);
}  // namespace
