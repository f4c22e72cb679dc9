// The server's web addresses, the designer's start file and new projects,
// on a fresh installation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/installation_fixture.h"
#include "lumden/startup.h"
#include "platform/xml/xml_dom.h"
#include "workflow_fixture.h"

namespace {
// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Read(const std::string& APath) {
  std::ifstream File(APath, std::ios::binary);
  std::stringstream s;
  s << File.rdbuf();
  return s.str();
}

class Workflow_Web_Files : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    // Resource lookups are pointed at the installation directory, where the tests below find
    // Resources/Workflows.
    Foundation_State().sDir_Resources_Root = sDir;
    // The address carries a path, and every codebase expectation below depends on that path.
    Configure_Workflow("http://wf.example:8080/korval/");
  }
  // The rewritten file's document element.
  static TXML_Node Root_Of(const std::string& APath, IXML_Document& ADocument) {
    // The caller's document is replaced, so the node that is returned stays valid for as long as
    // the caller holds the document.
    ADocument = TXML_Document::Create();
    EXPECT_TRUE(ADocument->Load(APath)) << APath;
    return ADocument->Document_Element();
  }
};

TEST_F(Workflow_Web_Files, Addresses_Append_Their_Suffix_As_The_Address_Stands) {
  struct TCase {
    const char* sURL;
    const char* sTessbe;
    const char* sQuillon;
    const char* sPastrel;
    const char* sDeployment;
  };
  // Suffixes are appended to the address exactly as given, with no slash added, so an address
  // without a trailing slash fuses with the suffix. The deployment address keeps the text up to
  // the last colon and appends 1099: the address with port 8080 and a path gives the bare host
  // with port 1099.
  const TCase Cases[] = {
      {"http://wf.example:8080/", "http://wf.example:8080/tessbe/", "http://wf.example:8080/quillon/",
       "http://wf.example:8080/pastrel/", "http://wf.example:1099"},
      {"http://wf.example:8080", "http://wf.example:8080tessbe/", "http://wf.example:8080quillon/",
       "http://wf.example:8080pastrel/", "http://wf.example:1099"},
      {"http://wf.example/", "http://wf.example/tessbe/", "http://wf.example/quillon/", "http://wf.example/pastrel/",
       "http:1099"},
      {"http://wf.example:8080/korval/", "http://wf.example:8080/korval/tessbe/",
       "http://wf.example:8080/korval/quillon/", "http://wf.example:8080/korval/pastrel/", "http://wf.example:1099"},
      {"", "tessbe/", "quillon/", "pastrel/", "1099"},
  };
  for (const TCase& Case : Cases) {
    // The address is reconfigured inside one test, so each getter must read the current address.
    Configure_Workflow(Case.sURL);
    EXPECT_EQ(Get_URL_Tessbe(), Case.sTessbe) << Case.sURL;
    EXPECT_EQ(Get_URL_Quillon(), Case.sQuillon) << Case.sURL;
    EXPECT_EQ(Get_URL_Pastrel(), Case.sPastrel) << Case.sURL;
    EXPECT_EQ(Get_URL_Process_Deployment(), Case.sDeployment) << Case.sURL;
  }
}

TEST_F(Workflow_Web_Files, The_Start_File_Gets_The_Servers_Codebase_And_The_Argument) {
  // The ampersand and angle brackets show that the argument is stored as XML text and reads back
  // unchanged.
  const std::string sPath = Write_File_Marvidor_JNLP_Updated("--project=New & <1>");
  EXPECT_EQ(sPath, Get_Dir_KORVAL_Temp(false) + "Marvidor.jnlp");
  struct stat Info {};
  ASSERT_EQ(stat(sPath.c_str(), &Info), 0);
  // The written file is readable and writable by its owner only.
  EXPECT_EQ(Info.st_mode & 0777, 0600u);
  IXML_Document Document;
  TXML_Node Root = Root_Of(sPath, Document);
  // The codebase is the configured address followed by qzjws/, replacing whatever the template
  // held.
  EXPECT_EQ(Root.Get_Attribute("codebase"), "http://wf.example:8080/korval/qzjws/");
  const auto Descriptions = Root.Select_Nodes("application-desc");
  ASSERT_EQ(Descriptions.size(), 1u);
  EXPECT_EQ(Descriptions[0].Get_Attribute("main-class"), "Marvidor");
  const auto Arguments = Descriptions[0].Select_Nodes("argument");
  ASSERT_EQ(Arguments.size(), 1u);
  EXPECT_EQ(Arguments[0].Text(), "--project=New & <1>");
}

