// The run state of a desktop report: bookmarks kept, values and linked
// objects read once, nested run states, the workbook or document of the run.
#include "exchange/extraction/extraction_run.h"

#include <algorithm>

#include "data/files/archived_files.h"
#include "data/objects/objects.h"
#include "data/reading/value_reader.h"
#include "data/values/link_values.h"
#include "exchange/extraction/extractions.h"
#include "foundation/database/temp_tables.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/login/translation.h"
#include "foundation/objects/object_lists.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/objects/type_code_sets.h"
#include "foundation/office/office_automation.h"
#include "foundation/startup/preferences.h"
#include "lumden/archived_files.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/attributes.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "platform/text/format.h"

namespace {
// The linked identifiers of the values, added to a sorted list without duplicates.
void Add_Run_Linked_IDs(TObjectList& AValues, TStringList& AIDs) {
  for (TObject* p : AValues)
    if (auto* pLink = dynamic_cast<TD_Data_Link*>(p))
      if (TStringList* pIDs = pLink->Get_SL_ID_Object_Lkd()) AIDs.AddStrings(*pIDs);
}

std::unique_ptr<TStringList> Sorted_ID_List() {
  auto List = std::make_unique<TStringList>();
  List->Set_Sorted(true);
  List->Set_Duplicates(dupIgnore);
  return List;
}
}  // namespace

TDonnee_Extraction::TDonnee_Extraction(TE_Extraction* AExtraction_Document, TObjectList* AOL_Bookmark_Selected,
                                       TStringList* ASL_Log, TDonnee_Extraction* AParent)
    : OL_Attribute_Bookmark(std::make_unique<TObjectList>(false)),
      OL_Attribute_Link(std::make_unique<TObjectList>(false)),
      OL_Bookmark_Filtered(std::make_unique<TObjectList>(false)),
      rOL_Bookmark_Selected(AOL_Bookmark_Selected),
      SL_IDs(std::make_unique<TStringList>()),
      OL_Data(std::make_unique<TObjectList>(true)),
      SL_EXCEL_Quick_Mode(std::make_unique<TStringList>()),
      OL_Data_Ordered(std::make_unique<TObjectList>(false)),
      OL_Object_Linked(std::make_unique<TObjectList>(true)),
      rOT(nullptr),
      OL_Data_Extraction_Document_Linked(std::make_unique<TObjectList>(true)),
      OL_Extraction_Document_Linked(std::make_unique<TObjectList>(false)),
      OL_Bookmark_Extraction_Document_Linked(std::make_unique<TObjectList>(false)),
      rDocument_Extraction(AExtraction_Document),
      rSL_Log(ASL_Log),
      rParent(AParent) {
  if (!AExtraction_Document) throw ENil_Input_Value("TDonnee_Extraction", "AExtraction_Document");
  rOT = Get_OT(AExtraction_Document->ID_OT);
  if (AOL_Bookmark_Selected) Sort_OL(AOL_Bookmark_Selected, iSort_ID_Asc);
  TObjectList* pAttributes = rOT ? rOT->Get_OL_Attribute() : nullptr;
  for (TObject* p : *AExtraction_Document->Get_OL_Bookmark()) {
    auto* pBookmark = static_cast<TE_Bookmark*>(p);
    if (AOL_Bookmark_Selected && IndexOf_Object(AOL_Bookmark_Selected, pBookmark->ID, true) < 0) continue;
    auto* pAttribute = pAttributes ? dynamic_cast<TS_Attribute*>(Get_Object_In_OL(
                                         pAttributes, pBookmark->ID_Attribute, false))
                                   : nullptr;
    if (!pAttribute) {
      Add_Log(Fmt(Tr("Attention : la Caractéristique associée à la balise %s n'a pas été trouvée."),
                  pBookmark->sName));
      continue;
    }
    OL_Attribute_Bookmark->Add(pAttribute);
    OL_Bookmark_Filtered->Add(pBookmark);
    if (!TD_In(pAttribute->TD, Arr_TD_Link_Attribute)) continue;
    TS_Attribute* pLink = pAttribute->Get_Inherited() ? Get_Attribute(pAttribute->Get_ID_Attribute_Inheritage(), false)
                                                      : pAttribute;
    if (pLink) OL_Attribute_Link->Add(pLink);
    if (TE_Extraction* pSub = Get_Extraction(pBookmark->ID_Extraction_Lkd)) {
      OL_Extraction_Document_Linked->Add(pSub);
      OL_Bookmark_Extraction_Document_Linked->Add(pBookmark);
    } else if (pBookmark->ID_Extraction_Lkd > 0) {
      Add_Log(Fmt(Tr("Erreur : la Balise %s fait référence à un Document d'Extraction inexistant (ID=%d)"),
                  pBookmark->sName, pBookmark->ID_Extraction_Lkd));
    }
  }
}

TDonnee_Extraction::~TDonnee_Extraction() {
  OL_Data_Extraction_Document_Linked.reset();
  if (!sTable_Preselection.empty()) Drop_Temp_Table(sTable_Preselection);
  if (!OLE_Document.Is_Empty()) {
    if (Is_Excel_Extraction(rDocument_Extraction->iExtraction_Type))
      Close_XLS_Workbook(OLE_Document, false, false);
    else
      Close_Word_Document(OLE_Document, false, false);
  }
}

