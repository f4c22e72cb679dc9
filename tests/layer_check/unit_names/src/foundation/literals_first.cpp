#include <string>

namespace {
// Literals that hold braces, none of which opens a block; a comment's {
// neither.
const char* Opening() { return "{\"{"; }
char Brace() { return '{'; }
std::string Raw() {
  return R"x({ ")" {
{)x";
}
int Counted() { return 1'000'000; }
int After_The_Literals() { return 2; }
}  // namespace

int Literals_First() { return After_The_Literals() + Counted() + Brace() + static_cast<int>(Raw().size()) + *Opening(); }
