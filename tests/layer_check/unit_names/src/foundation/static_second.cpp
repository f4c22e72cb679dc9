/*
 * Static_Second returns 5: Shared_Name's 2 plus the 3 characters Trim keeps.
 */
#include <string>

namespace {
int Shared_Name() { return 2; }
}  // namespace

static std::string Trim(const char* AText) { return AText; }

int Static_Second() { return Shared_Name() + static_cast<int>(Trim(" a ").size()); }
