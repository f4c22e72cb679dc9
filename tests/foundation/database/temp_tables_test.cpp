// Temporary tables, IN lists and the attribute, object and link fillers, on
// SQLite and on MariaDB.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "support/session_on_database.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/login_state.h"
#include "foundation/database/temp_tables.h"
#include "platform/text/string_list.h"

namespace {

TEST(Get_SQL_In_Clause, Conditions_From_Identifiers) {
  struct {
    std::string sList;
    bool bPositive;
    std::string sExpected;
  } const Cases[] = {
      {"", true, ""},
      {"", false, ""},
      {"5", true, "=5 "},
      {"5", false, "<>5 "},
      {"1,2,3", true, " IN (1,2,3) "},
      {"1,2", false, " NOT IN (1,2) "},
      {" 3 , -4", true, " IN (3,-4) "},  // read as integers, written back
  };
  for (const auto& C : Cases) EXPECT_EQ(Get_SQL_In_Clause(C.sList, C.bPositive), C.sExpected) << C.sList;
}

TEST(Get_SQL_In_Clause, Refuses_Anything_But_Integers) {
  for (const std::string s : {"1 OR 1=1", "1,2) OR (1=1", "x", "1,,2", "1;DROP TABLE Entite"}) {
    try {
      Get_SQL_In_Clause(s, true);
      ADD_FAILURE() << s;
    } catch (const EDev& Error) {
      EXPECT_EQ(Error.iError_Code, 3328) << s;
    }
  }
}

class Temp_Tables : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Open_Session_On(*Database);
    // User 7 active, as a login leaves it.
    TLogin_User User;
    User.ID = 7;
    Login_State().Active_User = User;
    // What activating a user creates.
    Create_User_Temp_Tables();
  }
  void TearDown() override {
    Reset_Login_State();
    Reset_DB_Session();
  }

  int Count(const std::string& ATable) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT COUNT(*) FROM " + ATable);
    Query->Open();
    return Query->Fields(0).AsInteger();
  }
  void Insert_Attributes(int ACount) {
    DB_Session().Main_Connection->BeginTrans();
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO Propriete_Entite (Nom) VALUES ('a')");
    for (int i = 0; i < ACount; ++i) Exec_SQL(*Query, nullptr, true);
    DB_Session().Main_Connection->CommitTrans();
  }

  std::unique_ptr<TTest_Database> Database;
};

TEST_P(Temp_Tables, Names_Carry_The_User_And_Creation_Retries_The_Next_Number) {
  EXPECT_EQ(Get_Temp_Attribute_Table_Name(), "tmpAttribute_7_0");
  EXPECT_EQ(Get_Temp_Link_Table_Name(), "tmpLink_7_0");
  // A table left in the database by an earlier session does not hold the
  // name: the session's own temporary table (TEMP on the embedded kind,
  // TEMPORARY on MariaDB) takes it and hides the old one.
  Get_Main_Connection().Execute("CREATE TABLE tmpObject_7_1 (ID int)");
  const std::string sName = Create_Temp_Object_Table();
  EXPECT_EQ(sName, "tmpObject_7_1");
  EXPECT_EQ(DB_Session().iTemp_Object_Table_Counter, 2);
  EXPECT_TRUE(Is_Registered_Temp_Table(sName));
  EXPECT_EQ(Create_Temp_Object_Table(), "tmpObject_7_2");

  Drop_Temp_Table(sName);
  EXPECT_FALSE(Is_Registered_Temp_Table(sName));
  EXPECT_EQ(Count(sName), 0);  // the earlier session's table, seen again
  Get_Main_Connection().Execute("DROP TABLE tmpObject_7_1");
  EXPECT_THROW(Count(sName), EDatabaseError);
  EXPECT_NO_THROW(Drop_Temp_Table(sName));  // never raises
}

// Only the session's own tables are dropped: a name that is no longer (or
// never was) one of them, or one whose table went with a closed connection,
// leaves the database's table of that name as it is.
TEST_P(Temp_Tables, Dropping_Drops_Only_The_Sessions_Own_Table) {
  auto Files_Table_Rows = [&](const std::string& ATable) {
    auto Other = Database->Open();  // a second session sees the file's tables only
    TADOQuery Query(Other.get());
    Query.Set_SQL("SELECT COUNT(*) FROM " + ATable);
    Query.Open();
    return Query.Fields(0).AsInteger();
  };
  struct {
    const char* sCase;
    std::function<void(const std::string&)> Drop;
  } const Cases[] = {
      {"dropped twice",
       [](const std::string& AName) {
         Drop_Temp_Table(AName);
         Drop_Temp_Table(AName);
       }},
      {"dropped after its connection closed",
       [](const std::string& AName) {
         Get_Main_Connection().Close();  // the session's table goes with it; its name stays registered
         Get_Main_Connection().Ensure_Connected();
         Drop_Temp_Table(AName);
       }},
  };
  for (const auto& C : Cases) {
    // A table of the database named as the next session table will be.
    const std::string sName = "tmpObject_7_" + std::to_string(DB_Session().iTemp_Object_Table_Counter);
    Get_Main_Connection().Execute("CREATE TABLE " + sName + " (ID int)");
    Get_Main_Connection().Execute("INSERT INTO " + sName + " (ID) VALUES (1)");
    ASSERT_EQ(Create_Temp_Object_Table(), sName) << C.sCase;
    C.Drop(sName);
    EXPECT_FALSE(Is_Registered_Temp_Table(sName)) << C.sCase;
    EXPECT_EQ(Files_Table_Rows(sName), 1) << C.sCase;
    Get_Main_Connection().Execute("DROP TABLE " + sName);
  }
  // A name the session never made.
  Drop_Temp_Table("Entite");
  EXPECT_EQ(Files_Table_Rows("Entite"), 0);
}

