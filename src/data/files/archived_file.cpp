// The archived file: its constructors, settings, XML forms, extraction and
// write on the archived-files connection.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/files/archived_files.h"
#include "data/values/value_tables.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/startup/paths.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/startup.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_paths.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "structure/units/file_type_folders.h"
#include "lumden/type_codes.h"

namespace {

// Column order here is what Read_Archived_File reads by position: 0 ID, 1 file type, 2 name with
// extension, 3 date, 4 global index, 5 type index, 6 version. Fill and Create_OL_Archived_File
// append their own WHERE clause to it.
const char* const sSelect_Row =
    "SELECT ID_D_Archived_File, ID_S_File_Type, sName, sDate, iIndex_Global, iIndex, iVersion FROM D_Archived_File";

// The file type's folder in the archive directory: stored with "\" by
// installations made on Windows, read with "/" here. Checked again here,
// whatever the cache was given: no file goes outside the archive folder.
std::string Relative_Folder(int32_t AID_File_Type) {
  // An unknown type gives an empty file type, so its folder is whatever the empty type reports.
  // The stored form is checked before backslashes are turned into slashes.
  const std::string sStored = File_Type_Or_Empty(AID_File_Type).Get_RDir();
  Check_File_Type_Folder(sStored);
  std::string sRDir = String_Replace(sStored, "\\", "/");
  // An empty folder stays empty so files sit directly in the archive root; otherwise a trailing
  // delimiter is added so a filename can be appended, e.g. "plans\2" becomes "plans/2" plus the
  // delimiter.
  return sRDir.empty() ? sRDir : IncludeTrailingPathDelimiter(sRDir);
}

// A path without its trailing separator, links resolved as far as it exists.
std::filesystem::path Resolved(const std::string& APath, std::error_code& AError) {
  // weakly_canonical resolves the existing prefix and normalises the rest; failures land in AError
  // instead of throwing.
  std::filesystem::path Path = std::filesystem::weakly_canonical(APath, AError);
  // A path ending in a separator has an empty filename component; dropping it lets "root/" and
  // "root" compare equal component by component.
  if (!Path.has_filename()) Path = Path.parent_path();
  return Path;
}

// The folder must stay inside the root once links are followed: a link in
// the archive folder may not lead a type's files elsewhere.
void Check_Inside(const std::string& ARoot, const std::string& AFolder) {
  std::error_code Error;
  const std::filesystem::path Root = Resolved(ARoot, Error);
  // When the root could not be resolved the folder is not tried and the error stays set.
  const std::filesystem::path Folder = Error ? std::filesystem::path() : Resolved(AFolder, Error);
  // Component-wise comparison: the folder passes only if every component of the root is matched.
  // With root /a/b, the folder /a/b/c (or /a/b itself) reaches Root.end(); /a/x stops at "b" and
  // is rejected.
  const auto Mismatch = std::mismatch(Root.begin(), Root.end(), Folder.begin(), Folder.end());
  if (Error || Mismatch.first != Root.end()) throw EInvalid_Filename(AFolder);
}

// A type the structure does not hold marks nothing read-only (an empty file
// type would say read-only).
bool Read_Only_Type(int32_t AID_File_Type) {
  // Get_File_Type may return null for an ID the structure does not hold.
  TS_File_Type* pFile_Type = Get_File_Type(AID_File_Type);
  return pFile_Type && pFile_Type->Get_Read_Only();
}

void Remove_Stale(const std::string& APath) {
  // An empty path or a missing file is left alone.
  if (!APath.empty() && FileExists(APath)) Delete_File(APath);
}
}  // namespace

// --- errors

EArchived_File_Already_Existing::EArchived_File_Already_Existing()
    : ELUMDEN(Tr("Un fichier portant ce nom existe déjà dans les archives."), iEC_EArchived_File_Already_Existing) {}
EArchived_File_Already_Existing::~EArchived_File_Already_Existing() = default;

EUpdated_File_With_Wrong_Ext::EUpdated_File_With_Wrong_Ext(const std::string& AExt)
    : ELUMDEN(Fmt(Tr("Le fichier source doit avoir la même extension que le fichier à mettre à jour (%s)."), AExt),
              iEC_EUpdated_File_With_Wrong_Ext) {}
EUpdated_File_With_Wrong_Ext::~EUpdated_File_With_Wrong_Ext() = default;

