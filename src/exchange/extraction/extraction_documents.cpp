// The document and bookmark classes: constructors, accessors and writes.
#include <filesystem>
#include <string>
#include <system_error>

#include "exchange/extraction/extractions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "lumden/paths.h"
#include "platform/database/ado_query.h"

// --- TE_Bookmark

TE_Bookmark::TE_Bookmark() : ID_Extraction(0), ID_Extraction_Lkd(0), ID_Attribute(0), iRow(0), iCol(0) {
  TD = iTD_Tag;
}

TE_Bookmark::TE_Bookmark(const TADOQuery& AQuery) : TE_Bookmark() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  ID_Extraction = AQuery.Fields(1).AsInteger();
  ID_Attribute = AQuery.Fields(2).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(3));
  iRow = AQuery.Fields(4).AsInteger();
  iCol = AQuery.Fields(5).AsInteger();
  ID_Extraction_Lkd = AQuery.Fields(6).IsNull() ? 0 : AQuery.Fields(6).AsInteger();
  bParent = ID_Extraction_Lkd > 0;
  iAction = dbaNone;
}

TE_Bookmark::TE_Bookmark(const TE_Bookmark& ABookmark) = default;
TE_Bookmark::~TE_Bookmark() = default;

TID_Object* TE_Bookmark::Copy() { return new TE_Bookmark(*this); }
void TE_Bookmark::Set_ID_Extraction(int32_t AID_Extraction) { ID_Extraction = AID_Extraction; }
int32_t TE_Bookmark::Get_ID_Extraction() { return ID_Extraction; }
void TE_Bookmark::Set_ID_Attribute(int32_t AID_Attribute) { ID_Attribute = AID_Attribute; }
int32_t TE_Bookmark::Get_ID_Attribute() { return ID_Attribute; }
void TE_Bookmark::Set_Row(int32_t ARow) { iRow = ARow; }
int32_t TE_Bookmark::Get_Row() { return iRow; }
void TE_Bookmark::Set_Col(int32_t ACol) { iCol = ACol; }
int32_t TE_Bookmark::Get_Col() { return iCol; }
void TE_Bookmark::Set_ID_Extraction_Lkd(int32_t AID_Extraction_Lkd) { ID_Extraction_Lkd = AID_Extraction_Lkd; }
int32_t TE_Bookmark::Get_ID_Extraction_Lkd() { return ID_Extraction_Lkd; }

void TE_Bookmark::Write() {
  Write_In_Transaction([this] {
    const TDB_Action iOwn_Action = iAction;
    int32_t iID = ID;
    if (iOwn_Action == dbaAdd || iOwn_Action == dbaModif) {
      auto Query = Create_Query();
      if (iOwn_Action == dbaAdd) {
        Query->Set_SQL(
            "INSERT INTO E_Bookmark (ID_E_Extraction, ID_S_Attribute, sName, iRow, iCol, ID_E_Extraction_Lkd) "
            "VALUES (:pID_Extraction, :pID_Attribute, :pName, :pRow, :pCol, :pID_Extraction_Lkd)");
        Set_Param_Integer(*Query, "pID_Extraction", ID_Extraction, false);
      } else {
        // The owning document is never changed.
        Query->Set_SQL(
            "UPDATE E_Bookmark SET sName = :pName, iRow = :pRow, iCol = :pCol, ID_S_Attribute = :pID_Attribute, "
            "ID_E_Extraction_Lkd = :pID_Extraction_Lkd WHERE ID_E_Bookmark = :pID_E_Bookmark");
        Set_Param_Integer(*Query, "pID_E_Bookmark", ID, false);
      }
      Set_Param_Integer(*Query, "pID_Attribute", ID_Attribute, false);
      Set_Param_String(*Query, "pName", sName);
      Set_Param_Integer(*Query, "pRow", iRow, false);
      Set_Param_Integer(*Query, "pCol", iCol, false);
      Set_Param_Integer(*Query, "pID_Extraction_Lkd", ID_Extraction_Lkd, true);
      if (iOwn_Action == dbaAdd)
        iID = Exec_Insert_Get_ID(*Query, "E_Bookmark");
      else
        Exec_SQL(*Query, nullptr, true);
    } else if (iOwn_Action == dbaDel) {
      Delete_Bookmarks(ID, TD);
    }
    Commit_Write(this, iID, Action_After_Write(iOwn_Action));
  });
}

// --- TE_Extraction

