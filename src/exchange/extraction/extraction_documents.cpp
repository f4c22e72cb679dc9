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

const TRow_Description<TE_Bookmark>& Bookmark_Row() {
  using B = TE_Bookmark;
  // The owning document is never changed.
  static const TRow_Description<B> Row(
      "E_Bookmark", {Column<&B::ID_Extraction>("ID_E_Extraction", ckInteger, nrOf_Kind, cwOn_Insert),
                     Column<&B::ID_Attribute>("ID_S_Attribute", ckInteger),
                     Column<&B::sName>("sName", ckText),
                     Column<&B::iRow>("iRow", ckInteger),
                     Column<&B::iCol>("iCol", ckInteger),
                     Column<&B::ID_Extraction_Lkd>("ID_E_Extraction_Lkd", ckInteger, nrNot_Positive)});
  // The static description is built on the first call and then shared by the query constructor's
  // Read and by Write_Row in Write, so both use the same column list.
  return Row;
}

// Every ID starts at 0, so a new bookmark has no owning document and no linked sub-document. TD is
// the tag code because Delete_Bookmarks, reached from Write, accepts only that code or the
// attribute code.
TE_Bookmark::TE_Bookmark() : ID_Extraction(0), ID_Extraction_Lkd(0), ID_Attribute(0), iRow(0), iCol(0) {
  TD = iTD_Tag;
}

// At end of data the bookmark keeps the defaults. Otherwise the row is read, and bParent is true
// only for a linked sub-document: a stored ID_E_Extraction_Lkd of 0 gives false, 12 gives true.
TE_Bookmark::TE_Bookmark(const TADOQuery& AQuery) : TE_Bookmark() {
  if (AQuery.Eof()) return;
  Bookmark_Row().Read(AQuery, *this);
  bParent = ID_Extraction_Lkd > 0;
}

// The member-wise copy behind Copy: the copy keeps the same ID_Extraction and link.
TE_Bookmark::TE_Bookmark(const TE_Bookmark& ABookmark) = default;
TE_Bookmark::~TE_Bookmark() = default;

// Copy hands back a new heap object that the caller must free.
TID_Object* TE_Bookmark::Copy() { return new TE_Bookmark(*this); }
void TE_Bookmark::Set_ID_Extraction(int32_t AID_Extraction) { ID_Extraction = AID_Extraction; }
int32_t TE_Bookmark::Get_ID_Extraction() { return ID_Extraction; }
void TE_Bookmark::Set_ID_Attribute(int32_t AID_Attribute) { ID_Attribute = AID_Attribute; }
int32_t TE_Bookmark::Get_ID_Attribute() { return ID_Attribute; }
void TE_Bookmark::Set_Row(int32_t ARow) { iRow = ARow; }
int32_t TE_Bookmark::Get_Row() { return iRow; }
void TE_Bookmark::Set_Col(int32_t ACol) { iCol = ACol; }
int32_t TE_Bookmark::Get_Col() { return iCol; }
// The value 0 means no linked sub-document; the query constructor derives bParent from this field.
void TE_Bookmark::Set_ID_Extraction_Lkd(int32_t AID_Extraction_Lkd) { ID_Extraction_Lkd = AID_Extraction_Lkd; }
int32_t TE_Bookmark::Get_ID_Extraction_Lkd() { return ID_Extraction_Lkd; }

// The callback given to Write_Row receives an ID and passes the bookmark's TD (the tag code), so
// Delete_Bookmarks removes just that one bookmark.
void TE_Bookmark::Write() {
  Write_Row(Bookmark_Row(), *this, [this](int32_t AID) { Delete_Bookmarks(AID, TD); });
}

// --- TE_Extraction

const TRow_Description<TE_Extraction>& Extraction_Row() {
  using E = TE_Extraction;
  // The sFileName column maps sPath_File, but Write binds the psFileName parameter itself to the
  // name that Take_Template returns. ID_S_Object_Type is written only on insertion.
  static const TRow_Description<E> Row(
      "E_Extraction",
      {Column<&E::sName>("sName", ckText),
       Column<&E::sPath_File>("sFileName", ckText),
       Column<&E::iExtraction_Type>("iExtraction_Type", ckInteger),
       Column<&E::bFill_In_Column>("bFill_In_Column", ckFlag),
       Column<&E::sBookmark_OT>("sBookmark_OT", ckText),
       Column<&E::iRow_OT>("iRow_OT", ckInteger),
       Column<&E::iCol_OT>("iCol_OT", ckInteger),
       Column<&E::sBookmark_Object>("sBookmark_Object", ckText),
       Column<&E::iRow_Object>("iRow_Object", ckInteger),
       Column<&E::iCol_Object>("iCol_Object", ckInteger),
       Column<&E::sBookmark_Author>("sBookmark_Author", ckText),
       Column<&E::iRow_Author>("iRow_Author", ckInteger),
       Column<&E::iCol_Author>("iCol_Author", ckInteger),
       Column<&E::sBookmark_Date>("sBookmark_Date", ckText),
       Column<&E::iRow_Date>("iRow_Date", ckInteger),
       Column<&E::iCol_Date>("iCol_Date", ckInteger),
       Column<&E::sBookmark_RL>("sBookmark_RL", ckText),
       Column<&E::iRow_RL>("iRow_RL", ckInteger),
       Column<&E::iCol_RL>("iCol_RL", ckInteger),
       Column<&E::ID_OT>("ID_S_Object_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&E::ID_Attribute_Report>("ID_S_Attribute_Report", ckInteger, nrNot_Positive),
       Column<&E::iOrder>("iOrder", ckInteger),
       Column<&E::bVisible>("bVisible", ckFlag),
       Column<&E::ID_S_Object_Model>("ID_S_Object_Model", ckInteger, nrNot_Positive)});
  return Row;
}

// A new document is a visible Word document with no object type, no library model, no report
// attribute, every place at row and column 0, and an empty bookmark list.
TE_Extraction::TE_Extraction()
    : iExtraction_Type(etWord), iRow_OT(0), iCol_OT(0), iRow_Object(0), iCol_Object(0), iRow_Author(0),
      iCol_Author(0), iRow_Date(0), iCol_Date(0), iRow_RL(0), iCol_RL(0), ID_OT(0), ID_S_Object_Model(0),
      bFill_In_Column(false), bVisible(true), ID_Attribute_Report(0), OL_Bookmark(std::make_unique<TObjectList>(true)) {
  // The document code makes Delete_Extractions, reached from Write, delete this one document by ID
  // rather than every document of an object type.
  TD = iTD_Extraction_Model;
  bFolder = true;
  bParent = true;
}

// At end of data the defaults stay. The bookmark list is not loaded here and stays empty.
TE_Extraction::TE_Extraction(const TADOQuery& AQuery) : TE_Extraction() {
  if (AQuery.Eof()) return;
  Extraction_Row().Read(AQuery, *this);
}

// The fields are copied one by one; the copy gets a new bookmark list instead of the source's
// list.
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
  // Each bookmark is duplicated through TE_Bookmark's copy constructor, so the two documents share
  // no bookmark objects. The cast expects the list to hold only bookmarks.
  for (TObject* p : *AExtraction.OL_Bookmark) OL_Bookmark->Add(new TE_Bookmark(*static_cast<TE_Bookmark*>(p)));
}