EFile_Not_Archived::EFile_Not_Archived(const std::string& AFile_Type_Name, const std::string& APath)
    : ELUMDEN(Fmt(Tr("Aucun fichier du Type de Fichier \"%s\" ne porte le nom \"%s\". Il est donc impossible de créer "
                     "une référence."),
                  AFile_Type_Name, APath),
              iEC_EFile_Not_Archived) {}
EFile_Not_Archived::~EFile_Not_Archived() = default;

// --- lookups

void Check_Stored_Filename(const std::string& AFilename) {
  // Accepts only one path component: not empty, not "." or "..", and free of slash, backslash and
  // NUL. The explicit length 3 is needed, since a plain C string would end at the NUL and leave it
  // out of the set.
  const bool bSingle = !AFilename.empty() && AFilename != "." && AFilename != ".." &&
                       AFilename.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
  if (!bSingle) throw EInvalid_Filename(AFilename);
}

// Stored filenames are written lowercased (see Insert_Row_And_File), so the name is trimmed and
// lowercased to match. With several matches the lowest ID wins; with none, 0.
int32_t Get_ID_Archived_File_By_Filename(int32_t AID_File_Type, const std::string& AName) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT ID_D_Archived_File FROM D_Archived_File WHERE ID_S_File_Type = :pID_S_File_Type AND "
      "sFilename = :psFilename ORDER BY ID_D_Archived_File");
  Set_Param_Integer(*Query, "pID_S_File_Type", AID_File_Type, false);
  Set_Param_String(*Query, "psFilename", LowerCase(Trim(AName)));
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

// Gives 0 both when the data row is missing and when its archive reference is NULL.
int32_t Get_ID_Archived_File_Of_Data(int32_t AID_Data) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_Archive_Document FROM Donnee_Document WHERE ID_Donnee_Document = :pID");
  Set_Param_Integer(*Query, "pID", AID_Data, false);
  Query->Open();
  return Query->Eof() || Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger();
}

// --- constructors

TD_Archived_File::TD_Archived_File() { TD = iTD_Archived_File; }
TD_Archived_File::TD_Archived_File(const TD_Archived_File& AArchived_File) = default;
TD_Archived_File& TD_Archived_File::operator=(const TD_Archived_File& AArchived_File) = default;

// Delegating sets TD first; at Eof the defaults stay.
TD_Archived_File::TD_Archived_File(const TADOQuery& AQuery) : TD_Archived_File() { Read_Archived_File(AQuery); }

TD_Archived_File::TD_Archived_File(const TXML_Node& ANode, const std::string& ADir_Files)
    : TID_Object(ANode, ADir_Files),
      sLeft_Ext(Get_XML_Attribute_Str(ANode, "sLeft_Ext", "")),
      sDate(Get_XML_Attribute_Str(ANode, "sDate", "")),
      iIndex_Global(Get_XML_Attribute_Int(ANode, "iIndex_Global", 0)),
      iIndex(Get_XML_Attribute_Int(ANode, "iIndex", 0)),
      iVersion(Get_XML_Attribute_Int(ANode, "iVersion", 0)),
      ID_File_Type(Get_XML_Attribute_Int(ANode, "ID_FT", 0)) {
  // This constructor does not delegate to the default one, so TD is set here after the base reads
  // the node.
  TD = iTD_Archived_File;
  // Split as a row is, so that a new source of a stored file is checked
  // against the stored extension.
  Split_Archived_Filename(sLeft_Ext, sLeft, sExt);
  std::string sPath;
  Get_XML_Path_Attribute(ANode, ADir_Files, "sRPath_File", sPath, "sPath_File");
  // An empty path leaves the source unset; a non-empty one goes through the extension check when
  // the XML carried an ID.
  if (!sPath.empty()) Set_Path_File_Source(sPath, false);
}

TD_Archived_File::~TD_Archived_File() = default;

