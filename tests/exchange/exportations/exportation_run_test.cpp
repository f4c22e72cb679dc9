// The exportation run: where it writes, the objects it chooses, the
// separated-values text (headers, link levels over rows, transposed, quoted
// cells), the XML document, the folders of files and the packing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exportations/exportation_run.h"
#include "exportations_fixture.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/objects/base_objects.h"
#include "foundation/startup/session_state.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/action_log.h"
#include "lumden/data_files.h"
#include "lumden/exception.h"
#include "lumden/importation.h"
#include "lumden/login.h"
#include "lumden/metamodel_functions.h"
#include "lumden/structure_cache.h"
#include "lumden/paths.h"
#include "lumden/preferences.h"
#include "lumden/type_names.h"
#include "platform/text/ustring.h"
#include "lumden/requirement_lists.h"
#include "lumden/temp_folders.h"
#include "platform/files/text_file.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "support/built_paths.h"
#include "support/environment.h"
#include "support/temp_folder.h"
#include "python_reader.h"
#include "vbscript_literal_reader.h"

namespace {
using namespace exportations_fixture;
using object_fixture::S;
namespace fs = std::filesystem;

// Attribute IDs of the two link attributes that SetUp creates through Link_Attribute, which also
// uses each ID as the attribute's order: iNotes hangs notes under machines, iSub_Notes hangs notes
// under notes.
constexpr int32_t iNotes = 27, iSub_Notes = 28;
// Object IDs. Notes take their name and text from ID minus 200, so 203 becomes "N3" with the text
// "t3".
constexpr int32_t iM1 = 101, iM2 = 102, iN1 = 201, iN2 = 202, iN3 = 203, iN4 = 204;

// Reads the whole file as bytes and drops that three-byte prefix when the file starts with it, so
// the first line compares from its first real character.
std::string Read_Text(const std::string& APath) {
  std::string s;
  Read_File_Bytes(APath, s);
  if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
  return s;
}
// Splits on CR LF only, so a lone LF stays inside a line. A text ending in CR LF gets no empty
// last line: "a\r\nb" gives {"a","b"} and "a\r\n" gives {"a"}.
std::vector<std::string> Lines_Of(const std::string& AText) {
  std::vector<std::string> Lines;
  size_t i = 0;
  for (size_t j; (j = AText.find("\r\n", i)) != std::string::npos; i = j + 2) Lines.push_back(AText.substr(i, j - i));
  if (i < AText.size()) Lines.push_back(AText.substr(i));
  return Lines;
}
// Rows of a separated-values text as a reader of quoted cells reads them.
std::vector<std::vector<std::string>> Read_CSV(const std::string& AText, char ASeparator) {
  // Starts with one empty row so the first cell has a row to land in. Rows are only ever appended
  // at the back.
  std::vector<std::vector<std::string>> Rows(1);
  std::string sCell;
  bool bQuoted = false;
  for (size_t i = 0; i < AText.size(); ++i) {
    const char c = AText[i];
    if (bQuoted) {
      // Inside quotes a doubled quote stands for one quote, and the second one is skipped. Any
      // other quote closes the quoted part.
      if (c == '"' && i + 1 < AText.size() && AText[i + 1] == '"') sCell += '"', ++i;
      else if (c == '"') bQuoted = false;
      else sCell += c;
    } else if (c == '"') {
      // A quote opens quoting anywhere in an unquoted cell, not only at its start, and is not kept
      // in the cell.
      bQuoted = true;
    } else if (c == ASeparator) {
      // The separator closes the cell only outside quotes, so "a;b" inside quotes stays one cell.
      Rows.back().push_back(sCell), sCell.clear();
    } else if (c == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') {
      // Only CR LF outside quotes ends a row. Inside quotes CR LF stays in the cell, which is how
      // a name holding a line break reads back as one cell.
      Rows.back().push_back(sCell), sCell.clear();
      Rows.emplace_back();
      ++i;
    } else {
      sCell += c;
    }
  }
  // Flushes the last cell unless the text ended right after a row break. "a;" gives {"a",""},
  // while "a\r\n" adds nothing here.
  if (!sCell.empty() || !Rows.back().empty()) Rows.back().push_back(sCell);
  // Drops the empty row left by a final CR LF, so "x\r\n" is one row, not two.
  if (Rows.back().empty()) Rows.pop_back();
  return Rows;
}
// The error_code overload makes a missing folder give an empty list instead of throwing. Sorting
// makes comparisons independent of directory order.
std::vector<std::string> Entries_Of(const std::string& AFolder) {
  std::vector<std::string> Names;
  std::error_code Error;
  for (const auto& Entry : fs::directory_iterator(AFolder, Error)) Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

// Machines M1 "Pompe" (12.5, "simple", notes N1 and N2; N1 has the sub-notes
// N3 and N4) and M2 "Vanne" (a label holding ";", a quote and a line break,
// which the value's text writes "<br>").
class Exportation_Run : public Exportations_On_Database {
 protected:
  // Adds link type 1 for iNotes and link type 2 for iSub_Notes, the objects, their values and the
  // links, then reloads the structure. The tests all rely on this tree.
  void SetUp() override {
    Exportations_On_Database::SetUp();
    // The base may have skipped, for example when no MariaDB is configured, or failed. Going on
    // would run SQL against no database.
    if (HasFatalFailure() || IsSkipped()) return;
    using object_fixture::iOT_Machine, object_fixture::iOT_Note;
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv) VALUES (1, 'Notes', 1, 2, 1, 1)");
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv) VALUES (2, 'Sous', 2, 2, 1, 1)");
    Link_Attribute(iNotes, "Notes", iOT_Machine, 1, object_fixture::iGroup_A);
    Link_Attribute(iSub_Notes, "Sous-notes", iOT_Note, 2, object_fixture::iGroup_B);
    Readable({.iID = iM1, .sName = "Pompe", .iOrder = 1});
    Readable({.iID = iM2, .sName = "Vanne", .iOrder = 2});
    for (int32_t i : {iN1, iN2, iN3, iN4})
      Readable({.iID = i, .sName = "N" + S(i - 200), .iOT = iOT_Note, .iOrder = i});
    Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min) VALUES (" + S(iM1) + ", " +
            S(iMass) + ", 12.5)");
    Text(iM1, iLabel, "simple");
    // The label holds the separator, a quote and CR LF, so the text run's quoting and its "<br>"
    // replacement are both exercised.
    Text(iM2, iLabel, "a;b \"c\"\r\nd");
    for (int32_t i : {iN1, iN2, iN3, iN4}) Text(i, iNote_Text, "t" + S(i - 200));
    Link(1, iM1, iN1);
    Link(1, iM1, iN2);
    Link(2, iN1, iN3);
    Link(2, iN1, iN4);
    Execute("UPDATE Propriete_Entite SET Type_Donnee = 50 WHERE ID_Propriete_Entite = " + S(iMass));
    // Reloads the structure so that the attributes, rights and type change inserted by SQL above
    // are seen by the exportations. Without it they would not be.
    Load_Structure();
  }
  // Creates a link attribute on object type AOT using link type ALink_Type, with its order equal
  // to its ID, and gives group AGroup a right row on it. AName is pasted into the SQL between
  // single quotes.
  static void Link_Attribute(int32_t AID, const std::string& AName, int32_t AOT, int32_t ALink_Type, int32_t AGroup) {
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, Type_Donnee, "
            "ID_Type_Lien, Heritee) VALUES (" + S(AID) + ", '" + AName + "', " + S(AID) + ", 0, " + S(AOT) +
            ", 121, " + S(ALink_Type) + ", 0)");
    Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (3, " + S(AGroup) +
            ", " + S(AID) + ")");
  }
  // AValue is pasted between single quotes, so it must hold no single quote. Double quotes and CR
  // LF pass through unchanged.
  static void Text(int32_t AID_Object, int32_t AID_Attribute, const std::string& AValue) {
    Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + S(AID_Object) + ", " +
            S(AID_Attribute) + ", '" + AValue + "')");
  }
  static void Link(int32_t ALink_Type, int32_t ASource, int32_t ADestination) {
    // Link rows name only type, source and destination. The order among a source's linked objects
    // then comes from the objects' own order.
    Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (" + S(ALink_Type) +
            ", " + S(ASource) + ", " + S(ADestination) + ")");
  }
  // A quiet exportation of the two machines: no date in the name, not
  // visible, not packed, into the test's folder.
  std::unique_ptr<TE_Exportation> Quiet(TExportation_Type AType) {
    // Every test's output lands in Out, and the stem is the fixture's default: the tests expect
    // "Machines" files.
    return Quiet_Exportation(AType, Out.Path(), {S(iM1), S(iM2)});
  }
  // One level: its key, its parent's key (0 at the top), the attribute it shows and its order
  // among siblings.
  struct TL {
    int32_t iID, iParent, iAttribute, iOrder;
  };
  // The exportation's levels replaced by these.
  static void Set_Levels(TE_Exportation& E, std::initializer_list<TL> ALevels) {
    // Replaces the exportation's levels in memory only. Nothing is written until the exportation's
    // Write, and each level is marked dbaAdd as a new one.
    TObjectList& Levels = *E.Get_Attribute_Set()->OL_Level;
    Levels.Clear();
    for (const TL& L : ALevels) {
      auto* p = new TS_Attribute_Set_Level();
      p->ID = L.iID;
      p->ID_Parent = L.iParent;
      p->ID_Attribute = L.iAttribute;
      p->iOrder = L.iOrder;
      p->iAction = dbaAdd;
      Levels.Add(p);
    }
  }
  // Label, then notes with their text and their sub-notes with theirs.
  static void Link_Levels(TE_Exportation& E) {
    // Top levels are the label (1) and the notes (2). Under 2 come the note text (3) and the
    // sub-notes (4), and under 4 the note text again (5). This gives the columns Libellé, Notes,
    // Texte, Sous-notes, Texte.
    Set_Levels(E, {{1, 0, iLabel, 1}, {2, 0, iNotes, 2}, {3, 2, iNote_Text, 1}, {4, 2, iSub_Notes, 2},
                   {5, 4, iNote_Text, 1}});
  }
  // Execute returns a Variant. The runs tested with it return the output path as text.
  static std::string Path_Of(const Variant& AResult) { return AResult.As_String(); }
  // What importing an exported file needs: the installation's resources, which
  // hold the exchange schema the importation validates with, and the
  // importing user's right to change the machines.
  void Ready_To_Import() {
    // Links the source tree's resources in under a "Resources" name, so the exchange schema that
    // the importation validates against is found under the root set next.
    fs::create_directory_symlink(LUMDEN_RESOURCES_SOURCE_DIR, Resources.Path() + "/Resources");
    Foundation_State().sDir_Resources_Root = Resources.Dir();
    // The importing user needs the dbrModif right on both machines, or Import_XML_Flow would not
    // change their values.
    Execute("UPDATE RM_Right_Object SET iRight = " + S(dbrModif) + " WHERE ID_S_Object IN (" + S(iM1) + ", " +
            S(iM2) + ")");
  }

  TTemp_Folder Out{"exportrun"};
  // Kept apart from Out so that listings of Out, as in the packing tests, hold only what the runs
  // and the tests put there.
  TTemp_Folder Resources{"exportrun_resources"};
};

