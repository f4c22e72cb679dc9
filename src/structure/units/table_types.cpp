/*
 * TS_Table_Type describes a table type: grapher, graph type, tag, description, handling flags, a
 * settings file and an owned list of series types. It is read from an S_Table_Type row, which
 * leaves the series list empty, or from XML with its series as child "ST" nodes. It is exported to
 * XML along with a copy of its settings file. Write stores the row and its series in one
 * transaction, copies the settings file into the customer-resources graphs folder, and sets the
 * path, identifier, action and grapher only at commit.
 */
#include "structure/units/table_types.h"

#include <filesystem>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/startup/paths.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_paths.h"
#include "platform/files/file_system.h"
#include "platform/sys_utils.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

namespace {
// Sub-folder of an export's files folder that receives the settings files.
constexpr char sDir_Table_Types[] = "Types de Tableaux/";

// The customer-resources graphs folder's file of that name, as it is there.
std::string Path_In_CR_Graphs(const std::string& AFilename) {
  return Resolve_File_Case(Get_Dir_CR_Graphs() + AFilename);
}
}  // namespace

// The columns in the order of the row constructor (lumden/table_types.h).
const TRow_Description<TS_Table_Type>& Table_Type_Row() {
  using T = TS_Table_Type;
  // The iGrapher parameter is replaced in Write by the parameter callback, so the stored grapher
  // can differ from the member until commit.
  static const TRow_Description<T> Row(
      "S_Table_Type",
      {// The name as it is stored, untrimmed.
       Column_As_Stored<&TNamed_Object::sName>("sName"), Column<&T::iGrapher>("iGrapher", ckInteger),
       Column<&T::sFilename_Settings>("sFilename_Settings", ckText),
       Column<&T::bMany_Objects_Handled>("bMany_Objects_Handled", ckFlag),
       Column<&T::bSuperposed_Objects_Handled>("bSuperposed_Objects_Handled", ckFlag),
       Column<&T::bMean_Curve_Handled>("bMean_Curve_Handled", ckFlag), Column<&T::iGraph_Type>("iGraph_Type", ckInteger),
       Column<&T::iTag>("iTag", ckInteger), Column<&T::sDescription>("sDescription", ckText)});
  return Row;
}

TS_Table_Type::TS_Table_Type()
    : iGrapher(gNone),
      OL_Series_Type(std::make_unique<TObjectList>(true)),
      bMany_Objects_Handled(false),
      bSuperposed_Objects_Handled(false),
      bMean_Curve_Handled(false),
      iGraph_Type(gtPie),
      iTag(tttNone) {
  TD = iTD_Table_Type;
}

// A deep copy: each series is copied into a new owning list, and entries that are not series are
// dropped. The two objects then share no series.
TS_Table_Type::TS_Table_Type(const TS_Table_Type& ATable_Type)
    : TNamed_Object(ATable_Type),
      sPath_File_Settings(ATable_Type.sPath_File_Settings),
      iGrapher(ATable_Type.iGrapher),
      sFilename_Settings(ATable_Type.sFilename_Settings),
      OL_Series_Type(std::make_unique<TObjectList>(true)),
      bMany_Objects_Handled(ATable_Type.bMany_Objects_Handled),
      bSuperposed_Objects_Handled(ATable_Type.bSuperposed_Objects_Handled),
      bMean_Curve_Handled(ATable_Type.bMean_Curve_Handled),
      iGraph_Type(ATable_Type.iGraph_Type),
      sDescription(ATable_Type.sDescription),
      iTag(ATable_Type.iTag) {
  for (TObject* Object : *ATable_Type.OL_Series_Type)
    if (auto* pSeries = dynamic_cast<TS_Series_Type*>(Object)) OL_Series_Type->Add(pSeries->Copy());
}

// The settings path is rebuilt from the graphs folder and the stored filename; an empty filename
// leaves the path empty.
TS_Table_Type::TS_Table_Type(const TADOQuery& AQuery) : TS_Table_Type() {
  if (AQuery.Eof()) return;
  Table_Type_Row().Read(AQuery, *this);
  if (!sFilename_Settings.empty()) sPath_File_Settings = Get_Dir_CR_Graphs() + sFilename_Settings;
}