void TD_Archived_File::Read_Archived_File(const TADOQuery& AQuery) {
  // At Eof the object is left exactly as it was.
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  ID_File_Type = AQuery.Fields(1).AsInteger();
  sLeft_Ext = Trim(AQuery.Fields(2).AsString());
  sDate = Trim(AQuery.Fields(3).AsString());
  iIndex_Global = AQuery.Fields(4).AsInteger();
  iIndex = AQuery.Fields(5).AsInteger();
  iVersion = AQuery.Fields(6).AsInteger();
  Split_Archived_Filename(sLeft_Ext, sLeft, sExt);
  // The filename is rebuilt from the file type's current rule rather than read from the sFilename
  // column, which the select does not fetch.
  Build_Archived_Filename(sLeft, sExt);
  // Recording the built name lets Update_Row_And_File detect a rename by comparing against it.
  sFilename_In_DB = sFilename;
  // bRead stops Fill from querying again; dbaNone marks the object as matching its row.
  bRead = true;
  iAction = dbaNone;
}

// --- XML

TXML_Node TD_Archived_File::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                         TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                         const std::string& AName) {
  // The business view writes no attributes: it only extracts the file and adds its path as text to
  // the parent, and it returns the parent, not a new node.
  if (AVerbosity == xmlvBusiness_View) {
    Fill();
    const std::string sRelative = Relative_Folder(ID_File_Type) + sFilename_In_DB;
    // Extraction needs both a target directory and a known stored name; otherwise nothing is
    // added.
    if (!ADir_Files.empty() && !sFilename_In_DB.empty()) {
      Extract_File(ADir_Files + sRelative);
      Add_XML_Path_To_Text(ANode_Parent, AUse_RPath, ADir_Files, sRelative);
    }
    return ANode_Parent;
  }
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  // The qualified call runs this class's Write_XML even where a derived class overrides it.
  TD_Archived_File::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

void TD_Archived_File::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                 bool AUse_RPath, const std::string& AName) {
  // Fill first, so that an object known only by ID writes its row's values.
  Fill();
  // The relative path is built from the stored name, so a pending rename does not show here.
  const std::string sRelative = Relative_Folder(ID_File_Type) + sFilename_In_DB;
  TID_Object::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(AOut, "ID_FT", false, ID_File_Type);
  Set_XML_Attribute_Int(AOut, "iIndex_Global", false, iIndex_Global);
  Set_XML_Attribute_Int(AOut, "iIndex", false, iIndex);
  Set_XML_Attribute_Int(AOut, "iVersion", false, iVersion);
  Set_XML_Attribute_Str(AOut, "sDate", false, sDate);
  Set_XML_Attribute_Str(AOut, "sLeft_Ext", false, sLeft_Ext);
  if (!ADir_Files.empty() && !sFilename_In_DB.empty()) {
    // The type's folder may be nested, so its folders under ADir_Files are created before the copy
    // lands there.
    std::filesystem::create_directories(std::filesystem::path(ADir_Files + sRelative).parent_path());
    Extract_File(ADir_Files + sRelative);
    Set_XML_Path_Attribute(AOut, AUse_RPath, "sPath_File", "sRPath_File", sRelative, ADir_Files);
  }
}

// The caller owns the returned copy.
TID_Object* TD_Archived_File::Copy() { return new TD_Archived_File(*this); }

// --- settings

void TD_Archived_File::Fill() {
  // No query when the row was already read or there is no ID. A row that no longer exists turns
  // the object into a new one (ID 0).
  if (bRead || ID <= 0) return;
  auto Query = Create_Query_Archived_Files();
  Query->Set_SQL(std::string(sSelect_Row) + " WHERE ID_D_Archived_File = :pID");
  Set_Param_Integer(*Query, "pID", ID, false);
  Query->Open();
  if (Query->Eof())
    ID = 0;
  else
    Read_Archived_File(*Query);
}

void TD_Archived_File::Assign(TD_Archived_File* AArchived_File) {
  // Null and self-assignment are ignored; otherwise every field is copied.
  if (AArchived_File && AArchived_File != this) *this = *AArchived_File;
}

// For a stored file the new source must keep the stored extension, compared without case (".PDF"
// passes for ".pdf", ".doc" throws). An empty source clears it without rebuilding the name.
void TD_Archived_File::Set_Path_File_Source(const std::string& APath_File_Source, bool AVersion) {
  if (ID > 0) {
    if (!APath_File_Source.empty() && !Same_Text(ExtractFileExt(APath_File_Source), sExt))
      throw EUpdated_File_With_Wrong_Ext(sExt);
    sPath_File_Source = APath_File_Source;
    bVersion = AVersion;
    // The left part is kept; with AVersion set, the rebuild picks the next version number.
    if (!APath_File_Source.empty()) Build_Archived_Filename(sLeft, sExt);
    return;
  }
  sPath_File_Source = APath_File_Source;
  // A new file gets an empty left part, so the rebuild falls back to the type's base name or the
  // source's name, with the source's extension.
  Build_Archived_Filename("", ExtractFileExt(APath_File_Source));
}

