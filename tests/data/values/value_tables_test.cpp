// The delete routines of the value tables: the codes each accepts, the rows
// each code reaches, and the table values' series and cells going first.
#include <string>

#include "data/values/value_tables.h"
#include "data_fixture.h"
#include "platform/text/format.h"

namespace {
class Value_Tables : public Data_On_Database {
 protected:
  // Objects 1 and 2 of type 10, object 3 of type 20; attributes 100 and 200.
  void SetUp() override {
    Data_On_Database::SetUp();
    Execute("INSERT INTO Entite (ID_Type_Entite, Nom) VALUES (10, 'a')");
    Execute("INSERT INTO Entite (ID_Type_Entite, Nom) VALUES (10, 'b')");
    Execute("INSERT INTO Entite (ID_Type_Entite, Nom) VALUES (20, 'c')");
  }
  void Add_Row(const std::string& ATable, int32_t AObject, int32_t AAttribute) {
    Execute(Fmt("INSERT INTO %s (ID_Entite, ID_Propriete_Entite) VALUES (%d, %d)", ATable, AObject, AAttribute));
  }
  // A table value of the object and attribute with one series of the series type and two cells.
  void Add_Table(int32_t AObject, int32_t AAttribute, int32_t ASeries_Type) {
    Add_Row("Donnee_Tableau", AObject, AAttribute);
    int32_t iTable = Scalar("SELECT MAX(ID_Donnee_Tableau) FROM Donnee_Tableau");
    Execute(Fmt("INSERT INTO Donnee_Colonne (ID_Donnee_Tableau, ID_S_Series_Type, Nom, Ordre) VALUES (%d, %d, 's', 0)",
                iTable, ASeries_Type));
    int32_t iSeries = Scalar("SELECT MAX(ID_Donnee_Colonne) FROM Donnee_Colonne");
    for (int i = 0; i < 2; ++i)
      Execute(Fmt("INSERT INTO Donnee_Valeur_Tableau (ID_Donnee_Colonne, Valeur, Ordre) VALUES (%d, 'v', %d)", iSeries, i));
  }
};

TEST_P(Value_Tables, Each_Routine_Refuses_The_Codes_It_Does_Not_Handle_Before_Deleting) {
  struct {
    const char* sName;
    TValue_Delete_Routine Delete;
    int32_t iRefused;
  } Cases[] = {{"Booleen", Delete_Donnee_Booleen, 3},       {"Point", Delete_Donnee_Point, 8},
               {"Date", Delete_Donnee_Date, 5},             {"Texte", Delete_Donnee_Texte, 3},
               {"URL", Delete_Donnee_URL, 3},               {"Chaine", Delete_Donnee_Chaine, 9},
               {"Tableau", Delete_Donnee_Tableau, 61},      {"Colonne", Delete_Donnee_Colonne, 62},
               {"Valeur_Tableau", Delete_Donnee_Valeur_Tableau, 1},
               {"Document", Delete_Donnee_Document, 6},     {"Archived_File", Delete_D_Archived_File, 100}};
  Add_Table(1, 100, 5);
  Add_Row("Donnee_Document", 1, 100);
  for (const auto& Case : Cases) {
    EXPECT_EQ(Error_Code_Of([&] { Case.Delete(1, Case.iRefused); }), 3333) << Case.sName;
    EXPECT_EQ(DB_Session().iTrans_Depth, 0) << Case.sName;
  }
  EXPECT_EQ(Error_Code_Of([] { Delete_D_Archived_Graphic(61, 1); }), 3333);
  EXPECT_EQ(Error_Code_Of([] { Delete_Stored_Values(1, 1); }), 3333);
  // Nothing went: a refused code deletes nothing, not even the rows of a first routine.
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 2);
  EXPECT_EQ(Count("Donnee_Colonne"), 1);
  EXPECT_EQ(Count("Donnee_Document"), 1);
}

TEST_P(Value_Tables, Owner_Codes_Reach_The_Rows_Of_An_Object_A_Type_Or_An_Attribute) {
  for (const TValue_Table& Table : Value_Tables_Of_Owners()) {
    std::string sTable = Table.sName;
    for (int32_t iObject : {1, 2, 3})
      for (int32_t iAttribute : {100, 200}) Add_Row(sTable, iObject, iAttribute);
    Table.Delete(1, -3);  // object 1
    EXPECT_EQ(Count(sTable), 4) << sTable;
    Table.Delete(200, -4);  // attribute 200
    EXPECT_EQ(Count(sTable), 2) << sTable;
    Table.Delete(10, -1);  // the objects of type 10
    EXPECT_EQ(Count(sTable), 1) << sTable;
    EXPECT_EQ(Count(sTable, "ID_Entite = 3 AND ID_Propriete_Entite = 100"), 1) << sTable;
    int32_t iKey = Scalar("SELECT ID_" + sTable + " FROM " + sTable);
    Table.Delete(iKey, Table.iOwn_Code);  // by key
    EXPECT_EQ(Count(sTable), 0) << sTable;
  }
}

TEST_P(Value_Tables, Tables_Take_Their_Series_And_Cells_With_Them) {
  Add_Table(1, 100, 5);
  Add_Table(2, 100, 6);
  Add_Table(3, 200, 5);
  int32_t iFirst_Table = Scalar("SELECT MIN(ID_Donnee_Tableau) FROM Donnee_Tableau");
  Delete_Donnee_Tableau(iFirst_Table, 6);
  EXPECT_EQ(Count("Donnee_Tableau"), 2);
  EXPECT_EQ(Count("Donnee_Colonne"), 2);
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 4);
  // A series type's series and cells, through the structure layer's upward call.
  Structure_Upward_Calls().Delete_Series_Values(5);
  EXPECT_EQ(Count("Donnee_Colonne"), 1);
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 2);
  EXPECT_EQ(Count("Donnee_Tableau"), 2);  // the tables stay
  Delete_Stored_Values(2, -3);
  EXPECT_EQ(Count("Donnee_Tableau"), 1);
  EXPECT_EQ(Count("Donnee_Colonne"), 0);
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 0);

  Execute("INSERT INTO D_Archived_Graphic (ID_D_Data_Table, sName) VALUES (4, 'g.png')");
  Execute("INSERT INTO D_Archived_Graphic (ID_D_Data_Table, sName) VALUES (5, 'h.png')");
  Delete_D_Archived_Graphic(6, 4);
  EXPECT_EQ(Count("D_Archived_Graphic"), 1);
}

TEST_P(Value_Tables, Stored_Values_Go_In_One_Transaction) {
  Add_Row("Donnee_Booleen", 1, 100);
  Add_Row("Donnee_URL", 1, 100);
  Execute("DROP TABLE Donnee_Document");  // the routine before the URLs fails
  EXPECT_ANY_THROW(Delete_Stored_Values(1, -3));
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_EQ(Count("Donnee_Booleen"), 1);  // rolled back
  EXPECT_EQ(Count("Donnee_URL"), 1);
}

LUMDEN_ON_BOTH_BACKENDS(Value_Tables);
}  // namespace
