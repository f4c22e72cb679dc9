// Models and their declared inputs and outputs: construction, copies, XML,
// writes and deletions; the errors of model runs. Keys and pending actions
// reach memory at the outermost commit.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "analysis/models/models.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_paths.h"
#include "lumden/object_lists.h"
#include "lumden/paths.h"
#include "platform/database/ado_query.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

// Defines the model-run errors, then the models and their declared inputs and outputs. Row
// descriptions drive the query constructors and the writes. The XML constructors and Add_XML_Node
// read and write the same attributes, and a model's children are written as Input and Output
// elements. Exporting a model can also copy its file into the export folder. A model reports
// dbaModif when any input or output has changes. Writing a model writes only its own row and, at
// commit, gives its key to the inputs and outputs it then holds. Deletions check the object's TD,
// then remove rows inside a transaction.
EMA::EMA(const std::string& AMessage) : ELUMDEN(AMessage, iEC_EMA) {}
EMA::~EMA() = default;

EEquivalence_Set_Not_Found::EEquivalence_Set_Not_Found()
    : ELUMDEN(Tr("Le set d'équivalences requis n'a pas pu être trouvé."), iEC_EEquivalence_Set_Not_Found) {}
EEquivalence_Set_Not_Found::~EEquivalence_Set_Not_Found() = default;

EMA_Excel_Closed::EMA_Excel_Closed()
    : EMA(Tr("KORVAL ne parvient plus à accéder à Excel. Il a probablement été fermé \"malencontreusement\"."),
          iEC_EMA_Excel_Closed) {}
EMA_Excel_Closed::~EMA_Excel_Closed() = default;

EMA_Dll_Exception::EMA_Dll_Exception(const std::exception& AError)
    : EMA(AError.what(), iEC_EMA_Dll_Exception) {
  // A coded error passes its own code on; any other exception keeps iEC_EMA_Dll_Exception, with
  // what() as the message.
  if (const auto* pCoded = dynamic_cast<const ECoded_Error*>(&AError)) iError_Code = pCoded->iError_Code;
}
EMA_Dll_Exception::~EMA_Dll_Exception() = default;

EMA_Group_Visible_No_Link_Attribute_Defined::EMA_Group_Visible_No_Link_Attribute_Defined(const std::string& AMA_Name)
    : EMA(Fmt(Tr("Aucune Caractéristique Lien n'a été définie pour l'Application de Modèle \"%s\" permettant de "
                 "définir les Groupes visibles ou non."),
              AMA_Name),
          iEC_EMA_Group_Visible_No_Link_Attribute_Defined) {}
EMA_Group_Visible_No_Link_Attribute_Defined::~EMA_Group_Visible_No_Link_Attribute_Defined() = default;

EMA_Group_Visible_Attribute_Not_Link::EMA_Group_Visible_Attribute_Not_Link(const std::string& AAttribute_Name,
                                                                           const std::string& AMA_Name)
    : EMA(Fmt(Tr("La Caractéristique \"%s\" définie pour l'Application de Modèle \"%s\" permettant de définir les "
                 "Groupes visibles ou non n'est pas de type \"Lien\"."),
              AAttribute_Name, AMA_Name),
          iEC_EMA_Group_Visible_Attribute_Not_Link) {}
EMA_Group_Visible_Attribute_Not_Link::~EMA_Group_Visible_Attribute_Not_Link() = default;

// For example, function "Run" and event 3 give "Run: The Object Type is not defined (Event=3)".
EMA_Object_Type_Undefined::EMA_Object_Type_Undefined(const std::string& AFunction_Name, TEvent AEvent)
    : EDev(TRaw{},
           Fmt("%s: %s", AFunction_Name, Fmt("The Object Type is not defined (Event=%d)", static_cast<int>(AEvent))),
           iEC_EMA_Object_Type_Undefined) {}
EMA_Object_Type_Undefined::~EMA_Object_Type_Undefined() = default;