std::string TD_Archived_File::Get_Path_File_Source() { return sPath_File_Source; }

// The value goes to the field matching the type's index kind; other kinds ignore it.
void TD_Archived_File::Set_Index(int32_t AIndex) {
  const TFile_Index_Type iKind = File_Type_Or_Empty(ID_File_Type).Get_File_Index_Type();
  if (iKind == fitFile_Type) iIndex = AIndex;
  if (iKind == fitGlobal) iIndex_Global = AIndex;
}

// Alphabetic indexes are turned from letters into a number; numeric ones parse to 0 on bad text.
void TD_Archived_File::Set_Index(const std::string& AIndex) {
  if (File_Type_Or_Empty(ID_File_Type).Get_Alpha_Index())
    Set_Index(Letters_To_Int(AIndex, 0));
  else
    Set_Index(StrToIntDef(Trim(AIndex), 0));
}

void TD_Archived_File::Set_sLeft(const std::string& ALeft) {
  // Only leading spaces go. The rebuild runs only on a real change, since it queries the database.
  const std::string sNew_Left = TrimLeft(ALeft);
  if (sNew_Left != sLeft) Build_Archived_Filename(sNew_Left, sExt);
}

std::string TD_Archived_File::Get_sLeft() { return sLeft; }

// A current index of 0 or less gives an empty text; alphabetic types give letters, others decimal
// digits.
std::string TD_Archived_File::Get_sIndex() {
  const int32_t iCurrent = Get_Current_Index();
  if (iCurrent <= 0) return "";
  return File_Type_Or_Empty(ID_File_Type).Get_Alpha_Index() ? Get_Column_Letters(iCurrent, 2) : std::to_string(iCurrent);
}

std::string TD_Archived_File::Get_sRight() { return sRight; }
std::string TD_Archived_File::Get_Filename() { return sFilename; }
bool TD_Archived_File::Get_Version() { return bVersion; }

// Compares the persisted fields and the pending source; sFilename, sRight and bVersion are not
// compared.
bool TD_Archived_File::Same_Archived_File(const TD_Archived_File& AOther) const {
  return ID == AOther.ID && sLeft_Ext == AOther.sLeft_Ext && iIndex_Global == AOther.iIndex_Global &&
         iIndex == AOther.iIndex && sDate == AOther.sDate && ID_File_Type == AOther.ID_File_Type &&
         sPath_File_Source == AOther.sPath_File_Source;
}

std::string TD_Archived_File::Archive_Folder() const {
  const std::string sRoot = IncludeTrailingPathDelimiter(Get_Dir_Archived_Files());
  const std::string sFolder = sRoot + Relative_Folder(ID_File_Type);
  // Throws EInvalid_Filename when links lead the type's folder outside the root.
  Check_Inside(sRoot, sFolder);
  return sFolder;
}

// --- extraction

std::string TD_Archived_File::Extract_File(const std::string& APath_File) {
  // When no target is given, files kept in the database and files of read-only types are copied to
  // the temp directory under their stored name. Any other file returns its archive path as it
  // stands.
  const bool bIn_DB = Get_Archived_File_Stored_In_DB();
  std::string sLocal = APath_File;
  if (sLocal.empty() && (bIn_DB || Read_Only_Type(ID_File_Type)) && !sFilename.empty()) {
    // The stored name is checked as a single component before it is joined to the temp directory.
    Check_Stored_Filename(sFilename);
    sLocal = IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(false)) + sFilename;
  }
  if (bIn_DB) {
    auto Query = Create_Query_Archived_Files();
    Query->Set_SQL("SELECT bfFile FROM D_Archived_File WHERE ID_D_Archived_File = :pID");
    Set_Param_Integer(*Query, "pID", ID, false);
    Query->Open();
    // A file whose row is gone: no earlier copy at the target may pass for it.
    if (Query->Eof() || sLocal.empty()) {
      Remove_Stale(sLocal);
      return "";
    }
    // An earlier file at the target is deleted before the blob is saved there.
    if (FileExists(sLocal)) Delete_File(sLocal);
    Query->Fields(0).SaveToFile(sLocal);
    return sLocal;
  }
  // A pending source, not yet written, takes the place of the archived copy.
  std::string sArchived = sPath_File_Source;
  if (sArchived.empty()) {
    // A new object without a source has nothing to extract.
    if (ID < 1) return "";
    Check_Stored_Filename(sFilename);
    sArchived = Resolve_File_Case(Archive_Folder() + sFilename);
  }
  if (sLocal.empty()) return sArchived;
  // A missing archive file or a failed copy leaves no stale file at the target and gives an empty
  // result.
  if (!FileExists(sArchived) || !Copy_File(sArchived, sLocal, Read_Only_Type(ID_File_Type), false, false)) {
    Remove_Stale(sLocal);
    return "";
  }
  return sLocal;
}

