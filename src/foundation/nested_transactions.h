// Nested transactions on the session's connections: a depth counter per
// connection lets only the outermost begin, commit or rollback reach the
// database. Every begin must be matched by exactly one commit or rollback;
// callers roll back in their failure path and re-raise. The depth never goes
// below 0, and an outermost commit that the database refuses leaves the
// transaction open at depth 1 (roll back or commit again).
#pragma once

void DB_BeginTrans();
void DB_CommitTrans();
void DB_RollbackTrans();

// On the archived-files connection the outermost commit or rollback also
// closes the connection (unless it is an Access file); the next begin reopens it.
void DB_BeginTrans_Archived_Files();
void DB_CommitTrans_Archived_Files();
void DB_RollbackTrans_Archived_Files();
