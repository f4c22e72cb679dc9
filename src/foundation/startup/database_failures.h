// A database error met at start-up or login, turned into the coded error of
// its kind, as hosts read them.
#pragma once

#include "lumden/exception.h"

// EDB_Revision (271) naming the first table of start-up and login that the
// database lacks; else EKORVAL_DB (270) with the database's own message and
// the database (its file, or its data source).
[[noreturn]] void Raise_Database_Failure(const EDatabaseError& AError);
