// Every test program runs with a temporary folder of its own: the library's
// private folder is "$TMPDIR/KORVAL-<uid>/", and test programs that ctest runs
// side by side (and other builds on the machine) would otherwise write the
// same files there at once. Files are capped at 1 GiB for the program and
// the processes it starts (the office suite): a runaway write fails there
// instead of filling the disk the machine shares. A program run by hand finds
// the source tree (LUMDEN_SOURCE_DIR) as ctest gives it.
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string& Private_Dir() {
  static std::string sDir;
  return sDir;
}

void Remove_Private_Dir() {
  std::error_code ec;
  if (!Private_Dir().empty()) std::filesystem::remove_all(Private_Dir(), ec);
}

const bool bFile_Size_Capped = [] {
  constexpr rlim_t iCap = rlim_t{1} << 30;
  rlimit Limit{};
  if (getrlimit(RLIMIT_FSIZE, &Limit) != 0 || Limit.rlim_cur <= iCap) return false;
  Limit.rlim_cur = iCap;
  return setrlimit(RLIMIT_FSIZE, &Limit) == 0;
}();

const bool bPrivate_Tmpdir = [] {
  std::error_code ec;
  std::string sTemplate = std::filesystem::temp_directory_path(ec).string();
  if (ec || sTemplate.empty()) sTemplate = "/tmp";
  sTemplate += "/lumden-test-XXXXXX";
  if (!mkdtemp(sTemplate.data())) return false;
  Private_Dir() = sTemplate;
  setenv("TMPDIR", sTemplate.c_str(), 1);
  std::atexit(Remove_Private_Dir);
  return true;
}();

const bool bSource_Dir = setenv("LUMDEN_SOURCE_DIR", LUMDEN_TEST_SOURCE_DIR, 0) == 0;

}  // namespace
