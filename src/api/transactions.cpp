/*
 * Exported entry points for transactions, the string field size and link-table filling, each
 * forwarding unchanged to the database layer's function for the same task.
 */
#include "lumden/transactions.h"

#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"

void LUMDEN_BeginTrans() { DB_BeginTrans(); }
void LUMDEN_CommitTrans() { DB_CommitTrans(); }
void LUMDEN_RollbackTrans() { DB_RollbackTrans(); }
void LUMDEN_BeginTrans_Archived_Files() { DB_BeginTrans_Archived_Files(); }
void LUMDEN_CommitTrans_Archived_Files() { DB_CommitTrans_Archived_Files(); }

int32_t Get_LUMDEN_StrFieldMaxSize() { return Get_Main_StrField_Max_Size(); }

// The arguments pass through in the same order, and the result is whatever Fill_Link_Table
// returns.
int32_t Fill_Link_Table_From_Object_Table(const std::string& AObject_Table_Name, int32_t AID_Link_Type,
                                          bool AReverse, int32_t AID_Link_Type_2, bool AEmpty_First) {
  return Fill_Link_Table(AObject_Table_Name, AID_Link_Type, AReverse, AID_Link_Type_2, AEmpty_First);
}