TS_Table_Type::TS_Table_Type(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      iGrapher(static_cast<TGrapher>(Get_XML_Attribute_Int(ANode, "iGrapher", gNone))),
      OL_Series_Type(std::make_unique<TObjectList>(true)),
      bMany_Objects_Handled(Get_XML_Attribute_Bool(ANode, "bMOH", false)),
      bSuperposed_Objects_Handled(Get_XML_Attribute_Bool(ANode, "bSOH", false)),
      bMean_Curve_Handled(Get_XML_Attribute_Bool(ANode, "bMCH", false)),
      iGraph_Type(static_cast<TGraph_Type>(Get_XML_Attribute_Int(ANode, "iGT", gtPie))),
      sDescription(Get_XML_Attribute_Str(ANode, "sDescription", "")),
      iTag(static_cast<TTable_Type_Tag>(Get_XML_Attribute_Int(ANode, "iTag", tttNone))) {
  TD = iTD_Table_Type;
  std::string sPath;
  // The settings path is read under the names Add_XML_Node writes. Set_Path_File_Settings then
  // derives the filename from it.
  Get_XML_Path_Attribute(ANode, ADir_Files, "sRPath_File", sPath, "sPath_File");
  Set_Path_File_Settings(sPath);
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    if (Child.Node_Name() != "ST") continue;
    // The unique_ptr frees the object if the type check throws; ownership passes to the list only
    // after the check. Nodes not named "ST" are skipped.
    std::unique_ptr<TObject> Object = Create_Object_From_XML_Node(Child, ADir_Files);
    // A "TD" of another class would put a foreign object among the series.
    if (!dynamic_cast<TS_Series_Type*>(Object.get()))
      throw EXML_TD_Not_Handled(Get_XML_Attribute_Int(Child, "TD", 0), Child.XML());
    OL_Series_Type->Add(Object.release());
  }
}

TS_Table_Type::~TS_Table_Type() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_Table_Type::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                      TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                      const std::string& AName) {
  // The base node is always values only. The table type's own attributes and settings file are
  // written only at a fuller verbosity, while the series are always written, each with AVerbosity.
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, xmlvOnlyValues, ADir_Files, AUse_RPath, AName);
  if (AVerbosity != xmlvOnlyValues) {
    Set_XML_Attribute_Int(ADocument, Element, "iGrapher", false, iGrapher);
    Set_XML_Attribute_Bool(ADocument, Element, "bMOH", false, bMany_Objects_Handled);
    Set_XML_Attribute_Bool(ADocument, Element, "bSOH", false, bSuperposed_Objects_Handled);
    Set_XML_Attribute_Bool(ADocument, Element, "bMCH", false, bMean_Curve_Handled);
    Set_XML_Attribute_Int(ADocument, Element, "iGT", false, iGraph_Type);
    Set_XML_Attribute_Int(ADocument, Element, "iTag", false, iTag);
    Set_XML_Attribute_Str(ADocument, Element, "sDescription", false, sDescription);
    // The export carries the file the table type uses (the customer's copy once written).
    const std::string sSource = Resolve_File_Case(sPath_File_Settings);
    // The file is copied only when there is a files folder, a filename and a source that exists.
    // Folder "Export" with "pie.xls" copies it to "Export/Types de Tableaux/pie.xls", and the
    // attribute holds the path relative to that folder.
    if (!ADir_Files.empty() && !sFilename_Settings.empty() && FileExists(sSource)) {
      const std::string sDir = IncludeTrailingPathDelimiter(ADir_Files);
      const std::string sRelative = std::string(sDir_Table_Types) + sFilename_Settings;
      std::filesystem::create_directories(sDir + sDir_Table_Types);
      Copy_File(sSource, sDir + sRelative, false, false, true);
      Set_XML_Path_Attribute(ADocument, Element, AUse_RPath, "sPath_File", "sRPath_File", sRelative, sDir);
    }
  }
  for (TObject* Object : *OL_Series_Type)
    if (auto* pSeries = dynamic_cast<TS_Series_Type*>(Object))
      pSeries->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  return Element;
}

// The own action wins. With none, any changed series makes it dbaModif, so a table type whose only
// changes are in its series is still written.
TDB_Action TS_Table_Type::Get_Action() {
  if (iAction != dbaNone) return iAction;
  for (TObject* Object : *OL_Series_Type)
    if (auto* pSeries = dynamic_cast<TS_Series_Type*>(Object); pSeries && pSeries->Get_Action() != dbaNone)
      return dbaModif;
  return dbaNone;
}

TID_Object* TS_Table_Type::Copy() { return new TS_Table_Type(*this); }
void TS_Table_Type::Set_Grapher(TGrapher AGrapher) { iGrapher = AGrapher; }
TGrapher TS_Table_Type::Get_Grapher() { return iGrapher; }

// Keeps the two in step: "/a/b/pie.xls" gives "pie.xls", and an empty path gives an empty
// filename.
void TS_Table_Type::Set_Path_File_Settings(const std::string& APath) {
  sPath_File_Settings = APath;
  sFilename_Settings = ExtractFileName(APath);
}

std::string TS_Table_Type::Get_Path_File_Settings() { return sPath_File_Settings; }
std::string TS_Table_Type::Get_Filename_Settings() { return sFilename_Settings; }
TObjectList* TS_Table_Type::Get_OL_Series_Type() { return OL_Series_Type.get(); }