// --- write

void TD_Archived_File::Insert_Row_And_File(bool AIn_DB) {
  // Rebuilt just before the insert so that indexes, version and the availability suffix reflect
  // the rows as they are now.
  Build_Archived_Filename(sLeft, sExt);
  Check_Filename(sFilename, true);
  auto Query = Create_Query_Archived_Files();
  // The blob column and its parameter appear only when files are kept in the database.
  Query->Set_SQL(std::string("INSERT INTO D_Archived_File (") + (AIn_DB ? "bfFile, " : "") +
                 "ID_S_File_Type, sName, sDate, iIndex_Global, iIndex, iVersion, sFilename) VALUES (" +
                 (AIn_DB ? ":pbfFile, " : "") +
                 ":pID_S_File_Type, :psName, :psDate, :piIndex_Global, :piIndex, :piVersion, :psFilename)");
  if (AIn_DB) Query->Set_Blob_From_File("pbfFile", sPath_File_Source);
  Set_Param_Integer(*Query, "pID_S_File_Type", ID_File_Type, false);
  Set_Param_String(*Query, "psName", sLeft_Ext);
  Set_Param_String(*Query, "psDate", sDate);
  Set_Param_Integer(*Query, "piIndex_Global", iIndex_Global, false);
  Set_Param_Integer(*Query, "piIndex", iIndex, false);
  Set_Param_Integer(*Query, "piVersion", iVersion, false);
  // Lowercased, matching the lookup in Get_ID_Archived_File_By_Filename.
  Set_Param_String(*Query, "psFilename", LowerCase(sFilename));
  // The new ID is set before the file copy.
  ID = Exec_Insert_Get_ID(*Query, "D_Archived_File");
  if (!AIn_DB) {
    const std::string sDestination = Archive_Folder() + sFilename;
    std::filesystem::create_directories(std::filesystem::path(sDestination).parent_path());
    Copy_File(sPath_File_Source, sDestination, Read_Only_Type(ID_File_Type), false, true);
  }
}

void TD_Archived_File::Update_Row_And_File(bool AIn_DB) {
  Build_Archived_Filename(sLeft, sExt);
  Check_Filename(sFilename, true);
  // Throws EArchived_File_Already_Existing when a different row already has this name.
  Check_Availability(true);
  // The new content is copied under the new name before any old file is removed.
  if (!AIn_DB) Copy_File(sPath_File_Source, Archive_Folder() + sFilename, Read_Only_Type(ID_File_Type), false, true);
  // Names are compared exactly: a change of case alone is a rename here.
  if (sFilename_In_DB != sFilename) {
    if (!AIn_DB && !sFilename_In_DB.empty()) {
      Check_Stored_Filename(sFilename_In_DB);
      const std::string sOld = Resolve_File_Case(Archive_Folder() + sFilename_In_DB);
      // The old file is deleted only when its resolved path differs from the file just written.
      if (sOld != Archive_Folder() + sFilename) Delete_File(sOld);
    }
    auto Rename = Create_Query();
    // Data rows referring to this archive take the new name. They live on the main connection,
    // which is why Write_Row_And_File opens a transaction there.
    Rename->Set_SQL("UPDATE Donnee_Document SET Nom = :pNom WHERE ID_Archive_Document = :pID");
    Set_Param_String(*Rename, "pNom", sFilename);
    Set_Param_Integer(*Rename, "pID", ID, false);
    Exec_SQL(*Rename, nullptr, true);
  }
  auto Query = Create_Query_Archived_Files();
  // Only the name, the filename and, in database mode, the blob change; date, indexes and version
  // stay as stored.
  Query->Set_SQL(std::string("UPDATE D_Archived_File SET sName = :psName, sFilename = :psFilename") +
                 (AIn_DB ? ", bfFile = :pbfFile" : "") + " WHERE ID_D_Archived_File = :pID");
  Set_Param_String(*Query, "psName", sLeft_Ext);
  Set_Param_String(*Query, "psFilename", LowerCase(sFilename));
  if (AIn_DB) Query->Set_Blob_From_File("pbfFile", sPath_File_Source);
  Set_Param_Integer(*Query, "pID", ID, false);
  Exec_SQL(*Query, nullptr, true);
}

