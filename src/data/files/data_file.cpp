// File values: their constructors, XML forms, comparison and write, and the
// publication of a file to an object's file attribute.
#include "lumden/data_files.h"
#include "lumden/write_data.h"

#include "data/files/archived_files.h"
#include "data/values/data_values.h"
#include "lumden/data_reader.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_paths.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "foundation/database/write_support.h"
#include "foundation/xml/xml_writer.h"
#include "lumden/type_codes.h"

namespace {
}  // namespace

// Each file value owns its archived file through a unique pointer; the default one starts with a
// fresh archived file, and the type code marks the value as a file.
TD_Data_File::TD_Data_File() : Archived_File(std::make_unique<TD_Archived_File>()) { TD = iTD_File; }

// The archived file is copied through its own Copy, so the two values never share one archived
// file and changing the copy leaves the source untouched.
TD_Data_File::TD_Data_File(const TD_Data_File& AData)
    : TD_Data(AData),
      Archived_File(static_cast<TD_Archived_File*>(AData.Archived_File->Copy())),
      bView(AData.bView) {}

// On an empty result the value keeps what the default constructor gave it. Column 3 is the view
// flag, 4 the name (trimmed) and 5 the archived file's ID, with NULL read as 0.
TD_Data_File::TD_Data_File(const TADOQuery& AQuery) : TD_Data_File() {
  if (AQuery.Eof()) return;
  Read_Row_Base(AQuery);
  bView = Row_Bool(AQuery, 3);
  // The file type comes from the value's attribute, not from the row.
  Archived_File->Set_ID_File_Type(Get_Attribute_ID_File_Type(ID_Attribute));
  Archived_File->ID = AQuery.Fields(5).IsNull() ? 0 : AQuery.Fields(5).AsInteger();
  Archived_File->Set_Filename(Trim(AQuery.Fields(4).AsString()));
  // An archived file with an ID is already stored, so it is marked unchanged; with ID 0 it keeps
  // the action it was created with.
  if (Archived_File->ID > 0) Archived_File->iAction = dbaNone;
  iAction = dbaNone;
}

// With an "AF" child the archived file is read whole from it. Without one it is rebuilt from the
// ID_AF and sName attributes that Write_XML always writes, and the name is set last, after Fill.
TD_Data_File::TD_Data_File(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data(ANode, ADir_Files), bView(Get_XML_Attribute_Bool(ANode, "bView", false)) {
  TD = iTD_File;
  TXML_Node Child = Select_XML_Node(ANode, "AF", "tx");
  if (Child) {
    Archived_File = std::make_unique<TD_Archived_File>(Child, ADir_Files);
  } else {
    Archived_File = std::make_unique<TD_Archived_File>();
    Archived_File->Set_ID_File_Type(Get_Attribute_ID_File_Type(ID_Attribute));
    Archived_File->ID = Get_XML_Attribute_Int(ANode, "ID_AF", 0);
    Archived_File->Fill();
    if (Archived_File->ID > 0) Archived_File->iAction = dbaNone;
    Archived_File->Set_Filename(Get_XML_Attribute_Str(ANode, "sName", ""));
  }
}

TD_Data_File::~TD_Data_File() { DB_Forget_Commit_Effects(this); }

// With a files folder the archived file adds its own node under the parent. Without one the name
// is appended to the value's text after a bar, so "12" becomes "12|report.pdf".
TXML_Node TD_Data_File::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                     TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                     const std::string& AName) {
  return Value_XML_Node(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName,
                        [&](const TXML_Node& AElement) {
                          // The path goes to the text of the element the value received, not to "Att".
                          if (!ADir_Files.empty())
                            Archived_File->Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath,
                                                        "");
                          else
                            AElement.Set_Text(AElement.Text() + "|" + Archived_File->Get_Filename());
                        });
}

// sName and ID_AF are written at every verbosity, so the XML constructor can rebuild the archived
// file from them. bView is written only above xmlvOnlyValues, and the archived file's own object
// only when it is stored (ID above 0).
void TD_Data_File::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                             bool AUse_RPath, const std::string& AName) {
  TD_Data::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Str(AOut, "sName", false, Archived_File->Get_Filename());
  Set_XML_Attribute_Int(AOut, "ID_AF", false, Archived_File->ID);
  if (AVerbosity != xmlvOnlyValues) {
    Set_XML_Attribute_Bool(AOut, "bView", false, bView);
    if (Archived_File->ID > 0) AOut.Object(*Archived_File, AVerbosity, ADir_Files, AUse_RPath, "");
  }
}

