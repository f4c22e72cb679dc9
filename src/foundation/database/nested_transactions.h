// Nested transactions on the session's connections: a depth counter per
// connection; the outermost begin, commit or rollback reaches the database's
// transaction, and each inner level is a savepoint, so an inner rollback
// undoes that level's work only and the outermost commit keeps the rest.
// Every begin must be matched by exactly one commit or rollback; callers roll
// back in their failure path and re-raise. The depth never goes below 0, and
// an outermost commit that the database refuses leaves the transaction open
// at depth 1 (roll back or commit again). When the database ended the whole
// transaction under an inner level (its savepoint gone), the outermost commit
// rolls back and raises EDatabaseError.
#pragma once

#include <cstdint>
#include <functional>

void DB_BeginTrans();
void DB_CommitTrans();
void DB_RollbackTrans();

// Where the main connection's work stands inside its transaction: which
// outermost transaction, and how many statements ran on the connection
// besides the savepoints that its levels set and released (a level rolled
// back counts). Two equal marks: nothing was read or written on the
// connection between them, in the same transaction. Outside a transaction,
// or once an inner level lost it, the mark is void and equals no other.
struct TDB_Work_Mark {
  int64_t iTransaction = -1;
  int64_t iStatements = -1;
  bool Valid() const { return iTransaction >= 0; }
  bool operator==(const TDB_Work_Mark& AOther) const {
    return Valid() && iTransaction == AOther.iTransaction && iStatements == AOther.iStatements;
  }
};
TDB_Work_Mark DB_Work_Mark();

// Memory follows the database: a write registers what it does to objects in
// memory (new keys, pending actions reset, deleted children freed), and that
// runs only when the outermost transaction of the main connection commits; a
// rollback of the level that registered it (or of a level around it) drops
// it, so a rolled-back write leaves its objects as they were and the caller
// can retry. Outside any transaction it runs at once.
// AOwner is the object the effect touches: an object freed before the commit
// forgets its effects with DB_Forget_Commit_Effects.
void DB_On_Commit(const void* AOwner, std::function<void()> AEffect);
void DB_Forget_Commit_Effects(const void* AOwner);

// On the archived-files connection the outermost commit or rollback also
// closes the connection (unless it is an Access file); the next begin reopens it.
void DB_BeginTrans_Archived_Files();
void DB_CommitTrans_Archived_Files();
void DB_RollbackTrans_Archived_Files();
