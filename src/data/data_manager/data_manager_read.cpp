// The manager's Read: the objects resolved into one object or one table, the
// sources, the values of every attribute read through the batch value reader
// (a fixed number of statements) and grouped per attribute, the linked
// objects' names and the child's read over the linked objects, then the
// associative objects.
#include <vector>

#include "data/data_manager/data_manager_read.h"
#include "data/objects/object_sql.h"
#include "data/reading/value_reader.h"
#include "lumden/attributes.h"
#include "lumden/object_tree.h"

namespace {
// The objects of the preselection: one object, or a table (the caller's, or
// one of the call's own). False when there are none to read.
bool Resolve_Objects(TDM_Read_Work& AWork) {
  TData_Manager& M = AWork.Manager;
  switch (M.iQCT_Preselection) {
    case qctUndefined:
      return false;
    case qctObject_Type:
      if (M.ID_OT < 1) throw EDM_No_OT_Defined("Read");
      AWork.Own_Table.emplace();
      Fill_Object_Table_From_OT(AWork.Own_Table->sName, M.ID_OT, true, false, nullptr);
      AWork.sTable = AWork.Own_Table->sName;
      return true;
    case qctSingle_Object:
      if (M.ID_Object < 1) throw EDM_No_Object_Defined("Read");
      AWork.iSingle = M.ID_Object;
      return true;
    case qctMany_Objects: {
      // Read as integers before any statement.
      const std::vector<int32_t> IDs = Read_ID_List(M.SL_ID_Object.get(), "Read");
      if (IDs.empty()) return false;
      if (IDs.size() == 1) {
        M.ID_Object = IDs[0];
        AWork.iSingle = M.ID_Object;
        return true;
      }
      AWork.Own_Table.emplace();
      if (Fill_Object_Table_From_Distinct_IDs(AWork.Own_Table->sName, IDs, false) == 0) return false;
      AWork.sTable = AWork.Own_Table->sName;
      return true;
    }
    case qctTable:
      // A name reaches SQL only when it is a temporary table of this session.
      Check_Object_Table(M.sTable_Preselection, "Read");
      AWork.sTable = M.sTable_Preselection;
      return true;
  }
  // A kind outside the enumeration reads object 0: nothing, but a read.
  return true;
}

// The attributes in ascending order, each given its empty result list.
void Order_Attributes(TDM_Read_Work& AWork) {
  TData_Manager& M = AWork.Manager;
  M.OL_Attribute->Sort([](TObject* A, TObject* B) {
    const int32_t a = static_cast<TS_Attribute*>(A)->ID, b = static_cast<TS_Attribute*>(B)->ID;
    return a < b ? -1 : a > b ? 1 : 0;
  });
  M.Arr_ID_Attribute.clear();
  M.OL2_Data.clear();
  for (TObject* p : *M.OL_Attribute) {
    auto* pAttribute = static_cast<TS_Attribute*>(p);
    AWork.Attributes.push_back(pAttribute);
    M.Arr_ID_Attribute.push_back(pAttribute->ID);
    M.OL2_Data.push_back(std::make_unique<TObjectList>(true));
  }
}
}  // namespace

void TData_Manager::Read() {
  Check_Not_Read("Read");
  if (OL_Attribute->Count() == 0 && SL_ID_Attribute_For_Sources->Count() == 0) return;
  TDM_Read_Work Work(*this);
  if (!Resolve_Objects(Work)) return;
  if (Sources_Wanted()) Read_Sources(Work);
  // The source objects' values, read over them apart from the objects, so
  // that one already among the objects is read once and the caller's table
  // is not touched.
  if ((DMQs & (1u << dmqData_Source)) && OL_Source->Count() > 0) Add_Source_Objects(Work);
  Order_Attributes(Work);
  Read_Every_Value(Work);
  Group_Values(Work);
  Read_Linked_Objects(Work);
  // The associative objects take their values from the child, read by now.
  if (iARM != armLeft_Link && !Work.Associative_Values.empty()) Read_Associative_Objects(Work.Associative_Values, iARM);
  bRead = true;
}