TE_Extraction::TE_Extraction()
    : iExtraction_Type(etWord), iRow_OT(0), iCol_OT(0), iRow_Object(0), iCol_Object(0), iRow_Author(0),
      iCol_Author(0), iRow_Date(0), iCol_Date(0), iRow_RL(0), iCol_RL(0), ID_OT(0), ID_S_Object_Model(0),
      bFill_In_Column(false), bVisible(true), ID_Attribute_Report(0), OL_Bookmark(std::make_unique<TObjectList>(true)) {
  TD = iTD_Extraction_Model;
  bFolder = true;
  bParent = true;
}

TE_Extraction::TE_Extraction(const TADOQuery& AQuery) : TE_Extraction() {
  if (AQuery.Eof()) return;
  auto Int = [&](int i) { return AQuery.Fields(i).IsNull() ? 0 : AQuery.Fields(i).AsInteger(); };
  auto Str = [&](int i) { return Field_Trimmed(AQuery.Fields(i)); };
  ID = Int(0);
  sName = Str(1);
  sPath_File = Str(2);
  iExtraction_Type = static_cast<TExtraction_Type>(Int(3));
  bFill_In_Column = Int(4) != 0;
  sBookmark_OT = Str(5), iRow_OT = Int(6), iCol_OT = Int(7);
  sBookmark_Object = Str(8), iRow_Object = Int(9), iCol_Object = Int(10);
  sBookmark_Author = Str(11), iRow_Author = Int(12), iCol_Author = Int(13);
  sBookmark_Date = Str(14), iRow_Date = Int(15), iCol_Date = Int(16);
  sBookmark_RL = Str(17), iRow_RL = Int(18), iCol_RL = Int(19);
  ID_OT = Int(20);
  ID_Attribute_Report = Int(21);
  iOrder = Int(22);
  bVisible = Int(23) != 0;
  ID_S_Object_Model = Int(24);
  iAction = dbaNone;
}

TE_Extraction::TE_Extraction(const TE_Extraction& AExtraction)
    : TTree_Object(AExtraction), sPath_File(AExtraction.sPath_File), iExtraction_Type(AExtraction.iExtraction_Type),
      sBookmark_OT(AExtraction.sBookmark_OT), iRow_OT(AExtraction.iRow_OT), iCol_OT(AExtraction.iCol_OT),
      sBookmark_Object(AExtraction.sBookmark_Object), iRow_Object(AExtraction.iRow_Object),
      iCol_Object(AExtraction.iCol_Object), sBookmark_Author(AExtraction.sBookmark_Author),
      iRow_Author(AExtraction.iRow_Author), iCol_Author(AExtraction.iCol_Author),
      sBookmark_Date(AExtraction.sBookmark_Date), iRow_Date(AExtraction.iRow_Date),
      iCol_Date(AExtraction.iCol_Date), sBookmark_RL(AExtraction.sBookmark_RL), iRow_RL(AExtraction.iRow_RL),
      iCol_RL(AExtraction.iCol_RL), ID_OT(AExtraction.ID_OT), ID_S_Object_Model(AExtraction.ID_S_Object_Model),
      bFill_In_Column(AExtraction.bFill_In_Column), bVisible(AExtraction.bVisible),
      ID_Attribute_Report(AExtraction.ID_Attribute_Report), OL_Bookmark(std::make_unique<TObjectList>(true)) {
  for (TObject* p : *AExtraction.OL_Bookmark) OL_Bookmark->Add(new TE_Bookmark(*static_cast<TE_Bookmark*>(p)));
}

TE_Extraction::~TE_Extraction() = default;

