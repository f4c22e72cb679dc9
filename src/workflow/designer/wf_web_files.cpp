// The server's web addresses, the designer client's start file and new
// designer projects.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/startup/paths.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/startup.h"
#include "platform/sys_utils.h"
#include "platform/xml/xml_dom.h"
#include "workflow/session/wf_process.h"

namespace {
// Written without following a link, readable by the user only.
void Write_Private_File(const std::string& APath, const std::string& AText) {
  // O_NOFOLLOW makes open fail when the last path component is a symbolic link; O_TRUNC drops
  // earlier content; 0600 applies only to a newly created file.
  const int iFd = ::open(APath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (iFd < 0) throw EOSError("Cannot create " + APath);
  // An existing file keeps its old mode through open, so fchmod forces owner-only access on it
  // too.
  bool bOk = ::fchmod(iFd, 0600) == 0;
  size_t iDone = 0;
  // write may store fewer bytes than asked; the loop resumes at iDone until all are written and
  // stops on a zero or negative return.
  while (bOk && iDone < AText.size()) {
    const ssize_t iWritten = ::write(iFd, AText.data() + iDone, AText.size() - iDone);
    bOk = iWritten > 0;
    if (bOk) iDone += static_cast<size_t>(iWritten);
  }
  // close runs whatever happened before it, and a failing close also counts as a write failure.
  bOk = ::close(iFd) == 0 && bOk;
  if (!bOk) throw EOSError("Cannot write " + APath);
}
}  // namespace

// Get_URL_Workflow with the segment appended directly; no separator is added here.
std::string Get_URL_Tessbe() { return Get_URL_Workflow() + "tessbe/"; }
std::string Get_URL_Quillon() { return Get_URL_Workflow() + "quillon/"; }
std::string Get_URL_Pastrel() { return Get_URL_Workflow() + "pastrel/"; }

std::string Get_URL_Process_Deployment() {
  const std::string sURL = Get_URL_Workflow();
  const size_t iColon = sURL.rfind(':');
  return Add_Str(iColon == std::string::npos ? std::string() : sURL.substr(0, iColon), "1099", ":");
}

std::string Write_File_Marvidor_JNLP_Updated(const std::string& AArgument) {
  const std::string sTemplate = Get_Path_File_Marvidor_JNLP();
  if (!FileExists(sTemplate)) throw EFile_Missing(sTemplate);
  // The user's own temporary folder, never a shared one that others could plant a link in.
  const std::string sOutput = Get_Dir_KORVAL_Temp(false) + ExtractFileName(sTemplate);
  IXML_Document Document;
  // The template is parsed again on each call and only the copy is written, so the template file
  // stays unchanged.
  Load_XML_File(sTemplate, "", false, Document, false);
  Check_XML_Parse_Error(Document);
  TXML_Node Root = Document->Document_Element();
  Root.Set_Attribute("codebase", Get_URL_Workflow() + "qzjws/");
  if (!AArgument.empty()) {
    TXML_Node Description;
    // The first application-desc child is reused; one is appended only when the root has none, and
    // each call adds one argument to it.
    for (const TXML_Node& Child : Root.Child_Elements())
      if (Child.Node_Name() == "application-desc") {
        Description = Child;
        break;
      }
    if (!Description) Description = Root.Append_Child(Document->Create_Element("application-desc"));
    TXML_Node Argument = Description.Append_Child(Document->Create_Element("argument"));
    Argument.Set_Text(AArgument);
  }
  Write_Private_File(sOutput, Document->XML());
  return sOutput;
}

std::string Create_New_Workflow_Project(const std::string& ADir_Destination) {
  const std::string sArchive = Get_Path_File_New_WF_Project_7Z();
  if (!FileExists(sArchive)) throw EFile_Missing(sArchive);
  // A project that was not unpacked is no project: said, not returned as made.
  if (!Unzip_File(Get_Dir_Exportations(), sArchive, ADir_Destination))
    throw EOSError("The workflow project archive " + sArchive + " could not be unpacked into " + ADir_Destination);
  // The destination is returned unchanged, and only after a successful unpack.
  return ADir_Destination;
}
