// Office plug-in: workbooks' sheets, their cells and ranges, read and
// written as typed input or, for reports, as values with their formats,
// widths and pictures.
#include "office/office_plugin.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

#include "office/office_guard.h"
#include "office/office_objects.h"

using namespace office;

namespace {

// Excel's cell values: numbers, texts, or nothing; a formula gives its result
// and an error result gives Null.
void Cell_Value(const Reference<css::table::XCell>& ACell, TOffice_Value& AValue) {
  // Starts from an all-zero value, so an empty cell comes back as OFFICE_VALUE_EMPTY with no text
  // or object to free; the lambda below serves both text cells and formulas whose result is a
  // string.
  AValue = TOffice_Value{};
  auto Text = [&] {
    Reference<css::text::XTextRange> Range(ACell, UNO_QUERY_THROW);
    AValue.iKind = OFFICE_VALUE_TEXT;
    AValue.sText = Copy_Text(To_UTF8(Range->getString()));
  };
  // Empty, number and text cells are handled directly; any other content type falls to the default
  // branch, which reads the formula's result type.
  switch (ACell->getType()) {
    case css::table::CellContentType_EMPTY:
      return;
    case css::table::CellContentType_VALUE:
      AValue.iKind = OFFICE_VALUE_DOUBLE;
      AValue.dDouble = ACell->getValue();
      return;
    case css::table::CellContentType_TEXT:
      Text();
      return;
    default: {
      Reference<css::beans::XPropertySet> Properties(ACell, UNO_QUERY_THROW);
      sal_Int32 iResult = 0;
      // When the property is missing or not an integer, iResult stays 0, which is neither ERROR
      // nor STRING, so the cell is read as a number.
      Properties->getPropertyValue("FormulaResultType2") >>= iResult;
      // A cell error or an error result gives Null rather than a number or the error's text.
      if (ACell->getError() != 0 || iResult == css::sheet::FormulaResult::ERROR) {
        AValue.iKind = OFFICE_VALUE_NULL;
      } else if (iResult == css::sheet::FormulaResult::STRING) {
        Text();
      } else {
        AValue.iKind = OFFICE_VALUE_DOUBLE;
        AValue.dDouble = ACell->getValue();
      }
    }
  }
}

// The name is resolved by the suite, so "B2" or "A1:C3" both work. An empty or NULL name is
// refused before the sheet is asked.
Reference<css::table::XCellRange> Range_Of(TOffice_Object* ASheet, const char* ARange) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  if (!ARange || !*ARange) throw TFailure(OFFICE_ARGUMENT, "The range name is empty.");
  Reference<css::table::XCellRange> Cells(Sheet.Sheet, UNO_QUERY_THROW);
  Reference<css::table::XCellRange> Range = Cells->getCellRangeByName(To_OUString(ARange));
  if (!Range.is()) throw TFailure(OFFICE_ARGUMENT, std::string("\"") + ARange + "\" names no range.");
  return Range;
}

// Turns 1-based row and column into the suite's 0-based position, column first: row 3, column 2
// becomes getCellByPosition(1, 2). Only the lower bound is checked here.
Reference<css::table::XCell> Cell_Of(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  if (ARow < 1 || AColumn < 1) throw TFailure(OFFICE_ARGUMENT, "Rows and columns are numbered from 1.");
  return Sheet.Sheet->getCellByPosition(AColumn - 1, ARow - 1);
}

// ARow is not checked here. The callers validate it first through Cell_Of, and ARow - 1 is the
// 0-based index.
Reference<css::beans::XPropertySet> Row_Of(TOffice_Object* ASheet, int32_t ARow) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  Reference<css::table::XColumnRowRange> Range(Sheet.Sheet, UNO_QUERY_THROW);
  return Reference<css::beans::XPropertySet>(Range->getRows()->getByIndex(ARow - 1), UNO_QUERY_THROW);
}

Reference<css::beans::XPropertySet> Column_Of(TOffice_Object* ASheet, int32_t AColumn) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  if (AColumn < 1) throw TFailure(OFFICE_ARGUMENT, "Columns are numbered from 1.");
  Reference<css::table::XColumnRowRange> Range(Sheet.Sheet, UNO_QUERY_THROW);
  return Reference<css::beans::XPropertySet>(Range->getColumns()->getByIndex(AColumn - 1), UNO_QUERY_THROW);
}

