/*
 * Builds every installation path from the process-wide foundation state as a base folder plus a
 * relative part. The base is the installation directory, the resources folder, or the
 * customer-resources folder taken from the loaded settings. The macro tables expand into one
 * getter per entry, each calling Path_Of. Localized lookups swap in a language-suffixed file only
 * when it exists.
 */
#include "foundation/startup/paths.h"

#include "foundation/startup/korval_settings.h"
#include "foundation/startup/session_state.h"
#include "lumden/login.h"
#include "platform/sys_utils.h"

namespace {
// Empty while no settings are loaded, so a pbCR path is then just its relative part.
std::string CR() {
  const auto& pSettings = Foundation_State().Settings;
  return pSettings ? pSettings->Get_Dir_CR_Completed() : std::string();
}

std::string Res() { return Foundation_State().sDir_Resources_Root + "Resources/"; }
}  // namespace

std::string Path_Of(TPath_Base ABase, const std::string& ARelative) {
  switch (ABase) {
    case pbInstall:
      return Foundation_State().sDir_KORVAL + ARelative;
    case pbRes:
      return Res() + ARelative;
    case pbCR:
      return CR() + ARelative;
    case pbCR_First: {
      std::string sCustomer = CR() + ARelative;
      // The customer copy wins when it exists; otherwise the resources path is returned without
      // checking that it exists.
      return FileExists(sCustomer) ? sCustomer : Res() + ARelative;
    }
  }
  // Reached only for a value outside the enum, and gives the relative part unchanged.
  return ARelative;
}

#define LUMDEN_DEFINE_PATH(AName, ABase, ARelative) \
  std::string AName() { return Path_Of(ABase, ARelative); }
// Each X(name, base, relative) entry of both tables becomes a getter returning Path_Of(base,
// relative).
LUMDEN_EXPORTED_PATHS(LUMDEN_DEFINE_PATH)
LUMDEN_INTERNAL_PATHS(LUMDEN_DEFINE_PATH)
#undef LUMDEN_DEFINE_PATH

std::string Get_Dir_KORVAL() { return Foundation_State().sDir_KORVAL; }

// Empty while no settings are loaded.
std::string Get_Dir_Archived_Files() {
  const auto& pSettings = Foundation_State().Settings;
  return pSettings ? pSettings->Get_Connection_Settings_Archived_Files()->Get_Path_Completed() : std::string();
}

std::string Get_Dir_Customer_Resources() { return CR(); }

std::string Get_Path_File_Home_HTML() {
  const std::string sRelative = "Texts and illustrations/Home/Home.html";
  // Only the customer copy is localized; the fallback resources file is taken unsuffixed.
  std::string sCustomer = Get_Localized_File_Path(CR() + sRelative);
  return FileExists(sCustomer) ? sCustomer : Res() + sRelative;
}

std::string Get_Localized_File_Path(const std::string& APath) {
  // The active language once a user is logged in, else the settings' language.
  std::string sCode = Get_Active_Language_Code();
  if (sCode.empty()) sCode = Get_Default_Language_Code();
  if (sCode == "fr") return APath;
  std::string sExt = ExtractFileExt(APath);
  // Example: ".../Home/Home.html" with an extension of ".html" and code "en" gives
  // ".../Home/Home_en.html"; a path with no extension gets the suffix at its end.
  std::string sLocalized = APath.substr(0, APath.size() - sExt.size()) + "_" + sCode + sExt;
  return FileExists(sLocalized) ? sLocalized : APath;
}
