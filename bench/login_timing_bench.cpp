// A refused login takes as long whatever the login: an unknown login, a
// blocked one and a known one with a wrong password, through the users
// layer's check on an SQLite file. The three times should be within noise.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data_bench_session.h"
#include "foundation/login/login_calls.h"
#include "foundation/login/passwords.h"

namespace {
TData_Bench_Session& Session() {
  static auto* pSession = new TData_Bench_Session(
      "login_timing",
      [](TADOConnection& ADatabase) {
        const std::string sHash = Hash_Password("Secret-1");
        ADatabase.Execute("INSERT INTO RM_User (ID_RM_User, sLogin, sPassword) VALUES (2, 'jdoe', '" + sHash + "')");
        ADatabase.Execute("INSERT INTO RM_User (ID_RM_User, sLogin, sPassword, bBlocked) VALUES (3, 'blocked', '" +
                          sHash + "', 1)");
      },
      [] {});
  return *pSession;
}

void BM_Refused_Login(benchmark::State& AState, const char* ALogin) {
  Session();
  const auto& Check = Login_Calls().Check_User_Login;
  for (auto _ : AState) benchmark::DoNotOptimize(Check(ALogin, "Wrong-pw-1", true));
}
BENCHMARK_CAPTURE(BM_Refused_Login, unknown, "nobody")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Refused_Login, blocked, "blocked")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Refused_Login, wrong_password, "jdoe")->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
