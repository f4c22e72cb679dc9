// The document library's two exported functions: a document type made from
// an object, and a new document numbered under its model with its file.
#include <cmath>
#include <memory>
#include <string>

#include "data/upward_calls.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/attributes.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/exception.h"
#include "lumden/library_documents.h"
#include "lumden/object_lifecycle.h"
#include "lumden/object_lists.h"
#include "lumden/object_tree.h"
#include "lumden/sort_codes.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "lumden/write_data.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

namespace {
int32_t Tagged_Attribute(TAttribute_Tag ATag) { return Get_ID_Attribute_From_Tag(ATag, true, 0); }

// The text of a value: a text kind's own, else its unformatted form.
std::string Text_Of(TD_Data* AData) {
  if (auto* p = dynamic_cast<TD_Data_String*>(AData)) return p->Get_Value();
  return AData ? AData->ToString(false, false, nullptr) : std::string();
}

// The model named like the document's parent among the library object's
// children, read by name; the number, link and short title values of the
// document, written. Returns the model's identifier.
int32_t Number_Document(TS_Object& ALibrary, TS_Object& ADocument) {
  const std::string sModel_Name = Get_Object_Name(ADocument.Get_ID_Parent());
  TS_Attribute* pNumber = Get_Attribute_from_Tag(atLibrary_Number, true, 0);
  TS_Attribute* pShort_Title = Get_Attribute_from_Tag(atLibrary_Short_Title, true, 0);
  TObjectList Attributes(false);
  Attributes.Add(pNumber);
  Attributes.Add(pShort_Title);
  std::unique_ptr<TObjectList> Models(
      Create_OL_Object(Get_ID_OT_Library(), ALibrary.Get_ID(), false, false, true, iTD_Object));
  Sort_OL(Models.get(), iSort_Name_Asc);
  auto* pModel = static_cast<TS_Object*>(Get_Named_Object(Models.get(), sModel_Name, true, true));
  if (!pModel) throw Exception(Tr("Message d'erreur"));
  const int32_t iID_Model = pModel->Get_ID();
  const int32_t iID_Document = ADocument.Get_ID();

  TStringList IDs;
  IDs.Add(std::to_string(iID_Model));
  IDs.Add(std::to_string(iID_Document));
  std::unique_ptr<TObjectList> Values(Create_OL_Data(&Attributes, &IDs, true, armAll, "", ""));
  // Looked up while the list is still in the reader's order.
  TD_Data* pModel_Number = Get_Data(Values.get(), pNumber->ID, iID_Model, true);
  TD_Data* pModel_Short_Title = Get_Data(Values.get(), pShort_Title->ID, iID_Model, true);
  Values->Add(Create_Data_Link(Tagged_Attribute(atLibrary_Doc_Type), iID_Document, std::to_string(iID_Model), false));
  if (!pModel_Number) {
    pModel_Number = Create_Data(pNumber->ID, iID_Model, true);
    Values->Add(pModel_Number);
    if (auto* p = dynamic_cast<TD_Data_Decimal*>(pModel_Number)) p->Set_Min(0);
  }
  auto* pLast = dynamic_cast<TD_Data_Decimal*>(pModel_Number);
  if (!pLast) throw EAttribute_Not_Numerical("Create_Object_Document", pNumber->ID);
  // A stored number without its figure counts as none given yet.
  const double fNumber = (std::isnan(pLast->Get_Min()) ? 0 : pLast->Get_Min()) + 1;
  pLast->Set_Min(fNumber);
  pLast->Set_Action(dbaModif);
  Values->Add(Create_Data_Numerical(pNumber->ID, iID_Document, fNumber));
  if (pModel_Short_Title)
    Values->Add(Create_Data_String(pShort_Title->ID, iID_Document, Text_Of(pModel_Short_Title)));
  std::string sMessage;
  Write_Data(sMessage, Values.get(), nullptr, true, true);
  return iID_Model;
}

// A new numbered folder of the user's private temporary folder, removed with
// everything in it on every way out.
class TFile_Folder {
 public:
  TFile_Folder() : sPath(IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(true))) {}
  ~TFile_Folder() { Delete_Dir(sPath); }
  TFile_Folder(const TFile_Folder&) = delete;
  TFile_Folder& operator=(const TFile_Folder&) = delete;

  // The object's name as one file name of the folder: without the characters
  // a file name may not hold, and never a name made of dots alone (".." would
  // be the folder above).
  std::string File_For(const std::string& AObject_Name) const {
    std::string sName = Clean_Filename(AObject_Name);
    if (sName.find_first_not_of('.') == std::string::npos) sName = "_" + sName;
    return sPath + sName;
  }

 private:
  std::string sPath;
};
}  // namespace

TS_Object* Create_Object_Document_Type(int32_t AID_Object, int32_t AKind) {
  std::unique_ptr<TD_Data> Short_Title(Create_Data(Tagged_Attribute(atLibrary_Short_Title), AID_Object, true));
  std::unique_ptr<TD_Data> Title(Create_Data(Tagged_Attribute(atLibrary_Title), AID_Object, true));
  const int32_t iID_OT_Library = Get_ID_OT_Library();
  const std::string sName = Rename_Object(Fmt("%s_%s", Text_Of(Short_Title.get()), Text_Of(Title.get())),
                                          iID_OT_Library, AID_Object, true, "");
  return Create_Object_In_DB(sName, 0, iID_OT_Library, 0, true, -1, otNone, true, AKind);
}

TS_Object* Create_Object_Document(TS_Object* ALibrary, TS_Object* ADocument, bool AType,
                                  const std::string& APath_File) {
  if (!ADocument) throw ENil_Input_Value("Create_Object_Document", "ADocument");
  std::unique_ptr<TS_Object> Folder;
  int32_t iID_Model = 0;
  if (AType) {
    Folder.reset(Create_Object_Document_Type(ADocument->Get_ID(), iTD_Object));
    ADocument->Set_Name(Folder->Get_Name());
  } else {
    if (!ALibrary) throw ENil_Input_Value("Create_Object_Document", "ALibrary");
    iID_Model = Number_Document(*ALibrary, *ADocument);
  }
  const TFile_Folder File_Folder;
  std::string sPath = File_Folder.File_For(Get_Object_Name(ADocument->Get_ID()));
  if (!APath_File.empty()) {
    sPath += ExtractFileExt(APath_File);
    Copy_File(APath_File, sPath, false, false, false);
  } else {
    sPath = Data_Upward_Calls().Extract_Library_Report(ADocument, iID_Model, sPath);
  }
  if (!sPath.empty()) Publish_File(Tagged_Attribute(atLibrary_File_Modifiable), ADocument->Get_ID(), sPath);
  return Folder.release();
}