// A number, a boolean or an integer as the number a cell holds.
double Number_Of(const TOffice_Value& AValue) {
  // Integers are widened to double. Any other kind is read as a boolean, so a nonzero iInteger
  // gives 1.0 (5 gives 1.0) and 0 gives 0.0. Callers pass only the number kinds here.
  return AValue.iKind == OFFICE_VALUE_DOUBLE    ? AValue.dDouble
         : AValue.iKind == OFFICE_VALUE_INTEGER ? static_cast<double>(AValue.iInteger)
                                                : (AValue.iInteger ? 1.0 : 0.0);
}

// A sheet keeps a row height below 65535 (1/100 mm) and wraps a larger one
// to a small or zero height.
constexpr double dTallest_Row = 65000;

}  // namespace

extern "C" {

// *ASheet is cleared before Guarded runs, so it is NULL on every failure. The new TSheet is handed
// to the caller as a reference to release.
int Office_Get_Sheet(TOffice_Object* ADocument, const char* AName, TOffice_Object** ASheet, char** AMessage) {
  if (ASheet) *ASheet = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(ASheet);
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    // A plain query, not a throwing one, so that a text document gives OFFICE_ARGUMENT with a
    // readable message.
    Reference<css::sheet::XSpreadsheetDocument> Workbook(Document.Model, UNO_QUERY);
    if (!Workbook.is()) throw TFailure(OFFICE_ARGUMENT, "The document is not a workbook.");
    Reference<css::container::XNameAccess> Sheets(Workbook->getSheets(), UNO_QUERY_THROW);
    OUString sWanted = To_OUString(AName);
    // No name: the first sheet.
    for (const OUString& s : Sheets->getElementNames())
      if (sWanted.isEmpty() || s.equalsIgnoreAsciiCase(sWanted)) {
        auto* p = new TSheet();
        p->Process = Document.Process;
        p->Sheet.set(Sheets->getByName(s), UNO_QUERY_THROW);
        // The sheet keeps its document's model, which is what later gives
        // Office_Insert_Cell_Picture a factory for shapes.
        p->Model = Document.Model;
        *ASheet = p;
        return;
      }
    throw TFailure(OFFICE_NOT_FOUND, std::string("The workbook has no sheet \"") + (AName ? AName : "") + "\".");
  });
}

// *AValue is emptied before Guarded, so a failed read leaves nothing to free.
int Office_Get_Cell(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, TOffice_Value* AValue, char** AMessage) {
  if (AValue) *AValue = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Check_Out(AValue);
    Cell_Value(Cell_Of(ASheet, ARow, AColumn), *AValue);
  });
}

// Only a single-cell range is accepted: "B2" or "B2:B2" passes, while "B2:C2" gives
// OFFICE_ARGUMENT. The value is then read from the range's own (0, 0) cell.
int Office_Get_Range(TOffice_Object* ASheet, const char* ARange, TOffice_Value* AValue, char** AMessage) {
  if (AValue) *AValue = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Check_Out(AValue);
    Reference<css::table::XCellRange> Range = Range_Of(ASheet, ARange);
    Reference<css::sheet::XCellRangeAddressable> Address(Range, UNO_QUERY_THROW);
    css::table::CellRangeAddress a = Address->getRangeAddress();
    if (a.StartRow != a.EndRow || a.StartColumn != a.EndColumn)
      throw TFailure(OFFICE_ARGUMENT, std::string("The range \"") + ARange + "\" holds several cells.");
    Cell_Value(Range->getCellByPosition(0, 0), *AValue);
  });
}

