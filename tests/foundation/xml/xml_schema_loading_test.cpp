// What compiling a schema may load: files of the schema's own folder only,
// never the network, never a file elsewhere (directly or through a link).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/loopback_listener.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/xml/xml_helpers.h"

namespace {

namespace fs = std::filesystem;

// A root element with an int ID. It validates only once the included schema's declaration of XML
// is loaded.
const std::string kValid_Text = "<XML xmlns=\"urn:test:korval\" ID=\"1\"/>";

// The type of the document element comes from the included schema only.
std::string Including_Schema(const std::string& ALocation) {
  // The location is inserted unchanged, so tests can try relative paths, absolute paths and URLs.
  return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:korval\">"
         "<xs:include schemaLocation=\"" + ALocation + "\"/></xs:schema>";
}

const std::string kIncluded_Schema =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:korval\">"
    "<xs:element name=\"XML\"><xs:complexType><xs:attribute name=\"ID\" type=\"xs:int\"/></xs:complexType>"
    "</xs:element></xs:schema>";

// A schema folder and, beside it, a folder outside it, each with a schema
// that the test text needs.
class XML_Schema_Loading : public ::testing::Test {
 protected:
  // Both folders hold the same schema, so a refused include can only come from where the file
  // lies, not from its content. link.xsd sits inside the schema folder but points outside it.
  void SetUp() override {
    Root = fs::temp_directory_path() / ("lumden_schema_loading_" + std::to_string(getpid()));
    fs::create_directories(Root / "schemas" / "parts");
    fs::create_directories(Root / "outside");
    Write(Root / "schemas" / "parts" / "included.xsd", kIncluded_Schema);
    Write(Root / "outside" / "included.xsd", kIncluded_Schema);
    fs::create_symlink(Root / "outside" / "included.xsd", Root / "schemas" / "link.xsd");
  }
  void TearDown() override { fs::remove_all(Root); }

  static void Write(const fs::path& APath, const std::string& AText) {
    std::ofstream(APath, std::ios::binary | std::ios::trunc) << AText;
  }
  // Each call overwrites main.xsd, so each load sees only the latest including schema.
  std::string Main_Schema(const std::string& AText) {
    Write(Root / "schemas" / "main.xsd", AText);
    return (Root / "schemas" / "main.xsd").string();
  }

  fs::path Root;
};

TEST_F(XML_Schema_Loading, Includes_Files_Of_The_Schema_Folder) {
  // A relative path and a file URL are both accepted when they lie inside the schema folder.
  EXPECT_NO_THROW(Load_XML_With_Schema(kValid_Text, Main_Schema(Including_Schema("parts/included.xsd")), "urn:test:korval"));
  const std::string sFile_URL = "file://" + (Root / "schemas" / "parts" / "included.xsd").string();
  EXPECT_NO_THROW(Load_XML_With_Schema(kValid_Text, Main_Schema(Including_Schema(sFile_URL)), "urn:test:korval"));
}

TEST_F(XML_Schema_Loading, Refuses_Files_Outside_The_Schema_Folder) {
  // Each location reaches the outside copy: by URL, by absolute path, by '..', through a link in
  // the schema folder, or by '..' after a subfolder.
  for (const std::string& sLocation :
       {"file://" + (Root / "outside" / "included.xsd").string(), (Root / "outside" / "included.xsd").string(),
        std::string("../outside/included.xsd"), std::string("link.xsd"), std::string("parts/../../outside/included.xsd")}) {
    try {
      Load_XML_With_Schema(kValid_Text, Main_Schema(Including_Schema(sLocation)), "urn:test:korval");
      ADD_FAILURE() << "the schema included " << sLocation;
    } catch (const EXML_Parse& Error) {
      EXPECT_EQ(Error.iError_Code, 96);
      // The reason must name the refused file. Taking the text after the last slash gives
      // included.xsd, or the whole "link.xsd" when there is no slash, since npos + 1 is 0.
      EXPECT_NE(Error.sReason.find(sLocation.substr(sLocation.rfind('/') + 1)), std::string::npos) << Error.sReason;
    }
  }
}

TEST_F(XML_Schema_Loading, Never_Reaches_The_Network) {
  TLoopback_Listener Listener;
  // A port of 0 would mean no listener is open, so the test stops there.
  ASSERT_NE(Listener.Port(), 0);
  const std::string sURL = "http://127.0.0.1:" + std::to_string(Listener.Port()) + "/other.xsd";
  const std::string sImport =
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:korval\">"
      "<xs:import namespace=\"urn:other\" schemaLocation=\"" + sURL + "\"/>"
      "<xs:element name=\"XML\"/></xs:schema>";
  // Both an import and an include from the listener's URL fail with a parse error.
  EXPECT_THROW(Load_XML_With_Schema("<XML xmlns=\"urn:test:korval\"/>", Main_Schema(sImport), "urn:test:korval"),
               EXML_Parse);
  EXPECT_THROW(Load_XML_With_Schema(kValid_Text, Main_Schema(Including_Schema(sURL)), "urn:test:korval"), EXML_Parse);
  // Checked after both loads, so a request from either one would show up.
  EXPECT_TRUE(Listener.Stop().empty());
}

}  // namespace
