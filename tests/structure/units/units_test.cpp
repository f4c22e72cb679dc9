// Units and conversions written to, read from and deleted in the database.
#include "structure/units/units.h"

#include <cmath>
#include <functional>
#include <limits>

#include "structure/units/file_types.h"
#include "structure/units/table_types.h"
#include "structure_fixture.h"

namespace {
// NaN is the factor value that a write stores as NULL.
const double NaN = std::numeric_limits<double>::quiet_NaN();

class Units : public Structure_On_Database {
 protected:
  // Inserts a unit or a conversion and returns its new key.
  int32_t New_Unit(const std::string& AName) {
    TS_Unit Unit;
    Unit.Set_Name(AName);
    Unit.Write();
    return Unit.ID;
  }
  int32_t New_Conversion(int32_t ASrc, int32_t ADest, double AA, double AB) {
    TS_Conversion Conversion;
    Conversion.Set_ID_Unit_Src(ASrc);
    Conversion.Set_ID_Unit_Dest(ADest);
    Conversion.Set_A(AA);
    Conversion.Set_B(AB);
    Conversion.Write();
    return Conversion.ID;
  }
  std::unique_ptr<TS_Conversion> Read_Conversion(int32_t AID) {
    return Read_Row<TS_Conversion>(
        "SELECT ID_S_Conversion, ID_S_Unit_Src, ID_S_Unit_Dest, fA, fB FROM S_Conversion WHERE ID_S_Conversion = " +
        std::to_string(AID));
  }
};

TEST_P(Units, A_Unit_Is_Inserted_Renamed_Read_Back_And_Deleted) {
  TS_Unit Unit;
  Unit.Set_Name(" mètre ");
  Unit.Write();
  EXPECT_GT(Unit.ID, 0);
  EXPECT_EQ(Unit.Get_Action(), dbaNone);
  auto Read = Read_Row<TS_Unit>("SELECT ID_S_Unit, sName FROM S_Unit");
  EXPECT_EQ(Read->ID, Unit.ID);
  EXPECT_EQ(Read->sName, "mètre");  // trimmed when read
  EXPECT_EQ(Read->Get_TD(), -6);
  EXPECT_EQ(Read->Get_Action(), dbaNone);

  Unit.Set_Name("m");
  // After the insert the action is dbaNone, so the update must be asked for explicitly.
  Unit.Set_Action(dbaModif);
  Unit.Write();
  EXPECT_EQ(Read_Row<TS_Unit>("SELECT ID_S_Unit, sName FROM S_Unit")->sName, "m");

  Unit.Set_Action(dbaDel);
  Unit.Write();
  EXPECT_EQ(Unit.Get_Action(), dbaDel);
  EXPECT_EQ(Count("S_Unit"), 0);
  // Keys are never given twice.
  EXPECT_GT(New_Unit("cm"), Unit.ID);
  // At the end of the data nothing is read.
  auto None = Read_Row<TS_Unit>("SELECT ID_S_Unit, sName FROM S_Unit WHERE ID_S_Unit = -1");
  // When no row is found, the object keeps the state of a new one: ID 0 and dbaAdd.
  EXPECT_EQ(None->ID, 0);
  EXPECT_EQ(None->Get_Action(), dbaAdd);
}

TEST_P(Units, A_Conversion_Keeps_NaN_As_NULL_And_A_Modification_Writes_Only_Its_Factors) {
  // The NaN offset is stored as NULL and reads back as NaN.
  const int32_t iID = New_Conversion(1, 2, 1.8, NaN);
  EXPECT_EQ(Count("S_Conversion", "fB IS NULL"), 1);
  auto Read = Read_Conversion(iID);
  EXPECT_EQ(Read->Get_ID_Unit_Src(), 1);
  EXPECT_EQ(Read->Get_ID_Unit_Dest(), 2);
  EXPECT_DOUBLE_EQ(Read->Get_A(), 1.8);
  EXPECT_TRUE(std::isnan(Read->Get_B()));

  // The source unit is changed here, but an update writes only the two factors. So the row keeps
  // source unit 1.
  Read->Set_ID_Unit_Src(7);
  Read->Set_A(2.5);
  Read->Set_B(-3);
  Read->Set_Action(dbaModif);
  Read->Write();
  auto Again = Read_Conversion(iID);
  EXPECT_EQ(Again->Get_ID_Unit_Src(), 1);
  EXPECT_DOUBLE_EQ(Again->Get_A(), 2.5);
  EXPECT_DOUBLE_EQ(Again->Get_B(), -3);

  Again->Set_Action(dbaDel);
  Again->Write();
  EXPECT_EQ(Count("S_Conversion"), 0);
}

TEST_P(Units, Deleting_A_Unit_Deletes_Its_Conversions_And_Its_Place_On_Attributes_Only) {
  const int32_t iMetre = New_Unit("m"), iFoot = New_Unit("ft"), iInch = New_Unit("in");
  // Metre appears as the source of one conversion and the destination of another. Both go, while
  // the foot-to-inch conversion stays.
  New_Conversion(iMetre, iFoot, 3.28, 0);
  New_Conversion(iInch, iMetre, 0.0254, 0);
  const int32_t iKept = New_Conversion(iFoot, iInch, 12, 0);
  Execute("INSERT INTO PEntite_Unite (ID_Propriete_Entite, ID_Unite) VALUES (10, " + std::to_string(iMetre) + ")");
  Execute("INSERT INTO PEntite_Unite (ID_Propriete_Entite, ID_Unite) VALUES (10, " + std::to_string(iFoot) + ")");

  TS_Unit Metre;
  Metre.ID = iMetre;
  // An object holding only a key and dbaDel is enough to delete a unit.
  Metre.iAction = dbaDel;
  Metre.Write();
  EXPECT_EQ(Count("S_Unit"), 2);
  EXPECT_EQ(Count("S_Conversion"), 1);
  EXPECT_EQ(Scalar("SELECT ID_S_Conversion FROM S_Conversion"), iKept);
  EXPECT_EQ(Count("PEntite_Unite"), 1);
  EXPECT_EQ(Count("PEntite_Unite", "ID_Unite = " + std::to_string(iFoot)), 1);
}

TEST_P(Units, Delete_Functions_Refuse_Other_Codes_Naming_The_Codes) {
  // Each delete function gets a type code other than its own. For example, Delete_Unit owns -6 and
  // is given -61. Each must throw code 3333 with a message naming both codes.
  struct {
    std::function<void()> Call;
    const char* sNamed;
  } Cases[] = {
      {[] { Delete_Unit(-61, 1); }, "(TD=-6) was called with a wrong data type (TD=-61)"},
      {[] { Delete_Conversions(-10, 1); }, "(TD=-61) was called with a wrong data type (TD=-10)"},
      {[] { Delete_File_Type(-6, 1); }, "(TD=-14) was called with a wrong data type (TD=-6)"},
      {[] { Delete_Table_Type(-101, 1); }, "(TD=-10) was called with a wrong data type (TD=-101)"},
      {[] { Delete_Series_Type(-10, 1); }, "(TD=-101) was called with a wrong data type (TD=-10)"},
  };
  for (auto& C : Cases) {
    try {
      C.Call();
      ADD_FAILURE() << C.sNamed;
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 3333);
      EXPECT_NE(E.Message().find(C.sNamed), std::string::npos) << E.Message();
    }
  }
  // No transaction is left open after the refusals.
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
}

