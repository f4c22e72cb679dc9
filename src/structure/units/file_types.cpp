/*
 * TS_File_Type holds one file type's settings. It is built with defaults, from an S_File_Type row
 * through File_Type_Row, or from an XML node, and it is written back to XML and to the database.
 * File_Type_Row is the one mapping of members to columns, used both to read a row and by
 * Write_Row. The relative folder sRDir passes Check_File_Type_Folder in the XML constructor and in
 * Set_RDir, so an invalid folder throws before it is kept. The setters of the base name and titles
 * strip any "...".
 */
#include "structure/units/file_types.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_helpers.h"
#include "structure/units/file_type_folders.h"
#include "lumden/type_codes.h"

namespace {

// Removes every "...", so "Report..." becomes "Report" and "a...b" becomes "ab".
std::string Without_Ellipsis(const std::string& AText) { return String_Replace(AText, "...", ""); }
}  // namespace

// Built once, on the first call, and shared by every later reader and writer; each column binds
// the member of the same name.
const TRow_Description<TS_File_Type>& File_Type_Row() {
  using T = TS_File_Type;
  static const TRow_Description<T> Row("S_File_Type",
                                       {Column<&T::sName>("sName", ckText),
                                        Column<&T::sBase_Name>("sBase_Name", ckText),
                                        Column<&T::bBase_Name_Modifiable>("bBase_Name_Modifiable", ckFlag),
                                        Column<&T::bIndex_Modifiable>("bIndex_Modifiable", ckFlag),
                                        Column<&T::iFile_Index_Type>("iFile_Index_Type", ckInteger),
                                        Column<&T::bVersion>("bVersion", ckFlag),
                                        Column<&T::bDate_File>("bDate_File", ckFlag),
                                        Column<&T::sRDir>("sRDir", ckText),
                                        Column<&T::bRead_Only>("bRead_Only", ckFlag),
                                        Column<&T::sTitle_Index>("sTitle_Index", ckText),
                                        Column<&T::bAlpha_Index>("bAlpha_Index", ckFlag),
                                        Column<&T::sTitle_Version>("sTitle_Version", ckText),
                                        Column<&T::bAlpha_Version>("bAlpha_Version", ckFlag)});
  return Row;
}

// The base name is modifiable and the type read-only by default, the other flags are false and the
// index type is fitNone. These are the same values the XML constructor falls back to when an
// attribute is missing.
TS_File_Type::TS_File_Type()
    : bBase_Name_Modifiable(true),
      bIndex_Modifiable(false),
      iFile_Index_Type(fitNone),
      bVersion(false),
      bDate_File(false),
      bRead_Only(true),
      bAlpha_Index(false),
      bAlpha_Version(false) {
  TD = iTD_File_Type;
}

TS_File_Type::TS_File_Type(const TS_File_Type& AFile_Type) = default;

// Delegates to the default constructor, so a query at Eof leaves every default in place; otherwise
// it reads the current row.
TS_File_Type::TS_File_Type(const TADOQuery& AQuery) : TS_File_Type() {
  if (!AQuery.Eof()) File_Type_Row().Read(AQuery, *this);
}

// Two attributes differ from their column names: "iFIT" for the index type and "bRO" for
// read-only. The folder check runs after every member is set, so an invalid sRDir makes the whole
// construction throw EInvalid_Filename.
TS_File_Type::TS_File_Type(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      sBase_Name(Get_XML_Attribute_Str(ANode, "sBase_Name", "")),
      bBase_Name_Modifiable(Get_XML_Attribute_Bool(ANode, "bBase_Name_Modifiable", true)),
      bIndex_Modifiable(Get_XML_Attribute_Bool(ANode, "bIndex_Modifiable", false)),
      iFile_Index_Type(static_cast<TFile_Index_Type>(Get_XML_Attribute_Int(ANode, "iFIT", fitNone))),
      bVersion(Get_XML_Attribute_Bool(ANode, "bVersion", false)),
      bDate_File(Get_XML_Attribute_Bool(ANode, "bDate_File", false)),
      sRDir(Get_XML_Attribute_Str(ANode, "sRDir", "")),
      bRead_Only(Get_XML_Attribute_Bool(ANode, "bRO", true)),
      sTitle_Index(Get_XML_Attribute_Str(ANode, "sTitle_Index", "")),
      bAlpha_Index(Get_XML_Attribute_Bool(ANode, "bAlpha_Index", false)),
      sTitle_Version(Get_XML_Attribute_Str(ANode, "sTitle_Version", "")),
      bAlpha_Version(Get_XML_Attribute_Bool(ANode, "bAlpha_Version", false)) {
  TD = iTD_File_Type;
  Check_File_Type_Folder(sRDir);
}

// Drops any commit effects registered under this object, so none of them runs after the object is
// gone.
TS_File_Type::~TS_File_Type() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_File_Type::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                     TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                     const std::string& AName) {
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // The two settings that default to true are written whatever their value.
  Set_XML_Attribute_Int(ADocument, Element, "iFIT", false, iFile_Index_Type);
  Set_XML_Attribute_Str(ADocument, Element, "sBase_Name", false, sBase_Name);
  Set_XML_Attribute_Bool(ADocument, Element, "bBase_Name_Modifiable", true, bBase_Name_Modifiable);
  Set_XML_Attribute_Bool(ADocument, Element, "bIndex_Modifiable", false, bIndex_Modifiable);
  Set_XML_Attribute_Bool(ADocument, Element, "bVersion", false, bVersion);
  Set_XML_Attribute_Bool(ADocument, Element, "bDate_File", false, bDate_File);
  Set_XML_Attribute_Str(ADocument, Element, "sRDir", false, sRDir);
  Set_XML_Attribute_Bool(ADocument, Element, "bRO", true, bRead_Only);
  Set_XML_Attribute_Str(ADocument, Element, "sTitle_Index", false, sTitle_Index);
  Set_XML_Attribute_Bool(ADocument, Element, "bAlpha_Index", false, bAlpha_Index);
  Set_XML_Attribute_Str(ADocument, Element, "sTitle_Version", false, sTitle_Version);
  Set_XML_Attribute_Bool(ADocument, Element, "bAlpha_Version", false, bAlpha_Version);
  return Element;
}

