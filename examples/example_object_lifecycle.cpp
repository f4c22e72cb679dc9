// The example host's object lifecycle: objects of a new type created under a
// folder, renamed, moved, put in the trash and out of it, and deleted for good
// with their subtree; the tree printed after each step.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// The objects the host made, as the tree holds them: each under its parent,
// the trash's contents marked.
void Print_Objects(const char* ATitle, const std::vector<int32_t>& AIDs) {
  std::vector<std::pair<std::string, std::string>> Lines;  // sort key, line
  for (int32_t iID : AIDs) {
    if (Get_Object_ID_Parent(iID) == -1) continue;  // deleted
    std::unique_ptr<TPath> pPath(Create_Path(iID));
    std::string sKey, sLine;
    bool bTrash = false;
    for (int32_t iStep : pPath->arr_ID) {
      if (iStep == -1000) {
        bTrash = true;
        continue;
      }
      sKey += Get_Object_Name(iStep) + "/";
      sLine += "  ";
    }
    Lines.emplace_back((bTrash ? "~" : "") + sKey, sLine + Get_Object_Name(iID) + (bTrash ? "  (in the trash)" : ""));
  }
  std::sort(Lines.begin(), Lines.end());
  std::cout << "  " << ATitle << ":\n";
  for (const auto& Line : Lines) std::cout << "  " << Line.second << "\n";
}
}  // namespace

void Show_Object_Lifecycle_In_Database() {
  std::unique_ptr<TS_Object_Type> pPump = New_Object_Type("Pompe");
  const int32_t iOT = pPump->Get_ID();
  const int32_t iPumps = New_Object("Pompes", iOT, 0, true);
  const int32_t iSpares = New_Object("Pièces", iOT, 0, true);
  const int32_t iP100 = New_Object("P-100", iOT, iPumps);
  const int32_t iP200 = New_Object("P-200", iOT, iPumps);
  const int32_t iSeal = New_Object("Joint", iOT, iP100);
  const std::vector<int32_t> IDs = {iPumps, iSpares, iP100, iP200, iSeal};
  Print_Objects("created", IDs);
  Rename_Object("P-100 bis", iOT, iP100, false, "P-100");
  Move_Object(iSeal, iOT, iP100, iSpares, 0, false, 0, false);
  Print_Objects("P-100 renamed, its seal moved to the spares", IDs);
  Move_Object(iP200, iOT, iPumps, -1000, 0, false, 1, false);
  Print_Objects("P-200 in the trash", IDs);
  Move_Object(iP200, iOT, -1000, iSpares, 0, false, 2, false);
  Print_Objects("P-200 out of the trash, under the spares", IDs);
  Delete_Object(iSpares, -3, true, true);
  Print_Objects("the spares deleted for good, with what they held", IDs);
  // Deleting the object type deletes its objects too.
  pPump->Set_Action(dbaDel);
  pPump->Write();
  std::cout << "  the type deleted: " << (Get_Object_ID_Parent(iPumps) == -1 ? "no object left" : "objects left")
            << "\n";
}
