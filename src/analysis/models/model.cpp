// Models and their declared inputs and outputs: construction, copies, writes
// and deletions. Keys and pending actions reach memory at the outermost commit.
#include <string>

#include "analysis/models/models.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "lumden/object_lists.h"
#include "lumden/paths.h"
#include "platform/database/ado_query.h"

namespace {
// One row deleted by its key, in its own nested transaction.
void Delete_By(const char* ATable, const char* AColumn, int32_t AID) {
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    Query->Set_SQL(std::string("DELETE FROM ") + ATable + " WHERE " + AColumn + "= :pID_Object ");
    Set_Param_Integer(*Query, "pID_Object", AID, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

void Copy_IOs(const TObjectList& ASource, TObjectList& ADestination) {
  for (TObject* p : ASource) ADestination.Add(static_cast<TMA_IO*>(p)->Copy());
}
}  // namespace

void Delete_Models(int32_t AID, int32_t ATD) {
  if (ATD != iTD_Model) throw EDelete_Function(iTD_Model, ATD);
  Delete_By("MA_Model", "ID_MA_Model", AID);
}

void Delete_IOs(int32_t AID, int32_t ATD) {
  if (ATD != iTD_IO) throw EDelete_Function(iTD_IO, ATD);
  Delete_By("MA_IO", "ID_MA_IO", AID);
}

// --- TMA_IO ---

TMA_IO::TMA_IO() { TD = iTD_IO; }
TMA_IO::TMA_IO(const TMA_IO& AIO) = default;
TMA_IO::TMA_IO(const TADOQuery& AQuery) : TMA_IO() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  ID_Model = AQuery.Fields(2).AsInteger();
  iIO_Type = static_cast<TIO_Type>(AQuery.Fields(3).AsInteger());
  sCell = Field_Trimmed(AQuery.Fields(4));
  iIO_Nature = static_cast<TIO_Nature>(AQuery.Fields(5).AsInteger());
  iOrder = AQuery.Fields(6).AsInteger();
  sWorksheet = Field_Trimmed(AQuery.Fields(7));
  iAction = dbaNone;
}
TMA_IO::~TMA_IO() { DB_Forget_Commit_Effects(this); }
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
  const TDB_Action iWrite = iAction;
  if (iWrite == dbaNone) return;
  int32_t iID = ID;
  Write_In_Transaction([&] {
    if (iWrite == dbaDel) {
      Delete_IOs(ID, iTD_IO);
      return;
    }
    auto Query = Create_Query();
    if (iWrite == dbaAdd)
      Query->Set_SQL(
          "INSERT INTO MA_IO (sName,iIO_Type,ID_MA_Model,sCell,iIO_Nature,iOrder,sWorksheet) VALUES "
          "(:pName,:pIO_Type,:pID_MA_Model,:pCell,:pIO_Nature,:pOrder,:pWorksheet) ");
    else
      Query->Set_SQL(
          "UPDATE MA_IO SET sName = :pName, iIO_Type = :pIO_Type, ID_MA_Model = :pID_MA_Model, sCell = :pCell, "
          "iIO_Nature = :pIO_Nature, iOrder = :pOrder, sWorksheet = :pWorksheet WHERE ID_MA_IO = :pID_MA_IO ");
    Set_Param_String(*Query, "pName", sName);
    Set_Param_Integer(*Query, "pIO_Type", iIO_Type, false);
    Set_Param_Integer(*Query, "pID_MA_Model", ID_Model, true);
    Set_Param_String(*Query, "pCell", sCell);
    Set_Param_Integer(*Query, "pIO_Nature", iIO_Nature, false);
    Set_Param_Integer(*Query, "pOrder", iOrder, false);
    Set_Param_String(*Query, "pWorksheet", sWorksheet);
    if (iWrite == dbaAdd) {
      iID = Exec_Insert_Get_ID(*Query, "MA_IO");
    } else {
      Set_Param_Integer(*Query, "pID_MA_IO", ID, false);
      Exec_SQL(*Query, nullptr, true);
    }
  });
  Commit_Write(this, iID, Action_After_Write(iWrite));
}

