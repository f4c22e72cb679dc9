// Extraction documents: report templates (Word documents or Excel workbooks)
// attached to one object type, filled from the knowledge base at named places,
// and their bookmarks, the places bound to attributes. The structure cache
// holds the documents and bookmarks the active user may see.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"
#include "lumden/variant.h"

class TADOQuery;

enum TExtraction_Type : uint8_t {
  etWord = 0,
  etExcel = 1,
  etWord_Non_Automatic_Reporting = 2,
  etExcel_Non_Automatic_Reporting = 3,
};

// Kinds 0 and 2 are Word documents, 1 and 3 Excel workbooks.
inline bool Is_Excel_Extraction(TExtraction_Type AType) {
  return AType == etExcel || AType == etExcel_Non_Automatic_Reporting;
}

// Type code -171: one place of a document bound to an attribute; sName is the
// Word bookmark, iRow/iCol the Excel cell along the objects' run.
class LUMDEN_API TE_Bookmark : public TTree_Object {
 public:
  TE_Bookmark();
  // Columns by position: key, document, attribute, sName (trimmed), iRow,
  // iCol, sub-document (bParent when above 0). Nothing at end of data.
  explicit TE_Bookmark(const TADOQuery& AQuery);
  TE_Bookmark(const TE_Bookmark& ABookmark);
  ~TE_Bookmark() override;

  TID_Object* Copy() override;
  virtual void Set_ID_Extraction(int32_t AID_Extraction);
  virtual int32_t Get_ID_Extraction();
  virtual void Set_ID_Attribute(int32_t AID_Attribute);
  virtual int32_t Get_ID_Attribute();
  virtual void Set_Row(int32_t ARow);
  virtual int32_t Get_Row();
  virtual void Set_Col(int32_t ACol);
  virtual int32_t Get_Col();
  virtual void Set_ID_Extraction_Lkd(int32_t AID_Extraction_Lkd);
  virtual int32_t Get_ID_Extraction_Lkd();
  // Applies the pending action in one nested transaction; an update never
  // moves the bookmark to another document.
  virtual void Write();

  int32_t ID_Extraction;
  int32_t ID_Extraction_Lkd;
  int32_t ID_Attribute;
  int32_t iRow;
  int32_t iCol;
};

// Type code -17: a document and its bookmarks (owned).
class LUMDEN_API TE_Extraction : public TTree_Object {
 public:
  // Visible, a folder and a parent, Word, every text empty, every number 0.
  TE_Extraction();
  // The 25 columns of the cache's query by position. Nothing at end of data.
  explicit TE_Extraction(const TADOQuery& AQuery);
  // A copy with copies of the bookmarks.
  TE_Extraction(const TE_Extraction& AExtraction);
  ~TE_Extraction() override;

  TID_Object* Copy() override;
  virtual void Set_FilePath(const std::string& AFile_Path);
  virtual std::string Get_Filename();
  virtual void Set_Extraction_Type(TExtraction_Type AExtraction_Type);
  virtual TExtraction_Type Get_Extraction_Type();
  virtual void Set_Fill_In_Column(bool AFill_In_Column);
  virtual bool Get_Fill_In_Column();
  virtual std::string Get_Bookmark_OT();
  virtual void Set_Bookmark_OT(const std::string& ABookmark_OT);
  virtual int32_t Get_Row_OT();
  virtual void Set_Row_OT(int32_t ARow_OT);
  virtual int32_t Get_Col_OT();
  virtual void Set_Col_OT(int32_t ACol_OT);
  virtual std::string Get_Bookmark_Object();
  virtual void Set_Bookmark_Object(const std::string& ABookmark_Object);
  virtual int32_t Get_Row_Object();
  virtual void Set_Row_Object(int32_t ARow_Object);
  virtual int32_t Get_Col_Object();
  virtual void Set_Col_Object(int32_t ACol_Object);
  virtual std::string Get_Bookmark_Author();
  virtual void Set_Bookmark_Author(const std::string& ABookmark_Author);
  virtual int32_t Get_Row_Author();
  virtual void Set_Row_Author(int32_t ARow_Author);
  virtual int32_t Get_Col_Author();
  virtual void Set_Col_Author(int32_t ACol_Author);
  virtual std::string Get_Bookmark_Date();
  virtual void Set_Bookmark_Date(const std::string& ABookmark_Date);
  virtual int32_t Get_Row_Date();
  virtual void Set_Row_Date(int32_t ARow_Date);
  virtual int32_t Get_Col_Date();
  virtual void Set_Col_Date(int32_t ACol_Date);
  virtual std::string Get_Bookmark_RL();
  virtual void Set_Bookmark_RL(const std::string& ABookmark_RL);
  virtual int32_t Get_Row_RL();
  virtual void Set_Row_RL(int32_t ARow_RL);
  virtual int32_t Get_Col_RL();
  virtual void Set_Col_RL(int32_t ACol_RL);
  virtual void Set_ID_OT(int32_t AID_OT);
  virtual int32_t Get_ID_OT();
  virtual void Set_ID_Attribute_Report(int32_t AID_Attribute_Report);
  virtual int32_t Get_ID_Attribute_Report();
  virtual int32_t Get_ID_Library_Model();
  virtual void Set_ID_Library_Model(int32_t AID);
  virtual void Set_Visible(bool AVisible);
  virtual bool Get_Visible();
  // Borrowed: the owning list of the bookmarks.
  virtual TObjectList* Get_OL_Bookmark();
  // Applies the pending action in one nested transaction. An insertion or a
  // modification whose template path has a folder part checks the file, copies
  // it into the customer resources (unless a model object holds the template)
  // and keeps the file name alone. Every bookmark then takes the document's key.
  virtual void Write();

