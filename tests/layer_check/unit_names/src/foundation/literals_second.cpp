/*
 * Returns 3 through After_The_Literals, a name literals_first.cpp defines too.
 */
namespace {
int After_The_Literals() { return 3; }
}  // namespace

int Literals_Second() { return After_The_Literals(); }
