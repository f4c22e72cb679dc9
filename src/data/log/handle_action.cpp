// Recording actions, counting and cleaning the actions of a log.
#include <cmath>

#include "data/log/action_log.h"
#include "data/data_state.h"
#include "data/objects/objects.h"
#include "foundation/database/connection_errors.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/translation.h"
#include "lumden/login.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "foundation/database/write_support.h"

namespace {
// The calling contexts of a session: the desktop client, outside developers,
// administration, the web side.
bool Is_Session_Context(TLog_Action_Context AContext) {
  return AContext == lacKORVAL_Win || AContext == lacDev || AContext == lacAdministration ||
         AContext == lacKORVAL_Web;
}

// A comment longer than a text column of the database takes is cut, by
// characters: a rename or a move must not fail for its log line.
std::string Comment_To_Store(const std::string& AComments) {
  const int32_t iMax = Get_Main_StrField_Max_Size();
  if (iMax <= 0 || Length_Chars(AComments) <= static_cast<size_t>(iMax)) return AComments;
  return Copy_Chars(AComments, 0, static_cast<size_t>(iMax));
}
}  // namespace

void Handle_Action(TLog_Action_Type AType, int32_t ATD_Object, int32_t AID_Object, TLog_Action_Context AContext,
                   const std::string& AComments) {
  const TDateTime fNow = Now();
  // The category's column of MD_Log, and whether the loaded structure says
  // some active log records it. An opening is recorded whatever the flag says.
  const char* sCategory;
  bool bRecorded;
  if (AType == latModif || AType == latDel) {
    if (ATD_Object == iTD_Object) {
      sCategory = "bLog_Data_Modif";
      bRecorded = Get_Any_Log_Data_Modif();
    } else {
      sCategory = "bLog_Structure_Modif";
      bRecorded = Get_Any_Log_Structure_Modif();
    }
  } else {
    sCategory = "bLog_Usage_Actions";
    bRecorded = AType == latOpening || Get_Any_Log_Usage_Actions();
  }
  if (!bRecorded) return;
  if (Get_Active_User_ID() == 0) throw ENo_User_Connected();
  const int32_t ID_Owner = Get_Active_User_ID_Object();

  std::string sComments = AComments;
  if (Is_Session_Context(AContext)) {
    if (AType == latOpening)
      Data_State().fDate_Session_Opening = fNow;
    else if (AType == latClosing)
      sComments = FloatToStr(fNow - Data_State().fDate_Session_Opening);
  }

  Write_In_Transaction([&] {
    auto Query = Create_Query();
    // A flag column is read as every boolean is: true when not 0.
    Query->Set_SQL(std::string("INSERT INTO MD_Action (ID_MD_Log, iType, ID_S_Object_Owner, sSystem, TD_Object, "
                               "ID_Object, iContext, fDate, sComments) "
                               "SELECT ID_MD_Log, :piType, :pID_S_Object_Owner, :psSystem, :pTD_Object, :pID_Object, "
                               ":piContext, :pfDate, :psComments FROM MD_Log WHERE ") +
                   sCategory + " <> 0 AND bActive <> 0");
    // Every value typed, the absent object too, so that each kind accepts
    // them in a select list.
    Set_Param_Integer(*Query, "piType", AType, false);
    Set_Param_Integer(*Query, "pID_S_Object_Owner", ID_Owner, false);
    Set_Param_String(*Query, "psSystem", "");
    Set_Param_Integer(*Query, "pTD_Object", ATD_Object, false);
    Set_Param_Integer(*Query, "pID_Object", AID_Object, true);
    Set_Param_Integer(*Query, "piContext", AContext, false);
    Set_Param_DateTime(*Query, "pfDate", fNow, fNow);
    Set_Param_String(*Query, "psComments", Comment_To_Store(sComments));
    Exec_SQL(*Query, nullptr, true);
  });
}

int32_t Get_Log_Nb_Actions(int32_t AID_Log) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT COUNT(*) FROM MD_Action WHERE ID_MD_Log = :pID_Log");
  Set_Param_Integer(*Query, "pID_Log", AID_Log, false);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

void Clean_Log(int32_t AID_Log, int32_t AID_Action, TDateTime ADate) {
  const bool bBefore_Action = AID_Action > 0;
  // Plus infinity is no bound at all (and would bind as NULL).
  const bool bBefore_Date = std::isfinite(ADate) && ADate > 0;
  auto Query = Create_Query();
  Query->Set_SQL(std::string("DELETE FROM MD_Action WHERE ID_MD_Log = :pID_Log") +
                 (bBefore_Action ? " AND ID_MD_Action < :pID_Action" : "") +
                 (bBefore_Date ? " AND fDate < :pDate" : ""));
  Set_Param_Integer(*Query, "pID_Log", AID_Log, false);
  if (bBefore_Action) Set_Param_Integer(*Query, "pID_Action", AID_Action, false);
  if (bBefore_Date)
    Set_Param_DateTime(*Query, "pDate", ADate, ADate,
                       TDate_Subject{dhField, Tr_Noop("Date limite du nettoyage du journal")});
  Exec_SQL(*Query, nullptr, true);
}