// Runs a single DELETE inside Write_In_Transaction; only the key is bound as a parameter.
void Delete_By(const char* ATable, const char* AColumn, int32_t AID) {
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    Query->Set_SQL(std::string("DELETE FROM ") + ATable + " WHERE " + AColumn + "= :pID_Object ");
    Set_Param_Integer(*Query, "pID_Object", AID, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

namespace {
void Copy_IOs(const TObjectList& ASource, TObjectList& ADestination) {
  for (TObject* p : ASource) ADestination.Add(static_cast<TMA_IO*>(p)->Copy());
}

}  // namespace

void Read_XML_File_Path(const TXML_Node& ANode, const std::string& ADir_Files, const std::string& AAbs_Name,
                        const std::string& ARel_Name, std::string& APath, std::string& ARPath) {
  // APath comes from the node; ARPath is that path below ADir_Files, or empty when no path was
  // read.
  Get_XML_Path_Attribute(ANode, ADir_Files, ARel_Name, APath, AAbs_Name);
  ARPath = APath.empty() ? "" : XML_Path_Below(APath, ADir_Files);
}

void Delete_Models(int32_t AID, int32_t ATD) {
  // A wrong TD throws before any SQL is run.
  if (ATD != iTD_Model) throw EDelete_Function(iTD_Model, ATD);
  Delete_By("MA_Model", "ID_MA_Model", AID);
}

void Delete_IOs(int32_t AID, int32_t ATD) {
  if (ATD != iTD_IO) throw EDelete_Function(iTD_IO, ATD);
  Delete_By("MA_IO", "ID_MA_IO", AID);
}

const TRow_Description<TMA_IO>& IO_Row() {
  using T = TMA_IO;
  static const TRow_Description<T> Row(
      "MA_IO", {Column<&T::sName>("sName", ckText), Column<&T::ID_Model>("ID_MA_Model", ckInteger, nrNot_Positive),
                Column<&T::iIO_Type>("iIO_Type", ckInteger), Column<&T::sCell>("sCell", ckText),
                Column<&T::iIO_Nature>("iIO_Nature", ckInteger), Column<&T::iOrder>("iOrder", ckInteger),
                Column<&T::sWorksheet>("sWorksheet", ckText)});
  return Row;
}

const TRow_Description<TMA_Model>& Model_Row() {
  using T = TMA_Model;
  static const TRow_Description<T> Row(
      "MA_Model",
      {Column<&T::sName>("sName", ckText), Column<&T::sDescription>("sDescription", ckText),
       Column<&T::sRPath_File>("sRPath", ckText), Column<&T::sFunction_Name>("sFunction_Name", ckText),
       Column<&T::iModel_Type>("iModel_Type", ckInteger), Column<&T::bWait>("bWait", ckFlag),
       Column<&T::sPath_File_Inputs>("sPath_File_Inputs", ckText),
       Column<&T::sPath_File_Outputs>("sPath_File_Outputs", ckText)});
  return Row;
}

// --- TMA_IO ---

TMA_IO::TMA_IO() { TD = iTD_IO; }
TMA_IO::TMA_IO(const TMA_IO& AIO) = default;
TMA_IO::TMA_IO(const TADOQuery& AQuery) : TMA_IO() {
  // An exhausted query leaves the default IO.
  if (!AQuery.Eof()) IO_Row().Read(AQuery, *this);
}
// Missing attributes default to 0 or the empty string. TD is set in the body, after the base XML
// constructor has run.
TMA_IO::TMA_IO(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      iIO_Type(static_cast<TIO_Type>(Get_XML_Attribute_Int(ANode, "iIO_Type", 0))),
      ID_Model(Get_XML_Attribute_Int(ANode, "ID_Model", 0)),
      sWorksheet(Get_XML_Attribute_Str(ANode, "sWorksheet", "")),
      sCell(Get_XML_Attribute_Str(ANode, "sCell", "")),
      iIO_Nature(static_cast<TIO_Nature>(Get_XML_Attribute_Int(ANode, "iIO_Nature", 0))) {
  TD = iTD_IO;
}

TMA_IO::~TMA_IO() { DB_Forget_Commit_Effects(this); }

TXML_Node TMA_IO::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                               TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                               const std::string& AName) {
  // The base writes the named-object attributes, and the IO's own fields follow on the same
  // element.
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "iIO_Type", false, iIO_Type);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Model", false, ID_Model);
  Set_XML_Attribute_Str(ADocument, Element, "sWorksheet", false, sWorksheet);
  Set_XML_Attribute_Str(ADocument, Element, "sCell", false, sCell);
  Set_XML_Attribute_Int(ADocument, Element, "iIO_Nature", false, iIO_Nature);
  return Element;
}

TID_Object* TMA_IO::Copy() { return new TMA_IO(*this); }
void TMA_IO::Set_IO_Type(TIO_Type AType) { iIO_Type = AType; }
TIO_Type TMA_IO::Get_IO_Type() { return iIO_Type; }
void TMA_IO::Set_Cell(const std::string& ACell) { sCell = ACell; }
std::string TMA_IO::Get_Cell() { return sCell; }
void TMA_IO::Set_Worksheet(const std::string& AWorksheet) { sWorksheet = AWorksheet; }
std::string TMA_IO::Get_Worksheet() { return sWorksheet; }
void TMA_IO::Set_ID_Model(int32_t AID) { ID_Model = AID; }
int32_t TMA_IO::Get_ID_Model() { return ID_Model; }
void TMA_IO::Set_IO_Nature(TIO_Nature ANature) { iIO_Nature = ANature; }
TIO_Nature TMA_IO::Get_IO_Nature() { return iIO_Nature; }

void TMA_IO::Write() {
  // An unchanged IO runs no SQL.
  if (iAction == dbaNone) return;
  // A deletion goes through Delete_IOs, so it runs inside its own Write_In_Transaction.
  Write_Row(IO_Row(), *this, [](int32_t AID) { Delete_IOs(AID, iTD_IO); });
}

// --- TMA_Model ---

TMA_Model::TMA_Model() : OL_Input(std::make_unique<TObjectList>(true)), OL_Output(std::make_unique<TObjectList>(true)) {
  TD = iTD_Model;
}

// Inputs and outputs are copied into new owning lists, so the copy shares no IOs with the source.
TMA_Model::TMA_Model(const TMA_Model& AModel)
    : TNamed_Object(AModel),
      sPath_File(AModel.sPath_File),
      sRPath_File(AModel.sRPath_File),
      sDescription(AModel.sDescription),
      sFunction_Name(AModel.sFunction_Name),
      iModel_Type(AModel.iModel_Type),
      bWait(AModel.bWait),
      sPath_File_Inputs(AModel.sPath_File_Inputs),
      sPath_File_Outputs(AModel.sPath_File_Outputs),
      OL_Input(std::make_unique<TObjectList>(true)),
      OL_Output(std::make_unique<TObjectList>(true)) {
  Copy_IOs(*AModel.OL_Input, *OL_Input);
  Copy_IOs(*AModel.OL_Output, *OL_Output);
}

TMA_Model::TMA_Model(const TADOQuery& AQuery) : TMA_Model() {
  if (AQuery.Eof()) return;
  // The file path is derived from the stored one: "C:\m.xlsm" is kept as is, and "sub/m.xlsm"
  // becomes Get_Dir_CR_Models() + "sub/m.xlsm", joined without an added separator.
  Model_Row().Read(AQuery, *this);
  // A stored absolute path names the file itself (it runs when it is there).
  sPath_File = std::filesystem::path(sRPath_File).is_absolute() ? sRPath_File : Get_Dir_CR_Models() + sRPath_File;
}

TMA_Model::TMA_Model(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      sDescription(Get_XML_Attribute_Str(ANode, "sDescription", "")),
      sFunction_Name(Get_XML_Attribute_Str(ANode, "sFunction_Name", "")),
      iModel_Type(static_cast<TModel_Type>(Get_XML_Attribute_Int(ANode, "iModel_Type", 0))),
      bWait(Get_XML_Attribute_Bool(ANode, "bWait", false)),
      sPath_File_Inputs(Get_XML_Attribute_Str(ANode, "sPath_File_Inputs", "")),
      sPath_File_Outputs(Get_XML_Attribute_Str(ANode, "sPath_File_Outputs", "")),
      OL_Input(std::make_unique<TObjectList>(true)),
      OL_Output(std::make_unique<TObjectList>(true)) {
  TD = iTD_Model;
  // Fills both sPath_File and sRPath_File; the children of the Input and Output elements fill the
  // two lists.
  Read_XML_File_Path(ANode, ADir_Files, "sPath_File", "sRPath_File", sPath_File, sRPath_File);
  Read_XML_Children<TMA_IO>(*OL_Input, ANode, ADir_Files, "Input");
  Read_XML_Children<TMA_IO>(*OL_Output, ANode, ADir_Files, "Output");
}

TMA_Model::~TMA_Model() { DB_Forget_Commit_Effects(this); }

TXML_Node TMA_Model::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                  TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                  const std::string& AName) {
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // The stored path may name anything: only a file inside both folders is
  // copied, and only such a path is written (a reader would refuse it).
  const std::string sDir_Models = Get_Dir_CR_Models();
  // An empty export folder, or a path leaving either folder, writes no path attribute at all.
  if (!ADir_Files.empty() && XML_Path_Stays_Inside(sRPath_File, sDir_Models) &&
      XML_Path_Stays_Inside(sRPath_File, ADir_Files)) {
    // Only the export folder gets a trailing delimiter; the models folder is joined as it stands.
    const std::string sDir = IncludeTrailingPathDelimiter(ADir_Files);
    const std::string sSource = sDir_Models + sRPath_File;
    // A missing source file skips the copy, but the path attribute is still written.
    if (FileExists(sSource)) {
      // Creates any subfolders of the relative path below the export folder before the copy.
      std::filesystem::create_directories(std::filesystem::path(sDir + sRPath_File).parent_path());
      Copy_File(sSource, sDir + sRPath_File, false, false, true);
    }
    Set_XML_Path_Attribute(ADocument, Element, AUse_RPath, "sPath_File", "sRPath_File", sRPath_File, sDir);
  }
  Set_XML_Attribute_Str(ADocument, Element, "sDescription", false, sDescription);
  Set_XML_Attribute_Str(ADocument, Element, "sFunction_Name", false, sFunction_Name);
  Set_XML_Attribute_Int(ADocument, Element, "iModel_Type", false, iModel_Type);
  Set_XML_Attribute_Bool(ADocument, Element, "bWait", false, bWait);
  Set_XML_Attribute_Str(ADocument, Element, "sPath_File_Inputs", false, sPath_File_Inputs);
  Set_XML_Attribute_Str(ADocument, Element, "sPath_File_Outputs", false, sPath_File_Outputs);
  // Inputs come first, then outputs, tagged with the same names the XML constructor reads back.
  for (auto [OL, sTag] : {std::pair{OL_Input.get(), "Input"}, std::pair{OL_Output.get(), "Output"}})
    for (TObject* p : *OL) static_cast<TMA_IO*>(p)->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, sTag);
  return Element;
}

