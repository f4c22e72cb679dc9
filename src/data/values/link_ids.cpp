#include "data/values/link_ids.h"

#include <algorithm>
#include <optional>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/web_fields.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// The position of the identifier among ACount sorted ones (AID_At gives the
// one at a position), or where it would go, by halves.
template <class TID_At>
int Lower_Bound_In(int ACount, TID_At&& AID_At, int32_t AID, bool& AFound) {
  int iLow = 0, iHigh = ACount;
  while (iLow < iHigh) {
    int iMiddle = (iLow + iHigh) / 2;
    if (AID_At(iMiddle) < AID)
      iLow = iMiddle + 1;
    else
      iHigh = iMiddle;
  }
  AFound = iLow < ACount && AID_At(iLow) == AID;
  return iLow;
}

int Lower_Bound(const TStringList& AList, int32_t AID, bool& AFound) {
  return Lower_Bound_In(AList.Count(), [&AList](int AIndex) { return Linked_ID(AList, AIndex); }, AID, AFound);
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
  // The base searched by halves as Has_Linked_ID does, each of its items read
  // once however many searches pass it, not once a search.
  std::vector<std::optional<int32_t>> Base(static_cast<size_t>(ABase.Count()));
  auto Base_ID = [&](int AIndex) {
    std::optional<int32_t>& ID = Base[static_cast<size_t>(AIndex)];
    if (!ID) ID = Linked_ID(ABase, AIndex);
    return *ID;
  };
  std::vector<int32_t> Missing;
  for (int i = 0; i < AList.Count(); ++i) {
    const int32_t iID = Linked_ID(AList, i);
    bool bFound = false;
    Lower_Bound_In(ABase.Count(), Base_ID, iID, bFound);
    if (!bFound) Missing.push_back(iID);
  }
  return Missing;
}
