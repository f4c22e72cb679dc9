// Exported functions: nested transactions on the session's two connections,
// the string field maximum of the main database, and the link-table filler.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/export.h"

LUMDEN_EXPORT void LUMDEN_BeginTrans();
LUMDEN_EXPORT void LUMDEN_CommitTrans();
LUMDEN_EXPORT void LUMDEN_RollbackTrans();
LUMDEN_EXPORT void LUMDEN_BeginTrans_Archived_Files();
LUMDEN_EXPORT void LUMDEN_CommitTrans_Archived_Files();

// 4000 (SQL Server, Access), 2000 (Oracle) or 0 for the main connection's kind.
LUMDEN_EXPORT int32_t Get_LUMDEN_StrFieldMaxSize();

// Fills the active user's link table from Lien for the objects of a temporary
// object table of this session (any other name is refused with a coded error);
// returns the rows inserted.
LUMDEN_EXPORT int32_t Fill_Link_Table_From_Object_Table(const std::string& AObject_Table_Name,
                                                         int32_t AID_Link_Type, bool AReverse,
                                                         int32_t AID_Link_Type_2, bool AEmpty_First);