TEST_P(Units, A_Write_Inside_A_Rolled_Back_Transaction_Leaves_The_Object_To_Write_Again) {
  TS_Unit Unit;
  Unit.Set_Name("kg");
  // Inside an outer transaction, Write changes the database but not the object. A rollback
  // therefore leaves the object ready to write again, and a commit applies its key and dbaNone.
  DB_BeginTrans();
  Unit.Write();
  EXPECT_EQ(Unit.ID, 0) << "memory changes at the outermost commit";
  DB_RollbackTrans();
  EXPECT_EQ(Unit.ID, 0);
  EXPECT_EQ(Unit.Get_Action(), dbaAdd);
  EXPECT_EQ(Count("S_Unit"), 0);

  DB_BeginTrans();
  Unit.Write();
  DB_CommitTrans();
  EXPECT_GT(Unit.ID, 0);
  EXPECT_EQ(Unit.Get_Action(), dbaNone);
  EXPECT_EQ(Count("S_Unit"), 1);

  // An object freed before the commit forgets what the commit would do to it.
  DB_BeginTrans();
  {
    // Gone is destroyed before the commit. Its row is still inserted, so the count reaches 2,
    // without the commit touching the freed object.
    TS_Unit Gone;
    Gone.Set_Name("g");
    Gone.Write();
  }
  DB_CommitTrans();
  EXPECT_EQ(Count("S_Unit"), 2);
}

LUMDEN_ON_BOTH_BACKENDS(Units);
}  // namespace
