// Values of a connection read back by the ODBC drivers' own parsers: FreeTDS
// (through the login it sends to a listener of the test's own) and MariaDB
// Connector/ODBC (through a login on the test server).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "loopback_listener.h"
#include "platform/database/ado_connection.h"
#include "platform/database/ado_connection_string.h"
#include "platform/database/ado_query.h"
#include "platform/exception.h"
#include "support/environment.h"
#include "support/test_database.h"

namespace {

// FreeTDS speaks the protocol version of TDSVER; version 5.0 sends the user
// name and password in clear in its first packet.
class TTDS_Version_Guard {
 public:
  explicit TTDS_Version_Guard(const char* AVersion) {
    if (const char* pOld = std::getenv("TDSVER")) sOld = pOld;
    setenv("TDSVER", AVersion, 1);
  }
  ~TTDS_Version_Guard() {
    if (sOld)
      setenv("TDSVER", sOld->c_str(), 1);
    else
      unsetenv("TDSVER");
  }

 private:
  std::optional<std::string> sOld;
};

struct TTDS_Login {
  std::string sUser;
  std::string sPassword;
};

// The user and password fields of a TDS 5.0 login record: after the 8-byte
// packet header, host name, user name and password, each 30 bytes and a length.
std::optional<TTDS_Login> Read_TDS5_Login(const std::string& APacket) {
  if (APacket.size() < 8 + 3 * 31 || APacket[0] != 0x02) return std::nullopt;
  auto Field = [&](size_t AOffset) {
    const size_t iLength = static_cast<unsigned char>(APacket[8 + AOffset + 30]);
    return APacket.substr(8 + AOffset, std::min<size_t>(iLength, 30));
  };
  return TTDS_Login{Field(31), Field(62)};
}

std::string SQL_Server_String(int APort, const std::string& AUser, const std::string& APassword) {
  return "Provider=SQLOLEDB.1;Data Source=127.0.0.1," + std::to_string(APort) + ";User ID=" + Quote_ADO_Value(AUser) +
         ";Password=" + Quote_ADO_Value(APassword);
}

TEST(ODBC_Driver_Values, FreeTDS_Receives_Each_Value_Whole) {
  TTDS_Version_Guard Version("5.0");
  const TTDS_Login Cases[] = {{"sa", "p;w"},       {"sa", "a}b"},        {"sa", "{lead"},   {"sa", " blanks "},
                              {"u;x", "x=y;z{"},   {"sa", "ends}"},      {"sa", "=secret"}, {"o'neil", "q\"uote"}};
  for (const TTDS_Login& Case : Cases) {
    TLoopback_Listener Listener;
    ASSERT_NE(Listener.Port(), 0);
    TADOConnection Connection;
    EXPECT_THROW(Connection.Open(SQL_Server_String(Listener.Port(), Case.sUser, Case.sPassword)), EDatabaseError);
    const auto Received = Listener.Stop();
    ASSERT_EQ(Received.size(), 1u) << Case.sPassword;
    const auto Login = Read_TDS5_Login(Received[0]);
    ASSERT_TRUE(Login) << Case.sPassword;
    EXPECT_EQ(Login->sUser, Case.sUser);
    EXPECT_EQ(Login->sPassword, Case.sPassword);
  }
}

TEST(ODBC_Driver_Values, FreeTDS_Takes_No_Keyword_From_A_Value) {
  TTDS_Version_Guard Version("5.0");
  const std::filesystem::path Dump =
      std::filesystem::temp_directory_path() / ("lumden-tds-dump-" + std::to_string(getpid()) + ".log");
  std::filesystem::remove(Dump);
  // FreeTDS ends a braced value at "};": what follows would be its own keywords.
  for (const std::string& sPassword :
       {std::string("a};TDS_Version=7.4;X={"), "a};DUMPFILE=" + Dump.string() + ";X={", std::string("{x};y")}) {
    TLoopback_Listener Listener;
    ASSERT_NE(Listener.Port(), 0);
    TADOConnection Connection;
    try {
      Connection.Open(SQL_Server_String(Listener.Port(), "sa", sPassword));
      ADD_FAILURE() << "connected";
    } catch (const EDatabaseError& Error) {
      EXPECT_NE(Error.Message().find("PWD"), std::string::npos) << Error.Message();
      EXPECT_EQ(Error.Message().find(sPassword), std::string::npos) << Error.Message();
    }
    EXPECT_TRUE(Listener.Stop().empty()) << sPassword;  // refused before reaching the driver
  }
  EXPECT_FALSE(std::filesystem::exists(Dump));
  std::filesystem::remove(Dump);
}

TEST(ODBC_Driver_Values, MariaDB_Reads_Each_Password_Whole) {
  if (!Test_MySQL_DSN()) LUMDEN_SKIP_WITHOUT_SERVER(kNo_MariaDB);
  const std::string sServer = Test_MySQL_Server_String();
  TADOConnection Admin;
  Admin.Open(sServer);
  // Passwords the driver would split into keywords of its own if it read
  // them wrongly (DATABASE would change the current database).
  const std::string Passwords[] = {"p};DATABASE=mysql;X={", "}}{{;;==", "a b", "{only"};
  int iCase = 0;
  for (const std::string& sPassword : Passwords) {
    const std::string sUser = "lumden_pw_" + std::to_string(getpid()) + "_" + std::to_string(iCase++);
    Admin.Execute("CREATE USER '" + sUser + "'@'127.0.0.1' IDENTIFIED BY '" + sPassword + "'");
    try {
      TADOConnection Connection;
      // A user without grants may use information_schema only.
      Connection.Open(sServer + ";initial catalog=information_schema;User ID=" + sUser +
                      ";Password=" + Quote_ADO_Value(sPassword));
      TADOQuery Query(&Connection);
      Query.Set_SQL("SELECT CURRENT_USER(), DATABASE()");
      Query.Open();
      ASSERT_FALSE(Query.Eof());
      EXPECT_EQ(Query.Fields(0).AsString(), sUser + "@127.0.0.1");
      EXPECT_EQ(Query.Fields(1).AsString(), "information_schema");
    } catch (const Exception& Error) {
      ADD_FAILURE() << sPassword << ": " << Error.Message();
    }
    Admin.Execute("DROP USER '" + sUser + "'@'127.0.0.1'");
  }
  // The driver trims every value: a password with blanks at either end would
  // reach the server without them, so it is refused here.
  for (const std::string sPassword : {" lead", "trail ", "\tboth "}) {
    TADOConnection Connection;
    try {
      Connection.Open(sServer + ";User ID=k;Password=" + Quote_ADO_Value(sPassword));
      ADD_FAILURE() << "connected with \"" << sPassword << "\"";
    } catch (const EDatabaseError& Error) {
      EXPECT_NE(Error.Message().find("blanks"), std::string::npos) << Error.Message();
    }
  }
}

}  // namespace