int Office_Set_Range(TOffice_Object* ASheet, const char* ARange, const TOffice_Value* AValue, char** AMessage) {
  return Guarded(AMessage, [&] {
    if (!AValue) throw TFailure(OFFICE_ARGUMENT, "The value is missing.");
    Reference<css::table::XCellRange> Range = Range_Of(ASheet, ARange);
    Reference<css::sheet::XCellRangeAddressable> Address(Range, UNO_QUERY_THROW);
    css::table::CellRangeAddress a = Address->getRangeAddress();
    sal_Int32 iRows = a.EndRow - a.StartRow + 1;
    sal_Int32 iColumns = a.EndColumn - a.StartColumn + 1;
    switch (AValue->iKind) {
      case OFFICE_VALUE_EMPTY:
      case OFFICE_VALUE_NULL: {
        using namespace css::sheet::CellFlags;
        // Only values, dates, strings and formulas are cleared, so formats and other cell
        // attributes stay.
        Reference<css::sheet::XSheetOperation>(Range, UNO_QUERY_THROW)->clearContents(VALUE | DATETIME | STRING | FORMULA);
        return;
      }
      case OFFICE_VALUE_TEXT: {
        // Typed input: numbers and formulas are read as such.
        Sequence<OUString> Row(iColumns);
        // The same text fills every cell. setFormulaArray reads each one as typed input, so "42"
        // becomes a number and "=A1*2" a formula.
        std::fill(Row.getArray(), Row.getArray() + iColumns, To_OUString(AValue->sText));
        Sequence<Sequence<OUString>> Rows(iRows);
        std::fill(Rows.getArray(), Rows.getArray() + iRows, Row);
        Reference<css::sheet::XCellRangeFormula>(Range, UNO_QUERY_THROW)->setFormulaArray(Rows);
        return;
      }
      case OFFICE_VALUE_BOOLEAN:
      case OFFICE_VALUE_INTEGER:
      case OFFICE_VALUE_DOUBLE: {
        Sequence<Any> Row(iColumns);
        // Each cell gets the same number through setDataArray; a boolean is stored as 1 or 0.
        std::fill(Row.getArray(), Row.getArray() + iColumns, Any(Number_Of(*AValue)));
        Sequence<Sequence<Any>> Rows(iRows);
        std::fill(Rows.getArray(), Rows.getArray() + iRows, Row);
        Reference<css::sheet::XCellRangeData>(Range, UNO_QUERY_THROW)->setDataArray(Rows);
        return;
      }
      default:
        throw TFailure(OFFICE_ARGUMENT, "A cell cannot hold an object.");
    }
  });
}

// Both outputs are preset to -1, which is also what an empty sheet returns, because the loop below
// then finds no range to raise them.
int Office_Used_Area(TOffice_Object* ASheet, int32_t* ALast_Row, int32_t* ALast_Column, char** AMessage) {
  if (ALast_Row) *ALast_Row = -1;
  if (ALast_Column) *ALast_Column = -1;
  return Guarded(AMessage, [&] {
    Check_Out(ALast_Row);
    Check_Out(ALast_Column);
    TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
    using namespace css::sheet::CellFlags;
    Reference<css::sheet::XCellRangesQuery> Query(Sheet.Sheet, UNO_QUERY_THROW);
    // Only cells with content are found; cells that carry formatting alone do not count.
    Reference<css::sheet::XSheetCellRanges> Found = Query->queryContentCells(VALUE | DATETIME | STRING | FORMULA);
    // EndRow and EndColumn are 0-based, hence the +1. For content in B2 and D5, the end rows 1 and
    // 4 give 5, and the end columns 1 and 3 give 4. The row and column may come from different
    // ranges.
    for (const css::table::CellRangeAddress& a : Found->getRangeAddresses()) {
      *ALast_Row = std::max(*ALast_Row, a.EndRow + 1);
      *ALast_Column = std::max(*ALast_Column, a.EndColumn + 1);
    }
  });
}

