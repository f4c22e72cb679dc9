// Which servers give a new row's key in the insertion's own result: decided
// from what the driver names and versions the server, before any statement.
#include <gtest/gtest.h>

#include "platform/database/ado_connection.h"
#include "support/case_names.h"

namespace {

struct TServer_Case {
  const char* sName;
  std::string sDBMS_Name, sDBMS_Version;
  bool bReturns_Keys;
};

class Server_Inserted_Keys : public ::testing::TestWithParam<TServer_Case> {};

TEST_P(Server_Inserted_Keys, Only_MariaDB_From_10_5_Returns_Them) {
  const auto& C = GetParam();
  EXPECT_EQ(Server_Returns_Inserted_Keys(C.sDBMS_Name, C.sDBMS_Version), C.bReturns_Keys);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, Server_Inserted_Keys,
    ::testing::Values(
        // MariaDB's driver: its name, and the version in the ODBC form.
        TServer_Case{"MariaDB_Driver_10_11", "MariaDB", "10.11.000019", true},
        TServer_Case{"MariaDB_Driver_10_5", "MariaDB", "10.05.000000", true},
        TServer_Case{"MariaDB_Driver_10_4", "MariaDB", "10.04.000032", false},
        TServer_Case{"MariaDB_Driver_11_4", "MariaDB", "11.04.000002", true},
        // A driver that names every server MySQL: VERSION()'s text tells.
        TServer_Case{"MySQL_Driver_On_MariaDB_10_6", "MySQL", "10.6.16-MariaDB-0ubuntu0.22.04.1", true},
        TServer_Case{"MySQL_Driver_On_MariaDB_10_4", "MySQL", "10.4.32-MariaDB-log", false},
        TServer_Case{"Old_Client_Prefix_10_6", "MySQL", "5.5.5-10.6.4-MariaDB", true},
        TServer_Case{"Old_Client_Prefix_10_3", "MySQL", "5.5.5-10.3.39-MariaDB", false},
        TServer_Case{"Lower_Case_Name", "mariadb", "10.5.8", true},
        // The MySQL server has no such form, whatever its version.
        TServer_Case{"MySQL_8", "MySQL", "8.0.36", false},
        TServer_Case{"MySQL_Of_A_Later_Major", "MySQL", "10.0.1", false},
        TServer_Case{"MySQL_5_5_5", "MySQL", "5.5.5", false},
        // Versions that cannot be read.
        TServer_Case{"Empty_Version", "MariaDB", "", false},
        TServer_Case{"Major_Only", "MariaDB", "10", false},
        TServer_Case{"Not_A_Version", "MariaDB", "MariaDB", false},
        TServer_Case{"Nothing_Known", "", "", false},
        TServer_Case{"Other_Server", "Microsoft SQL Server", "16.00.1000", false}),
    Case_Name<TServer_Case>);

}  // namespace