TID_Object* TE_Extraction::Copy() { return new TE_Extraction(*this); }
void TE_Extraction::Set_FilePath(const std::string& AFile_Path) { sPath_File = AFile_Path; }
std::string TE_Extraction::Get_Filename() { return sPath_File; }
void TE_Extraction::Set_Extraction_Type(TExtraction_Type AExtraction_Type) { iExtraction_Type = AExtraction_Type; }
TExtraction_Type TE_Extraction::Get_Extraction_Type() { return iExtraction_Type; }
void TE_Extraction::Set_Fill_In_Column(bool AFill_In_Column) { bFill_In_Column = AFill_In_Column; }
bool TE_Extraction::Get_Fill_In_Column() { return bFill_In_Column; }
std::string TE_Extraction::Get_Bookmark_OT() { return sBookmark_OT; }
void TE_Extraction::Set_Bookmark_OT(const std::string& A) { sBookmark_OT = A; }
int32_t TE_Extraction::Get_Row_OT() { return iRow_OT; }
void TE_Extraction::Set_Row_OT(int32_t A) { iRow_OT = A; }
int32_t TE_Extraction::Get_Col_OT() { return iCol_OT; }
void TE_Extraction::Set_Col_OT(int32_t A) { iCol_OT = A; }
std::string TE_Extraction::Get_Bookmark_Object() { return sBookmark_Object; }
void TE_Extraction::Set_Bookmark_Object(const std::string& A) { sBookmark_Object = A; }
int32_t TE_Extraction::Get_Row_Object() { return iRow_Object; }
void TE_Extraction::Set_Row_Object(int32_t A) { iRow_Object = A; }
int32_t TE_Extraction::Get_Col_Object() { return iCol_Object; }
void TE_Extraction::Set_Col_Object(int32_t A) { iCol_Object = A; }
std::string TE_Extraction::Get_Bookmark_Author() { return sBookmark_Author; }
void TE_Extraction::Set_Bookmark_Author(const std::string& A) { sBookmark_Author = A; }
int32_t TE_Extraction::Get_Row_Author() { return iRow_Author; }
void TE_Extraction::Set_Row_Author(int32_t A) { iRow_Author = A; }
int32_t TE_Extraction::Get_Col_Author() { return iCol_Author; }
void TE_Extraction::Set_Col_Author(int32_t A) { iCol_Author = A; }
std::string TE_Extraction::Get_Bookmark_Date() { return sBookmark_Date; }
void TE_Extraction::Set_Bookmark_Date(const std::string& A) { sBookmark_Date = A; }
int32_t TE_Extraction::Get_Row_Date() { return iRow_Date; }
void TE_Extraction::Set_Row_Date(int32_t A) { iRow_Date = A; }
int32_t TE_Extraction::Get_Col_Date() { return iCol_Date; }
void TE_Extraction::Set_Col_Date(int32_t A) { iCol_Date = A; }
std::string TE_Extraction::Get_Bookmark_RL() { return sBookmark_RL; }
void TE_Extraction::Set_Bookmark_RL(const std::string& A) { sBookmark_RL = A; }
int32_t TE_Extraction::Get_Row_RL() { return iRow_RL; }
void TE_Extraction::Set_Row_RL(int32_t A) { iRow_RL = A; }
int32_t TE_Extraction::Get_Col_RL() { return iCol_RL; }
void TE_Extraction::Set_Col_RL(int32_t A) { iCol_RL = A; }
void TE_Extraction::Set_ID_OT(int32_t AID_OT) { ID_OT = AID_OT; }
int32_t TE_Extraction::Get_ID_OT() { return ID_OT; }
void TE_Extraction::Set_ID_Attribute_Report(int32_t A) { ID_Attribute_Report = A; }
int32_t TE_Extraction::Get_ID_Attribute_Report() { return ID_Attribute_Report; }
int32_t TE_Extraction::Get_ID_Library_Model() { return ID_S_Object_Model; }
void TE_Extraction::Set_ID_Library_Model(int32_t AID) { ID_S_Object_Model = AID; }
void TE_Extraction::Set_Visible(bool AVisible) { bVisible = AVisible; }
bool TE_Extraction::Get_Visible() { return bVisible; }
TObjectList* TE_Extraction::Get_OL_Bookmark() { return OL_Bookmark.get(); }

namespace {
// A path with a folder part: checked, copied into the customer resources
// unless a model object holds the template; the file name alone is kept.
std::string Take_Template(const std::string& APath, int32_t AID_Model) {
  const std::string sPath = Fold_Parent_Dirs(APath);
  const size_t iSlash = sPath.find_last_of("/\\");
  if (iSlash == std::string::npos) return sPath;
  const std::string sFile_Name = sPath.substr(iSlash + 1);
  std::error_code Error;
  if (!std::filesystem::is_regular_file(sPath, Error)) throw EFile_Missing(sPath);
  if (AID_Model < 1) Copy_File(sPath, Get_Dir_CR_Extractions() + sFile_Name, false, false, true);
  return sFile_Name;
}
}  // namespace

std::string Extraction_Template_Path(const std::string& AFile_Name) {
  // A stored name reaches the folder only as one path component.
  if (AFile_Name.empty() || AFile_Name == "." || AFile_Name == ".." ||
      AFile_Name.find_first_of("/\\") != std::string::npos)
    throw EFile_Missing(AFile_Name);
  return Get_Dir_CR_Extractions() + AFile_Name;
}

