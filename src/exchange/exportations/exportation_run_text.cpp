// The separated-values output: header cells, the rows of each object (link
// levels spread over rows), transposed or not, and the text file.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/files/archived_files.h"
#include "exchange/exportations/exportation_run.h"
#include "data/values/link_ids.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/objects/base_objects.h"
#include "foundation/helpers/number_helpers.h"
#include "lumden/archived_files.h"
#include "lumden/attributes.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/login.h"
#include "lumden/metamodel_functions.h"
#include "lumden/object_data.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "platform/object_cast.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"

namespace {
// The cells of one object: one list per level in tree order, all as tall as
// the object's rows.
struct TObject_Rows {
  std::vector<std::vector<std::string>> Cells;
  int iRows = 0;
  void Add_Rows(int ACount) {
    iRows += ACount;
    for (auto& Column : Cells) Column.resize(static_cast<size_t>(iRows));
  }
};

struct TRow_Filler {
  TExportation_Run& Run;
  // Tree index of each level, and the tree indexes of each level's children
  // (key 0: the top levels).
  std::unordered_map<int32_t, int> Index_Of;
  std::unordered_map<int32_t, std::vector<int>> Children;
  // What each level's attribute is, by tree index: looked up once, not per
  // object. A direct level's values are read in the manager's own list (pDirect).
  struct TLevel_Kind {
    bool bInherited, bFile, bLeaf;
    TObjectList* pDirect;
    bool bLink;
  };
  std::vector<TLevel_Kind> Kinds;
  // Where each direct level's search for the next object starts.
  mutable std::vector<size_t> Cursors;

  explicit TRow_Filler(TExportation_Run& ARun) : Run(ARun) {
    for (int i = 0; i < static_cast<int>(ARun.Tree.size()); ++i) {
      Index_Of[ARun.Tree[static_cast<size_t>(i)]->ID] = i;
      Children[ARun.Tree[static_cast<size_t>(i)]->ID_Parent].push_back(i);
    }
    for (TS_Attribute_Set_Level* pLevel : ARun.Tree) {
      const int32_t iTD = Get_Attribute_TD(pLevel->ID_Attribute);
      TLevel_Kind Kind{Get_Attribute_Inherited(pLevel->ID_Attribute), iTD == iTD_File, !Children.count(pLevel->ID),
                       nullptr, iTD == iTD_Forward || iTD == iTD_Enumeration};
      if (Is_Direct_Level(*pLevel, Kind, iTD)) Kind.pDirect = ARun.DM->Get_OL_Data(pLevel->ID_Attribute);
      Kinds.push_back(Kind);
    }
    Cursors.assign(Kinds.size(), 0);
  }

  // A top leaf of a plain kind, whose values the object's copies would hold
  // unchanged (their classes copy every member), or of a link read forward
  // (never an associative value), whose copy holds an object per linked
  // identifier named from the manager: its cells are made from the manager's
  // values themselves, found by halves, and the objects are not given copies
  // of them. Links with levels below, inherited values, files, tables and
  // series still go through the object.
  bool Is_Direct_Level(const TS_Attribute_Set_Level& ALevel, const TLevel_Kind& AKind, int32_t ATD) const {
    static constexpr int32_t Direct_Codes[] = {iTD_Boolean,  iTD_String,        iTD_Text,      iTD_Single,
                                               iTD_Interval, iTD_Interval_Mean, iTD_Date_Only, iTD_Date_Time,
                                               iTD_Email,    iTD_URL,           iTD_Forward,   iTD_Enumeration};
    const bool bData = (Run.DM->DMQs & ((1u << dmqData) | (1u << dmqData_Source))) != 0;
    return bData && ALevel.ID_Parent == 0 && AKind.bLeaf && !AKind.bInherited &&
           std::find(std::begin(Direct_Codes), std::end(Direct_Codes), ATD) != std::end(Direct_Codes);
  }