// The caller owns the new value; its archived file is a copy of this one's.
TID_Object* TD_Data_File::Copy() { return new TD_Data_File(*this); }

// The archived file is written first, inside the same transaction, so that its ID is known when
// the row is bound.
void TD_Data_File::Write() {
  Write_In_Transaction([this] {
    // An unchanged value whose archived file was modified is promoted to a modification, so its
    // row is rewritten as well.
    if (iAction == dbaNone && Archived_File->iAction == dbaModif) iAction = dbaModif;
    Archived_File->Write_Archived_File();
    const std::string sName = Archived_File->Get_Filename();
    if (iAction == dbaDel && Archived_File->iAction == dbaDel) {
      // The archived file's deletion took this row with it.
      Commit_Write(this, ID, dbaDel);
      return;
    }
    // A modified row keeps the archived file it refers to.
    const int32_t iID_Archived = Archived_File->ID;
    auto Bind = [&](TADOQuery& AQuery) {
      Set_Param_String(AQuery, "pNom", sName);
      Set_Param_Boolean(AQuery, "pVisualisation_Document", bView);
      // Only the added row's column list holds ID_Archive_Document, so a modification's statement
      // has no such parameter.
      if (AQuery.Has_Param("pID_Archive_Document")) Set_Param_Integer(AQuery, "pID_Archive_Document", iID_Archived, true);
      Set_Param_String(AQuery, "pSearch_Name", Search_Form(sName));
    };
    // Only an added row sets ID_Archive_Document; a modification rewrites the name, the view flag
    // and the search form of the name.
    if (iAction == dbaAdd)
      Write_Value_Row(*this, "Donnee_Document", {"Nom", "Visualisation_Document", "ID_Archive_Document", "Search_Name"},
                      Bind);
    else
      Write_Value_Row(*this, "Donnee_Document", {"Nom", "Visualisation_Document", "Search_Name"}, Bind);
  });
}

// The value must be of the same kind and equal by the base comparison. A value marked for deletion
// is then equal at once. Otherwise the cheap fields are compared before Fill loads both archived
// files for the full comparison.
bool TD_Data_File::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_File*>(AData);
  if (!pOther || !TD_Data::SameValue(AData, ACompare_IDs)) return false;
  if (iAction == dbaDel) return true;
  if (pOther->bView != bView || pOther->Archived_File->Get_Filename() != Archived_File->Get_Filename() ||
      pOther->Archived_File->Get_ID_File_Type() != Archived_File->Get_ID_File_Type())
    return false;
  Archived_File->Fill();
  pOther->Archived_File->Fill();
  return Archived_File->Same_Archived_File(*pOther->Archived_File);
}

// Only the name part of the stored filename is shown, without any folder.
std::string TD_Data_File::ToString(bool, bool, TObjectList*) { return ExtractFileName(Archived_File->Get_Filename()); }
std::string TD_Data_File::Get_Filename() { return Archived_File->Get_Filename(); }
void TD_Data_File::Set_View(bool AView) { bView = AView; }
bool TD_Data_File::Get_View() { return bView; }
TD_Archived_File* TD_Data_File::Get_Archived_File() { return Archived_File.get(); }
void TD_Data_File::Set_Filename(const std::string& AFilename) { Archived_File->Set_Filename(AFilename); }

// --- publication

namespace {
// The stored file values of the object's attribute, in key order (the reader's).
std::vector<std::unique_ptr<TD_Data_File>> Stored_File_Values(int32_t AID_Attribute, int32_t AID_Object) {
  std::vector<std::unique_ptr<TD_Data_File>> Values;
  // The list is emptied from the front so that each value's ownership moves out; a value of
  // another kind is deleted when Value leaves scope.
  std::unique_ptr<TObjectList> Stored(Create_OL_Data_From_Attribute_And_Object(AID_Attribute, AID_Object));
  while (!Stored->Empty()) {
    std::unique_ptr<TObject> Value(Stored->Extract_At(0));
    if (auto* pFile = dynamic_cast<TD_Data_File*>(Value.get())) {
      // The pointer is released before it is stored, so exactly one unique_ptr owns it.
      Value.release();
      Values.emplace_back(pFile);
    }
  }
  return Values;
}

// A value not yet stored, with the attribute, the object and the attribute's file type.
std::unique_ptr<TD_Data_File> New_File_Value(int32_t AID_Attribute, int32_t AID_Object) {
  auto Value = std::make_unique<TD_Data_File>();
  Value->ID_Attribute = AID_Attribute;
  Value->ID_Object = AID_Object;
  Value->Get_Archived_File()->Set_ID_File_Type(Get_Attribute_ID_File_Type(AID_Attribute));
  return Value;
}
}  // namespace

