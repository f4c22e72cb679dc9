// Nothing here holds state: constants, types, functions, the accessor of a
// state object, and definitions that only a literal or a comment holds.
#include <string>

namespace {
constexpr int iLimit = 951;
const char* const sNames[] = {"a", "b"};
const std::string sText = R"(
int iHidden = 0;
)";
/*
int iAlso_Hidden = 0;
*/
using TNumber = int;
struct TPair {
  int a = 0;
};
int Twice(int A) { return 2 * A + iLimit + static_cast<int>(sText.size()) + *sNames[0]; }
}  // namespace

struct TState {
  TNumber iValue = 0;
};
TState& State() {
  static TState* pState = new TState();
  return *pState;
}
const std::string& Name() {
  static const std::string sName = "x";
  return sName;
}
int Digits() { return 1'000 + Twice(1); }
