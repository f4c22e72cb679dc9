// Queries of constant texts kept prepared on the main connection across
// calls: a series of creations or of value writes runs the same few
// statements, and a query made afresh each time sets and parses its text and
// takes its statement from the connection's cache and gives it back.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

class TADOQuery;

using TKept_Queries = std::unordered_map<std::string, std::unique_ptr<TADOQuery>>;

// The kept query of the text on the main connection (made again when the main
// connection changed). Each use sets every parameter of the text again, runs
// it and, for a read, closes it once read, with no call in between that could
// use the same text: no cursor stays open between uses. Only for texts that
// hold no values (each text is kept until the foundation's state is reset).
// Not for a text the run changes (a key returned through a clause added to it).
TADOQuery& Kept_Query(const std::string& ASQL);
// The same, kept in a layer's own set (emptied with that layer's state).
TADOQuery& Kept_Query_In(TKept_Queries& AQueries, const std::string& ASQL);