  std::string sPath_File;
  TExtraction_Type iExtraction_Type;
  std::string sBookmark_OT;
  int32_t iRow_OT, iCol_OT;
  std::string sBookmark_Object;
  int32_t iRow_Object, iCol_Object;
  std::string sBookmark_Author;
  int32_t iRow_Author, iCol_Author;
  std::string sBookmark_Date;
  int32_t iRow_Date, iCol_Date;
  std::string sBookmark_RL;
  int32_t iRow_RL, iCol_RL;
  int32_t ID_OT;
  int32_t ID_S_Object_Model;
  bool bFill_In_Column;
  bool bVisible;
  int32_t ID_Attribute_Report;
  std::unique_ptr<TObjectList> OL_Bookmark;
};

// New empty objects; the caller owns them.
LUMDEN_EXPORT TE_Extraction* Create_Extraction();
LUMDEN_EXPORT TE_Bookmark* Create_Bookmark();
// A new list, not owning: the cached documents of the object type that are
// visible (all with AWith_Invisible), by order.
LUMDEN_EXPORT TObjectList* Create_OL_Extraction(int32_t AID_OT, bool AWith_Invisible);
// Borrowed: the cached document (the structure cache keeps it until its next
// load), nullptr when absent.
LUMDEN_EXPORT TE_Extraction* Get_Extraction(int32_t AID);
LUMDEN_EXPORT bool Get_Extraction_Possible(int32_t AID_OT);
// Appends, without ownership, the bookmarks of the cached document and of its
// sub-documents, depth first; a document already on the chain is skipped.
LUMDEN_EXPORT void Load_Total_Bookmarks(int32_t AID_Extraction, TObjectList*& AOL_Bookmark);

// Fills the document's template for the objects (AOL_Object when given, even
// empty, else the identifiers of ASL_ID_Object) in the office suite: only the
// bookmarks of AOL_Bookmark_Selected when given (sorted in place by key; a
// nil selection keeps them all and rules out the Excel quick mode), the
// requirement list AID_RL (0 or less: none) at its place. Problems are
// reported as lines of ASL_Log (when given) and the run goes on. With
// APath_File the report is saved there and the application quits; without,
// AOLE_Application holds the application with the report open. No objects:
// nothing is started nor logged and AOLE_Application stays empty. A failure of
// the suite raises its office error after every application of the run was
// quit; ENil_Input_Value without a document. Objects given by identifier are
// kept to those the active user can read; a list of objects is taken as it
// is (the host gives readable ones). Linked objects and sub-documents' objects
// are only those the user can read; no other right is checked.
LUMDEN_EXPORT void Extract_Objects(Variant& AOLE_Application, TE_Extraction* AExtraction_Document,
                                   TObjectList* AOL_Bookmark_Selected, TObjectList* AOL_Object,
                                   TStringList* ASL_ID_Object, bool AInline_Links, int32_t AID_RL, bool AReserved,
                                   TStringList* ASL_Log, const std::string& APath_File);

// The web client's report: AScript receives a client-side VBScript element
// that opens the template (from AURL_Root, the installation's published
// address ending with "/") in the user's Word or Excel and fills it with the
// texts of the objects (AOL_Object when given, else the identifiers of
// ASL_ID_Object; a Word report holds the first object only). Bookmarks and
// AID_RL as for Extract_Objects. Every text taken from the knowledge base or
// the caller arrives as text only: it cannot end a string, a statement or
// the script element. In an Excel workbook every text value is written as a
// text (its literal opens with an apostrophe), so that a text starting with
// "=", "+", "-" or "@" stays a text and never computes, as the desktop run
// writes texts; numbers and dates stay numbers and dates. Long texts go
// through new files of the installation's "temp/" folder. No objects: AScript
// is empty and nothing is logged.
// AReserved and AReserved_Text have no effect. ENil_Input_Value without a
// document. Rights as for Extract_Objects.
LUMDEN_EXPORT void WEB_Extraire_Entites(std::string& AScript, TE_Extraction* AExtraction_Document,
                                        TObjectList* AOL_Bookmark_Selected, TObjectList* AOL_Object,
                                        TStringList* ASL_ID_Object, int32_t AReserved, bool AInline_Links,
                                        int32_t AID_RL, TStringList* ASL_Log, const std::string& AURL_Root,
                                        const std::string& AReserved_Text);

// Exported. Writes the open Word document (a Word report's document) as a PDF
// file at APath_File. When the installation holds a PDF printer document
// ("PDF_Printer.doc" of the resources' Extractions folder), its macro
// "Print_PDF" is run with the document and the path, and the printer document
// is closed again whatever happens (a failing macro raises
// EWord_Macro_Not_Executed). Without one the suite's PDF filter writes the
// file: a path not ending in ".pdf" is refused (EInvalid_Filename) and a
// failure of the suite raises EWord.
LUMDEN_EXPORT void Print_PDF_From_Word_Document(const Variant& AOLE_Document, const std::string& APath_File);
