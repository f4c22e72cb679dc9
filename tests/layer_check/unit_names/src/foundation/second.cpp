/*
 * Second returns 5: Helper's 2 plus the size of " a ", 3.
 */
#include <string>

namespace {
int Helper() { return 2; }
std::string Trim(const char* AText) { return AText; }
}  // namespace

int Second() { return Helper() + static_cast<int>(Trim(" a ").size()); }
