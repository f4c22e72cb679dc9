// A host of an installed prefix: starts the library on an installation and
// logs the administrator in.
//   login_host INSTALLATION_DIR PASSWORD
#include <lumden/lumden.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: login_host INSTALLATION_DIR PASSWORD\n";
    return 2;
  }
  try {
    Initialize_LUMDEN(argv[1], Get_Revision_API(), false, false, lacKORVAL_Win);
    int32_t iID_User = 0;
    std::string sMessage;
    const int32_t iCode = Authentificate("KORVAL\\Admin", argv[2], iID_User, sMessage, 0, false);
    if (iCode != 0) {
      std::cerr << "login: " << iCode << " " << sMessage << "\n";
      return 1;
    }
    std::cout << "Logged in as " << Get_Active_User_Login() << " (user " << iID_User << ")\n";
    return 0;
  } catch (const ECoded_Error& e) {
    std::cerr << "start-up: " << e.iError_Code << " " << e.Message() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "start-up: " << e.what() << "\n";
  }
  return 1;
}
