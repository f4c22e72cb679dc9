#include "data/log/action_log.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/database/write_support.h"

TMD_Log::TMD_Log() : bLog_Data_Modif(false), bLog_Structure_Modif(false), bLog_Usage_Actions(false), bActive(true) {
  TD = iTD_Log;
}

TMD_Log::TMD_Log(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      bLog_Data_Modif(Get_XML_Attribute_Bool(ANode, "b_Log_D_Modif", false)),
      bLog_Structure_Modif(Get_XML_Attribute_Bool(ANode, "bLog_S_Modif", false)),
      bLog_Usage_Actions(Get_XML_Attribute_Bool(ANode, "bLog_Actions", false)),
      bActive(Get_XML_Attribute_Bool(ANode, "bActive", false)) {
  TD = iTD_Log;
}

TMD_Log::TMD_Log(const TMD_Log& ALog) = default;

TMD_Log::TMD_Log(const TADOQuery& AQuery) : TMD_Log() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  bLog_Data_Modif = AQuery.Fields(2).AsBoolean();
  bLog_Structure_Modif = AQuery.Fields(3).AsBoolean();
  bLog_Usage_Actions = AQuery.Fields(4).AsBoolean();
  bActive = AQuery.Fields(5).AsBoolean();
  iAction = dbaNone;
}

TMD_Log::~TMD_Log() { DB_Forget_Commit_Effects(this); }

TXML_Node TMD_Log::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                const std::string& AName) {
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Bool(ADocument, Element, "b_Log_D_Modif", false, bLog_Data_Modif);
  Set_XML_Attribute_Bool(ADocument, Element, "bLog_S_Modif", false, bLog_Structure_Modif);
  Set_XML_Attribute_Bool(ADocument, Element, "bLog_Actions", false, bLog_Usage_Actions);
  Set_XML_Attribute_Bool(ADocument, Element, "bActive", false, bActive);
  return Element;
}

TID_Object* TMD_Log::Copy() { return new TMD_Log(*this); }
void TMD_Log::Set_Log_Data_Modif(bool ALog) { bLog_Data_Modif = ALog; }
bool TMD_Log::Get_Log_Data_Modif() { return bLog_Data_Modif; }
void TMD_Log::Set_Log_Structure_Modif(bool ALog) { bLog_Structure_Modif = ALog; }
bool TMD_Log::Get_Log_Structure_Modif() { return bLog_Structure_Modif; }
void TMD_Log::Set_Log_Usage_Actions(bool ALog) { bLog_Usage_Actions = ALog; }
bool TMD_Log::Get_Log_Usage_Actions() { return bLog_Usage_Actions; }
void TMD_Log::Set_Active(bool AActive) { bActive = AActive; }
bool TMD_Log::Get_Active() { return bActive; }

void TMD_Log::Write() {
  Write_In_Transaction([this] {
    int32_t iID = ID;
    if (iAction == dbaAdd || iAction == dbaModif) {
      auto Query = Create_Query();
      if (iAction == dbaAdd)
        Query->Set_SQL(
            "INSERT INTO MD_Log (sName, bLog_Data_Modif, bLog_Structure_Modif, bLog_Usage_Actions, bActive) "
            "VALUES (:psName, :pbLog_Data_Modif, :pbLog_Structure_Modif, :pbLog_Usage_Actions, :pbActive)");
      else
        Query->Set_SQL(
            "UPDATE MD_Log SET sName = :psName, bLog_Data_Modif = :pbLog_Data_Modif, "
            "bLog_Structure_Modif = :pbLog_Structure_Modif, bLog_Usage_Actions = :pbLog_Usage_Actions, "
            "bActive = :pbActive WHERE ID_MD_Log = :pID");
      Set_Param_String(*Query, "psName", sName);
      Set_Param_Boolean(*Query, "pbLog_Data_Modif", bLog_Data_Modif);
      Set_Param_Boolean(*Query, "pbLog_Structure_Modif", bLog_Structure_Modif);
      Set_Param_Boolean(*Query, "pbLog_Usage_Actions", bLog_Usage_Actions);
      Set_Param_Boolean(*Query, "pbActive", bActive);
      if (iAction == dbaAdd) {
        iID = Exec_Insert_Get_ID(*Query, "MD_Log");
      } else {
        Set_Param_Integer(*Query, "pID", ID, false);
        Exec_SQL(*Query, nullptr, true);
      }
    } else if (iAction == dbaDel) {
      Delete_Log(iTD_Log, ID);
    }
    Commit_Write(this, iID, Action_After_Write(iAction));
  });
}

void Delete_Log(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Log) throw EDelete_Function(iTD_Log, ATD);
  // What the log recorded stays: it still tells what happened.
  Write_In_Transaction([AID] { Delete_Row("MD_Log", AID, Get_Main_Connection(), true, nullptr); });
}

TMD_Log* Create_Log() { return new TMD_Log(); }
