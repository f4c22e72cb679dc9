// Every path of an installation: one table of name, base and relative path.
#pragma once

#include <string>

#include "lumden/paths.h"
#include "platform/export.h"

// Where a path starts: the installation directory, the resources folder
// (resources root + "Resources/"), the customer-resources folder, or the
// customer-resources file when it exists and the resources file otherwise.
enum TPath_Base { pbInstall, pbRes, pbCR, pbCR_First };

std::string Path_Of(TPath_Base ABase, const std::string& ARelative);

#define LUMDEN_INTERNAL_PATHS(X)                                          \
  X(Get_Path_File_DM_Attribute_XLT, pbRes, "Graphs/DM_Attribute.xlt")     \
  X(Get_Path_File_DM_SP_XLT, pbRes, "Graphs/DM_SP.xlt")                   \
  X(Get_Path_File_DM_SPLOM_XLT, pbRes, "Graphs/DM_SPLOM.xlt")             \
  X(Get_Path_File_Marvidor_JNLP, pbRes, "Workflows/Marvidor.jnlp")

#define LUMDEN_DECLARE_INTERNAL_PATH(AName, ABase, ARelative) std::string AName();
LUMDEN_INTERNAL_PATHS(LUMDEN_DECLARE_INTERNAL_PATH)
#undef LUMDEN_DECLARE_INTERNAL_PATH

// With a language other than "fr": folder + name + "_" + code + extension when
// that file exists, else the path itself.
std::string Get_Localized_File_Path(const std::string& APath);
