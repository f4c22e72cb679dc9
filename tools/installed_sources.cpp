// The sources of an installed lumden-install: the plug-ins, catalogues,
// schema and resources that cmake/LumdenInstall.cmake puts under the prefix,
// found from the program's own folder, so that a prefix moved elsewhere
// keeps working.
#include <filesystem>

#include "tools/installer.h"

void Use_Installed_Sources(const std::string& AProgram_Dir, TInstallation_Options& AOptions) {
  const std::filesystem::path Program_Dir(AProgram_Dir);
  const auto Beside_Program = [&](const char* ARelative) {
    return (Program_Dir / ARelative).lexically_normal().string();
  };
  AOptions.sPlugin_Dir = Beside_Program(LUMDEN_INSTALLED_PLUGIN_DIR);
  AOptions.sLocale_Dir = Beside_Program(LUMDEN_INSTALLED_LOCALE_DIR);
  AOptions.sSchema_Dir = Beside_Program(LUMDEN_INSTALLED_SCHEMA_DIR);
  AOptions.sResources_Dir = Beside_Program(LUMDEN_INSTALLED_RESOURCES_DIR);
}
