// The XML entry points: the text parsed once and validated against the
// exchange schema, then its "Obj" or "Data" root imported.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/importation/importation.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/object_data.h"
#include "lumden/paths.h"
#include "lumden/structure_cache.h"
#include "lumden/write_data.h"

namespace {
// The element's type is accepted for an attribute of the expected type.
bool Compatible_TD(int32_t AFound, int32_t AExpected) {
  auto In = [AExpected](std::initializer_list<int32_t> ACodes) {
    for (int32_t i : ACodes)
      if (i == AExpected) return true;
    return false;
  };
  switch (AFound) {
    case iTD_Boolean:
    case iTD_Table:
    case iTD_Text:
    case iTD_File:
    case iTD_URL: return AFound == AExpected;
    case iTD_String:
    case iTD_Email: return In({iTD_String, iTD_Email});
    case iTD_Enumeration:
    case iTD_Link:
    case iTD_Forward:
    case iTD_Backward:
    case iTD_Both_Ways: return In({iTD_Forward, iTD_Backward, iTD_Both_Ways, iTD_Link, iTD_Enumeration});
    case iTD_Decimal:
    case iTD_Single:
    case iTD_Interval:
    case iTD_Interval_Mean: return In({iTD_Single, iTD_Interval, iTD_Interval_Mean, iTD_Decimal});
    case iTD_Date:
    case iTD_Date_Only:
    case iTD_Date_Time: return In({iTD_Date, iTD_Date_Only, iTD_Date_Time});
    default: return false;
  }
}

// Ends the run's level with a commit; a commit refused leaves nothing of the
// level open.
void Commit_Level(int32_t ADepth_Before) {
  try {
    DB_CommitTrans();
  } catch (...) {
    if (DB_Session().iTrans_Depth > ADepth_Before) DB_RollbackTrans();
    throw;
  }
}

// The run's creations, moves and writes in one level of the transaction (the
// host's, or one of its own) instead of a commit each. The run is not atomic:
// on a failure what was done before it is committed all the same, as the
// steps' own commits would have left it (the failed step's own level has
// undone its part), and the failure is raised. With model applications
// triggered each step keeps its own commit, so that what they run sees the
// earlier steps committed.
template <class TWork>
std::string In_One_Level(bool AGrouped, TWork&& AWork) {
  if (!AGrouped) return AWork();
  const int32_t iDepth_Before = DB_Session().iTrans_Depth;
  DB_BeginTrans();
  std::string sResult;
  try {
    sResult = AWork();
  } catch (...) {
    try {
      Commit_Level(iDepth_Before);
    } catch (...) {
      // The step's failure is the one reported.
    }
    throw;
  }
  Commit_Level(iDepth_Before);
  return sResult;
}

// The text as one tree, checked against the schema under the product namespace.
IXML_Document Parse_Validated(const std::string& AXML) {
  IXML_Document Schema;
  Load_XML_File(Get_Path_File_KORVAL_XSD(), "", false, Schema, true);
  Check_XML_Parse_Error(Schema);
  IXML_Schema_Collection Schemas = TXML_Schema_Collection::Create();
  try {
    Schemas->Add(Get_Namespace_KORVAL(), Schema);
  } catch (const EXML_Schema_Error& E) {
    throw EXML_Parse(E.Parse_Error());
  }
  IXML_Document Document = TXML_Document::Create();
  Document->Set_Async(false);
  Document->Set_Validate_On_Parse(true);
  Document->Set_Schemas(Schemas);
  // The exportation's values may be longer than a parse reads by default.
  Document->Load_Large_XML(AXML, Import_Max_Depth);
  Check_XML_Parse_Error(Document);
  return Document;
}
}  // namespace

