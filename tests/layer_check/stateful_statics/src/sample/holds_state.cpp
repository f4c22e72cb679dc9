// Each variable here but the seam holds state outside a state object.
#include <string>
#include <vector>

namespace {
int iCalls = 0;
thread_local int iDepth = 0;
}  // namespace

std::string sLast_Name;
static std::vector<int> Seen;
int iSeam = 0;

int Count() {
  static int iCount = 0;
  return ++iCount + iCalls + iDepth + static_cast<int>(Seen.size());
}

struct TCounter {
  static int iInstances;
};
int TCounter::iInstances = 0;
