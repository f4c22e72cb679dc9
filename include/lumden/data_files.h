// File values (code 100): the value of a file attribute for one object, a
// reference to an archived file with a view flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/archived_files.h"
#include "lumden/data_values.h"
#include "lumden/export.h"

class LUMDEN_API TD_Data_File : public TD_Data {
 public:
  // Code 100, not viewed, a new empty archived file.
  TD_Data_File();
  // Copies the archived file too.
  TD_Data_File(const TD_Data_File& AData);
  // Object, attribute, key, view flag, stored name, archived file's ID; the
  // archived file takes the attribute's file type and is read only when asked.
  explicit TD_Data_File(const TADOQuery& AQuery);
  // "bView"; the archived file from the "AF" child, else from "ID_AF" and "sName".
  TD_Data_File(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TD_Data_File() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  // The archived file first (a new one gets its key), then the value's row,
  // in one nested transaction of the main connection.
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // The file name part of the archived file's name.
  std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object) override;
  virtual std::string Get_Filename();
  virtual void Set_View(bool AView);
  virtual bool Get_View();
  // The value's own archived file (borrowed: it lives as long as the value).
  virtual TD_Archived_File* Get_Archived_File();

  // Sets the archived file's name and nothing else.
  void Set_Filename(const std::string& AFilename);

 private:
  std::unique_ptr<TD_Archived_File> Archived_File;

 protected:
  bool bView = false;  // reports show the file itself rather than its name
};

// Exported. A new file value for the object's attribute, ready to be written,
// holding the file at APath as a new source (a new version for a versioned
// list attribute when AFlag is set and a stored value has the same extension),
// or referring to the archived file of the attribute's type named APath
// (EFile_Not_Archived when none). The caller owns it.
LUMDEN_EXPORT TD_Data_File* Create_Data_File_For_Publication(int32_t AID_Attribute, int32_t AID_Object,
                                                            const std::string& APath, bool AFlag);
// Exported. Publishes the file and returns the new value's key.
LUMDEN_EXPORT int32_t Publish_File(int32_t AID_Attribute, int32_t AID_Object, const std::string& APath);
// Exported. Extracts the archived file of that file value; empty when it refers to none.
LUMDEN_EXPORT std::string Extract_Data_File_File(int32_t AID_Data, const std::string& APath);