  // The manager's values of a direct level for the object, in its order
  // (object, attribute, key), as the object's sorted copies would come. The
  // objects mostly come in the lists' order: the search starts where the
  // previous object's values ended (ACursor) and halves only when the object
  // is not found there.
  static void Direct_Values(TObjectList* AList, int32_t AID_Object, std::vector<TD_Data*>& Values, size_t& ACursor) {
    Values.clear();
    if (!AList) return;
    const auto ID_Below = [](TObject* p, int32_t AID) { return static_cast<TD_Data*>(p)->ID_Object < AID; };
    auto First = AList->begin(), Last = AList->end();
    auto It = First + static_cast<std::ptrdiff_t>(std::min(ACursor, static_cast<size_t>(AList->Count())));
    const bool bAfter = It == First || ID_Below(*(It - 1), AID_Object);
    const bool bBefore = It == Last || !ID_Below(*It, AID_Object);
    if (!bAfter) It = std::lower_bound(First, It, AID_Object, ID_Below);
    else if (!bBefore) It = std::lower_bound(It, Last, AID_Object, ID_Below);
    for (; It != Last && static_cast<TD_Data*>(*It)->ID_Object == AID_Object; ++It)
      Values.push_back(static_cast<TD_Data*>(*It));
    ACursor = static_cast<size_t>(It - First);
  }

  // The object's own values in list order, each with its attribute: one pass
  // over the list for all the levels it fills.
  using TOwn_Values = std::vector<std::pair<int32_t, TD_Data*>>;
  static TOwn_Values Own_Values(TObjectList* AOL_Data, int32_t AID_Object) {
    TOwn_Values Own;
    if (!AOL_Data) return Own;
    for (TObject* p : *AOL_Data)
      if (auto* pValue = Cast_To<TD_Data>(p); pValue && pValue->ID_Object == AID_Object)
        Own.emplace_back(pValue->ID_Attribute, pValue);
    return Own;
  }

  static void Values_Of(const TOwn_Values& AOwn, TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object,
                        bool AInherited, std::vector<TD_Data*>& Values) {
    Values.clear();
    if (!AOL_Data) return;
    if (AInherited) {
      // Found through the object's links: the data search knows how.
      std::unique_ptr<TObjectList> Found(Create_OL_Data_Filtered(AOL_Data, AID_Attribute, AID_Object, true, false));
      for (TObject* p : *Found) Values.push_back(static_cast<TD_Data*>(p));
      return;
    }
    for (const auto& [iAttribute, pValue] : AOwn)
      if (iAttribute == AID_Attribute) Values.push_back(pValue);
  }

  // A value's text as the object's copy of it gives it; a direct link's names
  // those its copy's linked objects would have.
  std::string Text_Of(TD_Data* AValue, bool ADirect_Link) const {
    auto* pLink = ADirect_Link ? Cast_To<TD_Data_Link>(AValue) : nullptr;
    if (!pLink) return AValue->ToString(false, false, nullptr);
    const TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
    std::string sText;
    for (int i = 0; i < SL_ID.Count(); ++i) {
      const int32_t iID = Linked_ID(SL_ID, i);
      sText = Add_Str(sText, Shown_Name(iTD_Object, iID, Run.DM->Get_Linked_Object_Name(iID)), "<v>");
    }
    return sText;
  }

  // A picture of a file attribute goes into the output folder under its name.
  void Extract_Pictures(const std::vector<TD_Data*>& AValues) const {
    if (Run.Output.sDir_Output.empty()) return;
    for (TD_Data* pValue : AValues) {
      auto* pFile = Cast_To<TD_Data_File>(pValue);
      if (!pFile || !Is_Image_File(pFile->Get_Filename())) continue;
      if (TD_Archived_File* pArchived = pFile->Get_Archived_File())
        pArchived->Extract_File(Run.Output.sDir_Output + Exported_File_Name(pFile->Get_Filename()));
    }
  }

