/*
 * Tests reading and writing file paths kept in XML attributes, either as an absolute path in one
 * attribute or as a path relative to a files folder in another. The reader refuses, with
 * EXML_Path_Refused code 1539, any path that would leave the files folder, unless the document is
 * trusted. Paths can try to leave through '..', an absolute or drive path, a sibling folder
 * sharing the prefix, or a symbolic link. The writer stores either form. While a
 * TXML_Files_Beside_Document guard lives, relative paths are written from the document's folder
 * instead.
 */
#include "foundation/xml/xml_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/xml/xml_helpers.h"

namespace {
// Parses the text into a fresh document and returns its root. A failed parse is reported as a test
// failure, not thrown.
TXML_Node Element(const std::string& AXML) {
  IXML_Document Doc = TXML_Document::Create();
  EXPECT_TRUE(Doc->Load_XML(AXML)) << AXML;
  return Doc->Document_Element();
}

// Marker that no real path could equal, used in place of a path when the read is refused.
constexpr char sRefused[] = "<refused>";

// The path read from the attributes "sPath" (absolute) and "sRPath"
// (relative), or sRefused when the read raises code 1539.
std::string Read_Path(const std::string& AXML, const std::string& ADir, bool ATrusted) {
  // Preset so that a case reading nothing shows whether the reader clears the output. <F/> expects
  // "", not this text.
  std::string sPath = "unchanged";
  try {
    Get_XML_Path_Attribute(Element(AXML), ADir, "sRPath", sPath, "sPath", ATrusted);
  } catch (const EXML_Path_Refused& E) {
    EXPECT_EQ(E.iError_Code, 1539);
    return sRefused;
  }
  return sPath;
}
}  // namespace

TEST(XMLPaths, ReadPathsStayInsideTheFilesFolder) {
  const std::string sDir = "/data/files/";
  // The absolute attribute wins when both are present and nonempty, and an empty sPath falls back
  // to sRPath. With no folder, a relative path is returned unchanged but any absolute path is
  // refused. Backslashes count as separators. The folder itself is refused as a file path.
  struct {
    const char* sXML;
    std::string sDir;
    bool bTrusted;
    std::string sExpected;
  } Cases[] = {
      {"<F sPath=\"/data/files/a.doc\" sRPath=\"b.doc\"/>", sDir, false, "/data/files/a.doc"},
      {"<F sRPath=\"sub/b.doc\"/>", sDir, false, "/data/files/sub/b.doc"},
      {"<F sRPath=\"./b.doc\"/>", sDir, false, "/data/files/./b.doc"},
      {"<F sPath=\"\" sRPath=\"b.doc\"/>", sDir, false, "/data/files/b.doc"},
      {"<F/>", sDir, false, ""},
      {"<F sRPath=\"a.doc\"/>", "", false, "a.doc"},
      // Climbing out, or elsewhere, is refused unless the document is trusted.
      {"<F sRPath=\"../etc/passwd\"/>", sDir, false, sRefused},
      {"<F sRPath=\"sub\\..\\..\\x.doc\"/>", sDir, false, sRefused},
      {"<F sRPath=\"/etc/passwd\"/>", sDir, false, sRefused},
      {"<F sRPath=\"C:\\KORVAL\\a.doc\"/>", sDir, false, sRefused},
      {"<F sPath=\"/etc/passwd\"/>", sDir, false, sRefused},
      {"<F sPath=\"/data/files/../secret\"/>", sDir, false, sRefused},
      {"<F sPath=\"/data/files-old/a.doc\"/>", sDir, false, sRefused},
      {"<F sPath=\"/data/files/\"/>", sDir, false, sRefused},
      {"<F sPath=\"/data/files/a.doc\"/>", "", false, sRefused},
      // A folder given without its delimiter must not let a name run on into a sibling folder.
      {"<F sRPath=\"-old/a.doc\"/>", "/data/files", false, sRefused},
      {"<F sRPath=\"-old/a.doc\"/>", "/data/files", true, "/data/files-old/a.doc"},
      {"<F sRPath=\"b.doc\"/>", "files\\", false, "files\\b.doc"},
      {"<F sPath=\"/etc/passwd\"/>", sDir, true, "/etc/passwd"},
      {"<F sRPath=\"../x.doc\"/>", sDir, true, "/data/files/../x.doc"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.sXML);
    EXPECT_EQ(Read_Path(Case.sXML, Case.sDir, Case.bTrusted), Case.sExpected);
  }
}

