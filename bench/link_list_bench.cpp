// Link values built from 100,000 identifiers of a web string, in descending
// and in ascending order (each list is built in one sort, so the order given
// costs nothing), against the plainest direct code: split, parse, sort, drop
// equal neighbours, write the texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/values/link_values.h"

namespace {
constexpr int iMany = 100000;

std::string Web_String(bool ADescending) {
  std::string sText = "0|121|1|7|100|";
  for (int i = 0; i < iMany; ++i) {
    if (i) sText += ';';
    sText += std::to_string(ADescending ? iMany - i : i + 1);
  }
  return sText;
}

void BM_Link_From_Web(benchmark::State& AState) {
  const std::string sText = Web_String(AState.range(0) != 0);
  for (auto _ : AState) {
    TD_Data_Link Value(sText);
    benchmark::DoNotOptimize(Value.Get_SL_ID_Object_Lkd()->Count());
  }
}
BENCHMARK(BM_Link_From_Web)->Arg(1)->Arg(0)->ArgName("descending")->Unit(benchmark::kMillisecond);

void BM_Direct_Sorted_Texts(benchmark::State& AState) {
  const std::string sText = Web_String(AState.range(0) != 0).substr(14);
  for (auto _ : AState) {
    std::vector<int> IDs;
    size_t iStart = 0;
    while (iStart <= sText.size()) {
      size_t iHit = sText.find(';', iStart);
      IDs.push_back(std::stoi(sText.substr(iStart, iHit - iStart)));
      if (iHit == std::string::npos) break;
      iStart = iHit + 1;
    }
    std::sort(IDs.begin(), IDs.end());
    IDs.erase(std::unique(IDs.begin(), IDs.end()), IDs.end());
    std::vector<std::string> Texts;
    Texts.reserve(IDs.size());
    for (int iID : IDs) Texts.push_back(std::to_string(iID));
    benchmark::DoNotOptimize(Texts.data());
  }
}
BENCHMARK(BM_Direct_Sorted_Texts)->Arg(1)->Arg(0)->ArgName("descending")->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