void TE_Extraction::Write() {
  Write_In_Transaction([this] {
    const TDB_Action iOwn_Action = iAction;
    int32_t iID = ID;
    std::string sFile = sPath_File;
    if (iOwn_Action == dbaAdd || iOwn_Action == dbaModif) {
      // A modification with a folder part is taken as an insertion is, so
      // that runs find the new template.
      sFile = Take_Template(sPath_File, ID_S_Object_Model);
      auto Query = Create_Query();
      const std::string sSet =
          "sName = :pName, sFileName = :pFileName, iExtraction_Type = :pExtraction_Type, "
          "bFill_In_Column = :pFill_In_Column, sBookmark_OT = :pBookmark_OT, iRow_OT = :pRow_OT, "
          "iCol_OT = :pCol_OT, sBookmark_Object = :pBookmark_Object, iRow_Object = :pRow_Object, "
          "iCol_Object = :pCol_Object, sBookmark_Author = :pBookmark_Author, iRow_Author = :pRow_Author, "
          "iCol_Author = :pCol_Author, sBookmark_Date = :pBookmark_Date, iRow_Date = :pRow_Date, "
          "iCol_Date = :pCol_Date, sBookmark_RL = :pBookmark_RL, iRow_RL = :pRow_RL, iCol_RL = :pCol_RL, "
          "ID_S_Attribute_Report = :pID_S_Attribute_Report, iOrder = :pOrder, bVisible = :pVisible, "
          "ID_S_Object_Model = :pID_S_Object_Model";
      if (iOwn_Action == dbaAdd) {
        Query->Set_SQL(
            "INSERT INTO E_Extraction (sName, sFileName, iExtraction_Type, bFill_In_Column, sBookmark_OT, iRow_OT, "
            "iCol_OT, sBookmark_Object, iRow_Object, iCol_Object, sBookmark_Author, iRow_Author, iCol_Author, "
            "sBookmark_Date, iRow_Date, iCol_Date, sBookmark_RL, iRow_RL, iCol_RL, ID_S_Object_Type, "
            "ID_S_Attribute_Report, iOrder, bVisible, ID_S_Object_Model) VALUES (:pName, :pFileName, "
            ":pExtraction_Type, :pFill_In_Column, :pBookmark_OT, :pRow_OT, :pCol_OT, :pBookmark_Object, "
            ":pRow_Object, :pCol_Object, :pBookmark_Author, :pRow_Author, :pCol_Author, :pBookmark_Date, "
            ":pRow_Date, :pCol_Date, :pBookmark_RL, :pRow_RL, :pCol_RL, :pID_S_Object_Type, "
            ":pID_S_Attribute_Report, :pOrder, :pVisible, :pID_S_Object_Model)");
        Set_Param_Integer(*Query, "pID_S_Object_Type", ID_OT, false);
      } else {
        Query->Set_SQL("UPDATE E_Extraction SET " + sSet + " WHERE ID_E_Extraction = :pID_E_Extraction_Document");
        Set_Param_Integer(*Query, "pID_E_Extraction_Document", ID, false);
      }
      Set_Param_String(*Query, "pName", sName);
      Set_Param_String(*Query, "pFileName", sFile);
      Set_Param_Integer(*Query, "pExtraction_Type", iExtraction_Type, false);
      Set_Param_Boolean(*Query, "pFill_In_Column", bFill_In_Column);
      const struct {
        const char* sName;
        const std::string& sText;
        int32_t iRow, iCol;
      } Places[] = {{"OT", sBookmark_OT, iRow_OT, iCol_OT},
                    {"Object", sBookmark_Object, iRow_Object, iCol_Object},
                    {"Author", sBookmark_Author, iRow_Author, iCol_Author},
                    {"Date", sBookmark_Date, iRow_Date, iCol_Date},
                    {"RL", sBookmark_RL, iRow_RL, iCol_RL}};
      for (const auto& Place : Places) {
        Set_Param_String(*Query, std::string("pBookmark_") + Place.sName, Place.sText);
        Set_Param_Integer(*Query, std::string("pRow_") + Place.sName, Place.iRow, false);
        Set_Param_Integer(*Query, std::string("pCol_") + Place.sName, Place.iCol, false);
      }
      Set_Param_Integer(*Query, "pID_S_Attribute_Report", ID_Attribute_Report, true);
      Set_Param_Integer(*Query, "pOrder", iOrder, false);
      Set_Param_Boolean(*Query, "pVisible", bVisible);
      Set_Param_Integer(*Query, "pID_S_Object_Model", ID_S_Object_Model, true);
      if (iOwn_Action == dbaAdd)
        iID = Exec_Insert_Get_ID(*Query, "E_Extraction");
      else
        Exec_SQL(*Query, nullptr, true);
    } else if (iOwn_Action == dbaDel) {
      Delete_Extractions(ID, TD);
    }
    // Bookmarks written later in the same transaction need the key now.
    for (TObject* p : *OL_Bookmark) static_cast<TE_Bookmark*>(p)->ID_Extraction = iID;
    DB_On_Commit(this, [this, iID, iOwn_Action, sFile] {
      ID = iID;
      sPath_File = sFile;
      iAction = Action_After_Write(iOwn_Action);
      for (TObject* p : *OL_Bookmark) static_cast<TE_Bookmark*>(p)->ID_Extraction = iID;
    });
  });
}