TID_Object* TS_File_Type::Copy() { return new TS_File_Type(*this); }
std::string TS_File_Type::Get_Base_Name() { return sBase_Name; }
// Only the setters strip "...": a value read from a row or from XML is kept as it stands.
void TS_File_Type::Set_Base_Name(const std::string& ABase_Name) { sBase_Name = Without_Ellipsis(ABase_Name); }
bool TS_File_Type::Get_Base_Name_Modifiable() { return bBase_Name_Modifiable; }
void TS_File_Type::Set_Base_Name_Modifiable(bool AModifiable) { bBase_Name_Modifiable = AModifiable; }
bool TS_File_Type::Get_Index_Modifiable() { return bIndex_Modifiable; }
void TS_File_Type::Set_Index_Modifiable(bool AModifiable) { bIndex_Modifiable = AModifiable; }
TFile_Index_Type TS_File_Type::Get_File_Index_Type() { return iFile_Index_Type; }
void TS_File_Type::Set_File_Index_Type(TFile_Index_Type AFile_Index_Type) { iFile_Index_Type = AFile_Index_Type; }
bool TS_File_Type::Get_Version() { return bVersion; }
void TS_File_Type::Set_Version(bool AVersion) { bVersion = AVersion; }
bool TS_File_Type::Get_Date_File() { return bDate_File; }
void TS_File_Type::Set_Date_File(bool ADate_File) { bDate_File = ADate_File; }
std::string TS_File_Type::Get_RDir() { return sRDir; }
// The check comes before the assignment, so a folder such as "../x" throws and sRDir keeps its
// previous value.
void TS_File_Type::Set_RDir(const std::string& ARDir) {
  Check_File_Type_Folder(ARDir);
  sRDir = ARDir;
}
bool TS_File_Type::Get_Read_Only() { return bRead_Only; }
void TS_File_Type::Set_Read_Only(bool ARead_Only) { bRead_Only = ARead_Only; }
std::string TS_File_Type::Get_Title_Index() { return sTitle_Index; }
void TS_File_Type::Set_Title_Index(const std::string& ATitle) { sTitle_Index = Without_Ellipsis(ATitle); }
bool TS_File_Type::Get_Alpha_Index() { return bAlpha_Index; }
void TS_File_Type::Set_Alpha_Index(bool AAlpha) { bAlpha_Index = AAlpha; }
std::string TS_File_Type::Get_Title_Version() { return sTitle_Version; }
void TS_File_Type::Set_Title_Version(const std::string& ATitle) { sTitle_Version = Without_Ellipsis(ATitle); }
bool TS_File_Type::Get_Alpha_Version() { return bAlpha_Version; }
void TS_File_Type::Set_Alpha_Version(bool AAlpha) { bAlpha_Version = AAlpha; }

// Hands Write_Row the shared row description and a callback that deletes by identifier through
// Delete_File_Type.
void TS_File_Type::Write() {
  Write_Row(File_Type_Row(), *this, [](int32_t AID) { Delete_File_Type(iTD_File_Type, AID); });
}

// The type code must be iTD_File_Type; any other code throws EDelete_Function with the expected
// and given codes before anything is deleted.
void Delete_File_Type(int32_t ATD, int32_t AID) {
  if (ATD != iTD_File_Type) throw EDelete_Function(iTD_File_Type, ATD);
  Write_In_Transaction([AID] { Delete_Row("S_File_Type", AID, Get_Main_Connection(), true, nullptr); });
}

// The caller owns the new object.
TS_File_Type* Create_File_Type() { return new TS_File_Type(); }