// Calls Exportation_Output_Place directly, without running an export, and checks per case whether
// there is an output file, an own folder, a created output folder and placement inside the
// library's temporary folder.
TEST_P(Exportation_Run, OutputPlaceOfEachCase) {
  struct TCase {
    const char* sName;
    TExportation_Type iType;
    int iDir;  // 0 none, 1 the temporary-folder placeholder, 2 a real folder
    bool bZip, bVisible;
    bool bFile;         // an output file
    bool bIn_Temp;      // inside the library's temporary folder
    bool bOwn_Folder;   // a sub-folder of the run's own: a files run's output, an XML run's files
  };
  const TCase Cases[] = {
      {"text, real folder", extText, 2, false, false, true, false, false},
      {"text, placeholder", extText, 1, false, false, true, true, false},
      {"text, none", extText, 0, false, false, true, true, false},
      {"XML, real folder", extXML, 2, true, false, true, false, true},
      {"XML, none", extXML, 0, false, false, true, true, true},
      {"files, real folder", extFile, 2, true, false, false, false, true},
      {"files, placeholder", extFile, 1, true, false, false, true, false},
      {"files, none", extFile, 0, false, false, false, true, false},
      {"Excel, none", extExcel, 0, false, true, true, true, false},
      {"Word, real folder", extWord, 2, false, true, true, false, false},
      {"Word, none, zipped", extWord, 0, true, true, true, true, false},
      {"Word, none, hidden", extWord, 0, false, false, true, true, false},
      {"Word, none, visible, not zipped", extWord, 0, false, true, false, false, false},
  };
  // The trailing delimiter keeps the starts-with check below from matching a sibling folder whose
  // name only begins like the temporary one.
  const std::string sTemp = IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(false));
  int iCase = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.sName);
    // Each case gets a fresh folder, so a folder made by an earlier case cannot push a later one
    // onto a suffixed name such as Stem1.
    const std::string sSub = Out.Path() + "/sub" + S(++iCase);
    TE_Exportation E;
    E.iType = C.iType;
    E.bZip = C.bZip;
    E.bVisible = C.bVisible;
    // iDir 0 leaves sDir empty, 1 gives the temporary-folder abbreviation and 2 gives the case's
    // real sub-folder.
    E.sDir = C.iDir == 0 ? "" : (C.iDir == 1 ? Get_Abbreviation_KORVAL_Temp_Path() : sSub);
    const TExportation_Output O = Exportation_Output_Place(E, "Stem");
    EXPECT_EQ(!O.sPath_File.empty(), C.bFile) << O.sPath_File;
    EXPECT_EQ(!O.sDir_Own.empty(), C.bOwn_Folder) << O.sDir_Own;
    // Only "Word, none, visible, not zipped" has no file among Word cases. It gets no output
    // folder at all, so the folder checks after this do not apply to it.
    if (!C.bFile && C.iType == extWord) {
      EXPECT_TRUE(O.sDir_Output.empty());
      continue;
    }
    ASSERT_FALSE(O.sDir_Output.empty());
    EXPECT_TRUE(DirectoryExists(O.sDir_Output)) << O.sDir_Output;
    EXPECT_EQ(O.sDir_Output.rfind(sTemp, 0) == 0, C.bIn_Temp) << O.sDir_Output;
    if (C.bFile) {
      // ExtractFilePath keeps the trailing delimiter, and sDir_Output ends with one too (see sSub
      // + "/" below), so the two compare equal.
      EXPECT_EQ(ExtractFilePath(O.sPath_File), O.sDir_Output);
      EXPECT_EQ(ExtractFileName(O.sPath_File).rfind("Stem.", 0), 0u) << O.sPath_File;
    }
    if (C.bOwn_Folder) {
      EXPECT_EQ(ExtractFileName(ExcludeTrailingPathDelimiter(O.sDir_Own)), "Stem");
      // The files run works in it; the XML run's file lies beside it.
      EXPECT_EQ(O.sDir_Own, C.iType == extFile ? O.sDir_Output : O.sDir_Output + "Stem/");
    }
    // A real folder is used as given unless the run works inside its own folder. The files run
    // with a real folder has sSub/Stem/ as output, so it is excluded.
    if (C.iDir == 2 && (!C.bOwn_Folder || C.iType == extXML)) {
      EXPECT_EQ(O.sDir_Output, sSub + "/");
    }
  }
  // A second run into the same folder gets a folder of its own too.
  TE_Exportation E;
  E.iType = extFile;
  E.sDir = Out.Path() + "/again";
  EXPECT_EQ(Exportation_Output_Place(E, "Stem").sDir_Own, Out.Path() + "/again/Stem/");
  // The first call creates Stem/, so the second finds it taken and gets Stem1/. The place is made
  // on disk during the call, not at run time.
  EXPECT_EQ(Exportation_Output_Place(E, "Stem").sDir_Own, Out.Path() + "/again/Stem1/");
}

