// Archived files: the files that file values refer to, kept in the rows of
// D_Archived_File on the archived-files connection, with their content in the
// row's blob or in the archive directory, and named by their file type's rule.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/object_list.h"

class TADOQuery;
class TD_Data_File;

// 1032: renaming a stored file to a name that another archived file has.
class LUMDEN_API EArchived_File_Already_Existing : public ELUMDEN {
 public:
  EArchived_File_Already_Existing();
  ~EArchived_File_Already_Existing() override;
};

// 1033: a stored file updated from a source of another extension.
class LUMDEN_API EUpdated_File_With_Wrong_Ext : public ELUMDEN {
 public:
  explicit EUpdated_File_With_Wrong_Ext(const std::string& AExt);
  ~EUpdated_File_With_Wrong_Ext() override;
};

// 1035: a path that is neither a file nor the name of an archived file of the type.
class LUMDEN_API EFile_Not_Archived : public ELUMDEN {
 public:
  EFile_Not_Archived(const std::string& AFile_Type_Name, const std::string& APath);
  ~EFile_Not_Archived() override;
};

// Type code 1004. The name is built from the file type (left part, index,
// date, version label, extension) and made unique among the archived files.
class LUMDEN_API TD_Archived_File : public TID_Object {
 public:
  // Every text empty, every number 0, both flags false.
  TD_Archived_File();
  TD_Archived_File(const TD_Archived_File& AArchived_File);
  TD_Archived_File& operator=(const TD_Archived_File& AArchived_File);
  // The current row of D_Archived_File: ID_D_Archived_File, ID_S_File_Type,
  // sName, sDate, iIndex_Global, iIndex, iVersion (the name is then built).
  explicit TD_Archived_File(const TADOQuery& AQuery);
  // "ID_FT", "sLeft_Ext" (split into left part and extension), "sDate",
  // "iIndex_Global", "iIndex", "iVersion"; the file named by "sPath_File" or
  // "sRPath_File" (checked to lie in the files folder) becomes the source.
  TD_Archived_File(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TD_Archived_File() override;

  // Reads the row first. Outside business views: the element with the row's
  // settings and, with a files folder, the file extracted there and its path.
  // In business views, with a files folder: the file extracted and its path
  // appended to the parent's text (no element; the parent is returned).
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  // Reads the row once (nothing without an ID); an ID without a row becomes 0.
  virtual void Fill();
  // Takes every field of the other archived file.
  virtual void Assign(TD_Archived_File* AArchived_File);
  // Whether no other archived file has this name; EArchived_File_Already_Existing
  // instead of false with ARaise_Exception.
  virtual bool Check_Availability(bool ARaise_Exception);
  // The local file to archive on the next write; with AVersion a stored file
  // is then archived as a new version (a new row). A stored file takes only a
  // source of its own extension (EUpdated_File_With_Wrong_Ext).
  virtual void Set_Path_File_Source(const std::string& APath_File_Source, bool AVersion);
  virtual std::string Get_Path_File_Source();
  // The index of the file type's index kind (nothing for fitNone); the name is
  // not rebuilt. The text form reads letters for alphabetic indexes.
  virtual void Set_Index(int32_t AIndex);
  virtual void Set_Index(const std::string& AIndex);
  // The left part (leading blanks removed); the name is rebuilt when it changes.
  virtual void Set_sLeft(const std::string& ALeft);
  virtual std::string Get_sLeft();
  // The current index as its label, empty when there is none.
  virtual std::string Get_sIndex();
  virtual std::string Get_sRight();
  virtual std::string Get_Filename();
  // Copies the file to APath_File, or (empty) to the private temporary folder
  // in database mode or for a read-only file type; returns the path where it
  // can be read: in directory mode without a target, the archived file's own.
  // A stored file whose row or file is gone gives an empty path and leaves no
  // earlier file at the target.
  virtual std::string Extract_File(const std::string& APath_File);
  // Whether the next write archives a new version.
  virtual bool Get_Version();

  int32_t Get_ID_File_Type() const { return ID_File_Type; }
  void Set_ID_File_Type(int32_t AID_File_Type) { ID_File_Type = AID_File_Type; }
  const std::string& Get_sLeft_Ext() const { return sLeft_Ext; }
  const std::string& Get_sDate() const { return sDate; }
  int32_t Get_iIndex_Global() const { return iIndex_Global; }
  int32_t Get_iIndex() const { return iIndex; }
  int32_t Get_iVersion() const { return iVersion; }
  const std::string& Get_sExt() const { return sExt; }
  const std::string& Get_Filename_In_DB() const { return sFilename_In_DB; }

  // The generated name as a file value's row holds it; nothing else changes.
  void Set_Filename(const std::string& AFilename) { sFilename = AFilename; }
  // Applies the pending action: the row on the archived-files connection and,
  // in directory mode, the file (run by the file value's write). Outside the
  // main connection's transaction: an archived file stays when the caller's
  // main transaction later rolls back.
  void Write_Archived_File();
  // Same ID, left part and extension, indexes, date, file type and source.
  bool Same_Archived_File(const TD_Archived_File& AOther) const;
  // Builds the name from the file type (index, global index, date, version,
  // clashes); reads the archived files for the next numbers.
  void Build_Archived_Filename(const std::string& ALeft, const std::string& AExt);

 private:
  void Read_Archived_File(const TADOQuery& AQuery);
  int32_t Get_Current_Index() const;
  // The folder of the file type in the archive directory, with its delimiter.
  std::string Archive_Folder() const;
  // The steps of Write_Archived_File: the pending action's row and, in
  // directory mode, its file, inside a transaction of the main connection.
  void Write_Row_And_File(TDB_Action AAction, bool AIn_DB);
  void Insert_Row_And_File(bool AIn_DB);
  void Update_Row_And_File(bool AIn_DB);
  void Delete_Row_And_File(bool AIn_DB);

  std::string sLeft_Ext;
  std::string sDate;
  int32_t iIndex_Global = 0;
  int32_t iIndex = 0;
  int32_t iVersion = 0;
  int32_t ID_File_Type = 0;
  std::string sPath_File_Source;
  bool bVersion = false;
  std::string sLeft;
  std::string sRight;
  std::string sExt;
  std::string sFilename_In_DB;
  std::string sFilename;
  bool bRead = false;
};

// Exported. Every archived file of the type, in the order the database gives;
// the caller owns the list and its items.
LUMDEN_EXPORT TObjectList* Create_OL_Archived_File(int32_t AID_File_Type);
// Exported. The archived file with that type and ID, read at once (ID 0 when
// there is no such row); the caller owns it.
LUMDEN_EXPORT TD_Archived_File* Create_Archived_File(int32_t AID_File_Type, int32_t AID);
// Exported. Extracts the archived file to APath (see Extract_File) and
// returns where it can be read.
LUMDEN_EXPORT std::string Extract_Archived_File_File(int32_t AID, const std::string& APath);
