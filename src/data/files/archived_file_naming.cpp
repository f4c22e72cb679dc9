// How an archived file is named: the next free indexes and version, the
// search for a name in use, and the name built from the file type's rule.
#include "data/files/archived_files.h"

#include <cstdio>

#include "foundation/helpers/number_helpers.h"
#include "foundation/database/query_layer.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"

namespace {

// A wanted index above 0 is kept when no row of any type uses it; otherwise it is the highest plus
// one. For example, wanted 5 but taken with 12 the highest gives 13, and an empty table gives 1.
int32_t Get_Next_Index_Global(int32_t AIndex) {
  auto Query = Create_Query_Archived_Files();
  if (AIndex > 0) {
    Query->Set_SQL("SELECT COUNT(*) FROM D_Archived_File WHERE iIndex_Global = :piIndex_Global");
    Set_Param_Integer(*Query, "piIndex_Global", AIndex, false);
    Query->Open();
    if (Query->Fields(0).AsInteger() == 0) return AIndex;
  }
  Query->Set_SQL("SELECT MAX(iIndex_Global) FROM D_Archived_File");
  Query->Open();
  return (Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger()) + 1;
}

// Same as the global index, but counted only among rows of this file type.
int32_t Get_Next_Index(int32_t AID_File_Type, int32_t AIndex) {
  auto Query = Create_Query_Archived_Files();
  if (AIndex > 0) {
    Query->Set_SQL("SELECT COUNT(*) FROM D_Archived_File WHERE ID_S_File_Type = :pID_S_File_Type AND iIndex = :piIndex");
    Set_Param_Integer(*Query, "pID_S_File_Type", AID_File_Type, false);
    Set_Param_Integer(*Query, "piIndex", AIndex, false);
    Query->Open();
    if (Query->Fields(0).AsInteger() == 0) return AIndex;
  }
  Query->Set_SQL("SELECT MAX(iIndex) FROM D_Archived_File WHERE ID_S_File_Type = :pID_S_File_Type");
  Set_Param_Integer(*Query, "pID_S_File_Type", AID_File_Type, false);
  Query->Open();
  return (Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger()) + 1;
}

// Rows of every file type count: versions follow the name, not the type.
int32_t Get_Next_Version(const std::string& AName, const std::string& ADate, int32_t AIndex, int32_t AIndex_Global) {
  // Highest version for the same name, indexes and date, plus one; the first is 1.
  auto Query = Create_Query_Archived_Files();
  Query->Set_SQL(
      "SELECT MAX(iVersion) FROM D_Archived_File WHERE sName = :psName AND iIndex_Global = :piIndex_Global AND "
      "iIndex = :piIndex AND sDate = :psDate");
  Set_Param_String(*Query, "psName", AName);
  Set_Param_Integer(*Query, "piIndex_Global", AIndex_Global, false);
  Set_Param_Integer(*Query, "piIndex", AIndex, false);
  Set_Param_String(*Query, "psDate", ADate);
  Query->Open();
  return (Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger()) + 1;
}

// The first archived file (of any type) that the file type's conditions say
// has this name; 0 when none.
int32_t Find_Archived_File(TS_File_Type& AFile_Type, const std::string& AName, const std::string& ADate,
                           int32_t AVersion, int32_t AIndex) {
  // The name always counts; date, version and index are added only for the features the type uses.
  std::string sSQL = "SELECT ID_D_Archived_File FROM D_Archived_File WHERE sName = :psName";
  if (AFile_Type.Get_Date_File()) sSQL += " AND sDate = :psDate";
  if (AFile_Type.Get_Version()) sSQL += " AND iVersion = :piVersion";
  if (AFile_Type.Get_File_Index_Type() == fitFile_Type) sSQL += " AND iIndex = :piIndex";
  // Both index kinds share the :piIndex parameter; the caller passes the index for the type's
  // kind.
  if (AFile_Type.Get_File_Index_Type() == fitGlobal) sSQL += " AND iIndex_Global = :piIndex";
  auto Query = Create_Query_Archived_Files();
  Query->Set_SQL(sSQL + " ORDER BY ID_D_Archived_File");
  Set_Param_String(*Query, "psName", AName);
  // Has_Param binds only the parameters the built SQL contains.
  if (Query->Has_Param("psDate")) Set_Param_String(*Query, "psDate", ADate);
  if (Query->Has_Param("piVersion")) Set_Param_Integer(*Query, "piVersion", AVersion, false);
  if (Query->Has_Param("piIndex")) Set_Param_Integer(*Query, "piIndex", AIndex, false);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

// "dd_mm_yyyy" of today.
std::string Today_Text() {
  int iYear = 0, iMonth = 0, iDay = 0;
  DecodeDate(Date(), iYear, iMonth, iDay);
  char sText[16];
  // Ten characters plus NUL fit in 16.
  std::snprintf(sText, sizeof sText, "%02d_%02d_%04d", iDay, iMonth, iYear);
  return sText;
}

}  // namespace

// Returns a copy of the cached type, or a default-constructed type for an unknown ID, so callers
// always get a value.
TS_File_Type File_Type_Or_Empty(int32_t AID_File_Type) {
  TS_File_Type* pFile_Type = Get_File_Type(AID_File_Type);
  return pFile_Type ? *pFile_Type : TS_File_Type();
}

// Everything before the extension is the left part: "plan.pdf" gives "plan" and ".pdf"; a name
// without an extension stays whole.
void Split_Archived_Filename(const std::string& AName, std::string& ALeft, std::string& AExt) {
  AExt = ExtractFileExt(AName);
  ALeft = AName.substr(0, AName.size() - AExt.size());
}

// Types without an index give 0.
int32_t TD_Archived_File::Get_Current_Index() const {
  switch (File_Type_Or_Empty(ID_File_Type).Get_File_Index_Type()) {
    case fitFile_Type: return iIndex;
    case fitGlobal: return iIndex_Global;
    default: return 0;
  }
}

// A match on the object's own ID counts as free, so a stored file does not clash with itself.
bool TD_Archived_File::Check_Availability(bool ARaise_Exception) {
  TS_File_Type File_Type = File_Type_Or_Empty(ID_File_Type);
  const int32_t iFound = Find_Archived_File(File_Type, sLeft_Ext, sDate, iVersion, Get_Current_Index());
  const bool bAvailable = iFound == 0 || iFound == ID;
  if (!bAvailable && ARaise_Exception) throw EArchived_File_Already_Existing();
  return bAvailable;
}

void TD_Archived_File::Build_Archived_Filename(const std::string& ALeft, const std::string& AExt) {
  TS_File_Type File_Type = File_Type_Or_Empty(ID_File_Type);
  sExt = AExt;
  // Left part, in order of preference: the one given, the type's base name, the source's name.
  sLeft = !ALeft.empty() ? ALeft : File_Type.Get_Base_Name();
  if (sLeft.empty()) {
    // The source's name without its extension, taken off the end only: the
    // same letters inside the name stay ("plan.pdf.old.pdf" gives "plan.pdf.old").
    const std::string sName = ExtractFileName(sPath_File_Source);
    const std::string sSource_Ext = ExtractFileExt(sPath_File_Source);
    sLeft = sName.substr(0, sName.size() - sSource_Ext.size());
  }
  const TFile_Index_Type iIndex_Type = File_Type.Get_File_Index_Type();
  // A new version keeps both indexes, so that Get_Next_Version finds the same series. Otherwise a
  // type not indexed per type always has iIndex reset to 0, and new files reserve the next free
  // index.
  if (!bVersion) {
    if (iIndex_Type != fitFile_Type)
      iIndex = 0;
    else if (ID < 1)
      iIndex = Get_Next_Index(ID_File_Type, iIndex);
  }
  // The global index is reserved for every new non-version file, whatever the type's index kind.
  if (ID < 1 && !bVersion) iIndex_Global = Get_Next_Index_Global(iIndex_Global);
  if (File_Type.Get_Date_File()) {
    // New files take today's date; stored ones keep theirs.
    if (ID < 1) sDate = Today_Text();
    sRight = "_" + sDate;
  } else {
    sRight.clear();
  }
  if (File_Type.Get_Version()) {
    // Recomputed for a new version or when none is set yet.
    if (iVersion < 1 || bVersion) iVersion = Get_Next_Version(sLeft + sExt, sDate, iIndex, iIndex_Global);
    sRight += File_Type.Get_Title_Version() + Index_To_Str(iVersion, File_Type.Get_Alpha_Version(), 2);
  }
  sRight += sExt;
  sLeft_Ext = sLeft + sExt;
  const std::string sBase_Left = sLeft;
  // Appends "(1)", "(2)", and so on to the base until the name is free; "plan" taken gives
  // "plan(1)". Each try queries the database.
  for (int n = 1; !Check_Availability(false); ++n) {
    sLeft = Fmt("%s(%d)", sBase_Left, n);
    sLeft_Ext = sLeft + sExt;
  }
  // Final name: left part, then the index part for indexed types, then the date part, the version
  // part and the extension from sRight.
  sFilename = sLeft;
  if (iIndex_Type == fitFile_Type)
    sFilename += File_Type.Get_Title_Index() + Index_To_Str(iIndex, File_Type.Get_Alpha_Index(), 2);
  else if (iIndex_Type == fitGlobal)
    sFilename += File_Type.Get_Title_Index() + Index_To_Str(iIndex_Global, File_Type.Get_Alpha_Index(), 2);
  sFilename += sRight;
}
