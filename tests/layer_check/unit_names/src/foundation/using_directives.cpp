/*
 * Using_Directives returns 3: Twice gives 2 through the directive, plus Value's 1.
 */
namespace names {
inline int Value() { return 1; }
}  // namespace names

namespace {
using namespace names;
int Twice() { return 2 * Value(); }
}  // namespace

using namespace names;

int Using_Directives() { return Twice() + Value(); }