// Unlike Office_Set_Range, a text is never parsed.
int Office_Set_Cell(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, const TOffice_Value* AValue,
                    char** AMessage) {
  return Guarded(AMessage, [&] {
    if (!AValue) throw TFailure(OFFICE_ARGUMENT, "The value is missing.");
    Reference<css::table::XCell> Cell = Cell_Of(ASheet, ARow, AColumn);
    switch (AValue->iKind) {
      case OFFICE_VALUE_EMPTY:
      case OFFICE_VALUE_NULL:
        // An empty formula clears the cell's content.
        Cell->setFormula(OUString());
        return;
      case OFFICE_VALUE_TEXT:
        // As a text, whatever it looks like.
        Reference<css::text::XTextRange>(Cell, UNO_QUERY_THROW)->setString(To_OUString(AValue->sText));
        return;
      case OFFICE_VALUE_BOOLEAN:
      case OFFICE_VALUE_INTEGER:
      case OFFICE_VALUE_DOUBLE:
        // Booleans and integers pass through Number_Of, so true is stored as 1.
        Cell->setValue(Number_Of(*AValue));
        return;
      default:
        throw TFailure(OFFICE_ARGUMENT, "A cell cannot hold an object.");
    }
  });
}

// Any nonzero ABold sets bold, and 0 sets the normal weight.
int Office_Set_Cell_Bold(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, int32_t ABold, char** AMessage) {
  return Guarded(AMessage, [&] {
    Reference<css::beans::XPropertySet> Cell(Cell_Of(ASheet, ARow, AColumn), UNO_QUERY_THROW);
    Cell->setPropertyValue("CharWeight", Any(ABold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
  });
}

int Office_Set_Column_Width(TOffice_Object* ASheet, int32_t AColumn, double AChars, char** AMessage) {
  return Guarded(AMessage, [&] {
    // Written as a negated range test so that NaN is refused as well.
    if (!(AChars >= 0 && AChars <= 255)) throw TFailure(OFFICE_ARGUMENT, "A column is 0 to 255 characters wide.");
    // The width of one character of the default font, about 1.9 mm, and
    // the margins of the cell.
    Column_Of(ASheet, AColumn)->setPropertyValue("Width", Any(static_cast<sal_Int32>(AChars * 190 + 50)));
  });
}

int Office_Get_Cell_Size(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, int32_t* AWidth, int32_t* AHeight,
                         char** AMessage) {
  if (AWidth) *AWidth = 0;
  if (AHeight) *AHeight = 0;
  return Guarded(AMessage, [&] {
    Check_Out(AWidth);
    Check_Out(AHeight);
    // Called only to check the sheet, row and column, because Row_Of checks nothing itself.
    Cell_Of(ASheet, ARow, AColumn);
    sal_Int32 iWidth = 0, iHeight = 0;
    Column_Of(ASheet, AColumn)->getPropertyValue("Width") >>= iWidth;
    Row_Of(ASheet, ARow)->getPropertyValue("Height") >>= iHeight;
    *AWidth = iWidth;
    *AHeight = iHeight;
  });
}

int Office_Insert_Cell_Picture(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, const char* APath,
                               char** AMessage) {
  return Guarded(AMessage, [&] {
    TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
    Reference<css::table::XCell> Cell = Cell_Of(ASheet, ARow, AColumn);
    css::awt::Size Size;
    // Load_Graphic fills Size, whose ratio alone is used below.
    Reference<css::graphic::XGraphic> Graphic = Load_Graphic(Sheet.Process, APath, Size);
    Reference<css::beans::XPropertySet> Column = Column_Of(ASheet, AColumn);
    Reference<css::beans::XPropertySet> Row = Row_Of(ASheet, ARow);
    sal_Int32 iCell_Width = 0, iCell_Height = 0;
    Column->getPropertyValue("Width") >>= iCell_Width;
    Row->getPropertyValue("Height") >>= iCell_Height;
    // The picture takes the column's width and keeps its ratio: a 400 x 300 picture in a 2000-wide
    // cell is 1500 tall.
    const double dHeight = static_cast<double>(Size.Height) / Size.Width * iCell_Width;
    // The negated test also refuses an infinite or NaN height, such as a zero Size.Width gives.
    if (!(dHeight <= dTallest_Row))
      throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" is too tall for a row at this column's width.");
    const auto iHeight = static_cast<sal_Int32>(dHeight);
    // A sheet a macro returned: the first open workbook with a sheet of its name.
    Reference<css::lang::XMultiServiceFactory> Factory(Sheet.Model, UNO_QUERY);
    const OUString sName = Reference<css::container::XNamed>(Sheet.Sheet, UNO_QUERY_THROW)->getName();
    if (!Factory.is()) {
      Sheet.Process->Refresh_Documents();
      for (const auto& Model : Sheet.Process->Documents) {
        Reference<css::sheet::XSpreadsheetDocument> w(Model, UNO_QUERY);
        if (w.is() && w->getSheets()->hasByName(sName)) {
          Factory.set(Model, UNO_QUERY_THROW);
          break;
        }
      }
    }
    if (!Factory.is()) throw TFailure(OFFICE_NOT_FOUND, "The worksheet's workbook is not open.");
    // The shape must come from a workbook's factory; a sheet alone cannot create one.
    Reference<css::drawing::XShape> Shape(Factory->createInstance("com.sun.star.drawing.GraphicObjectShape"),
                                          UNO_QUERY_THROW);
    // The sheet's only way to its draw page, deprecated or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Reference<css::drawing::XShapes> Page(
        Reference<css::drawing::XDrawPageSupplier>(Sheet.Sheet, UNO_QUERY_THROW)->getDrawPage(), UNO_QUERY_THROW);
#pragma GCC diagnostic pop
    Page->add(Shape);
    // Placed on the sheet at the cell, not anchored to it: a picture
    // anchored to a cell through the API makes this suite save the sheet as
    // rows nested without end (a file of tens of gigabytes, never finished).
    Reference<css::beans::XPropertySet> Shape_Properties(Shape, UNO_QUERY_THROW);
    Shape_Properties->setPropertyValue("Graphic", Any(Graphic));
    css::awt::Point Position;
    // The cell's position on the sheet, in 1/100 mm, becomes the shape's top-left corner.
    Reference<css::beans::XPropertySet>(Cell, UNO_QUERY_THROW)->getPropertyValue("Position") >>= Position;
    Shape->setPosition(Position);
    Shape->setSize(css::awt::Size(iCell_Width, iHeight));
    // The row only grows. A 452-high row with a 1500-high picture becomes 1500, but a 300-high
    // picture leaves it at 452.
    if (iHeight > iCell_Height) Row->setPropertyValue("Height", Any(iHeight));
  });
}

