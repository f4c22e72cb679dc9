// A nested level that is all or nothing, for a long series of small writes
// (a savepoint copies every page it touches).
#pragma once

// Begins a level ended by DB_CommitTrans or DB_RollbackTrans, as any level:
// the levels begun inside it take no savepoint of their own, since a failure
// inside it rolls it back whole. An inner level rolled back all the same (its
// failure caught) has had its work undone by nothing: the level's commit then
// rolls the whole level back and raises EDatabaseError.
void DB_BeginTrans_All_Or_Nothing();