TEST_P(Exportation_Run, TextWithHeaderAndObjectNames) {
  // A name holding the separator, a quote and CR LF.
  Execute("UPDATE Entite SET Nom = 'Vanne;\"2\"\r\nbis' WHERE ID_Entite = " + S(iM2));
  auto E = Quiet(extText);
  E->bInclude_Header = true;
  const std::string sPath = Path_Of(E->Execute());
  EXPECT_EQ(sPath, Out.Path() + "/Machines.csv");
  const std::vector<std::string> Lines = Lines_Of(Read_Text(sPath));
  // 3 heading lines (date, author, object type), 4 header rows (names, kinds, an empty row, names
  // again), 2 object rows, plus 1 because M2's quoted name spans two physical lines.
  ASSERT_EQ(Lines.size(), 3u + 4u + 2u + 1u) << Read_Text(sPath);
  EXPECT_EQ(Lines[0].rfind("Date :;", 0), 0u);
  int32_t iDay = 0;
  // substr(7) skips the 7 characters of "Date :;", and what remains must be a day number above
  // 40000.
  EXPECT_TRUE(TryStrToInt(Lines[0].substr(7), iDay) && iDay > 40000) << Lines[0];
  EXPECT_EQ(Lines[1], "Auteur :;" + Get_Active_User_Name());
  EXPECT_EQ(Lines[2], "Type d'Entités :;Machine");
  const std::string sKind_Mass = Get_Attribute_TD_Name(Get_Attribute(iMass, true), nullptr, nullptr);
  const std::string sKind_Label = Get_Attribute_TD_Name(Get_Attribute(iLabel, true), nullptr, nullptr);
  EXPECT_EQ(Lines[3], ";Masse;Libellé");
  EXPECT_EQ(Lines[4], ";" + sKind_Mass + ";" + sKind_Label);
  EXPECT_EQ(Lines[5], ";;");
  EXPECT_EQ(Lines[6], ";Masse;Libellé");
  EXPECT_EQ(Lines[7], "Pompe;12.5;simple");
  // The first physical line of M2's row: its quoted name with doubled quotes, cut at the CR LF
  // that belongs to the cell.
  EXPECT_EQ(Lines[8], "\"Vanne;\"\"2\"\"") << "quoted; its line break is the cell's";
  // The whole text read back as quoted cells: the label is one cell.
  const auto Rows = Read_CSV(Read_Text(sPath), ';');
  // Read as quoted cells, M2's CR LF stays inside its name, so there are 9 rows rather than the 10
  // physical lines.
  ASSERT_EQ(Rows.size(), 9u);
  // The name keeps its CR LF because it is quoted, the empty mass is an empty cell, and the
  // label's line break has become "<br>".
  EXPECT_EQ(Rows[8], (std::vector<std::string>{"Vanne;\"2\"\r\nbis", "", "a;b \"c\"<br>d"}));
}

TEST_P(Exportation_Run, LinkLevelsSpreadOverRowsAndTransposed) {
  auto E = Quiet(extText);
  Link_Levels(*E);
  const auto Rows = Read_CSV(Read_Text(Path_Of(E->Execute())), ';');
  using V = std::vector<std::string>;
  // Each path through the linked objects is a row, and the values above it are repeated. M1's N1
  // has two sub-notes, giving two rows. N2 has none, so its sub-note cells are blank. M2 has no
  // notes at all.
  const std::vector<V> Expected = {
      {"", "Libellé", "Notes", "Texte", "Sous-notes", "Texte"},
      {"Pompe", "simple", "N1", "t1", "N3", "t3"},
      {"Pompe", "simple", "N1", "t1", "N4", "t4"},
      {"Pompe", "simple", "N2", "t2", "", ""},
      {"Vanne", "a;b \"c\"<br>d", "", "", "", ""},
  };
  EXPECT_EQ(Rows, Expected);

  auto T = Quiet(extText);
  Link_Levels(*T);
  T->bTranspose = true;
  // Another stem keeps the transposed file from replacing the first run's file, although only this
  // file is read.
  T->sBase_Filename = "Transposed";
  const auto Lines = Read_CSV(Read_Text(Path_Of(T->Execute())), ';');
  // Transposed, row c of the file is column c of the expected table, so there are as many rows as
  // columns: 6.
  ASSERT_EQ(Lines.size(), Expected[0].size());
  for (size_t c = 0; c < Lines.size(); ++c) {
    V Column;
    for (const V& Row : Expected) Column.push_back(Row[c]);
    EXPECT_EQ(Lines[c], Column) << c;
  }
}

TEST_P(Exportation_Run, AnUnsavedExportationHasTheColumnsOfTheSavedOne) {
  // The levels of the link test, not yet saved: temporary (negative) keys.
  auto E = Quiet(extText);
  // Parents refer to the negative keys of unsaved levels, so the run must resolve the tree by
  // these keys and not by stored ones.
  Set_Levels(*E, {{-1, 0, iLabel, 1}, {-2, 0, iNotes, 2}, {-3, -2, iNote_Text, 1}, {-4, -2, iSub_Notes, 2},
                  {-5, -4, iNote_Text, 1}});
  E->sBase_Filename = "Unsaved";
  const auto Unsaved = Read_CSV(Read_Text(Path_Of(E->Execute())), ';');
  using V = std::vector<std::string>;
  ASSERT_FALSE(Unsaved.empty());
  EXPECT_EQ(Unsaved[0], (V{"", "Libellé", "Notes", "Texte", "Sous-notes", "Texte"}));

  E->sBase_Filename = "Saved";
  // Write stores the exportation and its levels. The asserts then check that every key has become
  // positive.
  E->Write();
  ASSERT_GT(E->ID, 0);
  for (TObject* p : *E->Get_Attribute_Set()->OL_Level) ASSERT_GT(static_cast<TS_Attribute_Set_Level*>(p)->ID, 0);
  EXPECT_EQ(Read_CSV(Read_Text(Path_Of(E->Execute())), ';'), Unsaved) << "saved, in memory";
  Load_Structure();
  // After reloading the structure, the stored exportation comes from the cache. It is given the
  // same two machines before its run is compared.
  TE_Exportation* pStored = Cached(E->ID);
  ASSERT_NE(pStored, nullptr);
  auto IDs = List_Of({S(iM1), S(iM2)});
  pStored->Preselect_Objects(IDs.get());
  EXPECT_EQ(Read_CSV(Read_Text(Path_Of(pStored->Execute())), ';'), Unsaved) << "read back from the database";
}