// The source block always starts at A1 of ASource. With ARows 2, AColumns 3 and a target at row 5,
// column 2, the 0-based target is columns 1..3 and rows 4..5, which is B5:D6, the same shape as
// the data.
int Office_Copy_Values(TOffice_Object* ASource, int32_t ARows, int32_t AColumns, TOffice_Object* ATarget, int32_t ARow,
                       int32_t AColumn, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSheet& Source = Object_Of<TSheet>(ASource, "a worksheet");
    TSheet& Target = Object_Of<TSheet>(ATarget, "a worksheet");
    if (ARows < 1 || AColumns < 1 || ARow < 1 || AColumn < 1)
      throw TFailure(OFFICE_ARGUMENT, "Rows and columns are numbered from 1.");
    Reference<css::table::XCellRange> From(Source.Sheet, UNO_QUERY_THROW);
    Reference<css::table::XCellRange> To(Target.Sheet, UNO_QUERY_THROW);
    // getDataArray yields values and formula results, not formulas, so the target receives
    // constants.
    Sequence<Sequence<Any>> Data =
        Reference<css::sheet::XCellRangeData>(From->getCellRangeByPosition(0, 0, AColumns - 1, ARows - 1),
                                              UNO_QUERY_THROW)
            ->getDataArray();
    Reference<css::sheet::XCellRangeData>(
        To->getCellRangeByPosition(AColumn - 1, ARow - 1, AColumn + AColumns - 2, ARow + ARows - 2), UNO_QUERY_THROW)
        ->setDataArray(Data);
  });
}

// *AText is cleared before Guarded, so on failure there is nothing to free; an empty cell gives an
// empty text.
int Office_Get_Cell_Text(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, char** AText, char** AMessage) {
  if (AText) *AText = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AText);
    // A cell's text is its value through its number format; the width of
    // the column only changes how it is drawn.
    *AText = Copy_Text(To_UTF8(Reference<css::text::XTextRange>(Cell_Of(ASheet, ARow, AColumn), UNO_QUERY_THROW)
                                   ->getString()));
  });
}

}  // extern "C"
