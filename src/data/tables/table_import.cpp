// A table value built from a file a user prepared: a CSV file, a tagged text
// or a workbook's first sheet, one series per column (per line of the text).
#include <csv.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/data_tables.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/office.h"
#include "lumden/structure_cache.h"
#include "lumden/object_lists.h"
#include "lumden/table_types.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
using TGrid = std::vector<std::vector<std::string>>;

// State shared by the parser callbacks through their data pointer: Row collects the fields of the
// current record, and Rows collects the finished records.
struct TCSV_Reading {
  TGrid Rows;
  std::vector<std::string> Row;
};

// The places of a CSV file: quoted fields may hold the separator, doubled
// quotes and line breaks; a byte-order mark is skipped.
TGrid Read_CSV(const std::string& APath, char ASeparator) {
  // The file is read in binary so its bytes and line ends reach the parser unchanged.
  std::ifstream File(APath, std::ios::binary);
  if (!File) throw EFile_Missing(APath);
  std::string sBytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
  // Files shorter than three bytes fail the comparison and start at 0.
  size_t iStart = sBytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  csv_parser Parser;
  if (csv_init(&Parser, 0) != 0) throw EDev("Create_Data_Table", "the CSV reader could not start.");
  csv_set_delim(&Parser, static_cast<unsigned char>(ASeparator));
  TCSV_Reading Reading;
  // These lambdas have no captures, so they convert to the plain function pointers that csv_parse
  // takes.
  auto On_Field = [](void* AText, size_t ALength, void* AData) {
    static_cast<TCSV_Reading*>(AData)->Row.emplace_back(static_cast<const char*>(AText), ALength);
  };
  auto On_Row = [](int, void* AData) {
    auto* pReading = static_cast<TCSV_Reading*>(AData);
    pReading->Rows.push_back(std::move(pReading->Row));
    // Row is cleared after the move so the next record starts empty.
    pReading->Row.clear();
  };
  const size_t iLength = sBytes.size() - iStart;
  // csv_parse returns the number of bytes it consumed; any fewer than iLength means the input was
  // rejected.
  const bool bParsed = csv_parse(&Parser, sBytes.data() + iStart, iLength, On_Field, On_Row, &Reading) == iLength;
  // csv_fini delivers a last record that has no closing line break. The parser is freed before any
  // error is thrown.
  csv_fini(&Parser, On_Field, On_Row, &Reading);
  csv_free(&Parser);
  if (!bParsed) throw EDev("Create_Data_Table", "the file " + APath + " is not a CSV file.");
  return Reading.Rows;
}

// The places of a tagged text: each line one series, its items the rows.
TGrid Read_Tagged_Text(const std::string& AText) {
  // The tags become line and item separators, so Columns is indexed as [series][row].
  std::string sText = String_Replace(AText, "<br>", "\n");
  sText = String_Replace(sText, "<v>", "\t");
  TGrid Columns;
  std::unique_ptr<TStringList> Lines = Create_SL_From_Str(sText, "\n");
  for (int i = 0; i < Lines->Count(); ++i) {
    std::string sLine = (*Lines)[i];
    // Removes the carriage return left by CR LF line ends.
    if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
    std::unique_ptr<TStringList> Items = Create_SL_From_Str(sLine, "\t");
    std::vector<std::string> Column;
    for (int j = 0; j < Items->Count(); ++j) Column.push_back((*Items)[j]);
    Columns.push_back(std::move(Column));
  }
  return Columns;
}

// The used area of a workbook's first sheet, by rows.
TGrid Read_Workbook(const std::string& APath) {
  Variant Application;
  // Excel is quit on both the normal path and the error path.
  Start_Excel(APath, false, false, Application);
  TGrid Rows;
  try {
    const Variant Sheet = Get_XLS_Worksheet(Application, "");
    const int32_t iLast_Row = Get_XLS_Last_Row(Sheet), iLast_Column = Get_XLS_Last_Column(Sheet);
    for (int32_t iRow = 1; iRow <= iLast_Row; ++iRow) {
      std::vector<std::string> Row;
      for (int32_t iColumn = 1; iColumn <= iLast_Column; ++iColumn) {
        const Variant Value = Get_XLS_Cell_Value(Sheet, iRow, iColumn);
        // Every row holds iLast_Column entries, and empty or null cells read as an empty string.
        Row.push_back(Value.Is_Empty() || Value.Is_Null() ? std::string() : Value.As_String());
      }
      Rows.push_back(std::move(Row));
    }
  } catch (...) {
    Quit_Excel(Application, false, false);
    throw;
  }
  Quit_Excel(Application, false, false);
  return Rows;
}