// The top cells of plain attributes are made from the values read, the
// linked objects' cells from their own values: the same attribute at the top
// and under a link gives each object its own, several values joined in order.
TEST_P(Exportation_Run, APlainAttributeAtTheTopAndUnderALinkKeepsEachObjectsValues) {
  // A second text value on N2. The top cell joins N2's values in order as "t2|t2b", while under
  // the link each note still shows only its own text.
  Text(iN2, iNote_Text, "t2b");
  auto E = Quiet_Exportation(extText, Out.Path(), {S(iN1), S(iN2)});
  // The exportation is switched to notes, so its rows are the two chosen notes N1 and N2.
  E->Set_ID_OT(object_fixture::iOT_Note);
  Set_Levels(*E, {{1, 0, iNote_Text, 1}, {2, 0, iSub_Notes, 2}, {3, 2, iNote_Text, 1}});
  using V = std::vector<std::string>;
  const std::vector<V> Expected = {
      {"", "Texte", "Sous-notes", "Texte"},
      {"N1", "t1", "N3", "t3"},
      {"N1", "t1", "N4", "t4"},
      {"N2", "t2|t2b", "", ""},
  };
  EXPECT_EQ(Read_CSV(Read_Text(Path_Of(E->Execute())), ';'), Expected);
}

// A link with no level below is written from the values read: the names its
// linked objects show, in the link's order, a host's name first, as the same
// link with a level below shows them through the linked objects.
TEST_P(Exportation_Run, ALinkWithoutLevelsBelowShowsTheNamesOfItsLinkedObjects) {
  // Gives "Note deux" for N2 and an empty text for every other object, in which case N1 still
  // shows its stored name, as the expectations below show.
  Set_Callback_Get_Name([](int32_t ATD, int32_t AID) {
    return ATD == iTD_Object && AID == iN2 ? std::string("Note deux") : std::string();
  });
  // Restores the default naming when the test's scope ends, including on a failed assertion, so
  // later tests do not see the callback.
  struct TReset {
    ~TReset() { Set_Callback_Get_Name(nullptr); }
  } Reset;
  using V = std::vector<std::string>;
  auto Leaf = Quiet(extText);
  Set_Levels(*Leaf, {{1, 0, iNotes, 1}});
  // With no level below, M1's notes are joined into one cell with "<v>" in link order: "N1<v>Note
  // deux".
  EXPECT_EQ(Read_CSV(Read_Text(Path_Of(Leaf->Execute())), ';'),
            (std::vector<V>{{"", "Notes"}, {"Pompe", "N1<v>Note deux"}, {"Vanne", ""}}));
  auto Walked = Quiet(extText);
  Set_Levels(*Walked, {{1, 0, iNotes, 1}, {2, 1, iNote_Text, 1}});
  Walked->sBase_Filename = "Walked";
  // With a level below, each linked note gets its own row and shows the same names as the joined
  // cell above.
  EXPECT_EQ(Read_CSV(Read_Text(Path_Of(Walked->Execute())), ';'),
            (std::vector<V>{
                {"", "Notes", "Texte"}, {"Pompe", "N1", "t1"}, {"Pompe", "Note deux", "t2"}, {"Vanne", "", ""}}));
}

TEST_P(Exportation_Run, ManualChoiceAndTheLogsChoice) {
  auto E = Quiet(extText);
  // The quiet exportation comes with M1 and M2 already chosen, each ID followed by CR LF.
  EXPECT_EQ(E->Get_SL_ID_Object()->Text(), S(iM1) + "\r\n" + S(iM2) + "\r\n");
  // With a choice already made, passing no list keeps it.
  E->Preselect_Objects(nullptr);
  EXPECT_EQ(E->Get_SL_ID_Object()->Count(), 2) << "a choice made stands";
  E->Preselect_Objects(iM2);
  EXPECT_EQ(E->Get_SL_ID_Object()->Count(), 1) << "a given list chooses again";
  // Clearing bOP_Done makes the next call choose again, and with no list given nothing is chosen.
  E->bOP_Done = false;
  E->Preselect_Objects(nullptr);
  EXPECT_EQ(E->Get_SL_ID_Object()->Count(), 0);

  // By the requirement list: its preselection of M2 only, no criterion, so
  // every preselected object is selected.
  auto M = Quiet(extText);
  M->iOPT = optMCS;
  M->bOP_Done = false;
  // By requirement list: its preselection holds only M2, and with bComplete_Object_Type false only
  // those IDs are taken.
  M->Set_RL(Create_Requirement_List(0));
  M->Get_RL()->Set_ID_OT(object_fixture::iOT_Machine);
  M->Get_RL()->Get_Preselection_Criterion()->bComplete_Object_Type = false;
  auto Only_M2 = List_Of({S(iM2)});
  M->Get_RL()->Get_Preselection_Criterion()->Set_SL_IDs(Only_M2.get());
  M->Preselect_Objects(nullptr);
  EXPECT_EQ(M->Get_SL_ID_Object()->Text(), S(iM2) + "\r\n");
  // Widening the criterion changes nothing while bOP_Done is still set. After it is cleared, every
  // machine is chosen, M1 and M2 in order.
  M->Get_RL()->Get_Preselection_Criterion()->bComplete_Object_Type = true;
  M->Preselect_Objects(nullptr);
  EXPECT_EQ(M->Get_SL_ID_Object()->Count(), 1) << "the choice made stands";
  M->bOP_Done = false;
  M->Preselect_Objects(nullptr);
  EXPECT_EQ(M->Get_SL_ID_Object()->Text(), S(iM1) + "\r\n" + S(iM2) + "\r\n");

  // A log of data modifications: M2 changed after the mark, M1 before it.
  std::unique_ptr<TMD_Log> Log(Create_Log());
  Log->sName = "Modifications";
  Log->bLog_Data_Modif = true;
  Log->bActive = true;
  Log->Write();
  Load_Structure();
  // M1's change is logged before the mark is taken, so the log run below must not pick it up.
  Handle_Action(latModif, iTD_Object, iM1, lacNone, "");
  std::unique_ptr<TMD_Action_Exportater> Reader(Create_Action_Exporter());
  Reader->Set_ID_Log(Log->ID);
  // The action list is freed at once. It is called so that Get_ID_Action_Last_Read gives a mark
  // covering M1's action.
  std::unique_ptr<TObjectList>(Reader->Create_OL_Action());
  const int32_t iMark = Reader->Get_ID_Action_Last_Read();
  ASSERT_GT(iMark, 0);
  Handle_Action(latModif, iTD_Object, iM2, lacNone, "");
  auto L = Quiet(extText);
  L->iOPT = optLog;
  L->bOP_Done = false;
  L->ID_Log = Log->ID;
  // Starts from the mark. Write stores the exportation first, so the count below finds its stored
  // row updated with the new last treated action.
  L->ID_Action_Last_Treated = iMark;
  L->Write();
  auto Rows = Read_CSV(Read_Text(Path_Of(L->Execute())), ';');
  // Header row plus M2, the only object changed after the mark.
  ASSERT_EQ(Rows.size(), 2u);
  EXPECT_EQ(Rows[1][0], "Vanne");
  EXPECT_GT(L->ID_Action_Last_Treated, iMark);
  EXPECT_EQ(Count("E_Exportation", "ID_MD_Action_Last_Treated = " + S(L->ID_Action_Last_Treated)), 1);
  // The second run starts after the action that the first treated, so only the header row is left.
  L->bOP_Done = false;
  Rows = Read_CSV(Read_Text(Path_Of(L->Execute())), ';');
  EXPECT_EQ(Rows.size(), 1u) << "nothing changed since";
}

