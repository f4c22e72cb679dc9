// A plug-in opened with dlopen, as the library opens it, and the out texts
// it hands back.
#ifndef LUMDEN_TESTS_PLUGIN_LIBRARY_H
#define LUMDEN_TESTS_PLUGIN_LIBRARY_H

#include <dlfcn.h>

#include <string>

class TPlugin_Library {
 public:
  explicit TPlugin_Library(const std::string& APath) : pHandle(dlopen(APath.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!pHandle) sError = dlerror();
  }
  ~TPlugin_Library() { Close(); }
  TPlugin_Library(const TPlugin_Library&) = delete;
  TPlugin_Library& operator=(const TPlugin_Library&) = delete;

  bool Loaded() const { return pHandle != nullptr; }
  const std::string& Error() const { return sError; }
  void Close() {
    if (pHandle) dlclose(pHandle);
    pHandle = nullptr;
  }
  template <class TFunction>
  TFunction Function(const char* AName) const {
    return pHandle ? reinterpret_cast<TFunction>(dlsym(pHandle, AName)) : nullptr;
  }

 private:
  void* pHandle;
  std::string sError;
};

// An out text of a plug-in, released through the plug-in's own free entry point.
class TOut_Text {
 public:
  explicit TOut_Text(void (*AFree)(char*)) : Free(AFree) {}
  ~TOut_Text() { Reset(); }
  TOut_Text(const TOut_Text&) = delete;
  TOut_Text& operator=(const TOut_Text&) = delete;

  // The address to pass as out argument; a text already there is released.
  char** Out() {
    Reset();
    return &pText;
  }
  bool Is_Null() const { return pText == nullptr; }
  std::string Str() const { return pText ? std::string(pText) : std::string(); }
  void Reset() {
    if (pText) Free(pText);
    pText = nullptr;
  }

 private:
  void (*Free)(char*);
  char* pText = nullptr;
};

#endif
