// One process of the office suite, started by the library: its own profile in
// the user's private temporary folder, reached over a named pipe.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "foundation/office/office_library.h"

class TOffice_Process {
 public:
  // Loads the plug-in when needed (from the installation), starts the suite
  // and connects. EOleException saying why when the plug-in or the suite is
  // missing or the suite does not answer.
  static std::shared_ptr<TOffice_Process> Start();

  // Ends the process when nobody did.
  ~TOffice_Process();
  TOffice_Process(const TOffice_Process&) = delete;
  TOffice_Process& operator=(const TOffice_Process&) = delete;

  TOffice_Library& Library() const { return *pLibrary; }
  TOffice_Object* Application() const { return pApplication; }
  pid_t Pid() const { return iPid; }
  const std::string& Profile_Dir() const { return sProfile_Dir; }
  bool Ended() const { return bEnded; }

  // Asks the suite to end, waits for its process and kills it when it has not
  // ended in time; the profile goes. Returns the suite's message when it
  // refused or failed to answer, else "". Nothing the second time.
  std::string End();

 private:
  TOffice_Process() = default;

  std::shared_ptr<TOffice_Library> pLibrary;
  TOffice_Object* pApplication = nullptr;
  pid_t iPid = -1;
  std::string sProfile_Dir;
  bool bEnded = false;
};

// At unload: ends every process still running.
void End_Office_Processes();

// Calls an entry point on the reference's object with the arguments that
// follow it, then the message; EOleException when it fails.
template <class TFunction, class... TArgs>
void Office_Call(const TOffice_Reference& AReference, TFunction AFunction, TArgs... AArgs) {
  char* pMessage = nullptr;
  int iCode = AFunction(AReference.Object(), AArgs..., &pMessage);
  AReference.Process().Library().Check(iCode, pMessage);
}