TEST_P(Exportation_Run, XMLRootsAndObjects) {
  // Without a header the root is Objs in the namespace, with the objects as its children in their
  // order.
  auto E = Quiet(extXML);
  const std::string sPath = Path_Of(E->Execute());
  EXPECT_EQ(sPath, Out.Path() + "/Machines.xml");
  IXML_Document Document;
  Load_XML_File(sPath, Get_Namespace_KORVAL(), false, Document);
  TXML_Node Root = Document->Document_Element();
  EXPECT_EQ(Root.Base_Name(), "Objs");
  EXPECT_EQ(Root.Namespace_URI(), Get_Namespace_KORVAL());
  ASSERT_EQ(Root.Child_Elements().size(), 2u);
  EXPECT_EQ(Root.Child_Elements()[0].Get_Attribute("sName"), "Pompe");

  // With a header in business view, the root carries the object type's name and the user but not
  // its ID, and the objects sit directly under it.
  auto H = Quiet(extXML);
  H->bInclude_Header = true;
  H->iXML_Verbosity = xmlvBusiness_View;
  H->sBase_Filename = "Header";
  Load_XML_File(Path_Of(H->Execute()), Get_Namespace_KORVAL(), false, Document);
  Root = Document->Document_Element();
  EXPECT_EQ(Root.Base_Name(), "XML");
  EXPECT_EQ(Root.Get_Attribute("sOT"), "Machine");
  EXPECT_EQ(Root.Get_Attribute("sUser"), Get_Active_User_Name());
  EXPECT_FALSE(Root.Has_Attribute("ID_OT"));
  ASSERT_EQ(Root.Child_Elements().size(), 2u) << "the objects directly under the root";
  EXPECT_EQ(Root.Child_Elements()[1].Get_Attribute("sName"), "Vanne");

  // The same exportation, now at complete verbosity and under a new stem, adds ID_OT and wraps the
  // objects in one Objs element.
  H->iXML_Verbosity = xmlvComplete;
  H->sBase_Filename = "Complete";
  Load_XML_File(Path_Of(H->Execute()), Get_Namespace_KORVAL(), false, Document);
  Root = Document->Document_Element();
  EXPECT_EQ(Root.Get_Attribute("ID_OT"), S(object_fixture::iOT_Machine));
  ASSERT_EQ(Root.Child_Elements().size(), 1u);
  EXPECT_EQ(Root.Child_Elements()[0].Base_Name(), "Objs");
  EXPECT_EQ(Root.Child_Elements()[0].Child_Elements().size(), 2u);
}

TEST_P(Exportation_Run, FilesOneFolderPerObjectAndPacking) {
  // Notes need not have distinct names: two of them named alike.
  Execute("UPDATE Entite SET Nom = 'N' WHERE ID_Entite IN (" + S(iN1) + ", " + S(iN2) + ")");
  auto E = Quiet(extFile);
  E->Set_ID_OT(object_fixture::iOT_Note);
  E->Get_Attribute_Set()->OL_Level->Clear();
  E->Add_To_Attributes(iNote_Text);
  auto IDs = List_Of({S(iN1), S(iN2)});
  E->Preselect_Objects(IDs.get());
  // A file of the user's that no run may touch.
  std::ofstream(Out.Path() + "/mine.txt") << "the user's own";
  const std::string sFolder = Path_Of(E->Execute());
  EXPECT_EQ(sFolder, Out.Path() + "/Machines/");
  EXPECT_EQ(Entries_Of(sFolder), (std::vector<std::string>{"N", "N1"}));

  // Packed into the same folder, which now holds a folder of the stem's name
  // and an older archive of it: the archive lies where the exportation says,
  // in place of the older one.
  std::ofstream(Out.Path() + "/Machines.7z") << "an older archive";
  E->bZip = true;
  const std::string sArchive = Path_Of(E->Execute());
  EXPECT_EQ(sArchive, E->Get_Path_File_Exported(true));
  EXPECT_EQ(sArchive, Out.Path() + "/Machines.7z");
  // The packed run's own folder is gone, leaving only its archive. The first run's Machines folder
  // and the user's file remain.
  EXPECT_EQ(Entries_Of(Out.Path()), (std::vector<std::string>{"Machines", "Machines.7z", "mine.txt"}))
      << "only the archive is left of the packed run; the earlier run's folder and the user's file stay";
  EXPECT_EQ(Entries_Of(sFolder), (std::vector<std::string>{"N", "N1"}));
  EXPECT_EQ(Read_Text(Out.Path() + "/mine.txt"), "the user's own");
  // It holds the run's own folder, under the name it took beside the earlier one.
  TTemp_Folder Unpacked{"exportrun_unpacked"};
  ASSERT_TRUE(Unzip_File("", sArchive, Unpacked.Path()));
  const std::vector<std::string> Packed = Entries_Of(Unpacked.Path());
  // The archive holds one folder, the packed run's own. Its name is not asserted because it had to
  // differ from the existing Machines folder.
  ASSERT_EQ(Packed.size(), 1u);
  EXPECT_EQ(Entries_Of(Unpacked.Path() + "/" + Packed[0]), (std::vector<std::string>{"N", "N1"}));
}

TEST_P(Exportation_Run, AFailingArchiverRaisesAndDeletesNothing) {
  TTemp_Folder Bin{"exportrun_bin"};
  {
    std::ofstream Script(Bin.Path() + "/7za");
    Script << "#!/bin/sh\nexit 2\n";
  }
  // owner_all includes execute, which the shell needs to run the script.
  fs::permissions(Bin.Path() + "/7za", fs::perms::owner_all);
  const std::string sPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (Bin.Path() + ":" + sPath).c_str(), 1);
  for (TExportation_Type iType : {extFile, extText, extXML}) {
    SCOPED_TRACE(Get_Exportation_Type_Name(iType));
    auto E = Quiet(iType);
    E->bZip = true;
    // Stems carry the type's number. The checks below expect extText to give Packed2 and extXML
    // Packed3.
    E->sBase_Filename = "Packed" + S(iType);
    int iCode = 0;
    std::string sMessage;
    try {
      E->Execute();
    } catch (const ECoded_Error& Error) {
      iCode = Error.iError_Code;
      sMessage = Error.what();
    }
    // A failed packing raises iEC_EFile_Not_Copied and names the archive it could not make.
    EXPECT_EQ(iCode, iEC_EFile_Not_Copied);
    EXPECT_NE(sMessage.find("Packed" + S(iType) + ".7z"), std::string::npos) << sMessage;
    if (iType == extText) {
      EXPECT_TRUE(FileExists(Out.Path() + "/Packed2.csv"));
    } else if (iType == extXML) {
      EXPECT_TRUE(FileExists(Out.Path() + "/Packed3.xml")) << "the file is kept";
    } else {
      // On failure the files run's folder is left in place.
      EXPECT_TRUE(DirectoryExists(Out.Path() + "/Packed" + S(iType))) << "the folder is kept";
    }
  }
  // PATH is put back only here, so a test that stops early would leave the failing 7za first for
  // later tests.
  setenv("PATH", sPath.c_str(), 1);
}

