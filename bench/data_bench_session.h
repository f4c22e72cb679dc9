// What the data layer's benchmarks share: a fresh SQLite file made from the
// schema and filled by the benchmark, then the foundation, structure and data
// layers loaded on it for user 5 (its object 900) given by a stand-in login.
// The session lives until the program ends; the file goes with it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "data/data_subsystem.h"
#include "foundation/database/db_session.h"
#include "foundation/foundation_subsystem.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "sqlite_file.h"
#include "structure/structure_subsystem.h"

// User 5 in group 10 and object type 1 ("T"), on which the group holds ARight
// and gives ARight to the new objects.
inline void Fill_Bench_User_And_Type(TADOConnection& C, int ARight) {
  C.Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'u')");
  C.Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (10, 'G', 0)");
  C.Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (10, 5)");
  C.Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
            "bVisible, iTag) VALUES (1, 'T', 1, 7, 0, 0, 0, 1, 0)");
  C.Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object) "
            "VALUES (" + std::to_string(ARight) + ", 10, 1, " + std::to_string(ARight) + ")");
}

class TData_Bench_Session {
 public:
  static constexpr int32_t iUser = 5;
  static constexpr int32_t iUser_Object = 900;

  // AName names the file in the temporary folder (Bench_Database_Path);
  // AReady runs once the layers are loaded (the structure, the user's tables).
  TData_Bench_Session(const std::string& AName, const std::function<void(TADOConnection&)>& AFill,
                      const std::function<void()>& AReady)
      : Path(Bench_Database_Path(AName)) {
    std::filesystem::remove(Path);
    {
      TADOConnection Creator;
      Creator.Create_If_Missing = true;
      Creator.Open(Connection_String());
      Create_Database_From_Schema(Creator);
      AFill(Creator);
    }
    Clear_Subsystems();
    Register_Foundation_Subsystem();
    Register_Structure_Subsystem();
    Register_Data_Subsystem();
    TSubsystem Login;
    Login.sName = "bench login";
    Login.Active_User_ID = [] { return iUser; };
    Login.Active_User_ID_Object = [] { return iUser_Object; };
    Register_Subsystem(std::move(Login));
    LUMDEN_Load();
    Set_Session_Connections(Open_ADO_Connection(Connection_String(), 1), Open_ADO_Connection(Connection_String(), 1));
    AReady();
  }
  ~TData_Bench_Session() {
    LUMDEN_Unload();
    std::filesystem::remove(Path);
  }

  const std::filesystem::path& File() const { return Path; }
  std::string Connection_String() const { return Bench_Connection_String(Path); }

 private:
  std::filesystem::path Path;
};