TE_Extraction::~TE_Extraction() = default;

TID_Object* TE_Extraction::Copy() { return new TE_Extraction(*this); }
void TE_Extraction::Set_FilePath(const std::string& AFile_Path) { sPath_File = AFile_Path; }
// After a committed insertion or modification this is the bare file name that Take_Template
// returned.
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
// The returned pointer refers to the document's own list and is valid only while the document
// exists.
TObjectList* TE_Extraction::Get_OL_Bookmark() { return OL_Bookmark.get(); }

namespace {
// A path with a folder part: checked, copied into the customer resources
// unless a model object holds the template; the file name alone is kept.
std::string Take_Template(const std::string& APath, int32_t AID_Model) {
  // Parent folders are folded first; a path without "/" or "\" is already a bare name, and it is
  // returned unchecked and not copied.
  const std::string sPath = Fold_Parent_Dirs(APath);
  const size_t iSlash = sPath.find_last_of("/\\");
  if (iSlash == std::string::npos) return sPath;
  const std::string sFile_Name = sPath.substr(iSlash + 1);
  std::error_code Error;
  // The error_code overload does not throw, so an unreadable path is reported as EFile_Missing
  // just as an absent one is; for example, a path ending in "a.xls" must name an existing regular
  // file.
  if (!std::filesystem::is_regular_file(sPath, Error)) throw EFile_Missing(sPath);
  // The template is copied into the customer resources folder only when no library model object
  // holds it (ID below 1); either way only "a.xls" is returned.
  if (AID_Model < 1) Copy_File(sPath, Get_Dir_CR_Extractions() + sFile_Name, false, false, true);
  return sFile_Name;
}
}  // namespace

std::string Extraction_Template_Path(const std::string& AFile_Name) {
  // A stored name reaches the folder only as one path component.
  if (AFile_Name.empty() || AFile_Name == "." || AFile_Name == ".." ||
      AFile_Name.find_first_of("/\\") != std::string::npos)
    throw EFile_Missing(AFile_Name);
  // For example, "a.xls" gives the customer resources folder followed by "a.xls", while "..\x",
  // "." or "" throw EFile_Missing.
  return Get_Dir_CR_Extractions() + AFile_Name;
}

// The row, the parameter override and the bookmark keys are all set inside one transaction. The
// object's own ID, sPath_File and iAction change only in the commit callback, so a rollback leaves
// them as they were before the call.
void TE_Extraction::Write() {
  Write_In_Transaction([this] {
    // The action is saved here because the commit callback needs the action in force at write
    // time, and that callback resets iAction.
    const TDB_Action iOwn_Action = iAction;
    std::string sFile = sPath_File;
    // A modification with a folder part is taken as an insertion is, so
    // that runs find the new template.
    if (iOwn_Action == dbaAdd || iOwn_Action == dbaModif) sFile = Take_Template(sPath_File, ID_S_Object_Model);
    // iID is the key that Apply_Row_Action reports for the row. The delete callback passes the
    // document code, and the parameter callback binds psFileName to sFile whatever its flag says.
    const int32_t iID = Apply_Row_Action(
        Extraction_Row(), *this, iOwn_Action, [this](int32_t AID) { Delete_Extractions(AID, TD); },
        [&sFile](TADOQuery& AQuery, bool) { Set_Param_String(AQuery, "psFileName", sFile); });
    // Bookmarks written later in the same transaction need the key now.
    for (TObject* p : *OL_Bookmark) static_cast<TE_Bookmark*>(p)->ID_Extraction = iID;
    // iID, the saved action and the file name are captured by value, so the callback does not rely
    // on this lambda's locals when it runs after commit.
    DB_On_Commit(this, [this, iID, iOwn_Action, sFile] {
      ID = iID;
      sPath_File = sFile;
      iAction = Action_After_Write(iOwn_Action);
      for (TObject* p : *OL_Bookmark) static_cast<TE_Bookmark*>(p)->ID_Extraction = iID;
    });
  });
}
