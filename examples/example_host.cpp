// A small host program: shows what a host can do with the library so far.
//   lumden_example_host [INSTALLATION_DIR]
// With an installation (made by lumden-install), it also starts the library
// on it, logs the administrator in and shows each part of the library in
// turn; what each part shows is in its example_<part>.cpp (example_parts.h).
#include <cstdlib>
#include <iostream>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"

namespace {
// The administrator logs in through its alias, in English, with the password
// the installer was given (LUMDEN_ADMIN_PASSWORD); its session ends at unload.
void Show_Administrator_Login(int32_t AID_English) {
  // If the variable is unset or empty, the login is skipped and so are all the part examples below
  // it.
  const char* sPassword = std::getenv("LUMDEN_ADMIN_PASSWORD");
  if (!sPassword || !*sPassword) {
    std::cout << "Login skipped (no LUMDEN_ADMIN_PASSWORD)\n";
    return;
  }
  int32_t iID_User = 0;
  std::string sMessage;
  // On return, iID_User and sMessage are filled, and the English language ID from Show_Languages
  // is passed in. A code of 0 is the only one that lets the examples go on.
  const int32_t iCode = Authentificate("KORVAL\\Admin", sPassword, iID_User, sMessage, AID_English, false);
  std::cout << "Login as the administrator: " << iCode << (sMessage.empty() ? "" : " - " + sMessage) << "\n";
  if (iCode != 0) return;
  std::cout << "  active user " << Get_Active_User_ID() << " " << Get_Active_User_Name() << " (login "
            << Get_Active_User_Login() << "), object " << Get_Active_User_ID_Object() << ", language "
            << Get_Active_Language_Code() << ", trash mode " << (Get_Trash_Mode() ? "on" : "off") << "\n";
  // These exceptions are built only to print their messages, never thrown.
  std::cout << "  [en] " << EUser_Already_Connected().Message() << "\n";
  std::cout << "  [en] " << EPassword_Not_Changed().Message() << "\n";
  // The parts below run one after the other on the same database as the logged-in administrator,
  // and each one creates the types it needs.
  std::cout << "Structure cache, as the administrator sees it:\n";
  Show_Structure();
  std::cout << "Values read back:\n";
  Show_Values_Read();
  Show_Object_Data();
  Show_Calendar();
  Show_User_With_Object();
  Show_Knowledge_Base();
  Show_Text_Search();
  Show_Statistics();
  Show_Workflow_Tasks();
  Show_Attribute_Sets();
  Show_Requirement_Lists();
  Show_Data_Manager();
  Show_Tables();
  Show_Models();
  Show_Extractions();
  Show_Library_Documents();
  Show_Exportations();
  Show_Choice_Guides();
  Show_Selection();
  Show_Importation();
  Show_Trash();
}

void Show_Installation(const std::string& ADir) {
  // Must come before every Get_Dir_* and database call below. The revision passed is the library's
  // own, read from Get_Revision_API.
  Initialize_LUMDEN(ADir, Get_Revision_API(), false, true, lacKORVAL_Win);
  std::cout << "\nStarted on " << Get_Dir_KORVAL() << "\n";
  std::cout << "  library build " << Get_Revision_API() << ", database revision " << Get_iDB_Revision(false)
            << "\n";
  // The kind is printed as a number, and compared with dbtACCESS to tell whether the database is
  // an embedded file.
  std::cout << "  database kind " << Get_DB_Type() << " (embedded file: " << (Get_DB_Type() == dbtACCESS ? "yes" : "no")
            << "), string field maximum " << Get_LUMDEN_StrFieldMaxSize() << "\n";
  std::cout << "  customer resources " << Get_Dir_Customer_Resources() << "\n";
  std::cout << "  resources          " << Get_Dir_Resources() << "\n";
  std::cout << "  archived files     " << Get_Dir_Archived_Files() << "\n";
  std::cout << "  preferences        " << Get_Path_File_Preferences_INI() << "\n";
  std::cout << "  temporary folder   " << Get_Dir_KORVAL_Temp(false) << "\n";
  std::cout << "  icons loaded       " << (Get_IL_OT() ? "yes" : "no") << "\n";
  std::cout << "  at most " << Get_Nb_Max_Data_Displayed() << " values shown, workflow pause "
            << Get_WF_Sleep_Duration() << " ms, language " << Get_Default_Language_Code() << "\n";
  std::cout << "  day 46371 written with the date preference: " << DateTimeToStr2(46371.5) << "\n";
  std::cout << "Units in the database:\n";
  Show_Units_In_Database();
  std::cout << "Metamodel in the database:\n";
  Show_Metamodel_In_Database();
  std::cout << "Objects in the database:\n";
  Show_Object_Tree_In_Database();
  std::cout << "Object lifecycle:\n";
  Show_Object_Lifecycle_In_Database();
  std::cout << "Structure cache:\n";
  Show_Structure();
  std::cout << "Action log in the database:\n";
  Show_Action_Log_In_Database();
  std::cout << "Values in the database:\n";
  Show_Values_In_Database();

  std::cout << "Users and groups:\n";
  Show_Users();
  // Show_Languages runs before the login because it starts the library again to read the
  // languages, and it returns the English language ID that the login uses.
  Show_Administrator_Login(Show_Languages(ADir));
  // A nested transaction reaches the database once.
  LUMDEN_BeginTrans();
  // Each begin is matched by a commit, so the inner pair commits nothing by itself.
  LUMDEN_BeginTrans();
  LUMDEN_CommitTrans();
  LUMDEN_CommitTrans();
  // Called after the last database use of this function.
  Close_LUMDEN_Connections();
  std::cout << "Connections closed; the library releases the rest when it is unloaded.\n";
}
}  // namespace

// The parts that need no installation always run. With an installation directory as the first
// argument, the installation, office and workflow parts follow, in that order. Returns 0 on
// success and 1 after printing an ECoded_Error (caught first) or any other Exception.
int main(int argc, char** argv) {
  try {
    Show_Object_Lists();
    Show_Units();
    Show_Values();
    if (argc > 1) {
      Show_Installation(argv[1]);
      Show_Office();
      // The workflow part is given the same directory as the installation part.
      Show_Workflow(argv[1]);
    }
    return 0;
  } catch (const ECoded_Error& e) {
    std::cerr << "Error " << e.iError_Code << ": " << e.Message() << "\n";
  } catch (const Exception& e) {
    std::cerr << "Error: " << e.Message() << "\n";
  }
  return 1;
}