void TD_Archived_File::Delete_Row_And_File(bool AIn_DB) {
  if (!AIn_DB && !sFilename.empty()) {
    Check_Stored_Filename(sFilename);
    // The file is deleted before the row.
    Delete_File(Resolve_File_Case(Archive_Folder() + sFilename));
  }
  Delete_D_Archived_File(ID, iTD_Archived_File);
}

void TD_Archived_File::Write_Row_And_File(TDB_Action AAction, bool AIn_DB) {
  // The file values' rows that a rename changes are on the main connection.
  DB_BeginTrans();
  try {
    switch (AAction) {
      case dbaAdd: Insert_Row_And_File(AIn_DB); break;
      case dbaModif: Update_Row_And_File(AIn_DB); break;
      case dbaDel: Delete_Row_And_File(AIn_DB); break;
      case dbaNone: break;
    }
    DB_CommitTrans();
  } catch (...) {
    DB_RollbackTrans();
    throw;
  }
}

void TD_Archived_File::Write_Archived_File() {
  // A new version is a new row; the stored one stays.
  const TD_Archived_File Before(*this);
  if (bVersion) {
    ID = 0;
    iAction = dbaAdd;
  }
  // With nothing pending, the call returns before touching any flag.
  if (iAction == dbaNone) return;
  const bool bIn_DB = Get_Archived_File_Stored_In_DB();
  const TDB_Action iWrite = iAction;
  // The folder is checked before any row or file is written.
  if (!bIn_DB && iWrite != dbaDel) Archive_Folder();
  DB_BeginTrans_Archived_Files();
  try {
    Write_Row_And_File(iWrite, bIn_DB);
    DB_CommitTrans_Archived_Files();
  } catch (...) {
    DB_RollbackTrans_Archived_Files();
    // The caller may correct and write again: the object is as it was.
    *this = Before;
    throw;
  }
  // After a write the pending source and version flag are cleared and the written name is
  // recorded.
  bVersion = false;
  sPath_File_Source.clear();
  sFilename_In_DB = sFilename;
  bRead = true;
  // A deleted object keeps dbaDel.
  if (iWrite != dbaDel) iAction = dbaNone;
}

// --- exported

TObjectList* Create_OL_Archived_File(int32_t AID_File_Type) {
  // The unique_ptr frees the list if reading a row throws; ownership passes to the caller on
  // return.
  auto List = std::make_unique<TObjectList>(true);
  auto Query = Create_Query_Archived_Files();
  Query->Set_SQL(std::string(sSelect_Row) + " WHERE ID_S_File_Type = :pID_S_File_Type");
  Set_Param_Integer(*Query, "pID_S_File_Type", AID_File_Type, false);
  for (Query->Open(); !Query->Eof(); Query->Next()) List->Add(new TD_Archived_File(*Query));
  return List.release();
}

TD_Archived_File* Create_Archived_File(int32_t AID_File_Type, int32_t AID) {
  // Guarded until Fill succeeds. With ID 0 Fill does nothing; an unknown ID leaves ID 0.
  auto File = std::make_unique<TD_Archived_File>();
  File->Set_ID_File_Type(AID_File_Type);
  File->ID = AID;
  File->Fill();
  return File.release();
}

std::string Extract_Archived_File_File(int32_t AID, const std::string& APath) {
  // File type 0 is fine because Fill reads the type from the row. For an unknown ID, extraction
  // returns "": from the database the query hits Eof, and from disk ID is 0.
  std::unique_ptr<TD_Archived_File> File(Create_Archived_File(0, AID));
  return File->Extract_File(APath);
}
