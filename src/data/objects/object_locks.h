// Row locks that let checks and orders hold with several writers. On the
// server kinds each lock holds the row until the transaction ends, so the
// reads that follow see what the other writers committed before and none can
// change it meanwhile; SQLite lets one writer in at a time, and the reads are
// plain there. Call them inside the writing transaction, before its reads.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

// What locking a parent object's row read of it.
struct TLocked_Parent {
  bool bLocked = false;        // the row was there and is locked, so the parent exists
  bool bHas_Children = false;  // its has-children flag was set (1) as it was locked
};
// The children of a parent under one object type are about to change
// (creation, move, rename, sort, deletion): the parent's row, or for the roots
// and the trash the object type's row. Nothing is locked, and nothing read,
// where the database takes no row lock, for the roots and the trash, and for
// a parent that does not exist.
TLocked_Parent Lock_Children_Of(int32_t AID_Parent, int32_t AID_OT);
// Both parents of a move. Locks go in one order everywhere (a type's row
// before object rows, object rows by increasing key), so that two writers
// never wait for each other.
void Lock_Children_Of_Both(int32_t AID_Parent_1, int32_t AID_Parent_2, int32_t AID_OT);
// A name of the object type is about to be checked and taken: when the type
// requires distinct names (unique in the whole type), its row.
void Lock_Names_Of(int32_t AID_OT);
// A new child of the type under the parent is about to take a name and a
// place: Lock_Names_Of, then Lock_Children_Of, with one statement where both
// are the type's row (for the roots and the trash).
TLocked_Parent Lock_Names_And_Children_Of(int32_t AID_Parent, int32_t AID_OT);
// The objects' rows, in batches; the identifiers among them that exist.
std::set<int32_t> Lock_Objects(const std::vector<int32_t>& AIDs);
// Whether the database takes the row locks above (false on the embedded file,
// where the locks are plain reads).
bool Takes_Row_Locks();
