// Identifier sets: sorted arrays merged in one pass each.
#include <algorithm>
#include <iterator>

#include "exchange/search/text_search.h"

void Make_ID_Set(TID_Set& AIDs) {
  // std::unique drops only adjacent repeats, so the sort must come first: {5,2,5} sorts to {2,5,5}
  // and ends as {2,5}.
  std::sort(AIDs.begin(), AIDs.end());
  AIDs.erase(std::unique(AIDs.begin(), AIDs.end()), AIDs.end());
}

void Union_IDs(TID_Set& ASet, const TID_Set& AOther) {
  if (AOther.empty()) return;
  TID_Set Result;
  Result.reserve(ASet.size() + AOther.size());
  // Both sets must already be sorted without repeats; a shared identifier is written once, so
  // {1,3} with {3,4} gives {1,3,4}.
  std::set_union(ASet.begin(), ASet.end(), AOther.begin(), AOther.end(), std::back_inserter(Result));
  ASet.swap(Result);
}

void Intersect_IDs(TID_Set& ASet, const TID_Set& AOther) {
  // No early return here: an empty other leaves the set empty.
  TID_Set Result;
  std::set_intersection(ASet.begin(), ASet.end(), AOther.begin(), AOther.end(), std::back_inserter(Result));
  ASet.swap(Result);
}

void Subtract_IDs(TID_Set& ASet, const TID_Set& AOther) {
  if (AOther.empty() || ASet.empty()) return;
  TID_Set Result;
  std::set_difference(ASet.begin(), ASet.end(), AOther.begin(), AOther.end(), std::back_inserter(Result));
  ASet.swap(Result);
}
