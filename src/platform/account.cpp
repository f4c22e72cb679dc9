/*
 * Gives the effective user's name from the password database, and keeps the account domain as a
 * setting in the platform state.
 */
#include "platform/account.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/platform_state.h"

std::string Current_Account_Name() {
  long iSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> vBuffer(iSize > 0 ? static_cast<size_t>(iSize) : 16384);
  while (true) {
    passwd Entry{};
    passwd* rResult = nullptr;
    const int iError = getpwuid_r(geteuid(), &Entry, vBuffer.data(), vBuffer.size(), &rResult);
    // ERANGE doubles the buffer and retries up to 1 MiB: from 16384, six doublings reach 1048576,
    // and the next ERANGE returns empty.
    if (iError == ERANGE && vBuffer.size() < (1u << 20)) {
      vBuffer.resize(vBuffer.size() * 2);
      continue;
    }
    if (iError != 0 || !rResult || !rResult->pw_name) return "";
    return rResult->pw_name;
  }
}

std::string Account_Domain() { return Platform_State().sAccount_Domain; }
void Set_Account_Domain(const std::string& ADomain) { Platform_State().sAccount_Domain = ADomain; }