TEST_P(Temp_Tables, Making_And_Dropping_One_Leaves_The_Open_Transaction_Open) {
  // A reader inside a write makes and drops its own table: the write must
  // still be able to roll back what it did before.
  DB_BeginTrans();
  Get_Main_Connection().Execute("INSERT INTO Propriete_Entite (Nom) VALUES ('kept only if committed')");
  const std::string sName = Create_Temp_Object_Table();
  Get_Main_Connection().Execute("INSERT INTO " + sName + " (ID_Entite) VALUES (1)");
  EXPECT_EQ(Count(sName), 1);
  Drop_Temp_Table(sName);
  DB_RollbackTrans();
  EXPECT_EQ(Count("Propriete_Entite"), 0);
}

TEST_P(Temp_Tables, Creation_Gives_Up_After_Its_Attempts_With_The_Database_Error) {
  int32_t iCounter = 0;
  EXPECT_THROW(Create_Temp_Table("tmpBad_%d_%d", "not a column definition (", iCounter), EDatabaseError);
  EXPECT_EQ(iCounter, 10);
}

TEST_P(Temp_Tables, Attribute_Filter_Uses_One_Insert_Per_951_Identifiers) {
  Insert_Attributes(952);
  TADOConnection& Main = Get_Main_Connection();
  auto Run = [&](int ACount, std::string& ACondition, std::string& ATable) {
    TStringList SL;
    for (int i = 1; i <= ACount; ++i) SL.Add(std::to_string(i));
    const int64_t iBefore = Main.Nb_Statements();
    Prepare_Attribute_Filter(&SL, ACondition, ATable, false);
    return Main.Nb_Statements() - iBefore;
  };
  std::string sCondition, sTable;
  EXPECT_EQ(Run(1, sCondition, sTable), 0);
  EXPECT_EQ(sCondition, "=1 ");
  EXPECT_EQ(sTable, "");

  EXPECT_EQ(Run(951, sCondition, sTable), 1 + 1);  // clearing, then one insert
  EXPECT_EQ(sTable, "tmpAttribute_7_0");
  EXPECT_EQ(sCondition, "");
  EXPECT_EQ(Count(sTable), 951);

  EXPECT_EQ(Run(952, sCondition, sTable), 1 + 2);
  EXPECT_EQ(Count(sTable), 952);

  // Forced with one identifier: the table all the same.
  TStringList One;
  One.Add("5");
  Prepare_Attribute_Filter(&One, sCondition, sTable, true);
  EXPECT_EQ(sTable, "tmpAttribute_7_0");
  EXPECT_EQ(Count(sTable), 1);
}

TEST_P(Temp_Tables, Attribute_Table_From_A_List_Adds_Only_Existing_Attributes) {
  Insert_Attributes(3);
  TStringList SL;
  for (const char* s : {"1", "3", "99"}) SL.Add(s);
  EXPECT_EQ(Fill_Attribute_Table_From_SL(&SL, true), 2);
  TStringList Single;
  Single.Add("2");
  EXPECT_EQ(Fill_Attribute_Table_From_SL(&Single, false), 1);  // the bound form
  EXPECT_EQ(Count(Get_Temp_Attribute_Table_Name()), 3);
  EXPECT_EQ(Fill_Attribute_Table_From_SL(nullptr, true), 0);
  EXPECT_EQ(Count(Get_Temp_Attribute_Table_Name()), 0);
  TStringList Bad;
  Bad.Add("1) OR (1=1");
  EXPECT_THROW(Fill_Attribute_Table_From_SL(&Bad, false), EDev);
}

