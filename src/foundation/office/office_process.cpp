/*
 * Starts and ends one headless office-suite process per TOffice_Process. Start loads the plug-in
 * if needed and builds a private profile folder whose registry settings make workbooks recalculate
 * on load and leave no lock files. It then launches the suite listening on a pipe named after the
 * process id and that folder, records the process in the shared office state, and polls Connect
 * until the suite answers, exits or the time limit passes. End asks the application to terminate,
 * waits, kills the process if needed and removes the profile. The destructor and
 * End_Office_Processes both go through End, and its flag makes later calls do nothing.
 */
#include "foundation/office/office_process.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "foundation/login/translation.h"
#include "platform/exception.h"
#include "platform/files/file_system.h"
#include "platform/text/format.h"
#include "platform/files/process.h"
#include "platform/sys_utils.h"
#include "platform/files/text_file.h"

namespace {

// How long the suite may take to answer after its start, and to end.
constexpr auto kStart_Limit = std::chrono::seconds(90);
constexpr auto kEnd_Limit = std::chrono::seconds(15);
// Pause between connection attempts; with the 90-second limit this gives roughly 900 tries when
// each one fails at once.
constexpr auto kRetry = std::chrono::milliseconds(100);

// Workbooks are recalculated when they are opened (the suite keeps the stored
// results of OOXML and ODF files otherwise), and no lock file is left beside
// the documents it opens.
constexpr const char* kRegistry_Modifications = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseLocking" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

// A file URL of a local path: every byte outside the unreserved set is escaped.
std::string File_URL(const std::string& APath) {
  std::string s = "file://";
  for (unsigned char c : APath) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
      s += static_cast<char>(c);
    else
      s += Fmt("%%%.2X", static_cast<int>(c));
  }
  return s;
}

std::string Not_Installed(const std::string& AReason) {
  return Tr("La suite bureautique n'est pas installée.") + sLineBreak + AReason;
}

void Ensure_Library() {
  if (Office_Library_Loaded()) return;
  try {
    // Load failures become EOleException prefixed with the not-installed text, so a missing
    // plug-in reads the same as a missing suite program.
    Load_Office_Library(Foundation_State().sDir_KORVAL + Office_Library_Relative_Path);
  } catch (const Exception& e) {
    throw EOleException(Not_Installed(e.Message()));
  }
}

// A new numbered folder of the temporary folder, without its final "/".
std::string Make_Profile() {
  std::string sDir = ExcludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(true));
  std::error_code Error;
  // The suite reads user/registrymodifications.xcu from the profile given as UserInstallation, so
  // these settings apply to this process only.
  std::filesystem::create_directories(sDir + "/user", Error);
  if (Error || !Write_File_Bytes(sDir + "/user/registrymodifications.xcu", kRegistry_Modifications))
    throw EOleException(Fmt(Tr("Le profil de la suite bureautique n'a pu être créé dans %s."), sDir));
  return sDir;
}

}  // namespace

std::shared_ptr<TOffice_Process> TOffice_Process::Start() {
  Ensure_Library();
  TOffice_State& State = Foundation_State().Office;
  if (!FileExists(State.sProgram)) throw EOleException(Not_Installed(State.sProgram));
  std::shared_ptr<TOffice_Process> p(new TOffice_Process());
  p->pLibrary = State.Library;
  p->sProfile_Dir = Make_Profile();
  // The profile folder is unique on the machine, so is the pipe named after it.
  std::string sPipe = Fmt("lumden-office-%d-%s", static_cast<int>(getpid()),
                          ExtractFileName(p->sProfile_Dir));
  std::string sError;
  p->iPid = Start_Process({State.sProgram, "--headless", "--invisible", "--norestore", "--nodefault", "--nolockcheck",
                           "--nologo", "--accept=pipe,name=" + sPipe + ";urp;StarOffice.ComponentContext",
                           "-env:UserInstallation=" + File_URL(p->sProfile_Dir)},
                          TProcess_Options{"", true, {}}, &sError);
  // Marking the process ended first keeps the destructor's End from running, so the profile is
  // removed here and only once.
  if (p->iPid < 0) {
    p->bEnded = true;
    Remove_Tree(p->sProfile_Dir);
    throw EOleException(Not_Installed(sError));
  }
  // Dead entries are dropped before adding, so the list does not grow with every start.
  std::erase_if(State.Processes, [](const std::weak_ptr<TOffice_Process>& w) { return w.expired(); });
  State.Processes.push_back(p);
  auto tEnd = std::chrono::steady_clock::now() + kStart_Limit;
  for (;;) {
    char* pMessage = nullptr;
    int iCode = p->pLibrary->Connect(sPipe.c_str(), &p->pApplication, &pMessage);
    if (iCode == 0) {
      p->pLibrary->Free(pMessage);
      return p;
    }
    std::string sMessage = pMessage ? pMessage : "";
    p->pLibrary->Free(pMessage);
    if (iCode != OFFICE_NOT_REACHED) throw EOleException(sMessage);  // the process is ended with p
    // A zero wait only polls; an exit during start clears the pid so End neither waits for nor
    // kills it.
    if (std::optional<int> iExit = Wait_Process(p->iPid, std::chrono::milliseconds(0))) {
      p->iPid = -1;
      throw EOleException(Fmt(Tr("La suite bureautique s'est arrêtée au démarrage (code %d)."), *iExit));
    }
    if (std::chrono::steady_clock::now() > tEnd)
      throw EOleException(Tr("La suite bureautique ne répond pas.") + sLineBreak + sMessage);
    std::this_thread::sleep_for(kRetry);
  }
}

std::string TOffice_Process::End() {
  if (bEnded) return "";
  // Set before any step, so a failure partway through, or a second call, does no work twice.
  bEnded = true;
  std::string sMessage;
  if (pApplication) {
    char* pMessage = nullptr;
    if (pLibrary->Terminate(pApplication, &pMessage) != 0) sMessage = pMessage ? pMessage : "";
    pLibrary->Free(pMessage);
  }
  if (iPid > 0) {
    // After 15 seconds the process is killed, then waited for without limit so it is reaped.
    if (!Wait_Process(iPid, std::chrono::duration_cast<std::chrono::milliseconds>(kEnd_Limit))) {
      kill(iPid, SIGKILL);
      Wait_Process(iPid);
    }
    iPid = -1;
  }
  if (!sProfile_Dir.empty()) Remove_Tree(sProfile_Dir);
  return sMessage;
}

TOffice_Process::~TOffice_Process() {
  try {
    End();
  } catch (...) {
  }
  // Release comes after End, since End still uses the application object to ask the suite to
  // terminate.
  if (pApplication) pLibrary->Release(pApplication);
}

void End_Office_Processes() {
  std::vector<std::weak_ptr<TOffice_Process>> v;
  // Swapping empties the shared list before the processes end; expired entries are skipped.
  v.swap(Foundation_State().Office.Processes);
  for (auto& w : v)
    if (auto p = w.lock()) p->End();
}
