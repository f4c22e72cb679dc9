/*
 * Builds, once per table, the texts a row description works from: it checks the column names,
 * derives each column's parameter name, and assembles the SELECT, INSERT and UPDATE statements
 * that the typed description then binds and reads by position. Every name comparison ignores case.
 */
#include "foundation/database/row_description.h"

#include <strings.h>

#include "foundation/helpers/coded_error.h"

namespace {
bool Same_Name(const std::string& A, const std::string& B) { return strcasecmp(A.c_str(), B.c_str()) == 0; }
}  // namespace

TRow_Layout::TRow_Layout(std::string ATable, std::vector<TColumn_Spec> AColumns)
    : sTable(std::move(ATable)), sKey("ID_" + sTable), Specs(std::move(AColumns)) {
  if (Specs.empty()) throw EDev("TRow_Description", "the table " + sTable + " has no column besides its key.");
  // Parameter names are matched without regard to case, as are column names
  // on every backend: a clash there would bind one value twice.
  for (size_t i = 0; i < Specs.size(); ++i) {
    // A null name becomes "" so that the empty-name check refuses it instead of building a string
    // from nullptr.
    const std::string sName = Specs[i].sName ? Specs[i].sName : "";
    // "ID" is refused because its parameter "pID" is the key's in the UPDATE.
    if (sName.empty() || Same_Name(sName, sKey) || Same_Name(sName, "ID"))
      throw EDev("TRow_Description", "the table " + sTable + " has a column named \"" + sName + "\".");
    for (size_t j = 0; j < i; ++j)
      if (Same_Name(sName, Specs[j].sName))
        throw EDev("TRow_Description", "the table " + sTable + " names the column " + sName + " twice.");
    // Params[i] pairs with Specs[i]; a column "sName" gets "psName".
    Params.push_back("p" + sName);
  }
  sSelect = "SELECT " + Select_List() + " FROM " + sTable;
  std::string sNames, sValues, sSet;
  for (size_t i = 0; i < Specs.size(); ++i) {
    sNames.append(i ? ", " : "").append(Specs[i].sName);
    sValues.append(i ? ", :" : ":").append(Params[i]);
    // cwOn_Insert columns join neither SET list, only the INSERT.
    if (Updated_By_Key(Specs[i].Write))
      sSet.append(sSet.empty() ? "" : ", ").append(Specs[i].sName).append(" = :").append(Params[i]);
    if (Updated_Shared(Specs[i].Write))
      sShared_Set.append(sShared_Set.empty() ? "" : ", ").append(Specs[i].sName).append(" = :").append(Params[i]);
  }
  sInsert = "INSERT INTO " + sTable + " (" + sNames + ") VALUES (" + sValues + ")";
  // Left empty when every column is cwOn_Insert or cwShared.
  if (!sSet.empty()) sUpdate = "UPDATE " + sTable + " SET " + sSet + " WHERE " + sKey + " = :pID";
}

std::string TRow_Layout::Update_Shared(const std::string& AWhere) const {
  if (sShared_Set.empty()) return "";
  return "UPDATE " + sTable + " SET " + sShared_Set + " WHERE " + AWhere;
}

int TRow_Layout::Position(const std::string& AColumn) const {
  // The key sits at 0, so with columns A and B, Position("B") is 2.
  if (Same_Name(AColumn, sKey)) return 0;
  for (size_t i = 0; i < Specs.size(); ++i)
    if (Same_Name(AColumn, Specs[i].sName)) return static_cast<int>(i) + 1;
  return -1;
}

std::string TRow_Layout::Select_List(const std::string& AAlias) const {
  const std::string sPrefix = AAlias.empty() ? std::string() : AAlias + ".";
  std::string sList = sPrefix + sKey;
  for (const TColumn_Spec& Spec : Specs) sList.append(", ").append(sPrefix).append(Spec.sName);
  return sList;
}