TEST_P(Temp_Tables, Link_Table_Fills_From_Registered_Object_Tables_Only) {
  TADOConnection& Main = Get_Main_Connection();
  for (const char* sName : {"S1", "S2", "D1", "D2"}) Main.Execute(std::string("INSERT INTO Entite (Nom) VALUES ('") + sName + "')");
  // Objects 1 = S1, 2 = S2, 3 = D1, 4 = D2. Type 10: S1->D1, S1->D2, S2->D2; type 20: S1->S2.
  for (const char* sLink : {"10,1,3", "10,1,4", "10,2,4", "20,1,2"})
    Main.Execute(std::string("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (") +
                 sLink + ")");
  const std::string sObjects = Create_Temp_Object_Table();
  Main.Execute("INSERT INTO " + sObjects + " (ID_Entite) VALUES (1)");

  EXPECT_EQ(Fill_Link_Table(sObjects, 10, false, 0, true), 2);  // S1->D1, S1->D2
  EXPECT_EQ(Fill_Link_Table(sObjects, 20, true, 0, true), 0);   // nothing leads to S1
  Main.Execute("INSERT INTO " + sObjects + " (ID_Entite) VALUES (4)");
  EXPECT_EQ(Fill_Link_Table(sObjects, 10, true, 0, true), 2);  // D2 <- S1, D2 <- S2
  // Through a common source: (destination of type 20, destination of type 10 in the set).
  EXPECT_EQ(Fill_Link_Table(sObjects, 20, false, 10, true), 1);  // S1: 20->S2, 10->D2

  // The distinct destinations of the link table, with their names.
  const std::string sTargets = Create_Temp_Object_Table();
  EXPECT_EQ(Fill_Object_Table_From_Link_Table(sTargets, true), 1);
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_Entite, Nom_Entite FROM " + sTargets);
  Query->Open();
  ASSERT_FALSE(Query.get()->Eof());
  EXPECT_EQ(Query->Fields(0).AsInteger(), 4);
  EXPECT_EQ(Query->Fields(1).AsString(), "D2");

  for (const std::string sOutside : {"Entite", "tmpObject_7_99", "Lien; DROP TABLE Entite", ""}) {
    try {
      Fill_Link_Table(sOutside, 10, false, 0, true);
      ADD_FAILURE() << sOutside;
    } catch (const EDev& Error) {
      EXPECT_EQ(Error.iError_Code, 3328);
    }
  }
  EXPECT_EQ(Count("Entite"), 4);
}

TEST_P(Temp_Tables, Text_Outside_The_Basic_Plane_Keeps_Through_Tables_And_Temporary_Tables) {
  const std::string sName = "outil \xF0\x9F\x94\xA7";  // U+1F527, four bytes in UTF-8
  TADOConnection& Main = Get_Main_Connection();
  auto Insert = Create_Query();
  Insert->Set_SQL("INSERT INTO Entite (Nom) VALUES (:pNom)");
  Set_Param_String(*Insert, "pNom", sName);
  const int32_t iID = Exec_Insert_Get_ID(*Insert, "Entite");
  Main.Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (10, " +
               std::to_string(iID) + ", " + std::to_string(iID) + ")");
  auto Read = [](const std::string& ASQL) {
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    Query->Open();
    return Query->Eof() ? std::string("<no row>") : Query->Fields(0).AsString();
  };
  EXPECT_EQ(Read("SELECT Nom FROM Entite"), sName);
  const std::string sObjects = Create_Temp_Object_Table();
  Main.Execute("INSERT INTO " + sObjects + " (ID_Entite) VALUES (" + std::to_string(iID) + ")");
  ASSERT_EQ(Fill_Link_Table(sObjects, 10, false, 0, true), 1);
  const std::string sTargets = Create_Temp_Object_Table();
  ASSERT_EQ(Fill_Object_Table_From_Link_Table(sTargets, true), 1);
  EXPECT_EQ(Read("SELECT Nom_Entite FROM " + sTargets), sName);
}

TEST_P(Temp_Tables, Fillers_Before_Any_Login_Raise_No_User_Connected) {
  const std::string sObjects = Create_Temp_Object_Table();
  // Before a login the session has neither the user's identifier nor its tables.
  Login_State().Active_User.reset();
  DB_Session().sTemp_Attribute_Table.clear();
  DB_Session().sTemp_Link_Table.clear();
  TStringList IDs;
  IDs.Add("1");
  IDs.Add("2");
  std::string sCondition, sTable;
  const std::function<void()> Calls[] = {
      [&] { Fill_Link_Table(sObjects, 10, false, 0, true); },
      [&] { Fill_Object_Table_From_Link_Table(sObjects, true); },
      [&] { Fill_Attribute_Table_From_SL(&IDs, true); },
      [&] { Prepare_Attribute_Filter(&IDs, sCondition, sTable, false); },
  };
  for (size_t i = 0; i < std::size(Calls); ++i) {
    SCOPED_TRACE(i);
    try {
      Calls[i]();
      ADD_FAILURE() << "no error";
    } catch (const ECoded_Error& Error) {
      EXPECT_EQ(Error.iError_Code, 3336) << Error.Message();
      EXPECT_NE(dynamic_cast<const ENo_User_Connected*>(&Error), nullptr);
    }
  }
}

LUMDEN_ON_BOTH_BACKENDS(Temp_Tables);

}  // namespace
