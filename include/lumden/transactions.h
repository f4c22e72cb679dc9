// Exported functions: nested transactions on the session's two connections,
// the string field maximum of the main database, and the link-table filler.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/export.h"

// The host's transactions nest with the library's own: each connection keeps
// one depth. Only the outermost begin, commit or rollback reaches the database;
// each inner level is a savepoint, so an inner rollback undoes that level's
// work only and the outermost commit keeps the rest. Every begin is matched by
// exactly one commit or rollback. Database failures are plain EDatabaseErrors
// without a code, except an embedded file that other processes keep busy past
// the wait: EDB_Busy (308). Without a connection (before start-up) each of the
// five raises EDatabaseError.

// A level on the main connection: the outermost begins the database's
// transaction. EDatabaseError (EDB_Busy, 308) when the database refuses it.
LUMDEN_EXPORT void LUMDEN_BeginTrans();
// Ends the innermost level, keeping its work. What the library's writes inside
// did to objects in memory (new identifiers, pending actions reset, deleted
// children freed) is applied at the outermost commit only. Without a begin:
// EDatabaseError, and the depth stays 0. An outermost commit that the database
// refuses (EDB_Busy, 308, for a busy file) leaves the transaction open at depth
// 1, to be rolled back or committed again; when the database had ended the
// whole transaction under an inner level that failed, the commit rolls back
// and raises EDatabaseError.
LUMDEN_EXPORT void LUMDEN_CommitTrans();
// Ends the innermost level, undoing its work; the memory effects registered
// inside it are dropped, so the objects are as they were before and the write
// can be retried. Without a begin: EDatabaseError, and the depth stays 0.
LUMDEN_EXPORT void LUMDEN_RollbackTrans();
// The same levels on the archived-files connection, which is opened again if
// an earlier outermost commit closed it; its outermost commit closes it (unless
// it is an Access file). Archived files kept in the main embedded file share
// the main connection's levels: these two are then LUMDEN_BeginTrans and
// LUMDEN_CommitTrans. Raises as those do.
LUMDEN_EXPORT void LUMDEN_BeginTrans_Archived_Files();
LUMDEN_EXPORT void LUMDEN_CommitTrans_Archived_Files();

// 4000 (SQL Server, Access), 2000 (Oracle) or 0 for the main connection's kind.
LUMDEN_EXPORT int32_t Get_LUMDEN_StrFieldMaxSize();

// Fills the active user's link table from Lien for the objects of a temporary
// object table of this session. With AID_Link_Type_2 <= 0: the pairs (object,
// destination) of the links of type AID_Link_Type that leave those objects, or
// with AReverse (object, source) of those that arrive at them; else, AReverse
// aside, the pairs (destination of type AID_Link_Type, destination of type
// AID_Link_Type_2 in the table) of two links with a common source. With
// AEmpty_First the link table is emptied first. Any other table name is refused
// before any statement with EDev (3328); ENo_User_Connected (3336) before a
// login. Returns the rows inserted.
LUMDEN_EXPORT int32_t Fill_Link_Table_From_Object_Table(const std::string& AObject_Table_Name,
                                                         int32_t AID_Link_Type, bool AReverse,
                                                         int32_t AID_Link_Type_2, bool AEmpty_First);
