// The exportation's fields: construction, copy, the query row and the plain
// accessors.
#include <memory>
#include <string>

#include "exchange/exportations/exportations.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/login/translation.h"
#include "lumden/paths.h"
#include "lumden/structure_cache.h"
#include "lumden/temp_folders.h"
#include "lumden/type_codes.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

namespace {
// A fresh attribute set typed for exportations; the constructor and Set_Attribute_Set with null
// use it, so Attribute_Set is never left null by them.
std::unique_ptr<TS_Attribute_Set> New_Set() {
  auto Set = std::make_unique<TS_Attribute_Set>();
  Set->iType = astExportation;
  return Set;
}
// A fresh requirement list typed for exportations; the constructor and Set_RL with null use it, so
// RL is never left null by them.
std::unique_ptr<TMCS_Requirement_List> New_RL() {
  auto List = std::make_unique<TMCS_Requirement_List>();
  List->iRequirement_List_Type = rltExportation;
  return List;
}
// A fresh task typed for exportations; the constructor and Set_Task with null use it, so Task is
// never left null by them.
std::unique_ptr<TS_Task> New_Task() {
  auto Task = std::make_unique<TS_Task>();
  Task->iType = ttExportation;
  return Task;
}
// A tab does not survive every database's trimming: stored as a word.
void Read_Separator(TE_Exportation& E, const TADOField& AField) {
  const std::string sStored = AField.AsString();
  E.sSeparator_Column = sStored.empty() || sStored == "TAB" ? std::string("\t") : sStored;
}
// The inverse of Read_Separator: a tab is written as the word TAB and any other separator as it
// is. An empty separator stays empty and reads back as a tab.
std::string Stored_Separator(const TE_Exportation& E) {
  return E.sSeparator_Column == "\t" ? std::string("TAB") : E.sSeparator_Column;
}
}  // namespace