// A visible run opens its result by the desktop's default action whatever
// bOpen says, a hidden one opens nothing. On a PATH without xdg-open, a
// visible run raises once its file is written and a hidden one, asked to open
// (bOpen), returns its path; with an xdg-open that notes what it is given, the
// visible run's result is among what it opened.
TEST_P(Exportation_Run, AVisibleRunOpensItsResultWhateverOpenSays) {
  // sBefore is a member initializer, so the old PATH is read before the constructor body replaces
  // it. The destructor puts it back.
  struct TPath_Set {
    const std::string sBefore = Env("PATH");
    explicit TPath_Set(const std::string& APath) { setenv("PATH", APath.c_str(), 1); }
    ~TPath_Set() { setenv("PATH", sBefore.c_str(), 1); }
  };
  struct TCase {
    const char* sName;
    TExportation_Type iType;
    bool bVisible, bOpen;
  };
  const TCase Cases[] = {
      {"text, visible", extText, true, false},
      {"text, visible, to be opened by the host", extText, true, true},
      {"text, hidden, to be opened by the host", extText, false, true},
      {"XML, visible", extXML, true, false},
      {"XML, hidden, to be opened by the host", extXML, false, true},
  };
  // No_Programs is an empty folder. As the whole PATH it leaves xdg-open unfindable, so the
  // visible runs must raise.
  TTemp_Folder No_Programs{"exportrun_nobin"}, Bin{"exportrun_bin"}, Opened{"exportrun_opened"};
  {
    std::ofstream Script(Bin.Path() + "/xdg-open");
    // The script notes its first argument in a temp file, then renames it to .done, so the poll
    // never reads a half-written note.
    Script << "#!/bin/sh\nf=$(mktemp '" << Opened.Path() << "/part.XXXXXX') && printf '%s' \"$1\" > \"$f\" && "
           << "mv \"$f\" \"$f.done\"\n";
  }
  fs::permissions(Bin.Path() + "/xdg-open", fs::perms::owner_all);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.sName);
    auto E = Quiet(C.iType);
    E->bVisible = C.bVisible;
    E->bOpen = C.bOpen;
    const std::string sFile = Out.Path() + (C.iType == extText ? "/Machines.csv" : "/Machines.xml");
    // Removing the file first makes the FileExists check below prove that this case wrote it.
    fs::remove(sFile);
    {
      TPath_Set Path(No_Programs.Path());
      if (C.bVisible) {
        // A visible run writes its file and then raises EOSError when the opener cannot be
        // started.
        EXPECT_THROW(E->Execute(), EOSError);
      } else {
        // A hidden run opens nothing even with bOpen set and returns its path.
        EXPECT_EQ(Path_Of(E->Execute()), sFile);
      }
    }
    EXPECT_TRUE(FileExists(sFile));
    if (!C.bVisible) continue;
    std::string sResult;
    {
      // The second run finds the noting xdg-open first on PATH.
      TPath_Set Path(Bin.Path() + ":" + Env("PATH"));
      sResult = Path_Of(E->Execute());
    }
    EXPECT_EQ(sResult, sFile);
    // xdg-open runs on its own: what it noted is waited for.
    bool bOpened = false;
    // xdg-open runs detached, so its note is polled for up to 500 × 20 ms, that is 10 seconds.
    for (int i = 0; i < 500 && !bOpened; ++i) {
      for (const std::string& sName : Entries_Of(Opened.Path()))
        if (sName.size() > 5 && sName.substr(sName.size() - 5) == ".done")
          bOpened = bOpened || Read_Text(Opened.Path() + "/" + sName) == sResult;
      if (!bOpened) usleep(20000);
    }
    EXPECT_TRUE(bOpened) << testing::PrintToString(Entries_Of(Opened.Path()));
  }
}

TEST_P(Exportation_Run, PackedTextAndXMLKeepTheirContent) {
  auto E = Quiet(extXML);
  E->bZip = true;
  // Without file values the XML archive holds the document alone.
  const std::string sArchive = Path_Of(E->Execute());
  EXPECT_EQ(sArchive, Out.Path() + "/Machines.7z");
  ASSERT_TRUE(FileExists(sArchive));
  TTemp_Folder Unpacked{"exportrun_unpacked"};
  ASSERT_TRUE(Unzip_File("", sArchive, Unpacked.Path()));
  EXPECT_EQ(Entries_Of(Unpacked.Path()), std::vector<std::string>{"Machines.xml"}) << "without file values, the file";

  auto T = Quiet(extText);
  T->bZip = true;
  T->sBase_Filename = "Table";
  EXPECT_EQ(Path_Of(T->Execute()), Out.Path() + "/Table.7z");
  EXPECT_TRUE(FileExists(Out.Path() + "/Table.csv")) << "the text file is kept";
  // Unpacked into the same folder as the XML archive. Table.csv differs by name, so it is read
  // back on its own.
  ASSERT_TRUE(Unzip_File("", Out.Path() + "/Table.7z", Unpacked.Path()));
  EXPECT_EQ(Read_Text(Unpacked.Path() + "/Table.csv"), Read_Text(Out.Path() + "/Table.csv"));
}