  // Fills the levels under AParent for the object whose rows so far are
  // [AStart, AStart + AHeight), the last rows there are; the rows added.
  int Fill(TObject_Rows& ARows, TObjectList* AOL_Data, int32_t AID_Object, int32_t AParent, int AStart,
           int AHeight) const {
    int iAdded = 0;
    const auto It = Children.find(AParent);
    if (It == Children.end()) return 0;
    const TOwn_Values Own = Own_Values(AOL_Data, AID_Object);
    // One list for the values of each level in turn.
    std::vector<TD_Data*> Values;
    for (int iLevel : It->second) {
      TS_Attribute_Set_Level* pLevel = Run.Tree[static_cast<size_t>(iLevel)];
      const int iBlock = AHeight + iAdded;
      const TLevel_Kind& Kind = Kinds[static_cast<size_t>(iLevel)];
      // Only top levels are direct.
      if (Kind.pDirect)
        Direct_Values(Kind.pDirect, AID_Object, Values, Cursors[static_cast<size_t>(iLevel)]);
      else
        Values_Of(Own, AOL_Data, pLevel->ID_Attribute, AID_Object, Kind.bInherited, Values);
      auto& Column = ARows.Cells[static_cast<size_t>(iLevel)];
      if (Kind.bLeaf) {
        const bool bDirect_Link = Kind.pDirect && Kind.bLink;
        std::string sText = Values.empty() ? std::string() : Text_Of(Values[0], bDirect_Link);
        for (size_t i = 1; i < Values.size(); ++i) {
          sText += '|';
          sText += Text_Of(Values[i], bDirect_Link);
        }
        // The last row of the block takes the text itself.
        for (int r = AStart; r + 1 < AStart + iBlock; ++r) Column[static_cast<size_t>(r)] = sText;
        if (iBlock > 0) Column[static_cast<size_t>(AStart + iBlock - 1)] = std::move(sText);
        if (Kind.bFile) Extract_Pictures(Values);
        continue;
      }
      std::vector<TS_Object_Data*> Linked;
      for (TD_Data* pValue : Values)
        if (auto* pLink = Cast_To<TD_Data_Link>(pValue))
          for (TObject* p : *pLink->Get_OL_Object())
            if (auto* pObject = Cast_To<TS_Object_Data>(p)) Linked.push_back(pObject);
      for (size_t k = 0; k < Linked.size(); ++k) {
        int iGroup = AStart;
        if (k > 0) {
          iGroup = ARows.iRows;
          ARows.Add_Rows(iBlock);
          // The levels before this one repeat their cells of the block.
          for (int t = 0; t < iLevel; ++t)
            for (int r = 0; r < iBlock; ++r)
              ARows.Cells[static_cast<size_t>(t)][static_cast<size_t>(iGroup + r)] =
                  ARows.Cells[static_cast<size_t>(t)][static_cast<size_t>(AStart + r)];
          iAdded += iBlock;
        }
        for (int r = iGroup; r < iGroup + iBlock; ++r) Column[static_cast<size_t>(r)] = Linked[k]->Get_Name();
        iAdded += Fill(ARows, Linked[k]->OL_Data.get(), Linked[k]->ID, pLevel->ID, iGroup, iBlock);
      }
    }
    return iAdded;
  }
};

std::string Unit_Name(int32_t AID_Attribute) {
  const int32_t iUnit = Get_Attribute_ID_Unit(AID_Attribute);
  return iUnit > 0 ? Get_Unit_Name(iUnit) : std::string();
}

// The header cells of a working level's column.
std::vector<std::string> Header_Of(TExportation_Run& ARun, TS_Attribute_Set_Level& ALevel,
                                   const std::unordered_map<int32_t, TS_Attribute_Set_Level*>& ABy_ID) {
  const int32_t iAttribute = ALevel.ID_Attribute;
  if (!ARun.E.bInclude_Header) return {Get_Attribute_Name(iAttribute)};
  std::string sTab = Get_Attribute_Name(Get_Attribute_ID_Tab(iAttribute));
  if (ALevel.ID_Parent != 0) {
    const auto It = ABy_ID.find(ALevel.ID_Parent);
    if (It != ABy_ID.end()) {
      const int32_t iParent = It->second->ID_Attribute;
      sTab = Fmt("%s => %s", Get_OT_Name(Get_Attribute_ID_OT_Destination(iParent)), Get_Attribute_Name(iParent)) +
             "<br>" + sTab;
    }
  }
  return {sTab, Get_Attribute_TD_Name(Get_Attribute(iAttribute, false), nullptr, nullptr), Unit_Name(iAttribute),
          Get_Attribute_Name(iAttribute)};
}
}  // namespace

