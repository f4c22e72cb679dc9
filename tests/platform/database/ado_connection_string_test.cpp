/*
 * Checks the ADO connection-string helpers. Strings are parsed into name and value items under
 * their quoting rules, and quoted values must parse back unchanged. A provider is resolved to a
 * backend, a dialect and a backend string, with the ODBC driver names taken from a global setting.
 * Unusable strings must raise, and secrets must be hidden in messages. A schema script must split
 * into statements. The tests share no state, except that Driver_Names_Are_Settings changes the
 * global driver names and restores them.
 */
#include <gtest/gtest.h>

#include "platform/database/ado_connection_string.h"
#include "platform/database/db_schema.h"
#include "platform/exception.h"
#include "support/case_names.h"

namespace {

TEST(ADO_Connection_String, Reads_Items_With_Quotes_Blanks_And_Any_Case) {
  // Blanks around names and values are trimmed. A double-quoted value may hold ; and =, with ""
  // standing for one quote; single quotes work the same way. "Empty=" gives an empty value and
  // "Flag" has no =. The trailing ";;" adds no item, which leaves six.
  const auto Items = Parse_ADO_Connection_String(
      " Provider = SQLOLEDB.1 ;Password=\"a;b=\"\"c\"\"\";User ID='o''neil';Data Source=srv;Empty=;Flag;;");
  ASSERT_EQ(Items.size(), 6u);
  // Names are matched without case.
  EXPECT_EQ(Get_ADO_Item(Items, "provider"), "SQLOLEDB.1");
  EXPECT_EQ(Get_ADO_Item(Items, "PASSWORD"), "a;b=\"c\"");
  EXPECT_EQ(Get_ADO_Item(Items, "user id"), "o'neil");
  EXPECT_EQ(Get_ADO_Item(Items, "Data Source"), "srv");
  EXPECT_EQ(Get_ADO_Item(Items, "Empty"), "");
  EXPECT_EQ(Items[5].sName, "Flag");
  // A missing name gives "", the same as the empty value of Empty.
  EXPECT_EQ(Get_ADO_Item(Items, "DataSource"), "");  // blanks inside names count
}

TEST(ADO_Connection_String, Quoted_Values_Read_Back_Unchanged) {
  // Each value, including ones with ;, quotes, blanks at the edges, an apostrophe, nothing at all
  // or a leading =, must survive Quote_ADO_Value and a parse. The following X=1 shows that the
  // quoted value ended where it should.
  for (const std::string sValue :
       {"plain", "with;semicolon", "with \"quotes\"", " padded ", "it's", "", "=secret", "==", "= padded", "a=b"}) {
    const auto Items = Parse_ADO_Connection_String("Password=" + Quote_ADO_Value(sValue) + ";X=1");
    EXPECT_EQ(Get_ADO_Item(Items, "Password"), sValue) << sValue;
    EXPECT_EQ(Get_ADO_Item(Items, "X"), "1") << sValue;
  }
}

// One resolution case: sName names the instance, and the rest give the ADO string, the expected
// backend and dialect, and the exact string passed to that backend.
struct TResolve_Case {
  const char* sName;
  std::string sADO;
  TDB_Backend iBackend;
  TDB_Dialect iDialect;
  std::string sBackend_String;
};

class ADO_Resolve : public ::testing::TestWithParam<TResolve_Case> {};

TEST_P(ADO_Resolve, Provider_Selects_Backend_And_Builds_Its_String) {
  const TDB_Target Target = Resolve_ADO_Connection_String(GetParam().sADO);
  EXPECT_EQ(Target.iBackend, GetParam().iBackend);
  EXPECT_EQ(Target.iDialect, GetParam().iDialect);
  EXPECT_EQ(Target.sBackend_String, GetParam().sBackend_String);
}

// Jet resolves to SQLite, with Data Source as the file path. SQLOLEDB goes to ODBC through
// FreeTDS, splitting "db1,1433" into SERVER and PORT and bracing a PWD that holds ;. MSDASQL gets
// the MySQL dialect with OPTION=2, using DSN or DRIVER plus SERVER. OraOLEDB, in any case, gets
// the Oracle dialect.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ADO_Resolve,
    ::testing::Values(
        TResolve_Case{"Embedded_File", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/My Base/korval.mdb",
                      TDB_Backend::dbbSQLite, TDB_Dialect::dbdSQLite, "/data/My Base/korval.mdb"},
        TResolve_Case{"SQL_Server_With_Port_And_Catalog",
                      "Provider=SQLOLEDB.1;Persist Security Info=True;Data Source=db1,1433;User ID=sa;"
                      "Password=\"p;w\";initial catalog=KORVAL",
                      TDB_Backend::dbbODBC, TDB_Dialect::dbdSQLServer,
                      "DRIVER={FreeTDS};SERVER=db1;PORT=1433;DATABASE=KORVAL;UID=sa;PWD={p;w};"},
        TResolve_Case{"SQL_Server_With_An_Empty_Password", "Provider=SQLOLEDB.1;Data Source=db1;User ID=sa;Password=",
                      TDB_Backend::dbbODBC, TDB_Dialect::dbdSQLServer, "DRIVER={FreeTDS};SERVER=db1;UID=sa;PWD="},
        TResolve_Case{"MySQL_Data_Source", "Provider=MSDASQL.1;Persist Security Info=True;Data Source=korval_dsn",
                      TDB_Backend::dbbODBC, TDB_Dialect::dbdMySQL, "DSN=korval_dsn;OPTION=2"},
        TResolve_Case{"MySQL_Data_Source_With_Catalog",
                      "Provider=MSDASQL.1;Data Source=korval_dsn;User ID=k;Password=x;initial catalog=t1",
                      TDB_Backend::dbbODBC, TDB_Dialect::dbdMySQL, "DSN=korval_dsn;DATABASE=t1;UID=k;PWD=x;OPTION=2"},
        TResolve_Case{"MySQL_Server_And_Port", "Provider=MSDASQL.1;Server=127.0.0.1;Port=3307;User ID=k;Password=x",
                      TDB_Backend::dbbODBC, TDB_Dialect::dbdMySQL,
                      "DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=3307;UID=k;PWD=x;OPTION=2"},
        TResolve_Case{"Oracle_With_A_Lower_Case_Provider",
                      "provider=oraoledb.oracle.1;Data Source=ORCL;User ID=k;Password=x", TDB_Backend::dbbODBC,
                      TDB_Dialect::dbdOracle, "DRIVER={Oracle ODBC Driver};DBQ=ORCL;UID=k;PWD=x"}),
    Case_Name<TResolve_Case>);