// The caller owns the result. With AFlag, a list attribute whose type keeps versions copies the
// last stored value with the path's extension into a new row, and a single attribute reuses its
// first stored value. Every other case gets a new value.
TD_Data_File* Create_Data_File_For_Publication(int32_t AID_Attribute, int32_t AID_Object, const std::string& APath,
                                               bool AFlag) {
  TS_File_Type* pFile_Type = Get_File_Type_From_Attribute(AID_Attribute);
  const int32_t iID_File_Type = pFile_Type ? pFile_Type->ID : 0;
  const std::string sExt = ExtractFileExt(APath);
  std::unique_ptr<TD_Data_File> Value;
  if (Get_Attribute_List(AID_Attribute)) {
    if (pFile_Type && pFile_Type->Get_Version() && AFlag) {
      auto Stored = Stored_File_Values(AID_Attribute, AID_Object);
      // The list is walked from the end, so the last match in key order wins. For example, with
      // a.pdf, b.doc and c.pdf stored and the path x.pdf, c.pdf is copied.
      for (auto It = Stored.rbegin(); It != Stored.rend() && !Value; ++It)
        if (Same_Text(ExtractFileExt((*It)->Get_Filename()), sExt)) {
          // A new value that archives a new version of the same archived file.
          Value.reset(static_cast<TD_Data_File*>((*It)->Copy()));
          Value->ID = 0;
          Value->iAction = dbaAdd;
        }
    }
  } else if (AFlag) {
    auto Stored = Stored_File_Values(AID_Attribute, AID_Object);
    // Only the first stored value is reused; the others are deleted with Stored.
    if (!Stored.empty()) Value = std::move(Stored.front());
  }
  if (!Value) Value = New_File_Value(AID_Attribute, AID_Object);
  TD_Archived_File* pArchived = Value->Get_Archived_File();
  // A path that exists on disk becomes the archived file's source. Any other path is taken as the
  // name of a file already archived under the attribute's type.
  if (FileExists(APath)) {
    pArchived->Fill();
    // A reused archived file keeps its own type; only one without a type (below 1) takes the
    // attribute's.
    if (pArchived->Get_ID_File_Type() < 1) pArchived->Set_ID_File_Type(iID_File_Type);
    pArchived->Set_Path_File_Source(APath, pFile_Type && pFile_Type->Get_Version());
    pArchived->Set_Action(dbaModif);
  } else {
    const int32_t iID = Get_ID_Archived_File_By_Filename(iID_File_Type, APath);
    // A name that no archived file of the type holds cannot be published.
    if (iID == 0) throw EFile_Not_Archived(Get_File_Type_Name(iID_File_Type), APath);
    pArchived->ID = iID;
    pArchived->Set_ID_File_Type(iID_File_Type);
    pArchived->Fill();
    // The existing archived file is only referred to, not rewritten.
    pArchived->iAction = dbaNone;
  }
  Value->Set_Action(dbaModif);
  return Value.release();
}

// The value is built with AFlag set and written on its own. Its ID is returned as it stands after
// the write, and the write's message is not used.
int32_t Publish_File(int32_t AID_Attribute, int32_t AID_Object, const std::string& APath) {
  std::unique_ptr<TD_Data_File> Value(Create_Data_File_For_Publication(AID_Attribute, AID_Object, APath, true));
  std::string sMessage;
  Write_Single_Data(sMessage, Value.get(), nullptr, true, true);
  return Value->ID;
}

// An empty path is returned when the value refers to no archived file.
std::string Extract_Data_File_File(int32_t AID_Data, const std::string& APath) {
  const int32_t iID = Get_ID_Archived_File_Of_Data(AID_Data);
  return iID == 0 ? std::string() : Extract_Archived_File_File(iID, APath);
}
