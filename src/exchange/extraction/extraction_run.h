// The state of one desktop report run: one extraction document, its kept
// bookmarks and their attributes, the objects of the run with their values
// and linked objects read once, and a nested run state for each bookmark that
// names a sub-document with linked objects. The Excel quick mode writes its
// lines here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lumden/extractions.h"
#include "lumden/object_types.h"
#include "lumden/variant.h"

class TS_Attribute;

// The texts joined by ASeparator, empty ones kept.
std::string Joined(const std::vector<std::string>& AItems, std::string_view ASeparator);
// The parts of the text between its separators, empty ones kept.
std::vector<std::string> Split(const std::string& AText, std::string_view ASeparator);

class TDonnee_Extraction : public TObject {
 public:
  // Keeps the bookmarks of the document that are selected (all without a
  // selection, which is sorted by key in place) and whose attribute the
  // object type has; the others are reported in ASL_Log (when given).
  // A nested run state names its parent, so that a sub-document already on
  // the chain gets no nested run state of its own. ENil_Input_Value without
  // a document.
  TDonnee_Extraction(TE_Extraction* AExtraction_Document, TObjectList* AOL_Bookmark_Selected, TStringList* ASL_Log,
                     TDonnee_Extraction* AParent = nullptr);
  // Drops the temporary object table and closes the document still held,
  // without saving.
  ~TDonnee_Extraction() override;
  TDonnee_Extraction(const TDonnee_Extraction&) = delete;
  TDonnee_Extraction& operator=(const TDonnee_Extraction&) = delete;

  // The run's objects from identifiers, or from a list (not owned); an empty
  // one loads nothing.
  void Initialize_Data(TStringList* ASL_ID_Object);
  void Initialize_Data(TObjectList* AOL_Object);
  // The run's objects from the list when one is given, else from the
  // identifiers; returns the objects the run reports.
  TObjectList* Initialize_Run_Objects(TObjectList* AOL_Object, TStringList* ASL_ID_Object);
  // The workbook or document of the run: an Excel run state reuses its
  // workbook after its macro "Clean_File" (a new one when that fails), a Word
  // one adds a new document for each call. The template is the model object's
  // file or the customer resources' one.
  Variant Get_OLE_Document(const Variant& AOLE_Application);
  // One quick-mode line of the instance numbered AID_Extraction: a value, or
  // else (AID_Sub_Extraction above 0) the place of that sub-document instance;
  // nothing without a worksheet or below row or column 1.
  void Update_Excel_Quick_Mode(int32_t AID_Extraction, const std::string& AWorksheet, int32_t ARow, int32_t ACol,
                               const std::string& AValue, int32_t AID_Sub_Extraction,
                               int32_t AID_Sub_Extraction_Document);
  // Saves the quick-mode lines as APath_Dir + "Data_<document>_<k>.tsv", at
  // most 60,000 a file (one empty file when there is none), adds the index
  // line of this run state to ASL_Templates, then does the same for each
  // nested run state.
  void Write_Excel_Quick_Files(TStringList& ASL_Templates, const std::string& APath_Dir);

  // The values V of the bookmark of OL_Bookmark_Filtered at AIndex among the
  // values of one object (a list sorted by object and attribute): the
  // attribute's own, or for an attribute inherited through exactly one link
  // value the source values of the linked objects in the link's order; sorted
  // by the list-ordering preference. A new list, not owning.
  std::unique_ptr<TObjectList> Create_OL_Values(int AIndex, TObjectList* AOL_Object_Data);
  // The objects of OL_Object_Linked named by the first value's identifiers,
  // in that order (borrowed; a new list, not owning).
  std::unique_ptr<TObjectList> Create_OL_Linked_Objects(TObjectList* AOL_Values);
  // The nested run state of the sub-document of that bookmark, nullptr when none.
  TDonnee_Extraction* Nested_Of(TE_Bookmark* ABookmark);

  std::unique_ptr<TObjectList> OL_Attribute_Bookmark;  // not owning, parallel to OL_Bookmark_Filtered
  std::unique_ptr<TObjectList> OL_Attribute_Link;      // not owning
  std::unique_ptr<TObjectList> OL_Bookmark_Filtered;   // not owning
  TObjectList* rOL_Bookmark_Selected;
  std::unique_ptr<TStringList> SL_IDs;
  std::unique_ptr<TObjectList> OL_Data;  // owning
  std::string sTable_Preselection;
  Variant OLE_Document;
  std::unique_ptr<TStringList> SL_EXCEL_Quick_Mode;
  std::unique_ptr<TObjectList> OL_Data_Ordered;  // not owning
  std::unique_ptr<TObjectList> OL_Object;        // owning when read from identifiers
  std::unique_ptr<TObjectList> OL_Object_Linked; // owning
  TS_Object_Type* rOT;
  std::unique_ptr<TObjectList> OL_Data_Extraction_Document_Linked;      // owning, nested run states
  std::unique_ptr<TObjectList> OL_Extraction_Document_Linked;           // not owning
  std::unique_ptr<TObjectList> OL_Bookmark_Extraction_Document_Linked;  // not owning
  TE_Extraction* rDocument_Extraction;
  TStringList* rSL_Log;

 private:
  friend std::string Write_Excel_Quick_Mode_Files(TDonnee_Extraction& ARun, TObjectList* AOL_Object,
                                                  bool AInline_Links, int32_t AID_RL);
  // Values, linked objects and nested run states of the objects of the table.
  void Load_Data();
  // The lines of one instance of the document for the objects; returns its
  // number (the counter once advanced). AID_Extraction_Parent has no effect.
  int32_t Fill_Excel_Quick_Mode(TObjectList* AOL_Object, bool AInline_Links, int32_t AID_RL,
                                int32_t& AExtraction_Counter, int32_t AID_Extraction_Parent);
  void Add_Log(const std::string& ALine);

  TDonnee_Extraction* rParent;
};

// The first run state of the list whose document has that key, nullptr when none.
TDonnee_Extraction* Get_Donnee_Extraction_In_OL(TObjectList* AOL_Donnee_Extraction, int32_t AID_Extraction);

// The quick mode's files for the run's objects, in a new "Report_Files_<n>/"
// folder of the user's private temporary folder; the path of its index
// "Templates.tsv".
std::string Write_Excel_Quick_Mode_Files(TDonnee_Extraction& ARun, TObjectList* AOL_Object, bool AInline_Links,
                                         int32_t AID_RL);
// A new "Report_Files_<n>/" folder (the first n from 0 that is free, taken in
// one step) of the user's private temporary folder, with its trailing "/".
std::string Create_Report_Folder();
// The value field of a quick-mode line: "\", TAB, CR and LF as "\\", "\t",
// "\r" and "\n", so that a line holds one value whatever its text.
std::string Quick_Mode_Field(const std::string& AValue);
// Whether the quick mode may serve the selection: a selection is given and no
// selected bookmark's attribute is a file attribute.
bool Quick_Mode_Possible(TObjectList* AOL_Bookmark_Selected);