TID_Object* TMA_Model::Copy() { return new TMA_Model(*this); }

TDB_Action TMA_Model::Get_Action() {
  // The model's own action wins; otherwise Check_Modifications on either list decides between
  // dbaModif and dbaNone.
  if (iAction != dbaNone) return iAction;
  return Check_Modifications(OL_Input.get()) || Check_Modifications(OL_Output.get()) ? dbaModif : dbaNone;
}

void TMA_Model::Set_RPath_File(const std::string& ARPath) { sRPath_File = ARPath; }
std::string TMA_Model::Get_RPath_File() { return sRPath_File; }
void TMA_Model::Set_Description(const std::string& ADescription) { sDescription = ADescription; }
std::string TMA_Model::Get_Description() { return sDescription; }
void TMA_Model::Set_Function_Name(const std::string& AName) { sFunction_Name = AName; }
std::string TMA_Model::Get_Function_Name() { return sFunction_Name; }
void TMA_Model::Set_Model_Type(TModel_Type AType) { iModel_Type = AType; }
TModel_Type TMA_Model::Get_Model_Type() { return iModel_Type; }
void TMA_Model::Set_Wait(bool AWait) { bWait = AWait; }
bool TMA_Model::Get_Wait() { return bWait; }
void TMA_Model::Set_Path_File_Inputs(const std::string& APath) { sPath_File_Inputs = APath; }
std::string TMA_Model::Get_Path_File_Inputs() { return sPath_File_Inputs; }
void TMA_Model::Set_Path_File_Outputs(const std::string& APath) { sPath_File_Outputs = APath; }
std::string TMA_Model::Get_Path_File_Outputs() { return sPath_File_Outputs; }
TObjectList* TMA_Model::Get_OL_Input() { return OL_Input.get(); }
TObjectList* TMA_Model::Get_OL_Output() { return OL_Output.get(); }

void TMA_Model::Write() {
  // Its inputs and outputs take its key once it commits.
  Write_Row(Model_Row(), *this, [](int32_t AID) { Delete_Models(AID, iTD_Model); }, [this](int32_t AID) {
    // The effect is registered under the model, so its destructor can forget it. The lists are
    // walked at commit, so only the IOs present then get the key.
    DB_On_Commit(this, [this, AID] {
      for (TObjectList* OL : {OL_Input.get(), OL_Output.get()})
        for (TObject* p : *OL) static_cast<TMA_IO*>(p)->ID_Model = AID;
    });
  });
}

TMA_Model* Create_MA_Model() { return new TMA_Model(); }
TMA_IO* Create_MA_IO() { return new TMA_IO(); }