TEST_P(Exportation_Run, WebScriptCarriesTheArgumentsAsLiteralsOnly) {
  // A folder whose name holds a quote and the end of a script element.
  const std::string sDir = Out.Path() + "/a\"b</script><x";
  auto E = Quiet(extExcel);
  E->sDir = sDir;
  E->bVB_Script = true;
  E->sPath_File_Config = Out.Path() + "/Conf.xls";
  const std::string sScript = Path_Of(E->Execute());
  EXPECT_EQ(sScript.rfind("<script language=\"vbscript\">", 0), 0u);
  size_t iEnd = 0, iEnds = 0;
  // Case-insensitive count of "</script". iEnd ends as the position of the last one.
  for (size_t i = 0; (i = LowerCase(sScript).find("</script", i)) != std::string::npos; ++i) iEnd = i, ++iEnds;
  EXPECT_EQ(iEnds, 1u) << "only the block's own end";
  // The single end tag is the script's final 9 characters, "</script>".
  EXPECT_EQ(iEnd, sScript.size() - 9);

  const std::vector<std::string> L = vbscript_reader::Read_VBScript_Literals(sScript);
  // Returns L.size() when the text is not among the literals, so the EXPECT_LT checks below mean
  // "present".
  auto Index_Of = [&L](const std::string& AText) {
    return static_cast<size_t>(std::find(L.begin(), L.end(), AText) - L.begin());
  };
  EXPECT_LT(Index_Of("Excel.Application"), L.size());
  EXPECT_LT(Index_Of("../Activation_ActiveX_" + Get_Active_Language_Code() + ".htm"), L.size());
  EXPECT_LT(Index_Of(Out.Path() + "/Conf.xls"), L.size());
  // After "!Initialize" come 13 arguments, then "!Treat_Data_File" at i + 14 and its two
  // arguments, so exactly i + 17 literals in all.
  const size_t i = Index_Of("!Initialize");
  ASSERT_LT(i + 14, L.size()) << testing::PrintToString(L);
  // Takes the 13 literals from i + 1 up to, but not including, i + 14.
  const std::vector<std::string> Initialize(L.begin() + static_cast<long>(i) + 1,
                                            L.begin() + static_cast<long>(i) + 14);
  const std::vector<std::string> Expected = {sDir + "/", TDToStr(iTD_Date_Only),
                                             TDToStr(iTD_Date_Time), TDToStr(iTD_Interval),
                                             TDToStr(iTD_Interval_Mean), TDToStr(iTD_Table), TDToStr(iTD_Link),
                                             TDToStr(4), Get_Date_Format(), Get_Date_and_Time_Format(), "Min", "Max",
                                             "Moy"};
  EXPECT_EQ(Initialize, Expected);
  EXPECT_EQ(L[i + 14], "!Treat_Data_File");
  ASSERT_EQ(L.size(), i + 17);
  EXPECT_EQ(L[i + 15], Out.Path() + "/");
  EXPECT_EQ(L[i + 16], sDir + "/Machines.csv");
  // The macros read a data file that the run writes into sDir under the stem's name.
  EXPECT_TRUE(FileExists(sDir + "/Machines.csv")) << "the data file the macros read";
}

TEST_P(Exportation_Run, ADesktopWorkbookWithoutItsConfigurationRaises3584) {
  // An empty configuration path and one naming a missing file must both raise the same code.
  for (const std::string& sConfig : {std::string(), Out.Path() + "/Missing.xls"}) {
    auto E = Quiet(extExcel);
    E->sPath_File_Config = sConfig;
    int iCode = 0;
    try {
      E->Execute();
    } catch (const ECoded_Error& Error) {
      iCode = Error.iError_Code;
    }
    EXPECT_EQ(iCode, iEC_EFile_Config_Not_Correctly_Defined) << sConfig;
  }
}

TEST_P(Exportation_Run, XMLDocumentReimportedGivesTheValuesBack) {
  Ready_To_Import();
  auto E = Quiet(extXML);
  const std::string sPath = Path_Of(E->Execute());
  // The label and mass values are deleted, so that only the import can bring them back.
  Execute("DELETE FROM Donnee_Chaine WHERE ID_Propriete_Entite = " + S(iLabel));
  Execute("DELETE FROM Donnee_Point");
  IXML_Document Document;
  Load_XML_File(sPath, Get_Namespace_KORVAL(), false, Document);
  // Each object element is imported on its own, with files looked for beside the document.
  for (const TXML_Node& Object : Document->Document_Element().Child_Elements())
    Import_XML_Flow(Object.XML(), 0, ormMixed, false, ExtractFilePath(sPath));
  EXPECT_EQ(Count("Donnee_Chaine", "ID_Entite = " + S(iM1) + " AND ID_Propriete_Entite = " + S(iLabel) +
                                       " AND Valeur = 'simple'"),
            1);
  // M2's label holds a quote, ";" and a line break, so only its presence is counted.
  EXPECT_EQ(Count("Donnee_Chaine", "ID_Entite = " + S(iM2) + " AND ID_Propriete_Entite = " + S(iLabel)), 1);
  EXPECT_EQ(Count("Donnee_Point", "ID_Entite = " + S(iM1) + " AND Valeur_Min = 12.5"), 1);
  // The import updates the two machines and creates no new ones.
  EXPECT_EQ(Count("Entite", "ID_Type_Entite = " + S(object_fixture::iOT_Machine)), 2) << "the same objects";
}

// The exported file as Python's own XML reader (expat) reads it: for each
// element, its attributes and its text, one JSON line each; the reader's
// complaint when the file is not well-formed XML 1.0.
TProgram_Run Python_XML_Reading(const std::string& APath) {
  // e.tag.split('}')[-1] strips the "{namespace}" prefix. A document that is not well-formed makes
  // the parse raise and the exit code non-zero.
  return Run_Python_Reader("import json, sys\n"
                           "import xml.etree.ElementTree as ET\n"
                           "for e in ET.parse(sys.argv[1]).getroot().iter():\n"
                           "    print(json.dumps([e.tag.split('}')[-1], e.attrib, e.text]))\n",
                           {APath});
}

TEST_P(Exportation_Run, XMLCarriesEveryTextAsWellFormedXMLAndTheLogNamesWhatWasReplaced) {
  Ready_To_Import();
  struct TCase {
    const char* sName;
    std::string sBad;  // what XML 1.0 cannot carry
  };
  const TCase Cases[] = {{"U+0001", "\x01"},
                         {"U+0008", "\x08"},
                         {"U+001F", "\x1F"},
                         {"NUL", std::string(1, '\0')},
                         {"lone continuation byte", "\x80"}};
  // MariaDB's utf8mb4 columns refuse bytes that are not UTF-8: no such text is stored there to export.
  const bool bStores_Bytes = GetParam() == TTest_Backend::SQLite;
  // What each of them becomes, and what stays around it.
  const std::string sCarried_Label = "a\xEF\xBF\xBD" "b", sCarried_Name = "Pompe\xEF\xBF\xBDx";
  int iRun = 0;
  for (const TCase& C : Cases) {
    // The lone byte cannot be stored on MariaDB, so that case runs only on SQLite.
    if (!bStores_Bytes && C.sBad == "\x80") continue;
    for (TXML_Verbosity iVerbosity : {xmlvComplete, xmlvBusiness_View}) {
      SCOPED_TRACE(std::string(C.sName) + (iVerbosity == xmlvComplete ? ", complete" : ", business view"));
      {
        // Parameters carry the bad bytes, NUL included, into the database untouched by SQL
        // quoting. Each run overwrites M1's name and M2's label.
        auto Query = Create_Query();
        Query->Set_SQL("UPDATE Donnee_Chaine SET Valeur = :pValue WHERE ID_Entite = :pObject AND "
                       "ID_Propriete_Entite = :pAttribute");
        Set_Param_String(*Query, "pValue", "a" + C.sBad + "b");
        Set_Param_Integer(*Query, "pObject", iM2, false);
        Set_Param_Integer(*Query, "pAttribute", iLabel, false);
        Exec_SQL(*Query, nullptr, true);
        Query->Set_SQL("UPDATE Entite SET Nom = :pName WHERE ID_Entite = :pObject");
        Set_Param_String(*Query, "pName", "Pompe" + C.sBad + "x");
        Set_Param_Integer(*Query, "pObject", iM1, false);
        Exec_SQL(*Query, nullptr, true);
      }
      auto E = Quiet(extXML);
      E->iXML_Verbosity = iVerbosity;
      // A stem per run keeps each run's document and its log apart.
      E->sBase_Filename = "Run" + S(++iRun);
      const std::string sPath = Path_Of(E->Execute());
      const TProgram_Run Read = Python_XML_Reading(sPath);
      // Exit 0 means the reader parsed the file as well-formed XML. On failure the checks on its
      // output are skipped.
      EXPECT_EQ(Read.iExit, 0) << Read.sOut << Read.sErr;
      if (Read.iExit != 0) continue;
      const std::string& sRead = Read.sOut;
      // JSON writes U+FFFD as \ufffd: nothing after the replaced character is cut.
      EXPECT_NE(sRead.find("a\\ufffdb"), std::string::npos) << sRead;
      EXPECT_NE(sRead.find("Pompe\\ufffdx"), std::string::npos) << sRead;

      // The log lies beside the document with the .log extension, and the exportation reports the
      // same path.
      const std::string sLog = ChangeFileExt(sPath, ".log");
      EXPECT_EQ(sLog, E->Get_Path_File_Log()) << "the log the exportation names";
      EXPECT_TRUE(FileExists(sLog)) << sLog;
      const std::string sLog_Text = Read_Text(sLog);
      const std::vector<std::string> Lines = Lines_Of(sLog_Text);
      // One line per replaced text: M1's name (with its ID) and M2's Libellé value.
      EXPECT_EQ(Lines.size(), 2u) << sLog_Text;
      if (Lines.size() != 2u) continue;
      EXPECT_NE(Lines[0].find(sCarried_Name), std::string::npos) << Lines[0];
      EXPECT_NE(Lines[0].find(S(iM1)), std::string::npos) << Lines[0];
      EXPECT_NE(Lines[1].find("Vanne"), std::string::npos) << Lines[1];
      EXPECT_NE(Lines[1].find("Libellé"), std::string::npos) << Lines[1];
      // Only the complete document is imported back, which checks that the label is stored with
      // its replacement character.
      if (iVerbosity != xmlvComplete) continue;

      // The importation takes the file back, the replacement with it.
      Execute("DELETE FROM Donnee_Chaine WHERE ID_Propriete_Entite = " + S(iLabel));
      IXML_Document Document;
      Load_XML_File(sPath, Get_Namespace_KORVAL(), false, Document);
      Check_XML_Parse_Error(Document);
      for (const TXML_Node& Object : Document->Document_Element().Child_Elements())
        Import_XML_Flow(Object.XML(), 0, ormMixed, false, ExtractFilePath(sPath));
      EXPECT_EQ(Count("Donnee_Chaine", "ID_Entite = " + S(iM2) + " AND ID_Propriete_Entite = " + S(iLabel) +
                                           " AND Valeur = '" + sCarried_Label + "'"),
                1);
    }
  }
}

