// The example host's workflow part: an installation configured for a
// workflow server, its web addresses, the designer's start file and a new
// designer project.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"

namespace {
void Write_Workflow_Settings(const std::string& AURL, const std::string& ACredential) {
  std::unique_ptr<TA_KORVAL_Connection_Settings> Settings(Create_KORVAL_Connection_Settings(false));
  Settings->Set_URL_Workflow(AURL);
  Settings->Set_WF_Application_Credential(ACredential);
  Settings->Write();
}
}  // namespace

void Show_Workflow(const std::string& ADir) {
  std::cout << "\nWorkflow client:\n";
  Write_Workflow_Settings("http://workflow.example:8080/", "demo-application");
  try {
    Initialize_LUMDEN(ADir, Get_Revision_API(), false, false, lacKORVAL_Win);
  } catch (const EWF_Not_Compatible_With_SGBD& e) {
    // The embedded database cannot serve a workflow server: start-up stops at
    // the connection test, with the configuration read.
    std::cout << "  start-up on the embedded database refused (error " << e.iError_Code << ")\n";
  }
  std::cout << "  workflow address   " << Get_URL_Workflow() << "\n";
  std::cout << "  tessbe             " << Get_URL_Tessbe() << "\n";
  std::cout << "  quillon            " << Get_URL_Quillon() << "\n";
  std::cout << "  pastrel            " << Get_URL_Pastrel() << "\n";
  std::cout << "  process deployment " << Get_URL_Process_Deployment() << "\n";
  std::cout << "  designer start file " << Write_File_Marvidor_JNLP_Updated("--demo") << "\n";
  const std::string sProject = Create_New_Workflow_Project(Get_Dir_KORVAL_Temp(true));
  std::cout << "  new designer project in " << sProject << "\n";
  std::cout << "  processes known without a session: " << Get_OL_WF_Process()->Count() << "\n";
  Write_Workflow_Settings("", "");
}