// The trimmed text of a place; a place outside the source reads empty.
std::string Get_Import_Cell(const TGrid& AGrid, bool ABy_Columns, size_t ARow, size_t AColumn) {
  // By columns the outer index is the column. For example, row 1 of column 3 reads AGrid[3][1].
  const size_t iOuter = ABy_Columns ? AColumn : ARow, iInner = ABy_Columns ? ARow : AColumn;
  if (iOuter >= AGrid.size() || iInner >= AGrid[iOuter].size()) return {};
  return Trim(AGrid[iOuter][iInner]);
}

TS_Series_Type* Find_Series_Type(TObjectList* ATypes, const std::string& AName) {
  if (!ATypes) return nullptr;
  return dynamic_cast<TS_Series_Type*>(Get_Named_Object(ATypes, AName, true, false));
}
}  // namespace

// AKind 0 reads a CSV file, 1 reads the tagged text given in APath_Or_Text itself, and 2 reads a
// workbook. Place 0 of each series holds its series type name, place 1 its name, and places from 2
// onward its cells. The caller owns the returned table.
TD_Data_Table* Create_Data_Table(uint8_t AKind, int32_t AID_Table_Type, const std::string& APath_Or_Text,
                                 char ASeparator) {
  if (AKind > 2) throw EDev("Create_Data_Table", "the import kind " + std::to_string(AKind) + " is not 0, 1 or 2.");
  // File existence is checked only for the kinds that read a file.
  if (AKind != 1 && !FileExists(APath_Or_Text)) throw EFile_Missing(APath_Or_Text);
  // Series are the columns of a sheet, the lines of a tagged text.
  const bool bBy_Columns = AKind == 1;
  const TGrid Grid = AKind == 0 ? Read_CSV(APath_Or_Text, ASeparator)
                     : AKind == 1 ? Read_Tagged_Text(APath_Or_Text)
                                  : Read_Workbook(APath_Or_Text);
  // The longest row or column sets the counts, and shorter ones read empty in the missing places.
  size_t iSeries = 0, iRows = 0;
  if (bBy_Columns) {
    iSeries = Grid.size();
    for (const auto& Column : Grid) iRows = std::max(iRows, Column.size());
  } else {
    iRows = Grid.size();
    for (const auto& Row : Grid) iSeries = std::max(iSeries, Row.size());
  }

  auto Table = std::make_unique<TD_Data_Table>();
  TS_Table_Type* pTable_Type = Get_Table_Type(AID_Table_Type);
  TObjectList* pTypes = pTable_Type ? pTable_Type->Get_OL_Series_Type() : nullptr;
  TS_Series_Type* pPrevious = nullptr;
  int32_t iOrder = 0;
  for (size_t s = 0; s < iSeries; ++s) {
    const std::string sType = Get_Import_Cell(Grid, bBy_Columns, 0, s);
    TS_Series_Type* pType = Find_Series_Type(pTypes, sType);
    if (!pType) {
      // "Pression [bar]": the name before the unit.
      const size_t iBracket = sType.find('[');
      // Without a bracket sShort is empty, so the error then names an empty type.
      const std::string sShort = iBracket == std::string::npos ? std::string() : Trim(sType.substr(0, iBracket));
      pType = Find_Series_Type(pTypes, sShort);
      if (!pType) throw ESeries_Type_Unknown(sShort);
    }
    // Consecutive series of one type are numbered 0, 1, 2, and so on, which is allowed only for
    // multiple types. For example, types A, A, B give orders 0, 1, 0.
    if (pPrevious && pPrevious->ID == pType->ID) {
      if (!pType->Get_Multiple()) throw EToo_Many_Series(pType->Get_Name());
      ++iOrder;
    } else {
      // A new type may not have a lower Get_Order than the type before it.
      if (pPrevious && pType->Get_Order() < pPrevious->Get_Order()) throw ESeries_Types_Unordered();
      iOrder = 0;
    }
    pPrevious = pType;
    auto* pSeries = new TD_Series();
    Table->Get_OL_Series()->Add(pSeries);
    pSeries->sName = Get_Import_Cell(Grid, bBy_Columns, 1, s);
    pSeries->iOrder = iOrder;
    pSeries->Set_ID_Series_Type(pType->ID);
    // Empty places are skipped, but positions still count from row 2. For example, cells in rows 2
    // and 4 get orders 0 and 2.
    for (size_t r = 2; r < iRows; ++r) {
      const std::string sText = Get_Import_Cell(Grid, bBy_Columns, r, s);
      if (sText.empty()) continue;
      // Str_To_Float_Def yields NaN when the text does not parse, so a numerical type rejects it.
      if (pType->Get_Numerical() && std::isnan(Str_To_Float_Def(sText, NaN)))
        throw EAlpha_Value_Found(sText, pType->Get_Name());
      auto* pCell = new TD_Data_Table_Value();
      pCell->Set_Order(static_cast<int32_t>(r - 2));
      pCell->Set_Value(sText);
      pSeries->Get_OL_Table_Value()->Add(pCell);
    }
  }
  return Table.release();
}