TEST_P(Exportation_Run, AnXMLRunWritesWhereItsExportedPathSaysAndItsFilesImportFromThere) {
  Ready_To_Import();
  // Plans are files of a type kept in a folder "Plans" of their own.
  Execute("INSERT INTO S_File_Type (ID_S_File_Type, sName, sRDir, bRead_Only, iFile_Index_Type, bVersion, bDate_File, "
          "bBase_Name_Modifiable, bIndex_Modifiable) VALUES (5, 'Plans', 'Plans', 0, 0, 0, 0, 1, 1)");
  // The plan attribute now keeps its files under the "Plans" file type.
  Execute("UPDATE Propriete_Entite SET ID_Type_Document = 5 WHERE ID_Propriete_Entite = " + S(iPlan));
  Load_Structure();
  TTemp_Folder Sources{"exportrun_sources"};
  std::ofstream(Sources.Path() + "/plan.txt") << "the plan of the pump";
  // Publishes a file for M1's plan. Its stored name must not be empty for the export to carry it.
  std::unique_ptr<TD_Data_File> Plan(Create_Data_File_For_Publication(iPlan, iM1, Sources.Path() + "/plan.txt", true));
  Plan->Write();
  const std::string sStored = Plan->Get_Filename();
  ASSERT_FALSE(sStored.empty());
  std::ofstream(Out.Path() + "/mine.txt") << "the user's own";

  // The values of the plan are gone before each import, which brings them back.
  auto Imported_Back = [this](const std::string& AXML, const std::string& AFiles_Folder) {
    Execute("DELETE FROM Donnee_Document WHERE ID_Propriete_Entite = " + S(iPlan));
    IXML_Document Document;
    Load_XML_File(AXML, Get_Namespace_KORVAL(), false, Document);
    Check_XML_Parse_Error(Document);
    for (const TXML_Node& Object : Document->Document_Element().Child_Elements())
      Import_XML_Flow(Object.XML(), 0, ormMixed, false, AFiles_Folder);
    return Count("Donnee_Document", "ID_Propriete_Entite = " + S(iPlan) + " AND ID_Entite = " + S(iM1));
  };
  for (bool bZip : {false, true}) {
    SCOPED_TRACE(bZip ? "packed" : "not packed");
    auto E = Quiet(extXML);
    E->Add_To_Attributes(iPlan);
    E->bZip = bZip;
    E->sBase_Filename = bZip ? "Packed" : "Plain";
    // Before the run, Get_Path_File_Exported(false) already gives the document's path. With true
    // it gives the run's result, which is the archive when packed.
    const std::string sXML = E->Get_Path_File_Exported(false);
    EXPECT_EQ(sXML, Out.Path() + "/" + E->sBase_Filename + ".xml");
    const std::string sResult = Path_Of(E->Execute());
    EXPECT_EQ(sResult, E->Get_Path_File_Exported(true));
    ASSERT_TRUE(FileExists(sXML)) << testing::PrintToString(Entries_Of(Out.Path()));
    // Even when packed, the document is kept beside its files, so importing from its own folder
    // finds them.
    EXPECT_EQ(Imported_Back(sXML, ExtractFilePath(sXML)), 1) << "the file is found from the document's folder";
    if (bZip) {
      // Unpacked anywhere, the document still finds its files beside it.
      TTemp_Folder Unpacked{"exportrun_unpacked"};
      ASSERT_TRUE(Unzip_File("", sResult, Unpacked.Path()));
      const std::string sUnpacked = Unpacked.Path() + "/Packed.xml";
      ASSERT_TRUE(FileExists(sUnpacked)) << testing::PrintToString(Entries_Of(Unpacked.Path()));
      // Unpacked elsewhere, the document still finds its files relative to itself.
      EXPECT_EQ(Imported_Back(sUnpacked, Unpacked.Dir()), 1);
    }
  }
  // Neither run touched the user's file in the same folder.
  EXPECT_EQ(Read_Text(Out.Path() + "/mine.txt"), "the user's own");

  // Into the temporary folder: the document lies in the run's new folder itself.
  auto T = Quiet(extXML);
  T->Add_To_Attributes(iPlan);
  T->sDir = Get_Abbreviation_KORVAL_Temp_Path();
  const std::string sTemp_XML = Path_Of(T->Execute());
  EXPECT_EQ(ExtractFileName(sTemp_XML), "Machines.xml");
  // The document's folder sits directly in the temporary folder: a new folder made for this run.
  EXPECT_EQ(ExtractFilePath(ExcludeTrailingPathDelimiter(ExtractFilePath(sTemp_XML))),
            IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(false)))
      << sTemp_XML;
  EXPECT_EQ(Imported_Back(sTemp_XML, ExtractFilePath(sTemp_XML)), 1);
}

// Each test reads its backend through GetParam() as a TTest_Backend. This instantiates the suite
// over those backends.
LUMDEN_ON_BOTH_BACKENDS(Exportation_Run);
}  // namespace
