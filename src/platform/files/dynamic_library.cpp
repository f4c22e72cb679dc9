#include "platform/files/dynamic_library.h"

#include <dlfcn.h>

#include "platform/exception.h"

TDynamic_Library::TDynamic_Library(const std::string& APath) : sPath(APath) {
  // Local symbols, resolved now: a plug-in must not capture the library's own names.
  pHandle = dlopen(APath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!pHandle) {
    const char* sError = dlerror();
    throw EOSError(sError ? sError : ("cannot load " + APath));
  }
}

TDynamic_Library::~TDynamic_Library() {
  if (pHandle) dlclose(pHandle);  // a failure to free is of no use to anyone here
}

void* TDynamic_Library::Resolve(const std::string& AName) const {
  dlerror();
  return dlsym(pHandle, AName.c_str());
}
