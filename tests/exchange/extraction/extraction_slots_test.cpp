// Hosts call the operations of extraction documents and bookmarks by slot:
// each class keeps its operations in their order after the tree node's.
#include <gtest/gtest.h>

#include "lumden/extractions.h"
#include "support/slot_order.h"

namespace {
TEST(Extraction_Slots, DocumentsAndBookmarks) {
  // Subclass operations start one slot past Get_Icon, the last tree-node operation the test names,
  // so both classes below are checked from the same base.
  const int iAfter_Tree_Object = Slot(&TTree_Object::Get_Icon) + 1;
  using B = TE_Bookmark;
  // The list follows the bookmark's declaration order: Set then Get for each value, with Write
  // after them.
  Expect_In_Order("TE_Bookmark", iAfter_Tree_Object,
                  {Slot(&B::Set_ID_Extraction), Slot(&B::Get_ID_Extraction), Slot(&B::Set_ID_Attribute),
                   Slot(&B::Get_ID_Attribute), Slot(&B::Set_Row), Slot(&B::Get_Row), Slot(&B::Set_Col),
                   Slot(&B::Get_Col), Slot(&B::Set_ID_Extraction_Lkd), Slot(&B::Get_ID_Extraction_Lkd),
                   Slot(&B::Write)});
  // Copy takes no new slot: it must sit where TID_Object's Copy sits, so a host calling it through
  // the base reaches the override.
  EXPECT_EQ(Slot(&B::Copy), Slot(&TID_Object::Copy));
  using E = TE_Extraction;
  // The order is not uniform: Set_FilePath and Set_ID_OT come before their getters, while the
  // bookmark, row and column pairs put Get first, so the list cannot be regrouped or sorted.
  Expect_In_Order(
      "TE_Extraction", iAfter_Tree_Object,
      {Slot(&E::Set_FilePath),        Slot(&E::Get_Filename),          Slot(&E::Set_Extraction_Type),
       Slot(&E::Get_Extraction_Type), Slot(&E::Set_Fill_In_Column),    Slot(&E::Get_Fill_In_Column),
       Slot(&E::Get_Bookmark_OT),     Slot(&E::Set_Bookmark_OT),       Slot(&E::Get_Row_OT),
       Slot(&E::Set_Row_OT),          Slot(&E::Get_Col_OT),            Slot(&E::Set_Col_OT),
       Slot(&E::Get_Bookmark_Object), Slot(&E::Set_Bookmark_Object),   Slot(&E::Get_Row_Object),
       Slot(&E::Set_Row_Object),      Slot(&E::Get_Col_Object),        Slot(&E::Set_Col_Object),
       Slot(&E::Get_Bookmark_Author), Slot(&E::Set_Bookmark_Author),   Slot(&E::Get_Row_Author),
       Slot(&E::Set_Row_Author),      Slot(&E::Get_Col_Author),        Slot(&E::Set_Col_Author),
       Slot(&E::Get_Bookmark_Date),   Slot(&E::Set_Bookmark_Date),     Slot(&E::Get_Row_Date),
       Slot(&E::Set_Row_Date),        Slot(&E::Get_Col_Date),          Slot(&E::Set_Col_Date),
       Slot(&E::Get_Bookmark_RL),     Slot(&E::Set_Bookmark_RL),       Slot(&E::Get_Row_RL),
       Slot(&E::Set_Row_RL),          Slot(&E::Get_Col_RL),            Slot(&E::Set_Col_RL),
       Slot(&E::Set_ID_OT),           Slot(&E::Get_ID_OT),             Slot(&E::Set_ID_Attribute_Report),
       Slot(&E::Get_ID_Attribute_Report), Slot(&E::Get_ID_Library_Model), Slot(&E::Set_ID_Library_Model),
       Slot(&E::Set_Visible),         Slot(&E::Get_Visible),           Slot(&E::Get_OL_Bookmark),
       Slot(&E::Write)});
  // As for bookmarks, the document's Copy must share TID_Object's slot.
  EXPECT_EQ(Slot(&E::Copy), Slot(&TID_Object::Copy));
}
}  // namespace
