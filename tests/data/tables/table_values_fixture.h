// The table-value suites' fixture: three table types (one graphed by the
// spreadsheet) with their series types, four table attributes and a short
// text on type A, the stored series types the readers order by, an object
// "Pompe", tables built from a short description, and the counts the suites
// check.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/tables/data_tables.h"
#include "foundation/database/temp_tables.h"
#include "lifecycle_fixture.h"
#include "lumden/data_reader.h"
#include "lumden/write_data.h"
#include "platform/text/format.h"
#include "test_structure.h"

namespace table_values_fixture {
// Table types, series types and attributes.
enum : int32_t { ttCurve = 1, ttOther = 2, ttGraphed = 3 };
// Series types: stPressure, stMeasure and stComment belong to ttCurve, stFlow to ttOther and
// stGraphed to ttGraphed, as SetUp installs them; Shape prints these numbers, so an expectation
// such as "12:M1=…" relies on them.
enum : int32_t { stPressure = 11, stMeasure = 12, stComment = 13, stFlow = 21, stGraphed = 31 };
// Attributes atCurve and atSecond both hold ttCurve tables, atFlow ttOther, atGraphed ttGraphed;
// atLabel has no table type.
enum : int32_t { atCurve = 40, atSecond = 41, atFlow = 42, atGraphed = 43, atLabel = 44 };

// One series as New_Table builds it: its type, its name and its cells, where a cell's index in
// Cells becomes its order.
struct TSeries_Given {
  int32_t iType;
  std::string sName;
  std::vector<std::string> Cells;  // "" leaves the position without a cell
};

// SetUp installs the structure first and then the stored rows that reference it.
class Table_Values : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    TTest_Structure Structure;
    Structure.Object_Type(iType_A, "Type A");
    TS_Table_Type* pCurve = Structure.Table_Type(ttCurve, "Courbe");
    Structure.Series_Type(pCurve, stPressure, "Pression", 0, false, true);
    Structure.Series_Type(pCurve, stMeasure, "Mesure", 1, true, true);
    Structure.Series_Type(pCurve, stComment, "Commentaire", 2);
    TS_Table_Type* pOther = Structure.Table_Type(ttOther, "Autre");
    Structure.Series_Type(pOther, stFlow, "Débit", 0, true);
    // The file name here is bare; the office suite's fixture later sets the full path of the
    // settings workbook it writes.
    TS_Table_Type* pGraphed = Structure.Table_Type(ttGraphed, "Graphe", gExcel);
    pGraphed->sFilename_Settings = "Graphe.xls";
    Structure.Series_Type(pGraphed, stGraphed, "Valeur", 0);
    Structure.Attribute(atFlow, iType_A, 6, "Débits")->ID_Table_Type = ttOther;
    Structure.Attribute(atGraphed, iType_A, 6, "Graphée")->ID_Table_Type = ttGraphed;
    TS_Attribute* pCurve_Attribute = Structure.Attribute(atCurve, iType_A, 6, "Courbe");
    pCurve_Attribute->ID_Table_Type = ttCurve;
    // Only the atCurve attribute has tracking set, so atSecond differs from it only in that flag.
    pCurve_Attribute->bTracking = true;
    Structure.Attribute(atSecond, iType_A, 6, "Seconde")->ID_Table_Type = ttCurve;
    Structure.Attribute(atLabel, iType_A, 3, "Libellé");
    Structure.Install();
    // The reader orders series by the stored series types.
    for (auto [iID, iTable_Type, iOrder] : {std::tuple{stPressure, ttCurve, 0}, std::tuple{stMeasure, ttCurve, 1},
                                            std::tuple{stComment, ttCurve, 2}, std::tuple{stFlow, ttOther, 0},
                                            std::tuple{stGraphed, ttGraphed, 0}})
      Execute(Fmt("INSERT INTO S_Series_Type (ID_S_Series_Type, sName, iOrder, ID_S_Table_Type) VALUES (%d, 's', %d, %d)",
                  iID, iOrder, iTable_Type));
    // Each attribute also gets a Propriete_Entite row on iType_A.
    for (int32_t iID : {atCurve, atSecond, atFlow, atGraphed, atLabel})
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite) VALUES (%d, 'a', %d)", iID,
                  iType_A));
    // The one object every suite's tables hang on; further objects are added by the suites
    // themselves.
    iPump = Add_Row("Pompe", "NULL", iType_A, 0);
    // Receives one row per write that the triggers of Count_Writes_On catch; it is never emptied.
    Execute("CREATE TABLE Test_Writes (n INTEGER)");
    Create_User_Temp_Tables();
  }

  static TD_Data_Table* New_Table(int32_t AID_Object, int32_t AID_Attribute, const std::vector<TSeries_Given>& ASeries) {
    auto* pTable = new TD_Data_Table();
    pTable->ID_Object = AID_Object;
    pTable->ID_Attribute = AID_Attribute;
    std::vector<int32_t> Orders;
    int32_t iLast_Type = 0, iOrder = 0;
    for (const TSeries_Given& Given : ASeries) {
      auto* pSeries = new TD_Series();
      pSeries->Set_ID_Series_Type(Given.iType);
      pSeries->sName = Given.sName;
      // The order counts up only across consecutive series of the same type: types 12, 12, 13 give
      // orders 0, 1, 0, while 12, 13, 12 give 0, 0, 0.
      iOrder = Given.iType == iLast_Type ? iOrder + 1 : 0;
      iLast_Type = Given.iType;
      pSeries->iOrder = iOrder;
      for (size_t i = 0; i < Given.Cells.size(); ++i) {
        // The index still advances over a skipped cell, so {"1", "", "3"} yields two cells with
        // orders 0 and 2.
        if (Given.Cells[i].empty()) continue;
        auto* pCell = new TD_Data_Table_Value();
        pCell->Set_Order(static_cast<int32_t>(i));
        pCell->Set_Value(Given.Cells[i]);
        pSeries->Get_OL_Table_Value()->Add(pCell);
      }
      pTable->Get_OL_Series()->Add(pSeries);
    }
    return pTable;
  }
  // The write's message is discarded; the suites check the stored rows instead.
  static void Write(TD_Data_Table* ATable, TD_Data* AStored = nullptr) {
    std::string sMessage;
    Write_Single_Data(sMessage, ATable, AStored, true, false);
  }
  // The stored table value, read by key.
  static std::unique_ptr<TD_Data_Table> Read_Back(int32_t AID) {
    // The caller owns the returned table.
    return std::unique_ptr<TD_Data_Table>(static_cast<TD_Data_Table*>(Create_Data_From_TD(6, false, AID, "")));
  }
  // "type:name=c0,c1|..." of each series, the reader's order.
  static std::string Shape(TD_Data_Table& ATable) {
    std::string s;
    for (TObject* p : *ATable.Get_OL_Series()) {
      auto* pSeries = static_cast<TD_Series*>(p);
      // For example, a series of type 12 named M2 with a single cell "4" at order 1 prints as
      // "12:M2=1.4,|".
      s += Fmt("%d:%s=", pSeries->Get_ID_Series_Type(), pSeries->sName);
      for (TObject* c : *pSeries->Get_OL_Table_Value()) {
        auto* pCell = static_cast<TD_Data_Table_Value*>(c);
        s += Fmt("%d.%s,", pCell->Get_Order(), pCell->Get_Value());
      }
      s += "|";
    }
    return s;
  }
  // The trigger body differs by backend: MariaDB takes a single FOR EACH ROW statement, the other
  // backend a BEGIN … END block. Writes counts from the moment the triggers exist.
  void Count_Writes_On(const std::string& ATable) {
    for (const char* sEvent : {"INSERT", "UPDATE", "DELETE"})
      Execute(Fmt("CREATE TRIGGER tw_%s_%s AFTER %s ON %s ", ATable, sEvent, sEvent, ATable) +
              (On_MariaDB() ? "FOR EACH ROW INSERT INTO Test_Writes (n) VALUES (1)"
                            : "BEGIN INSERT INTO Test_Writes (n) VALUES (1); END"));
  }
  static int Writes() { return Count("Test_Writes"); }
  // The sum of the rows in the three stored table tables, for comparing before and after a write.
  static int Table_Rows() { return Count("Donnee_Tableau") + Count("Donnee_Colonne") + Count("Donnee_Valeur_Tableau"); }

  int32_t iPump = 0;
};
}  // namespace table_values_fixture