TEST(XMLPaths, WrittenPathsAndPathTexts) {
  IXML_Document Doc;
  Create_XML_Document("", "", Doc);
  TXML_Node Root = Doc->Document_Element();
  TXML_Node Rel = Add_XML_Child(Doc, Root, "F", "");
  // The flag chooses the form. True writes the path relative to the files folder in sRPath. False
  // joins it to the folder and writes sPath.
  Set_XML_Path_Attribute(Doc, Rel, true, "sPath", "sRPath", "sub/a.doc", "/data/files/");
  EXPECT_EQ(Rel.XML(), "<F sRPath=\"sub/a.doc\"/>");
  TXML_Node Abs = Add_XML_Child(Doc, Root, "F", "");
  Set_XML_Path_Attribute(Doc, Abs, false, "sPath", "sRPath", "sub/a.doc", "/data/files/");
  EXPECT_EQ(Abs.XML(), "<F sPath=\"/data/files/sub/a.doc\"/>");
  TXML_Node None = Add_XML_Child(Doc, Root, "F", "");
  // An empty path writes neither attribute.
  Set_XML_Path_Attribute(Doc, None, false, "sPath", "sRPath", "", "/data/files/");
  EXPECT_EQ(None.XML(), "<F/>");
  // What the writer writes, the reader takes back.
  std::string sPath;
  // Read with the default trust, an absolute path inside the folder is accepted.
  Get_XML_Path_Attribute(Abs, "/data/files/", "sRPath", sPath, "sPath");
  EXPECT_EQ(sPath, "/data/files/sub/a.doc");

  // Path texts are appended to the element text with | between them. The same flag chooses between
  // relative and joined to the folder.
  Add_XML_Path_To_Text(None, true, "/data/files/", "a.doc");
  Add_XML_Path_To_Text(None, false, "/data/files/", "b.doc");
  EXPECT_EQ(None.Text(), "a.doc|/data/files/b.doc");
}

TEST(XMLPaths, FilesBesideTheDocumentAreNamedFromItsFolder) {
  IXML_Document Doc;
  Create_XML_Document("", "", Doc);
  TXML_Node Root = Doc->Document_Element();
  const std::string sFiles = "/out/Export/";
  TXML_Node Beside = Add_XML_Child(Doc, Root, "F", "");
  TXML_Node Other = Add_XML_Child(Doc, Root, "F", "");
  {
    // While the guard lives, relative paths into its files folder are written from /out, the
    // document's folder, so they gain the Export/ prefix.
    TXML_Files_Beside_Document Guard("/out", sFiles);
    Set_XML_Path_Attribute(Doc, Beside, true, "sPath", "sRPath", "Plans/a.doc", sFiles);
    Add_XML_Path_To_Text(Beside, true, sFiles, "b.doc");
    // Another files folder, and absolute paths, are written as before.
    Set_XML_Path_Attribute(Doc, Other, true, "sPath", "sRPath", "c.doc", "/elsewhere/");
    Add_XML_Path_To_Text(Other, false, sFiles, "d.doc");
  }
  EXPECT_EQ(Beside.XML(), "<F sRPath=\"Export/Plans/a.doc\">Export/b.doc</F>");
  EXPECT_EQ(Other.XML(), "<F sRPath=\"c.doc\">/out/Export/d.doc</F>");
  // Read with the document's folder, the path is the file's.
  std::string sPath;
  Get_XML_Path_Attribute(Beside, "/out/", "sRPath", sPath, "sPath");
  EXPECT_EQ(sPath, "/out/Export/Plans/a.doc");
  // Once the guard is gone, relative paths start from the files folder again.
  TXML_Node After = Add_XML_Child(Doc, Root, "F", "");
  Set_XML_Path_Attribute(Doc, After, true, "sPath", "sRPath", "a.doc", sFiles);
  EXPECT_EQ(After.XML(), "<F sRPath=\"a.doc\"/>");
  // A files folder that does not lie inside the document's folder makes the guard raise EDev.
  EXPECT_THROW(TXML_Files_Beside_Document("/out/", "/elsewhere/files/"), EDev);
}

TEST(XMLPaths, LinksInsideTheFilesFolderMustNotLeadOutOfIt) {
  namespace fs = std::filesystem;
  // The space in the folder name checks that paths containing spaces are handled.
  const fs::path Root = fs::temp_directory_path() / ("lumden xml paths " + std::to_string(getpid()));
  fs::remove_all(Root);
  fs::create_directories(Root / "files" / "sub");
  fs::create_directories(Root / "outside");
  // etc and out point outside the files folder. inner points to a folder inside it through a
  // relative target. "files link" reaches the files folder itself through a link.
  fs::create_symlink("/etc", Root / "files" / "etc");
  fs::create_symlink(Root / "outside", Root / "files" / "out");
  fs::create_symlink("sub", Root / "files" / "inner");
  fs::create_symlink(Root / "files", Root / "files link");
  const std::string sDir = (Root / "files").string() + "/";
  struct {
    std::string sXML;
    std::string sDir;
    bool bRefused;
    // Untrusted by default. Only the last case sets it.
    bool bTrusted = false;
  } const Cases[] = {
      {"<F sRPath=\"etc/passwd\"/>", sDir, true},
      {"<F sRPath=\"out/a.doc\"/>", sDir, true},
      {"<F sRPath=\"out\\a.doc\"/>", sDir, true},
      {"<F sPath=\"" + sDir + "etc/passwd\"/>", sDir, true},
      // Links that stay inside, and a files folder reached through a link.
      {"<F sRPath=\"inner/a.doc\"/>", sDir, false},
      {"<F sRPath=\"sub/missing/a.doc\"/>", sDir, false},
      {"<F sRPath=\"a.doc\"/>", (Root / "files link").string() + "/", false},
      {"<F sPath=\"" + sDir + "inner/a.doc\"/>", sDir, false},
      {"<F sRPath=\"etc/passwd\"/>", sDir, false, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.sXML);
    // Only refusal is compared, because the exact text of an accepted path depends on the temp
    // folder.
    EXPECT_EQ(Read_Path(Case.sXML, Case.sDir, Case.bTrusted) == sRefused, Case.bRefused);
  }
  fs::remove_all(Root);
}