namespace {
// The cell as Separated_Value_Cell writes it, at the end of AOut.
void Append_Separated_Value_Cell(std::string& AOut, const std::string& AText, const std::string& ASeparator) {
  // One pass over the cell for a one-character separator (find_first_of
  // would search its set once per character).
  bool bQuote = false;
  const bool bOne = ASeparator.size() == 1;
  for (char c : AText)
    if (c == '"' || c == '\r' || c == '\n' || (bOne && c == ASeparator[0])) {
      bQuote = true;
      break;
    }
  if (!bQuote && ASeparator.size() > 1) bQuote = AText.find(ASeparator) != std::string::npos;
  if (!bQuote) {
    AOut += AText;
    return;
  }
  AOut += '"';
  for (char c : AText) {
    if (c == '"') AOut += '"';
    AOut += c;
  }
  AOut += '"';
}
}  // namespace

std::string Separated_Value_Cell(const std::string& AText, const std::string& ASeparator) {
  std::string sCell;
  Append_Separated_Value_Cell(sCell, AText, ASeparator);
  return sCell;
}

namespace {
// The separated-values text of a run, written as it is made: the heading
// lines, then without transposing the header's rows and each object's rows as
// soon as they are made; transposed, the columns grow with each object and
// become the lines at the end.
class TSeparated_Values_Writer {
 public:
  explicit TSeparated_Values_Writer(TExportation_Run& ARun)
      : Run(ARun),
        E(ARun.E),
        bName(E.bInclude_Object_Name),
        iHeader(E.bInclude_Header ? 4 : 1),
        sSeparator(E.sSeparator_Column),
        bTranspose(E.bTranspose),
        Filler(ARun),
        Walked(*ARun.Set) {
    if (bName) Columns.emplace_back(iHeader);
    Drop_Direct_Levels();
    Add_Level_Columns();
    bRows = !Columns.empty();
    // One object's rows at a time; the lists keep their room from one object to the next.
    Rows.Cells.resize(ARun.Tree.size());
  }

  void Add_Heading_Lines() {
    if (!E.bInclude_Header) return;
    Add_Line("Date :" + sSeparator + Float_To_Str(Date()));
    Add_Line("Auteur :" + sSeparator + Separated_Value_Cell(Get_Active_User_Name(), sSeparator));
    Add_Line("Type d'Entités :" + sSeparator + Separated_Value_Cell(Get_OT_Name(E.ID_OT), sSeparator));
  }

  // Without transposing, the header's rows; transposed, the room of a row per object in each column.
  void Add_Header_Rows() {
    if (!bTranspose && bRows)
      for (size_t r = 0; r < iHeader; ++r)
        Add_Row(Columns.size(), [&](size_t c) -> const std::string& { return Columns[c][r]; });
    // Transposed, at least one row per object: the columns do not move their cells while they grow.
    if (bTranspose)
      for (auto& Column : Columns) Column.reserve(Column.size() + static_cast<size_t>(Run.OL_Object->Count()));
  }

  // The object's rows (link levels spread over rows), its values released after.
  void Add_Object(TS_Object_Data& AObject) {
    TS_Object_Data* pObject = &AObject;
    if (bWalk) Run.DM->Update_Object(pObject, &Walked);
    for (auto& Column : Rows.Cells) Column.clear();
    Rows.iRows = 0;
    Rows.Add_Rows(1);
    Filler.Fill(Rows, pObject->OL_Data.get(), pObject->ID, 0, 0, 1);
    Release_Values(*pObject);
    const size_t iColumn = bName ? 1 : 0;
    if (!bTranspose) {
      if (!bRows) return;
      const std::string sName = bName ? pObject->Get_Name() : std::string();
      for (size_t r = 0; r < static_cast<size_t>(Rows.iRows); ++r)
        Add_Row(Columns.size(), [&](size_t c) -> const std::string& {
          return c < iColumn ? sName : Rows.Cells[Tree_Index[c - iColumn]][r];
        });
      return;
    }
    if (bName) Columns[0].insert(Columns[0].end(), static_cast<size_t>(Rows.iRows), pObject->Get_Name());
    for (size_t i = 0; i < Tree_Index.size(); ++i) {
      auto& Cells = Rows.Cells[Tree_Index[i]];
      auto& Column = Columns[iColumn + i];
      Column.insert(Column.end(), std::make_move_iterator(Cells.begin()), std::make_move_iterator(Cells.end()));
    }
  }

