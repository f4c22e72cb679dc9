// The installation's paths: one table of name, base (pbInstall: the
// installation directory; pbRes: the resources folder; pbCR: the
// customer-resources folder; pbCR_First: the customer-resources file when it
// exists, else the resources') and relative path.
#pragma once

#include <string>

#include "lumden/export.h"

// X(name, base, relative path)
#define LUMDEN_EXPORTED_PATHS(X)                                                              \
  X(Get_Dir_Administration, pbInstall, "Administration/")                                     \
  X(Get_Path_File_Administration_EXE, pbInstall, "Administration/Administration.exe")         \
  X(Get_Path_File_API_OLE_DLL, pbInstall, "Administration/Dlls/API_OLE.dll")                  \
  X(Get_Path_File_API_OLE_TLB, pbInstall, "Administration/Dlls/API_OLE.tlb")                  \
  X(Get_Path_File_Preferences_INI, pbCR, "Preferences.ini")                                   \
  X(Get_Dir_Resources, pbRes, "")                                                             \
  X(Get_Dir_Exportations, pbRes, "Exportations/")                                             \
  X(Get_Path_File_Exportation_DOT, pbCR_First, "Exportations/Exportation.dot")                \
  X(Get_Path_File_Exportation_XLS, pbCR_First, "Exportations/Exportation.xls")                \
  X(Get_Path_File_MCS_Exportation_XLS, pbCR_First, "Exportations/MCS_Exportation.xls")        \
  X(Get_Path_File_KORVAL_XSD, pbRes, "Exportations/KORVAL.xsd")                               \
  X(Get_Dir_HTML, pbRes, "Html/")                                                             \
  X(Get_Dir_Graphs, pbRes, "Graphs/")                                                         \
  X(Get_Dir_Lib_Graphs, pbRes, "Graphs/Lib/")                                                 \
  X(Get_Path_File_ToCsv_XLS, pbRes, "Graphs/toCSV.xls")                                       \
  X(Get_Path_File_Folder_HTML, pbCR_First, "Texts and illustrations/Html/Folder.html")        \
  X(Get_File_Path_Banner_Default_JPG, pbCR_First, "Texts and illustrations/Banners/Default.jpg") \
  X(Get_Dir_Illustrations, pbRes, "Texts and illustrations/")                                 \
  X(Get_Dir_Pictures, pbRes, "Texts and illustrations/Pictures/")                             \
  X(Get_Dir_Pictures_Buttons, pbRes, "Texts and illustrations/Pictures/Buttons/")             \
  X(Get_Dir_Icons, pbRes, "Texts and illustrations/Pictures/Icons/")                          \
  X(Get_Dir_Icons_Old, pbRes, "Texts and illustrations/Pictures/Icons/Old/")                  \
  X(Get_Dir_Icons_Web, pbRes, "theme/img/bmp/")                                               \
  X(Get_Path_File_Codes_TXT, pbRes, "Texts and illustrations/Codes.txt")                      \
  X(Get_Dir_Helps, pbRes, "Helps/")                                                           \
  X(Get_Dir_Extractions, pbRes, "Extractions/")                                               \
  X(Get_Path_File_New_WF_Project_7Z, pbRes, "Workflows/New_Project.7z")                       \
  X(Get_Path_File_CR_Codes_TXT, pbCR, "Texts and illustrations/Codes.txt")                    \
  X(Get_Dir_CR_Extractions, pbCR, "Extractions/")                                             \
  X(Get_Dir_CR_Graphs, pbCR, "Graphs/")                                                       \
  X(Get_Dir_CR_Models, pbCR, "Models/")                                                       \
  X(Get_Dir_CR_Illustrations, pbCR, "Texts and illustrations/")                               \
  X(Get_Dir_CR_Banners, pbCR, "Texts and illustrations/Banners/")                             \
  X(Get_Dir_CR_Portals, pbCR, "Texts and illustrations/Portals/")                             \
  X(Get_Dir_CR_Icons, pbCR, "Texts and illustrations/Pictures/Icons/")                        \
  X(Get_Dir_CR_Icons_Web, pbCR, "theme/img/bmp/")                                             \
  X(Get_Dir_CR_Exportations, pbCR, "Exportations/")

// Each path of the table is an exported function returning it.
#define LUMDEN_DECLARE_EXPORTED_PATH(AName, ABase, ARelative) LUMDEN_EXPORT std::string AName();
// Expanding the table with the declaring macro yields one prototype per row, in table order; only
// the name is used, and the base and relative path are dropped. For example, the row
// X(Get_Dir_HTML, pbRes, "Html/") becomes LUMDEN_EXPORT std::string Get_Dir_HTML(); so a row added
// to LUMDEN_EXPORTED_PATHS is declared here with no further edit. The #undef that follows keeps
// the helper macro from reaching files that include this header, so they may define their own
// X-macro of the same name.
LUMDEN_EXPORTED_PATHS(LUMDEN_DECLARE_EXPORTED_PATH)
#undef LUMDEN_DECLARE_EXPORTED_PATH

// The installation directory, with its trailing "/".
LUMDEN_EXPORT std::string Get_Dir_KORVAL();
// The completed folder of the archived files.
LUMDEN_EXPORT std::string Get_Dir_Archived_Files();
// The completed customer-resources folder.
LUMDEN_EXPORT std::string Get_Dir_Customer_Resources();
// The localized home page of the customer resources when there is one, else the resources'.
LUMDEN_EXPORT std::string Get_Path_File_Home_HTML();