TEST_F(Workflow_Web_Files, An_Empty_Argument_Changes_The_Codebase_Only_And_A_Missing_Description_Is_Made) {
  const std::string sTemplate = sDir + "Resources/Workflows/Marvidor.jnlp";
  IXML_Document Before;
  // The template's title is read first, so the comparison below shows that the parts the write
  // does not touch survive.
  const std::string sBefore_Title = Root_Of(sTemplate, Before).Select_Single_Node("information/title").Text();
  IXML_Document After;
  TXML_Node Root = Root_Of(Write_File_Marvidor_JNLP_Updated(""), After);
  EXPECT_EQ(Root.Get_Attribute("codebase"), "http://wf.example:8080/korval/qzjws/");
  EXPECT_EQ(Root.Select_Single_Node("information/title").Text(), sBefore_Title);
  // An empty argument adds no argument element.
  EXPECT_TRUE(Root.Select_Nodes("application-desc/argument").empty());

  // The template is overwritten with one that lacks application-desc, so the write has to create
  // the description before adding the argument.
  std::ofstream(sTemplate, std::ios::trunc) << "<jnlp codebase=\"old\"><information/></jnlp>";
  IXML_Document Made;
  Root = Root_Of(Write_File_Marvidor_JNLP_Updated("x"), Made);
  ASSERT_EQ(Root.Select_Nodes("application-desc/argument").size(), 1u);
  EXPECT_EQ(Root.Select_Single_Node("application-desc/argument").Text(), "x");
}

TEST_F(Workflow_Web_Files, A_Missing_Template_Is_1_And_A_Planted_Link_Is_Not_Followed) {
  const std::string sOutput = Get_Dir_KORVAL_Temp(false) + "Marvidor.jnlp";
  std::filesystem::remove(sOutput);
  const std::string sVictim = sDir + "victim.txt";
  std::ofstream(sVictim) << "untouched";
  // A symlink planted at the output path must make the write throw EOSError instead of writing
  // through the link into the victim file.
  std::filesystem::create_symlink(sVictim, sOutput);
  EXPECT_THROW(Write_File_Marvidor_JNLP_Updated(""), EOSError);
  EXPECT_EQ(Read(sVictim), "untouched");
  std::filesystem::remove(sOutput);

  std::filesystem::remove(sDir + "Resources/Workflows/Marvidor.jnlp");
  // With the template gone, the write ends with code 1.
  EXPECT_EQ(Code_Of([] { Write_File_Marvidor_JNLP_Updated(""); }), 1);
}

TEST_F(Workflow_Web_Files, A_New_Project_Is_Unpacked_Into_The_Folder) {
  const std::string sProject = sDir + "My project/";
  std::filesystem::create_directories(sProject);
  // The same folder that was given is returned.
  EXPECT_EQ(Create_New_Workflow_Project(sProject), sProject);
  EXPECT_TRUE(std::filesystem::is_regular_file(sProject + "project.xml"));
  EXPECT_TRUE(std::filesystem::is_regular_file(sProject + "processes/README.txt"));
  // Without the archive, the next creation also ends with code 1, the same code as a missing
  // template.
  std::filesystem::remove(sDir + "Resources/Workflows/New_Project.7z");
  EXPECT_EQ(Code_Of([&] { Create_New_Workflow_Project(sProject); }), 1);
}
}  // namespace