// The mapping between the E_Exportation columns and the fields. It is built once, on the first
// call, as a function-local static, and shared by every read and write. Fields not listed here,
// such as the config path, the tag, the object list and the task flags, are not read or written
// through this row.
const TRow_Description<TE_Exportation>& Exportation_Row() {
  using E = TE_Exportation;
  static const TRow_Description<E> Row(
      "E_Exportation",
      {Column<&E::sName>("sName", ckText),
       Column<&E::ID_OT>("ID_S_Object_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&E::iType>("iType", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&E::bZip>("bZip", ckFlag),
       // Folders, file names and separators are kept as stored, untrimmed.
       Column_As_Stored<&E::sDir>("sDir"), Column_As_Stored<&E::sBase_Filename>("sBase_Filename"),
       Column<&E::bSave_Log>("bSave_Log", ckFlag),
       Column<&E::bVisible>("bVisible", ckFlag),
       Column<&E::bModifiable>("bModifiable", ckFlag),
       Column<&E::sFilename_Config>("sFilename_Config", ckText),
       Column<&E::bInclude_Header>("bInclude_Header", ckFlag),
       Column<&E::iXML_Verbosity>("iXML_Verbosity", ckInteger),
       Column<&E::bInclude_Sources>("bInclude_Sources", ckFlag),
       Column<&E::iOPT>("iOPT", ckInteger),
       Column<&E::bInclude_Date>("bInclude_Date", ckFlag),
       Column<&E::ID_Log>("ID_MD_Log", ckInteger, nrNot_Positive),
       Column_Of<Read_Separator, Stored_Separator>("sSeparator_Column", ckText),
       Column_As_Stored<&E::sSeparator_Data>("sSeparator_Data"),
       Column<&E::bOpen>("bOpen", ckFlag),
       Column<&E::bDefault>("bDefault", ckFlag),
       Column<&E::ID_Action_Last_Treated>("ID_MD_Action_Last_Treated", ckInteger)});
  return Row;
}

// Every owned part starts non-null. The directory starts as the temporary path abbreviation, and
// the value type is set to the exportation one.
TE_Exportation::TE_Exportation()
    : SL_ID_Object(std::make_unique<TStringList>()),
      Attribute_Set(New_Set()),
      RL(New_RL()),
      Task(New_Task()),
      sDir(Get_Abbreviation_KORVAL_Temp_Path()) {
  TD = iTD_Exportation;
}

// The set, the requirement list and the task get their own instances, built by their copy
// constructors rather than shared pointers. The object ID list starts empty and is filled at the
// end of the body. Create_OL_Exportation hands out such copies of cached exportations.
TE_Exportation::TE_Exportation(const TE_Exportation& A)
    : TNamed_Object(A),
      sPath_File_Config(A.sPath_File_Config),
      iTag(A.iTag),
      SL_ID_Object(std::make_unique<TStringList>()),
      bOP_Done(A.bOP_Done),
      bVB_Script(A.bVB_Script),
      Attribute_Set(std::make_unique<TS_Attribute_Set>(*A.Attribute_Set)),
      RL(std::make_unique<TMCS_Requirement_List>(*A.RL)),
      Task(std::make_unique<TS_Task>(*A.Task)),
      ID_OT(A.ID_OT),
      iType(A.iType),
      bZip(A.bZip),
      sBase_Filename(A.sBase_Filename),
      sDir(A.sDir),
      bSave_Log(A.bSave_Log),
      bVisible(A.bVisible),
      bModifiable(A.bModifiable),
      sFilename_Config(A.sFilename_Config),
      bInclude_Header(A.bInclude_Header),
      iXML_Verbosity(A.iXML_Verbosity),
      bInclude_Sources(A.bInclude_Sources),
      iOPT(A.iOPT),
      bInclude_Date(A.bInclude_Date),
      ID_Log(A.ID_Log),
      sSeparator_Column(A.sSeparator_Column),
      sSeparator_Data(A.sSeparator_Data),
      bOpen(A.bOpen),
      bDefault(A.bDefault),
      ID_Action_Last_Treated(A.ID_Action_Last_Treated),
      bInclude_Object_Name(A.bInclude_Object_Name),
      bTranspose(A.bTranspose),
      bFormat_Data(A.bFormat_Data),
      bTask_Enabled(A.bTask_Enabled) {
  // The ID list is copied through its text, so the copy holds a separate list with the same
  // entries.
  SL_ID_Object->Set_Text(A.SL_ID_Object->Text());
}

// Starts from the default state, so a query already at Eof yields a default exportation instead of
// an error.
TE_Exportation::TE_Exportation(const TADOQuery& AQuery) : TE_Exportation() {
  if (AQuery.Eof()) return;
  // Reads every column of Exportation_Row from the query's current row into this object.
  Exportation_Row().Read(AQuery, *this);
  // Only the name is stored: the file lives with the customer resources.
  // A stored name reaches a path only as one component of it.
  if (!sFilename_Config.empty() && ExtractFileName(sFilename_Config) == sFilename_Config)
    sPath_File_Config = Get_Dir_CR_Exportations() + sFilename_Config;
  // The read object type is pushed into the set and the list directly. Calling Set_ID_OT here
  // would return early, because ID_OT already holds the read value.
  Attribute_Set->ID_OT = ID_OT;
  RL->ID_OT = ID_OT;
}

// Runs on every destruction with this pointer, so whatever DB_Forget_Commit_Effects keeps for the
// object is dropped along with it.
TE_Exportation::~TE_Exportation() { DB_Forget_Commit_Effects(this); }

// A polymorphic clone through the copy constructor; the caller owns the returned object.
TID_Object* TE_Exportation::Copy() { return new TE_Exportation(*this); }

// An explicit action on the exportation itself wins. Otherwise a change in the requirement list or
// the attribute set counts as a modification, and so does a change in the task, but only while
// tasks are enabled. For example, with no own action and a changed task but bTask_Enabled false,
// the result is none.
TDB_Action TE_Exportation::Get_Action() {
  if (iAction != dbaNone) return iAction;
  if (RL->Get_Action() != dbaNone || Attribute_Set->Get_Action() != dbaNone ||
      (bTask_Enabled && Task->Get_Action() != dbaNone))
    return dbaModif;
  return dbaNone;
}

std::string TE_Exportation::Get_Name_Complete() {
  // For example, an Excel exportation named Sales gives "[Excel][REF] Sales" when it is the
  // default, and "[Excel] Sales" otherwise.
  if (bDefault) return Fmt("[%s][%s] %s", Get_Exportation_Type_Name(iType), "REF", Get_Name());
  return Fmt("[%s] %s", Get_Exportation_Type_Name(iType), Get_Name());
}

// Copies the given set rather than taking it, so the caller keeps ownership of its argument. A
// null argument resets to a fresh set.
void TE_Exportation::Set_Attribute_Set(TS_Attribute_Set* AAttribute_Set) {
  Attribute_Set = AAttribute_Set ? std::make_unique<TS_Attribute_Set>(*AAttribute_Set) : New_Set();
}
TS_Attribute_Set* TE_Exportation::Get_Attribute_Set() { return Attribute_Set.get(); }
// Unlike Set_Attribute_Set, this takes ownership of the given list and deletes the previous one. A
// null argument installs a fresh list. The list's object type is left as given.
void TE_Exportation::Set_RL(TMCS_Requirement_List* ARL) {
  RL.reset(ARL);
  if (!RL) RL = New_RL();
}
TMCS_Requirement_List* TE_Exportation::Get_RL() { return RL.get(); }
// Keeps the set and the list on the exportation's object type. An unchanged value returns before
// touching either part.
void TE_Exportation::Set_ID_OT(int32_t AID_OT) {
  if (AID_OT == ID_OT) return;
  ID_OT = AID_OT;
  RL->Set_ID_OT(AID_OT);
  Attribute_Set->Set_ID_OT(AID_OT);
}
int32_t TE_Exportation::Get_ID_OT() { return ID_OT; }
void TE_Exportation::Set_Type(TExportation_Type AType) { iType = AType; }
TExportation_Type TE_Exportation::Get_Type() { return iType; }
void TE_Exportation::Set_Zip(bool AZip) { bZip = AZip; }
bool TE_Exportation::Get_Zip() { return bZip; }
void TE_Exportation::Set_Base_Filename(const std::string& AName) { sBase_Filename = AName; }
std::string TE_Exportation::Get_Base_Filename() { return sBase_Filename; }
void TE_Exportation::Set_Dir(const std::string& ADir) { sDir = ADir; }
std::string TE_Exportation::Get_Dir() { return sDir; }
void TE_Exportation::Set_Save_Log(bool ASave_Log) { bSave_Log = ASave_Log; }
bool TE_Exportation::Get_Save_Log() { return bSave_Log; }
void TE_Exportation::Set_Visible(bool AVisible) { bVisible = AVisible; }
bool TE_Exportation::Get_Visible() { return bVisible; }
void TE_Exportation::Set_Modifiable(bool AModifiable) { bModifiable = AModifiable; }
bool TE_Exportation::Get_Modifiable() { return bModifiable; }

// Keeps the full path and derives the stored file name from it. A name equal to the default
// workbook's name, compared case-insensitively, is renamed so that the stored name never equals
// the default one. The path itself stays unchanged.
void TE_Exportation::Set_Path_File_Config(const std::string& APath) {
  sPath_File_Config = APath;
  sFilename_Config = ExtractFileName(APath);
  // The default workbook keeps its own name among the customer resources.
  const std::string sDefault = ExtractFileName(Get_Path_File_Exportation_XLS());
  if (!sFilename_Config.empty() && LowerCase(sFilename_Config) == LowerCase(sDefault)) {
    const std::string sExt = ExtractFileExt(sFilename_Config);
    // Inserts _1 before the extension. If the default were Export.xls, then "export.xls" with
    // ".xls" becomes "export_1.xls". A name without an extension simply gets "_1" appended.
    sFilename_Config = Fmt("%s_1%s", sFilename_Config.substr(0, sFilename_Config.size() - sExt.size()), sExt);
  }
}
std::string TE_Exportation::Get_Path_File_Config() { return sPath_File_Config; }
std::string TE_Exportation::Get_Filename_Config() { return sFilename_Config; }
void TE_Exportation::Set_Include_Header(bool AInclude) { bInclude_Header = AInclude; }
bool TE_Exportation::Get_Include_Header() { return bInclude_Header; }
void TE_Exportation::Set_XML_Verbosity(TXML_Verbosity AVerbosity) { iXML_Verbosity = AVerbosity; }
TXML_Verbosity TE_Exportation::Get_XML_Verbosity() { return iXML_Verbosity; }
void TE_Exportation::Set_Include_Sources(bool AInclude) { bInclude_Sources = AInclude; }
bool TE_Exportation::Get_Include_Sources() { return bInclude_Sources; }
void TE_Exportation::Set_OPT(TObject_Preselection_Type AOPT) { iOPT = AOPT; }
TObject_Preselection_Type TE_Exportation::Get_OPT() { return iOPT; }
void TE_Exportation::Set_Include_Date(bool AInclude) { bInclude_Date = AInclude; }
bool TE_Exportation::Get_Include_Date() { return bInclude_Date; }
void TE_Exportation::Set_ID_Log(int32_t AID_Log) { ID_Log = AID_Log; }
int32_t TE_Exportation::Get_ID_Log() { return ID_Log; }
void TE_Exportation::Set_Separator_Column(const std::string& ASeparator) { sSeparator_Column = ASeparator; }
std::string TE_Exportation::Get_Separator_Column() { return sSeparator_Column; }
void TE_Exportation::Set_Separator_Data(const std::string& ASeparator) { sSeparator_Data = ASeparator; }
std::string TE_Exportation::Get_Separator_Data() { return sSeparator_Data; }
bool TE_Exportation::Get_Open() { return bOpen; }
void TE_Exportation::Set_Open(bool AOpen) { bOpen = AOpen; }
void TE_Exportation::Set_Default(bool ADefault) { bDefault = ADefault; }
bool TE_Exportation::Get_Default() { return bDefault; }
int32_t TE_Exportation::Get_Tag() { return iTag; }
int32_t TE_Exportation::Get_ID_Action_Last_Treated() { return ID_Action_Last_Treated; }
void TE_Exportation::Set_ID_Action_Last_Treated(int32_t AID) { ID_Action_Last_Treated = AID; }
bool TE_Exportation::Get_VB_Script() { return bVB_Script; }
void TE_Exportation::Set_VB_Script(bool AVB_Script) { bVB_Script = AVB_Script; }
// Returns the owned list; the exportation keeps ownership of it.
TStringList* TE_Exportation::Get_SL_ID_Object() { return SL_ID_Object.get(); }

// Enabling a task that is still marked as added and has no description fills in a translated
// default description with the current name, then calls Set_Action(dbaModif) on the task. A later
// rename does not update this text. Disabling only clears the flag and keeps the task.
void TE_Exportation::Set_Task_Enabled(bool AEnabled) {
  bTask_Enabled = AEnabled;
  if (AEnabled && Task->sDescription.empty() && Task->iAction == dbaAdd) {
    Task->sDescription = Fmt(Tr("Tâche planifiée permettant d'exécuter l'Export paramétré \"%s\"."), Get_Name());
    Task->Set_Action(dbaModif);
  }
}
bool TE_Exportation::Get_Task_Enabled() { return bTask_Enabled; }
// Takes ownership of the task, installing a fresh one on null. It always enables tasks, so
// Get_Action then counts the task's changes.
void TE_Exportation::Set_Task(TS_Task* ATask) {
  Task.reset(ATask);
  if (!Task) Task = New_Task();
  bTask_Enabled = true;
}
TS_Task* TE_Exportation::Get_Task() { return Task.get(); }

// Thrown by Add_To_Attributes with both object type names. Its message is formatted in English,
// unlike the translated message of the config-file error.
EAttribute_Of_Wrong_OT::EAttribute_Of_Wrong_OT(const std::string& AExpected_OT, const std::string& AAttribute_OT)
    : EDev(TRaw{},
           Fmt("The Attribute (\"%s\") does not belong to the Object Type expected (\"%s\").", AExpected_OT,
               AAttribute_OT),
           iEC_EAttribute_Of_Wrong_OT) {}
EAttribute_Of_Wrong_OT::~EAttribute_Of_Wrong_OT() = default;
// The translated message is followed by the path on its own line.
EFile_Config_Not_Correctly_Defined::EFile_Config_Not_Correctly_Defined(const std::string& APath)
    : ECoded_Error(Tr("Le fichier permettant de mettre en forme le fichier d'export brut n'a pas été défini ou n'a "
                      "pu être trouvé.") +
                       "\n" + APath,
                   iEC_EFile_Config_Not_Correctly_Defined) {}
EFile_Config_Not_Correctly_Defined::~EFile_Config_Not_Correctly_Defined() = default;
EExportation_Not_Found::EExportation_Not_Found(int32_t AID)
    : EDev(TRaw{}, Fmt("The Exportation with identifier %d could not be found.", AID), iEC_EExportation_Not_Found) {}
EExportation_Not_Found::~EExportation_Not_Found() = default;