void TDonnee_Extraction::Add_Log(const std::string& ALine) {
  if (rSL_Log) rSL_Log->Add(ALine);
}

void TDonnee_Extraction::Initialize_Data(TStringList* ASL_ID_Object) {
  SL_IDs = std::make_unique<TStringList>();
  if (ASL_ID_Object) SL_IDs->Assign(*ASL_ID_Object);
  if (SL_IDs->Empty()) return;
  if (sTable_Preselection.empty()) sTable_Preselection = Create_Temp_Object_Table();
  Fill_Object_Table_From_Preselection(sTable_Preselection, SL_IDs.get());
  // Folders are reported too (by their name alone), by name.
  OL_Object.reset(Create_OL_Object_From_Table(sTable_Preselection, true, iSort_Name_Asc, iTD_Object));
  Load_Data();
}

void TDonnee_Extraction::Initialize_Data(TObjectList* AOL_Object) {
  OL_Object = std::make_unique<TObjectList>(false);
  if (AOL_Object)
    for (TObject* p : *AOL_Object) OL_Object->Add(p);
  if (OL_Object->Empty()) return;
  SL_IDs = std::make_unique<TStringList>();
  for (TObject* p : *OL_Object) SL_IDs->Add(std::to_string(static_cast<TID_Object*>(p)->ID));
  if (sTable_Preselection.empty()) sTable_Preselection = Create_Temp_Object_Table();
  Fill_Object_Table_From_Preselection(sTable_Preselection, SL_IDs.get());
  Load_Data();
}

TObjectList* TDonnee_Extraction::Initialize_Run_Objects(TObjectList* AOL_Object, TStringList* ASL_ID_Object) {
  if (AOL_Object) {
    Initialize_Data(AOL_Object);
    return AOL_Object;
  }
  Initialize_Data(ASL_ID_Object);
  return OL_Object.get();
}

void TDonnee_Extraction::Load_Data() {
  OL_Data_Ordered->Clear();
  OL_Data = std::make_unique<TObjectList>(true);
  OL_Object_Linked = std::make_unique<TObjectList>(true);
  // Inherited values come with their link values and the linked objects' source values.
  OL_Data.reset(Create_OL_Data(OL_Attribute_Bookmark.get(), nullptr, true, armLeft_Link, sTable_Preselection, ""));
  for (TObject* p : *OL_Data) OL_Data_Ordered->Add(p);
  Sort_OL(OL_Data_Ordered.get(), iSort_Data_Object_Attribute);

  auto Linked_IDs = Sorted_ID_List();
  for (TObject* p : *OL_Attribute_Link) {
    std::unique_ptr<TObjectList> Values(
        Create_OL_Data_Filtered(OL_Data.get(), static_cast<TS_Attribute*>(p)->ID, 0, false, false));
    Add_Run_Linked_IDs(*Values, *Linked_IDs);
  }
  if (!Linked_IDs->Empty()) {
    OL_Object_Linked.reset(Create_OL_Object_From_Preselection(Linked_IDs.get(), iSort_ID_Asc, iTD_Object));
    // Looked up by key.
    Sort_OL(OL_Object_Linked.get(), iSort_ID_Asc);
  }

  for (int i = 0; i < OL_Bookmark_Extraction_Document_Linked->Count(); ++i) {
    auto* pBookmark = static_cast<TE_Bookmark*>(OL_Bookmark_Extraction_Document_Linked->Items(i));
    auto* pSub = static_cast<TE_Extraction*>(OL_Extraction_Document_Linked->Items(i));
    // A sub-document already on the chain of run states would nest without end.
    bool bOn_Chain = false;
    for (TDonnee_Extraction* p = this; p && !bOn_Chain; p = p->rParent)
      bOn_Chain = p->rDocument_Extraction->ID == pSub->ID;
    if (bOn_Chain) continue;
    auto IDs = Sorted_ID_List();
    std::unique_ptr<TObjectList> Values(
        Create_OL_Data_Filtered(OL_Data.get(), pBookmark->ID_Attribute, 0, false, false));
    Add_Run_Linked_IDs(*Values, *IDs);
    if (IDs->Empty()) continue;
    auto* pNested = new TDonnee_Extraction(pSub, rOL_Bookmark_Selected, rSL_Log, this);
    OL_Data_Extraction_Document_Linked->Add(pNested);
    pNested->Initialize_Data(IDs.get());
  }
}