// --- TMA_Model ---

TMA_Model::TMA_Model() : OL_Input(std::make_unique<TObjectList>(true)), OL_Output(std::make_unique<TObjectList>(true)) {
  TD = iTD_Model;
}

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
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  sDescription = Field_Trimmed(AQuery.Fields(2));
  sRPath_File = Field_Trimmed(AQuery.Fields(3));
  sPath_File = Get_Dir_CR_Models() + sRPath_File;
  sFunction_Name = Field_Trimmed(AQuery.Fields(4));
  iModel_Type = static_cast<TModel_Type>(AQuery.Fields(5).AsInteger());
  bWait = Field_Flag(AQuery.Fields(6));
  sPath_File_Inputs = Field_Trimmed(AQuery.Fields(7));
  sPath_File_Outputs = Field_Trimmed(AQuery.Fields(8));
  iAction = dbaNone;
}

TMA_Model::~TMA_Model() { DB_Forget_Commit_Effects(this); }
TID_Object* TMA_Model::Copy() { return new TMA_Model(*this); }

TDB_Action TMA_Model::Get_Action() {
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
  const TDB_Action iWrite = iAction;
  int32_t iID = ID;
  Write_In_Transaction([&] {
    if (iWrite == dbaDel) {
      Delete_Models(ID, iTD_Model);
      return;
    }
    if (iWrite != dbaAdd && iWrite != dbaModif) return;
    auto Query = Create_Query();
    if (iWrite == dbaAdd)
      Query->Set_SQL(
          "INSERT INTO MA_Model (sName,sRPath,sDescription,sFunction_Name,iModel_Type,bWait,sPath_File_Inputs,"
          "sPath_File_Outputs) VALUES (:pName,:pRPath,:pDescription,:pFunction_Name,:pModel_Type,:pWait,"
          ":pPath_File_Inputs,:pPath_File_Outputs) ");
    else
      Query->Set_SQL(
          "UPDATE MA_Model SET sName = :pName, sRPath = :pRPath, sDescription = :pDescription, "
          "sFunction_Name = :pFunction_Name, iModel_Type = :pModel_Type, bWait = :pWait, "
          "sPath_File_Inputs = :pPath_File_Inputs, sPath_File_Outputs = :pPath_File_Outputs WHERE ID_MA_Model = :pID ");
    Set_Param_String(*Query, "pName", sName);
    Set_Param_String(*Query, "pRPath", sRPath_File);
    Set_Param_String(*Query, "pDescription", sDescription);
    Set_Param_String(*Query, "pFunction_Name", sFunction_Name);
    Set_Param_Integer(*Query, "pModel_Type", iModel_Type, false);
    Set_Param_Boolean(*Query, "pWait", bWait);
    Set_Param_String(*Query, "pPath_File_Inputs", sPath_File_Inputs);
    Set_Param_String(*Query, "pPath_File_Outputs", sPath_File_Outputs);
    if (iWrite == dbaAdd) {
      iID = Exec_Insert_Get_ID(*Query, "MA_Model");
    } else {
      Set_Param_Integer(*Query, "pID", ID, false);
      Exec_SQL(*Query, nullptr, true);
    }
  });
  if (iWrite != dbaDel)
    DB_On_Commit(this, [this, iID] {
      for (TObjectList* OL : {OL_Input.get(), OL_Output.get()})
        for (TObject* p : *OL) static_cast<TMA_IO*>(p)->ID_Model = iID;
    });
  Commit_Write(this, iID, Action_After_Write(iWrite));
}

TMA_Model* Create_MA_Model() { return new TMA_Model(); }
TMA_IO* Create_MA_IO() { return new TMA_IO(); }
