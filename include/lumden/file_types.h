// File types: how the files held by file attributes are named, indexed and versioned.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"

class TADOQuery;

enum TFile_Index_Type : uint8_t { fitNone = 0, fitFile_Type = 1, fitGlobal = 2 };

// Type code -14.
class LUMDEN_API TS_File_Type : public TNamed_Object {
 public:
  // Base name modifiable and read only; every other flag off, strings empty.
  TS_File_Type();
  TS_File_Type(const TS_File_Type& AFile_Type);
  // The current row: the columns of S_File_Type in table order, strings trimmed.
  explicit TS_File_Type(const TADOQuery& AQuery);
  // The settings its element carries; a missing one takes the empty
  // constructor's value, which the writer leaves out.
  TS_File_Type(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_File_Type() override;

  // The named object's element and every setting, so that it reads back whole.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual std::string Get_Base_Name();
  // The base name and the two titles are stored without any "...".
  virtual void Set_Base_Name(const std::string& ABase_Name);
  virtual bool Get_Base_Name_Modifiable();
  virtual void Set_Base_Name_Modifiable(bool AModifiable);
  virtual bool Get_Index_Modifiable();
  virtual void Set_Index_Modifiable(bool AModifiable);
  virtual TFile_Index_Type Get_File_Index_Type();
  virtual void Set_File_Index_Type(TFile_Index_Type AFile_Index_Type);
  virtual bool Get_Version();
  virtual void Set_Version(bool AVersion);
  virtual bool Get_Date_File();
  virtual void Set_Date_File(bool ADate_File);
  virtual std::string Get_RDir();
  // The folder of the type's files under the archive folder: empty or plain
  // path components; EInvalid_Filename (9) for "..", an absolute path and the like.
  virtual void Set_RDir(const std::string& ARDir);
  virtual bool Get_Read_Only();
  virtual void Set_Read_Only(bool ARead_Only);
  virtual std::string Get_Title_Index();
  virtual void Set_Title_Index(const std::string& ATitle);
  virtual bool Get_Alpha_Index();
  virtual void Set_Alpha_Index(bool AAlpha);
  virtual std::string Get_Title_Version();
  virtual void Set_Title_Version(const std::string& ATitle);
  virtual bool Get_Alpha_Version();
  virtual void Set_Alpha_Version(bool AAlpha);
  // Applies the pending action to S_File_Type (every column).
  virtual void Write();

  std::string sBase_Name;
  bool bBase_Name_Modifiable;
  bool bIndex_Modifiable;
  TFile_Index_Type iFile_Index_Type;
  bool bVersion;
  bool bDate_File;
  std::string sRDir;
  bool bRead_Only;
  std::string sTitle_Index;
  bool bAlpha_Index;
  std::string sTitle_Version;
  bool bAlpha_Version;
};

// Exported. A new empty file type; the caller owns it.
LUMDEN_EXPORT TS_File_Type* Create_File_Type();
