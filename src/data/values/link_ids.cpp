#include "data/values/link_ids.h"

#include <algorithm>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/web_fields.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// The position of the identifier, or where it would go, by halves.
int Lower_Bound(const TStringList& AList, int32_t AID, bool& AFound) {
  int iLow = 0, iHigh = AList.Count();
  while (iLow < iHigh) {
    int iMiddle = (iLow + iHigh) / 2;
    if (Linked_ID(AList, iMiddle) < AID)
      iLow = iMiddle + 1;
    else
      iHigh = iMiddle;
  }
  AFound = iLow < AList.Count() && Linked_ID(AList, iLow) == AID;
  return iLow;
}
}  // namespace

int32_t Parse_Linked_ID(std::string_view AText) {
  int32_t iID = 0;
  if (!Parse_Strict_Int(Trim(AText), iID))
    throw EDev("Linked objects", Fmt("\"%s\" is not the identifier of an object.", AText));
  return iID;
}

bool Add_Linked_ID(TStringList& AList, int32_t AID) {
  bool bFound = false;
  int iIndex = Lower_Bound(AList, AID, bFound);
  if (bFound) return false;
  AList.Insert(iIndex, IntToStr(AID));
  return true;
}

std::vector<int32_t> Parse_Linked_IDs(std::string_view AText, std::string_view ASeparator) {
  std::vector<int32_t> IDs;
  size_t iStart = 0;
  while (iStart <= AText.size()) {
    size_t iHit = AText.find(ASeparator, iStart);
    std::string_view sItem = AText.substr(iStart, iHit == std::string_view::npos ? std::string_view::npos : iHit - iStart);
    if (!Trim(sItem).empty()) IDs.push_back(Parse_Linked_ID(sItem));
    if (iHit == std::string_view::npos) break;
    iStart = iHit + ASeparator.size();
  }
  return IDs;
}

void Add_Linked_IDs(TStringList& AList, std::vector<int32_t> AIDs) {
  if (AIDs.empty()) return;
  if (AIDs.size() == 1) {
    Add_Linked_ID(AList, AIDs.front());
    return;
  }
  // One sort of the list's items with the new ones, then the list is written
  // once: inserting each at its place would move the list's tail every time.
  AIDs.reserve(AIDs.size() + AList.Count());
  for (int i = 0; i < AList.Count(); ++i) AIDs.push_back(Linked_ID(AList, i));
  std::sort(AIDs.begin(), AIDs.end());
  AIDs.erase(std::unique(AIDs.begin(), AIDs.end()), AIDs.end());
  std::vector<std::string> Texts;
  Texts.reserve(AIDs.size());
  for (int32_t iID : AIDs) Texts.push_back(IntToStr(iID));
  AList.Clear();
  AList.AddStrings(Texts);
}

void Add_Linked_IDs(TStringList& AList, std::string_view AText, std::string_view ASeparator) {
  // Every item is read before any is added: a bad one changes nothing.
  Add_Linked_IDs(AList, Parse_Linked_IDs(AText, ASeparator));
}

bool Has_Linked_ID(const TStringList& AList, int32_t AID) {
  bool bFound = false;
  Lower_Bound(AList, AID, bFound);
  return bFound;
}

int32_t Linked_ID(const TStringList& AList, int AIndex) { return Parse_Linked_ID(AList[AIndex]); }

std::vector<int32_t> Linked_IDs_Missing_From(const TStringList& AList, const TStringList& ABase) {
  std::vector<int32_t> Missing;
  for (int i = 0; i < AList.Count(); ++i)
    if (!Has_Linked_ID(ABase, Linked_ID(AList, i))) Missing.push_back(Linked_ID(AList, i));
  return Missing;
}