std::unique_ptr<TObjectList> TDonnee_Extraction::Create_OL_Values(int AIndex, TObjectList* AOL_Object_Data) {
  auto* pAttribute = static_cast<TS_Attribute*>(OL_Attribute_Bookmark->Items(AIndex));
  std::unique_ptr<TObjectList> Values;
  if (pAttribute->Get_Inherited()) {
    Values = std::make_unique<TObjectList>(false);
    std::unique_ptr<TObjectList> Links(Create_OL_Data_Filtered(
        AOL_Object_Data, Get_Attribute_ID_Attribute_Lnk_Inheritage(pAttribute->ID), 0, true, false));
    auto* pLink = Links->Count() == 1 ? dynamic_cast<TD_Data_Link*>(Links->First()) : nullptr;
    if (pLink && pLink->Get_SL_ID_Object_Lkd()) {
      TStringList& IDs = *pLink->Get_SL_ID_Object_Lkd();
      for (int i = 0; i < IDs.Count(); ++i) {
        std::unique_ptr<TObjectList> Source(Create_OL_Data_Filtered(
            OL_Data_Ordered.get(), pAttribute->Get_ID_Attribute_Inheritage(), std::stoi(IDs[i]), true, false));
        for (TObject* p : *Source) Values->Add(p);
      }
    }
  } else {
    Values.reset(Create_OL_Data_Filtered(AOL_Object_Data, pAttribute->ID, 0, true, false));
  }
  Sort_OL(Values.get(), Get_List_Ordering_Type());
  return Values;
}

std::unique_ptr<TObjectList> TDonnee_Extraction::Create_OL_Linked_Objects(TObjectList* AOL_Values) {
  auto Objects = std::make_unique<TObjectList>(false);
  auto* pLink = AOL_Values && !AOL_Values->Empty() ? dynamic_cast<TD_Data_Link*>(AOL_Values->First()) : nullptr;
  if (!pLink || !pLink->Get_SL_ID_Object_Lkd()) return Objects;
  TStringList& IDs = *pLink->Get_SL_ID_Object_Lkd();
  for (int i = 0; i < IDs.Count(); ++i)
    if (TID_Object* p = Get_Object_In_OL(OL_Object_Linked.get(), std::stoi(IDs[i]), true)) Objects->Add(p);
  return Objects;
}

TDonnee_Extraction* TDonnee_Extraction::Nested_Of(TE_Bookmark* ABookmark) {
  if (ABookmark->ID_Extraction_Lkd <= 0) return nullptr;
  return Get_Donnee_Extraction_In_OL(OL_Data_Extraction_Document_Linked.get(), ABookmark->ID_Extraction_Lkd);
}

Variant TDonnee_Extraction::Get_OLE_Document(const Variant& AOLE_Application) {
  TE_Extraction& D = *rDocument_Extraction;
  std::string sTemplate;
  if (D.ID_S_Object_Model >= 1) {
    const int32_t iAttribute = Get_ID_Attribute_From_Tag(atLibrary_File_Ref, true, 0);
    std::unique_ptr<TD_Data> Data(Create_Data(iAttribute, D.ID_S_Object_Model, true));
    auto* pFile = dynamic_cast<TD_Data_File*>(Data.get());
    TD_Archived_File* pArchived = pFile ? pFile->Get_Archived_File() : nullptr;
    sTemplate = pArchived ? pArchived->Extract_File("") : "";
    if (sTemplate.empty()) throw EFile_Missing(D.sPath_File);
  } else {
    sTemplate = Extraction_Template_Path(D.sPath_File);
  }
  if (Is_Excel_Extraction(D.iExtraction_Type)) {
    if (!OLE_Document.Is_Empty()) {
      try {
        Activate_Office_Document(OLE_Document);
        Variant Result;
        Execute_XLS_Macro(AOLE_Application, Get_Office_Document_Name(OLE_Document), "Clean_File", Result, true);
      } catch (const Exception&) {
        Close_XLS_Workbook(OLE_Document, false, false);
        OLE_Document = Variant();
      }
    }
    if (OLE_Document.Is_Empty()) OLE_Document = Add_XLS_Workbook(AOLE_Application, sTemplate);
  } else {
    if (!OLE_Document.Is_Empty()) Close_Word_Document(OLE_Document, false, false);
    OLE_Document = Variant();
    OLE_Document = Add_Word_Document(AOLE_Application, sTemplate);
  }
  return OLE_Document;
}

TDonnee_Extraction* Get_Donnee_Extraction_In_OL(TObjectList* AOL_Donnee_Extraction, int32_t AID_Extraction) {
  if (!AOL_Donnee_Extraction) return nullptr;
  for (TObject* p : *AOL_Donnee_Extraction) {
    auto* pRun = static_cast<TDonnee_Extraction*>(p);
    if (pRun->rDocument_Extraction && pRun->rDocument_Extraction->ID == AID_Extraction) return pRun;
  }
  return nullptr;
}

std::string Joined(const std::vector<std::string>& AItems, std::string_view ASeparator) {
  std::string s;
  for (size_t i = 0; i < AItems.size(); ++i) {
    if (i) s.append(ASeparator);
    s += AItems[i];
  }
  return s;
}

std::vector<std::string> Split(const std::string& AText, std::string_view ASeparator) {
  std::vector<std::string> v;
  size_t i = 0;
  for (size_t j; (j = AText.find(ASeparator, i)) != std::string::npos; i = j + ASeparator.size())
    v.push_back(AText.substr(i, j - i));
  v.push_back(AText.substr(i));
  return v;
}