  // Transposed, each column is a line.
  void Add_Transposed_Columns() {
    if (bTranspose)
      for (const auto& Column : Columns)
        Add_Row(Column.size(), [&](size_t r) -> const std::string& { return Column[r]; });
  }

  std::string Take_Text() { return std::move(sText); }

 private:
  // The objects are given copies of the values of the levels that are not
  // direct; with every level direct they are given nothing.
  void Drop_Direct_Levels() {
    TObjectList& Walked_Levels = *Walked.OL_Level;
    for (int i = Walked_Levels.Count() - 1; i >= 0; --i) {
      const auto It = Filler.Index_Of.find(static_cast<TS_Attribute_Set_Level*>(Walked_Levels[i])->ID);
      if (It != Filler.Index_Of.end() && Filler.Kinds[static_cast<size_t>(It->second)].pDirect) Walked_Levels.Delete(i);
    }
    bWalk = Walked_Levels.Count() > 0;
  }

  // A column per working level, with its header cells, and its level's place in the tree.
  void Add_Level_Columns() {
    std::unordered_map<int32_t, TS_Attribute_Set_Level*> By_ID;
    for (TS_Attribute_Set_Level* pLevel : Run.Tree) By_ID[pLevel->ID] = pLevel;
    for (TS_Attribute_Set_Level* pLevel : Run.Levels) {
      Columns.push_back(Header_Of(Run, *pLevel, By_ID));
      Tree_Index.push_back(static_cast<size_t>(Filler.Index_Of[pLevel->ID]));
    }
  }

  void Add_Line(const std::string& ALine) {
    sText += ALine;
    sText += "\r\n";
  }
  // The cells go straight into the text, line by line.
  template <class TCell>
  void Add_Row(size_t ACount, const TCell& ACell) {
    for (size_t c = 0; c < ACount; ++c) {
      if (c) sText += sSeparator;
      Append_Separated_Value_Cell(sText, ACell(c), sSeparator);
    }
    sText += "\r\n";
  }

  TExportation_Run& Run;
  TE_Exportation& E;
  const bool bName;
  const size_t iHeader;
  const std::string& sSeparator;
  const bool bTranspose;
  TRow_Filler Filler;
  TS_Attribute_Set Walked;
  bool bWalk = false;
  std::vector<std::vector<std::string>> Columns;
  std::vector<size_t> Tree_Index;  // per working level
  // Without any column there are no rows either.
  bool bRows = false;
  TObject_Rows Rows;
  std::string sText;
};
}  // namespace

std::string Separated_Values_Text(TExportation_Run& ARun) {
  TSeparated_Values_Writer Writer(ARun);
  Writer.Add_Heading_Lines();
  Writer.Add_Header_Rows();
  for (TObject* p : *ARun.OL_Object) Writer.Add_Object(*static_cast<TS_Object_Data*>(p));
  Writer.Add_Transposed_Columns();
  return Writer.Take_Text();
}

Variant Run_Text_Exportation(TExportation_Run& ARun) {
  TE_Exportation& E = ARun.E;
  const std::string sPath = ChangeFileExt(ARun.Output.sPath_File, ".csv");
  std::string sText = Separated_Values_Text(ARun);
  // The text's own line ends are CR LF already; the file helper adds none.
  if (sText.size() >= 2) sText.resize(sText.size() - 2);
  Save_Str_To_File(sText, sPath);
  std::string sResult = sPath;
  if (E.bZip) {
    sResult = ChangeFileExt(sPath, ".7z");
    Pack_Exported_File(sPath, sResult, false);
  }
  if (E.bVisible) Open_Exported(sResult);
  return Variant(sResult);
}
