// Sorted string lists built from a text of unique name=value items in no
// order (Create_SL_From_Str with unique items, Get_Value_From_Str), against
// the plainest direct code for the same result: split, stable sort with the
// same comparison, drop equal neighbours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/helpers/text_helpers.h"
#include "platform/text/ustring.h"

namespace {

// "Name<k>=Value<k>;" for k below AItems, shuffled the same way every time.
const std::string& Items_Text(int AItems) {
  // Texts are kept per item count, so each size is built and shuffled once per process and later
  // calls find it by a linear search.
  static std::vector<std::pair<int, std::string>> Cache;
  for (const auto& [iItems, sText] : Cache)
    if (iItems == AItems) return sText;
  std::vector<int> vKeys(AItems);
  for (int i = 0; i < AItems; ++i) vKeys[i] = i;
  // The fixed seed gives the same key order on every build, so both sides of each comparison read
  // identical text.
  std::shuffle(vKeys.begin(), vKeys.end(), std::mt19937(12));
  std::string sText;
  // Every item ends with ';', so the text ends with a separator too: two items give something like
  // "Name1=Value1;Name0=Value0;".
  for (int k : vKeys) sText += "Name" + std::to_string(k) + "=Value" + std::to_string(k) + ";";
  Cache.emplace_back(AItems, std::move(sText));
  return Cache.back().second;
}

std::vector<std::string> Sorted_Unique_Direct(std::string_view AText) {
  std::vector<std::string> vItems;
  size_t iStart = 0;
  // Empty pieces are skipped by the iEnd > iStart test. For "A;B;" the loop takes "A" (0 to 1) and
  // "B" (2 to 3), then stops because iStart reaches the size, 4, with no empty last item.
  while (iStart < AText.size()) {
    size_t iEnd = AText.find(';', iStart);
    if (iEnd == std::string_view::npos) iEnd = AText.size();
    if (iEnd > iStart) vItems.emplace_back(AText.substr(iStart, iEnd - iStart));
    iStart = iEnd + 1;
  }
  // The sort is stable, so items that Compare_Text calls equal keep their text order, and unique
  // then keeps the first of each run.
  std::stable_sort(vItems.begin(), vItems.end(),
                   [](const std::string& A, const std::string& B) { return Compare_Text(A, B) < 0; });
  // Equality here is Compare_Text's, not byte equality, so items it ranks equal collapse to one.
  vItems.erase(std::unique(vItems.begin(), vItems.end(),
                           [](const std::string& A, const std::string& B) { return Compare_Text(A, B) == 0; }),
               vItems.end());
  return vItems;
}

void BM_Create_SL_From_Str_Unique(benchmark::State& State) {
  const std::string& sText = Items_Text(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    auto pList = Create_SL_From_Str(sText, ";", true);
    benchmark::DoNotOptimize(pList->Count());
  }
  // Items are counted as the input size, range(0), per iteration, whatever the list keeps.
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_Sorted_Unique_Direct(benchmark::State& State) {
  const std::string& sText = Items_Text(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    auto vItems = Sorted_Unique_Direct(sText);
    benchmark::DoNotOptimize(vItems.size());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_Get_Value_From_Str(benchmark::State& State) {
  const std::string& sText = Items_Text(static_cast<int>(State.range(0)));
  // The asked name is the highest key, e.g. "Name99999" for 100,000 items.
  const std::string sName = "Name" + std::to_string(State.range(0) - 1);
  for (auto _ : State) benchmark::DoNotOptimize(Get_Value_From_Str(sText, sName, ";"));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_Get_Value_Direct(benchmark::State& State) {
  const std::string& sText = Items_Text(static_cast<int>(State.range(0)));
  const std::string sPrefix = "Name" + std::to_string(State.range(0) - 1) + "=";
  for (auto _ : State) {
    // The direct side splits and sorts again on each lookup, then scans in order.
    const auto vItems = Sorted_Unique_Direct(sText);
    std::string sValue;
    for (const std::string& s : vItems)
      if (s.size() >= sPrefix.size() && Compare_Text(std::string_view(s).substr(0, sPrefix.size()), sPrefix) == 0) {
        sValue = s.substr(sPrefix.size());
        break;
      }
    benchmark::DoNotOptimize(sValue);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

// Each benchmark runs at 100,000 and 1,000,000 items and is reported in milliseconds.
BENCHMARK(BM_Create_SL_From_Str_Unique)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sorted_Unique_Direct)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Get_Value_From_Str)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Get_Value_Direct)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