std::string TImport::Import_Root(const TXML_Node& ARoot, int32_t AID_Object) {
  if (!ARoot) return "";
  if (ARoot.Base_Name() == "Obj" || ARoot.Base_Name() == "Data") Check_Value_Numbers(ARoot, AID_Object);
  if (ARoot.Base_Name() == "Obj") return Import_Object_Root(ARoot, AID_Object);
  if (ARoot.Base_Name() == "Data") return Import_Data_Root(ARoot, AID_Object, 0);
  return "";
}

std::string TImport::Import_Object_Root(const TXML_Node& ANode, int32_t AID_Object) {
  std::unique_ptr<TObject> Read = Create_Object_From_XML_Node(ANode, sDir_Files);
  auto* pObject = dynamic_cast<TS_Object_Data*>(Read.get());
  if (!pObject) return "";
  if (pObject->ID <= 0) pObject->Set_ID(AID_Object);
  // The objects read live until the level has ended: their commit effects are
  // run (or forgotten) by then, not searched for one by one as they go.
  return In_One_Level(!bTrigger_MA, [&] {
    Import_Object(pObject, 0, 0);
    Check_Data(pObject->OL_Data.get(), true);
    Collect_Sources(pObject->OL_Source.get(), pObject->ID_OT);
    return Write_Imported_Data();
  });
}

std::string TImport::Import_Data_Root(const TXML_Node& ANode, int32_t AID_Object, int32_t AID_Attribute) {
  TObjectList Values(true);
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    std::unique_ptr<TObject> Read = Create_Object_From_XML_Node(Child, sDir_Files);
    auto* pData = dynamic_cast<TD_Data*>(Read.get());
    if (!pData) throw EXML_TD_Not_Handled(0, Child.XML());
    Read.release();
    Values.Add(pData);
    if (pData->ID_Object <= 0) pData->ID_Object = AID_Object;
    if (pData->ID_Attribute <= 0) pData->ID_Attribute = AID_Attribute;
    const int32_t iExpected = Get_Attribute_TD(pData->ID_Attribute);
    if (!Compatible_TD(pData->TD, iExpected)) throw EXML_Wrong_TD(pData->TD, iExpected, Child.XML());
    pData->TD = iExpected;
  }
  if (Values.Empty()) return "";
  // The values' objects read in one statement per type, not one each.
  std::map<int32_t, std::vector<int32_t>> Objects_By_Type;
  for (TObject* p : Values) {
    auto* pData = static_cast<TD_Data*>(p);
    if (pData->ID_Object > 0) Objects_By_Type[Get_Attribute_ID_OT(pData->ID_Attribute)].push_back(pData->ID_Object);
  }
  for (const auto& [iID_OT, IDs] : Objects_By_Type) OM->Load_Objects(iID_OT, IDs);
  for (TObject* p : Values) Add_To(OL_Data_Modified.get(), static_cast<TD_Data*>(p));
  return In_One_Level(!bTrigger_MA, [&] {
    Check_Data(&Values, true);
    return Write_Imported_Data();
  });
}

std::string Import_XML_Flow(const std::string& AXML, int32_t AID_Object, TObject_Reading_Mode AORM, bool ATrigger_MA,
                            const std::string& ADir_Files) {
  if (AXML.empty()) return "";
  IXML_Document Document = Parse_Validated(AXML);
  TXML_Node Root = Document->Document_Element();
  if (!Root || Root.Namespace_URI() != Get_Namespace_KORVAL()) return "";
  Set_Selection_Namespace(Document, Get_Namespace_KORVAL(), "tx");
  TImport Import;
  Import.Set_ORM(AORM);
  Import.Set_Trigger_MA(ATrigger_MA);
  Import.sDir_Files = ADir_Files;
  return Import.Import_Root(Root, AID_Object);
}

std::string Import_XML_File(const std::string& APath_File, int32_t AID_Object, TObject_Reading_Mode AORM,
                            bool ATrigger_MA, const std::string& ADir_Files) {
  return Import_XML_Flow(Load_Str_From_File(APath_File, TEncoding::Absent, true), AID_Object, AORM, ATrigger_MA,
                         ADir_Files);
}
