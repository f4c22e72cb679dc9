// Documents and bookmarks in the structure cache, the exported lookups over
// them, and the family's registration.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/extraction/extractions.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/object_lists.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/structure_cache.h"
#include "structure/cache/structure_cache.h"
#include "lumden/attributes.h"
#include "structure/upward_calls.h"

namespace {
// The rights a user holds on the items of a rights table, through the groups.
std::string Rights_Of_User(const std::string& ATable, const std::string& AItem_Column) {
  return "(SELECT R." + AItem_Column + " AS ID_Item, MAX(R.iRight) AS iRight FROM " + ATable +
         " R INNER JOIN RM_Users_Group_User UGU ON UGU.ID_RM_Users_Group = R.ID_RM_Users_Group"
         " WHERE UGU.ID_RM_User = :pID_User GROUP BY R." + AItem_Column + ")";
}

// Documents of the object types the user may read.
void Read_Documents(TStructure_Build& ABuild) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT " + Extraction_Row().Select_List("E") + " FROM E_Extraction E "
      "INNER JOIN " + Rights_Of_User("RM_Right_Object_Type", "ID_S_Object_Type") +
      " RT ON RT.ID_Item = E.ID_S_Object_Type WHERE RT.iRight > 0");
  Set_Param_Integer(*Query, "pID_User", ABuild.ID_User, false);
  TObjectList& OL = *ABuild.Cache.OL_Extraction;
  for (Query->Open(); !Query->Eof(); Query->Next()) OL.Add(new TE_Extraction(*Query));
  // Binary searches by key rely on this order, whatever the collation.
  OL.Sort(Compare_ID_Asc);
}

// Bookmarks of the attributes the user may read, each in its loaded document.
void Read_Bookmarks(TStructure_Build& ABuild) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT " + Bookmark_Row().Select_List("B") + " FROM E_Bookmark B INNER JOIN " +
      Rights_Of_User("RM_Right_Attribute", "ID_S_Attribute") +
      " RA ON RA.ID_Item = B.ID_S_Attribute WHERE RA.iRight > 0 ORDER BY B.ID_E_Extraction, B.ID_E_Bookmark");
  Set_Param_Integer(*Query, "pID_User", ABuild.ID_User, false);
  TObjectList* pDocuments = ABuild.Cache.OL_Extraction.get();
  const int iDocument = Bookmark_Row().Position("ID_E_Extraction");
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    auto* pDocument =
        static_cast<TE_Extraction*>(Get_Object_In_OL(pDocuments, Query->Fields(iDocument).AsInteger(), true));
    if (!pDocument) continue;  // a document the user does not see
    pDocument->Get_OL_Bookmark()->Add(new TE_Bookmark(*Query));
  }
}

// Bookmarks show their attribute's icon.
void Finish_Extractions(TStructure_Cache& ACache) {
  for (TObject* pObject : *ACache.OL_Extraction)
    for (TObject* p : *static_cast<TE_Extraction*>(pObject)->Get_OL_Bookmark()) {
      auto* pBookmark = static_cast<TE_Bookmark*>(p);
      if (TS_Attribute* pAttribute = ACache.Find_Attribute(pBookmark->ID_Attribute))
        pBookmark->iIcon = pAttribute->iIcon;
    }
}

void Append_Bookmarks(int32_t AID_Extraction, TObjectList& AList, std::vector<int32_t>& AChain) {
  TE_Extraction* pDocument = Get_Extraction(AID_Extraction);
  if (!pDocument) return;
  // A document already on the chain would make a cycle of sub-documents.
  if (std::find(AChain.begin(), AChain.end(), AID_Extraction) != AChain.end()) return;
  AChain.push_back(AID_Extraction);
  for (TObject* p : *pDocument->Get_OL_Bookmark()) {
    auto* pBookmark = static_cast<TE_Bookmark*>(p);
    AList.Add(pBookmark);
    if (pBookmark->ID_Extraction_Lkd > 0) Append_Bookmarks(pBookmark->ID_Extraction_Lkd, AList, AChain);
  }
  AChain.pop_back();
}
}  // namespace

TE_Extraction* Create_Extraction() { return new TE_Extraction(); }
TE_Bookmark* Create_Bookmark() { return new TE_Bookmark(); }

TObjectList* Create_OL_Extraction(int32_t AID_OT, bool AWith_Invisible) {
  auto List = std::make_unique<TObjectList>(false);
  if (TObjectList* pCached = Get_OL_Extraction())
    for (TObject* p : *pCached) {
      auto* pDocument = static_cast<TE_Extraction*>(p);
      if (pDocument->ID_OT == AID_OT && (AWith_Invisible || pDocument->bVisible)) List->Add(pDocument);
    }
  Sort_OL(List.get(), iSort_Order_Asc);
  return List.release();
}

TE_Extraction* Get_Extraction(int32_t AID) {
  TObjectList* pCached = Get_OL_Extraction();
  if (!pCached) return nullptr;
  return static_cast<TE_Extraction*>(Get_Object_In_OL(pCached, AID, true));
}

bool Get_Extraction_Possible(int32_t AID_OT) {
  std::unique_ptr<TObjectList> List(Create_OL_Extraction(AID_OT, false));
  return List->Count() > 0;
}

void Load_Total_Bookmarks(int32_t AID_Extraction, TObjectList*& AOL_Bookmark) {
  if (!AOL_Bookmark) return;
  std::vector<int32_t> Chain;
  Append_Bookmarks(AID_Extraction, *AOL_Bookmark, Chain);
}

void Register_Extractions() {
  TStructure_Section Section;
  Section.sName = "extractions";
  Section.iPoint = spExtractions;
  Section.Steps = {Read_Documents, Read_Bookmarks};
  Section.Finish = Finish_Extractions;
  Register_Structure_Section(std::move(Section));
  TStructure_Upward_Calls& Calls = Structure_Upward_Calls();
  Calls.Delete_Extractions = [](int32_t ATD, int32_t AID) { Delete_Extractions(AID, ATD); };
  Calls.Delete_Bookmarks = [](int32_t ATD, int32_t AID) { Delete_Bookmarks(AID, ATD); };
  Register_Library_Report();
}