void TS_Table_Type::Write() {
  Write_In_Transaction([this] {
    // Read once, because the series loop and the commit effect both need the action from before
    // this write.
    const TDB_Action iOwn = iAction;
    std::string sPath = sPath_File_Settings;
    // Only an added or modified table type with a settings file whose source exists copies it. In
    // every other case the path stays as it was.
    if ((iOwn == dbaAdd || iOwn == dbaModif) && !sFilename_Settings.empty()) {
      const std::string sSource = Resolve_File_Case(sPath_File_Settings);
      if (!sPath_File_Settings.empty() && FileExists(sSource)) {
        // A file already in place is left as it is: a copy onto itself could empty it.
        sPath = Path_In_CR_Graphs(sFilename_Settings);
        if (!Same_File(sSource, sPath)) {
          sPath = Get_Dir_CR_Graphs() + sFilename_Settings;
          std::filesystem::create_directories(Get_Dir_CR_Graphs());
          Copy_File(sSource, sPath, false, false, true);
        }
      }
    }
    // Excel draws from the settings file: without one the table type draws nothing.
    const TGrapher iNew_Grapher = iGrapher == gExcel && sFilename_Settings.empty() ? gNone : iGrapher;
    // The delete callback and the grapher override go to the shared row routine; iID is the table
    // type's key, new on insert, and each series receives it.
    const int32_t iID = Apply_Row_Action(
        Table_Type_Row(), *this, iOwn, [](int32_t AID) { Delete_Table_Type(iTD_Table_Type, AID); },
        [iNew_Grapher](TADOQuery& AQuery, bool) { Set_Param_Integer(AQuery, "piGrapher", iNew_Grapher, false); });

    std::vector<TObject*> Deleted_Series;
    // Series are written from last to first. Those marked dbaDel are noted so the commit can take
    // them off the list. None are written when the table type itself is deleted, because
    // Delete_Table_Type deletes a table type's series rows itself.
    if (iOwn != dbaDel)
      for (int i = OL_Series_Type->Count() - 1; i >= 0; --i) {
        auto* pSeries = OL_Series_Type->As<TS_Series_Type>(i);
        if (!pSeries) continue;
        if (pSeries->iAction == dbaDel) Deleted_Series.push_back(pSeries);
        pSeries->Write_In_Table_Type(iID);
      }

    // Until commit the object keeps its old identifier, action, path and grapher, so a rollback
    // leaves it unchanged.
    const TDB_Action iDone = Action_After_Write(iOwn);
    DB_On_Commit(this, [this, iID, iDone, sPath, iNew_Grapher, Deleted_Series] {
      ID = iID;
      iAction = iDone;
      sPath_File_Settings = sPath;
      iGrapher = iNew_Grapher;
      // Only series still held: the list may have changed before the commit.
      for (TObject* pSeries : Deleted_Series) OL_Series_Type->Remove(pSeries);
    });
  });
}

void TS_Table_Type::Set_Many_Objects_Handled(bool AHandled) { bMany_Objects_Handled = AHandled; }
bool TS_Table_Type::Get_Many_Objects_Handled() { return bMany_Objects_Handled; }
void TS_Table_Type::Set_Superposed_Objects_Handled(bool AHandled) { bSuperposed_Objects_Handled = AHandled; }
bool TS_Table_Type::Get_Superposed_Objects_Handled() { return bSuperposed_Objects_Handled; }
void TS_Table_Type::Set_Mean_Curve_Handled(bool AHandled) { bMean_Curve_Handled = AHandled; }
bool TS_Table_Type::Get_Mean_Curve_Handled() { return bMean_Curve_Handled; }
void TS_Table_Type::Set_Graph_Type(TGraph_Type AGraph_Type) { iGraph_Type = AGraph_Type; }
TGraph_Type TS_Table_Type::Get_Graph_Type() { return iGraph_Type; }
void TS_Table_Type::Set_Tag(TTable_Type_Tag ATag) { iTag = ATag; }
TTable_Type_Tag TS_Table_Type::Get_Tag() { return iTag; }
void TS_Table_Type::Set_Description(const std::string& ADescription) { sDescription = ADescription; }
std::string TS_Table_Type::Get_Description() { return sDescription; }

// The type code must be iTD_Table_Type; any other code throws EDelete_Function before anything is
// deleted.
void Delete_Table_Type(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Table_Type) throw EDelete_Function(iTD_Table_Type, ATD);
  Write_In_Transaction([AID] {
    // Its series exist only for it.
    std::vector<int32_t> Series;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT ID_S_Series_Type FROM S_Series_Type WHERE ID_S_Table_Type = :pID");
    Set_Param_Integer(*Query, "pID", AID, false);
    // All the identifiers are read and the query is closed before any series is deleted. Each
    // deletion then runs its own statements without this cursor still open.
    for (Query->Open(); !Query->Eof(); Query->Next()) Series.push_back(Query->Fields(0).AsInteger());
    Query->Close();
    // Each series deletion also removes that series' values. The table type's row goes last, all
    // in the same transaction.
    for (int32_t iID_Series : Series) Delete_Series_Type(iTD_Series_Type, iID_Series);
    Delete_Row("S_Table_Type", AID, Get_Main_Connection(), true, nullptr);
  });
}

// The caller owns the new object.
TS_Table_Type* Create_Table_Type() { return new TS_Table_Type(); }
