// Definitions that only a raw string and a comment hold: nothing is defined
// twice with first.cpp.
namespace {
const char* Listing() {
  return R"(
int Helper() { return 1; }
)";
}
/*
int Helper() { return 2; }
*/
}  // namespace

const char* Look_Alikes() { return Listing(); }