TEST(ADO_Connection_String, Driver_Names_Are_Settings) {
  // The setting is global, so it is restored right after resolving and before any check that could
  // fail.
  TODBC_Driver_Names Saved = ODBC_Driver_Names();
  ODBC_Driver_Names().sSQL_Server = "ODBC Driver 18 for SQL Server";
  const TDB_Target Target = Resolve_ADO_Connection_String("Provider=SQLOLEDB.1;Data Source=h;User ID=u;Password=p");
  ODBC_Driver_Names() = Saved;
  // The set name replaces FreeTDS inside DRIVER={...}.
  EXPECT_EQ(Target.sBackend_String, "DRIVER={ODBC Driver 18 for SQL Server};SERVER=h;UID=u;PWD=p");
}

TEST(ADO_Connection_String, Unusable_Strings_Raise_Database_Errors) {
  // Each string lacks something: everything, the provider, a known provider, the Jet Data Source,
  // or the SQL Server Data Source.
  for (const std::string s : {"", "Data Source=x", "Provider=Foo.1;Data Source=x", "Provider=Microsoft.Jet.OLEDB.4.0",
                              "Provider=SQLOLEDB.1;User ID=sa"})
    EXPECT_THROW(Resolve_ADO_Connection_String(s), EDatabaseError) << s;
}

TEST(ADO_Connection_String, Scrub_Hides_Secrets_And_Password_Items) {
  // The listed secret is hidden everywhere, inside braces too. The value of a Password= item is
  // hidden even though it is not listed, and the rest of the text stays.
  const std::string sScrubbed = Scrub_Secrets(
      "login failed for [DRIVER=FreeTDS;PWD={s3cr;et}] using s3cr;et, Password=other here", {"s3cr;et"});
  EXPECT_EQ(sScrubbed.find("s3cr"), std::string::npos) << sScrubbed;
  EXPECT_EQ(sScrubbed.find("other"), std::string::npos) << sScrubbed;
  EXPECT_NE(sScrubbed.find("login failed"), std::string::npos);
}

TEST(DB_Schema, Statements_End_At_Semicolons_And_Blocks_At_Slash_Lines) {
  // The comment line is dropped, and the ; that ends a statement is not kept. Inside the trigger,
  // the ; before END belongs to the block, which ends at a line holding only /.
  const auto Statements = Split_Schema_Statements(
      "-- comment\nCREATE TABLE A (\n  ID int\n);\nINSERT INTO A VALUES (1);\n"
      "CREATE OR REPLACE TRIGGER T BEFORE INSERT ON A FOR EACH ROW\nBEGIN\n  SELECT 1 INTO :new.ID FROM DUAL;\nEND;\n/\n"
      "CREATE INDEX I ON A (ID);\n");
  ASSERT_EQ(Statements.size(), 4u);
  EXPECT_EQ(Statements[0], "CREATE TABLE A (\n  ID int\n)");
  EXPECT_EQ(Statements[1], "INSERT INTO A VALUES (1)");
  // The trigger keeps its inner END;, so it is checked with find rather than compared in full.
  EXPECT_NE(Statements[2].find("END;"), std::string::npos);
  EXPECT_EQ(Statements[3], "CREATE INDEX I ON A (ID)");
}

}  // namespace
