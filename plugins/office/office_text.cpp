// Office plug-in: text documents, their bookmarks and the selections that
// report writers move along, type into and fill with tables, pictures and
// other documents.
#include "office/office_plugin.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "office/office_guard.h"
#include "office/office_objects.h"

using namespace office;

namespace {

// Scans every bookmark name and compares it to AName ignoring ASCII case, then returns the anchor
// range of the first match. A model that does not supply bookmarks raises OFFICE_ARGUMENT. A
// missing name raises OFFICE_NOT_FOUND, and a null AName shows as an empty name in that message.
Reference<css::text::XTextRange> Bookmark_Range(TOffice_Object* ADocument, const char* AName) {
  TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
  Reference<css::text::XBookmarksSupplier> Supplier(Document.Model, UNO_QUERY);
  if (!Supplier.is()) throw TFailure(OFFICE_ARGUMENT, "The document is not a text document.");
  Reference<css::container::XNameAccess> Bookmarks = Supplier->getBookmarks();
  OUString sWanted = To_OUString(AName);
  for (const OUString& s : Bookmarks->getElementNames())
    if (s.equalsIgnoreAsciiCase(sWanted)) {
      Reference<css::text::XTextContent> Content(Bookmarks->getByName(s), UNO_QUERY_THROW);
      return Content->getAnchor();
    }
  throw TFailure(OFFICE_NOT_FOUND, std::string("The document has no bookmark \"") + (AName ? AName : "") + "\".");
}

// A range of a text document's text that report writers move along.
struct TSelection : TOffice_Object {
  // Kept so that Factory_Of can create tables and picture objects in the same document the cursor
  // belongs to.
  Reference<css::frame::XModel> Model;
  // The selection itself: moves extend or collapse it, and each write replaces its text.
  Reference<css::text::XTextCursor> Cursor;
};

TSelection& Selection_Of(TOffice_Object* ASelection) { return Object_Of<TSelection>(ASelection, "a selection"); }

// Gives the cursor as a text range, so that insert calls place content at its current position.
// The query throws if the cursor is not a range.
Reference<css::text::XTextRange> Here(const Reference<css::text::XTextCursor>& ACursor) {
  return Reference<css::text::XTextRange>(ACursor, UNO_QUERY_THROW);
}

// A text where CR, LF and CR LF each end a paragraph, inserted at the
// collapsed cursor, which ends after it.
void Insert_Text(const Reference<css::text::XTextCursor>& ACursor, const std::string& AText) {
  Reference<css::text::XText> Text = ACursor->getText();
  size_t iStart = 0;
  // The loop runs one step past the end so that the text after the last break is also inserted.
  // For "a\r\nb", "a" is inserted at i=1 and a break follows; i then skips to 2, iStart becomes 3,
  // and "b" is inserted at i=4. The result is two paragraphs. "a\n\nb" gives three paragraphs,
  // with an empty one in the middle.
  for (size_t i = 0; i <= AText.size(); ++i) {
    if (i < AText.size() && AText[i] != '\r' && AText[i] != '\n') continue;
    if (i > iStart) Text->insertString(Here(ACursor), To_OUString(AText.substr(iStart, i - iStart).c_str()), false);
    if (i < AText.size()) {
      Text->insertControlCharacter(Here(ACursor), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
      // The LF of a CR LF pair is skipped, so the pair yields one paragraph break instead of two.
      if (AText[i] == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') ++i;
    }
    iStart = i + 1;
  }
}

// Replaces the selection by nothing and collapses it.
void Clear_Selection(TSelection& ASelection) {
  // Setting the empty string deletes the selected text. Collapsing afterwards leaves a zero-width
  // cursor where that text was.
  ASelection.Cursor->setString(OUString());
  ASelection.Cursor->collapseToEnd();
}

Reference<css::lang::XMultiServiceFactory> Factory_Of(const TSelection& ASelection) {
  return Reference<css::lang::XMultiServiceFactory>(ASelection.Model, UNO_QUERY_THROW);
}

css::table::BorderLine2 Line(sal_Int16 AStyle, sal_uInt32 AWidth) {
  css::table::BorderLine2 b;
  b.LineStyle = AStyle;
  b.LineWidth = AWidth;
  b.OuterLineWidth = static_cast<sal_Int16>(AWidth);
  b.Color = 0;
  return b;
}

}  // namespace

extern "C" {

int Office_Set_Bookmark_Text(TOffice_Object* ADocument, const char* AName, const char* AText, char** AMessage) {
  // Replaces the whole text anchored by the bookmark.
  return Guarded(AMessage, [&] { Bookmark_Range(ADocument, AName)->setString(To_OUString(AText)); });
}

int Office_Get_Bookmark_Text(TOffice_Object* ADocument, const char* AName, char** AText, char** AMessage) {
  // Cleared before anything can throw, so the caller reads null whenever the call fails.
  if (AText) *AText = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AText);
    *AText = Copy_Text(To_UTF8(Bookmark_Range(ADocument, AName)->getString()));
  });
}

int Office_Select_Bookmark(TOffice_Object* ADocument, const char* AName, TOffice_Object** ASelection,
                           char** AMessage) {
  // Cleared first, so the caller receives null on every failure path.
  if (ASelection) *ASelection = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(ASelection);
    // The bookmark is resolved first, and that call also checks ADocument, so the second lookup
    // below finds the same document.
    Reference<css::text::XTextRange> Range = Bookmark_Range(ADocument, AName);
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    // The unique_ptr frees the selection if creating the cursor throws; ownership passes to the
    // caller only at release.
    auto p = std::make_unique<TSelection>();
    // The process is copied because Load_Graphic needs it when a picture is inserted.
    p->Process = Document.Process;
    p->Model = Document.Model;
    p->Cursor = Range->getText()->createTextCursorByRange(Range);
    *ASelection = p.release();
  });
}

// Unlike Office_Selection_Type_Text, this leaves the inserted text selected rather than a
// collapsed cursor after it.
int Office_Selection_Set_Text(TOffice_Object* ASelection, const char* AText, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    Reference<css::text::XText> Text = Selection.Cursor->getText();
    Clear_Selection(Selection);
    Reference<css::text::XTextRange> Start = Selection.Cursor->getStart();
    Insert_Text(Selection.Cursor, AText ? AText : "");
    // The new text is the selection.
    Reference<css::text::XTextRange> End = Selection.Cursor->getEnd();
    Selection.Cursor->gotoRange(Start, false);
    Selection.Cursor->gotoRange(End, true);
  });
}

int Office_Selection_Move(TOffice_Object* ASelection, int32_t ACount, int32_t AExtend, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    // The sign of ACount gives the direction and its magnitude gives the number of characters.
    int32_t iCount = ACount < 0 ? -ACount : ACount;
    // Without extending, a non-empty selection first collapses onto the side it moves toward, and
    // that collapse uses one step. For example, with "abc" selected and ACount 2, the cursor
    // collapses after "c" and then moves right by one.
    if (!AExtend && !Selection.Cursor->isCollapsed() && iCount > 0) {
      if (ACount > 0) Selection.Cursor->collapseToEnd();
      else Selection.Cursor->collapseToStart();
      --iCount;
    }
    if (iCount == 0) return;
    if (ACount > 0) Selection.Cursor->goRight(static_cast<sal_Int16>(iCount), AExtend != 0);
    else Selection.Cursor->goLeft(static_cast<sal_Int16>(iCount), AExtend != 0);
  });
}

// Leaves a collapsed cursor after the typed text, so repeated calls write one after another.
int Office_Selection_Type_Text(TOffice_Object* ASelection, const char* AText, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    Clear_Selection(Selection);
    Insert_Text(Selection.Cursor, AText ? AText : "");
  });
}

int Office_Selection_Type_Paragraph(TOffice_Object* ASelection, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    Clear_Selection(Selection);
    Selection.Cursor->getText()->insertControlCharacter(Here(Selection.Cursor),
                                                        css::text::ControlCharacter::PARAGRAPH_BREAK, false);
  });
}

int Office_Selection_Insert_Table(TOffice_Object* ASelection, int32_t ARows, int32_t AColumns,
                                  const char* const* ACells, int32_t ACentre_From, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    // The bounds are checked before anything changes, so a rejected size leaves the selection
    // untouched.
    if (ARows < 1 || AColumns < 1 || ARows > 10000 || AColumns > 63)
      throw TFailure(OFFICE_ARGUMENT, "A table has 1 to 10000 rows and 1 to 63 columns.");
    Reference<css::text::XTextTable> Table(Factory_Of(Selection)->createInstance("com.sun.star.text.TextTable"),
                                           UNO_QUERY_THROW);
    // The table is created and sized before the selection is cleared, so a creation failure leaves
    // the document as it was.
    Table->initialize(ARows, AColumns);
    Clear_Selection(Selection);
    Selection.Cursor->getText()->insertTextContent(Here(Selection.Cursor), Reference<css::text::XTextContent>(Table, UNO_QUERY_THROW), false);
    css::table::TableBorder2 Border;
    // No outer frame; only the lines between rows and between columns are drawn.
    Border.TopLine = Border.LeftLine = Border.BottomLine = Border.RightLine = Line(css::table::BorderLineStyle::NONE, 0);
    // 1.5 pt between rows, 0.5 pt between columns.
    Border.HorizontalLine = Line(css::table::BorderLineStyle::SOLID, 53);
    Border.VerticalLine = Line(css::table::BorderLineStyle::SOLID, 18);
    Border.IsTopLineValid = Border.IsLeftLineValid = Border.IsBottomLineValid = Border.IsRightLineValid = true;
    Border.IsHorizontalLineValid = Border.IsVerticalLineValid = true;
    Reference<css::beans::XPropertySet>(Table, UNO_QUERY_THROW)->setPropertyValue("TableBorder2", Any(Border));
    Reference<css::table::XCellRange> Cells(Table, UNO_QUERY_THROW);
    for (int32_t r = 0; r < ARows; ++r)
      for (int32_t c = 0; c < AColumns; ++c) {
        // getCellByPosition takes the column first, then the row.
        Reference<css::text::XText> Cell(Cells->getCellByPosition(c, r), UNO_QUERY_THROW);
        // ACells is row-major with AColumns entries per row. With 3 columns, row 1 column 2 is
        // entry 1*3+2=5. A null array, a null entry or an empty entry leaves the cell empty.
        const char* s = ACells ? ACells[static_cast<size_t>(r) * static_cast<size_t>(AColumns) + static_cast<size_t>(c)] : nullptr;
        Reference<css::text::XTextCursor> Cursor = Cell->createTextCursor();
        if (s && *s) Insert_Text(Cursor, s);
        // ACentre_From is a 1-based column number. With 2, columns with c of 1 and above are
        // centred; with 0 or less, no cell is centred.
        if (ACentre_From > 0 && c + 1 >= ACentre_From) {
          // Selects the whole cell text, so the alignment applies to every paragraph the cell
          // holds.
          Cursor->gotoStart(false);
          Cursor->gotoEnd(true);
          Reference<css::beans::XPropertySet>(Cursor, UNO_QUERY_THROW)
              ->setPropertyValue("ParaAdjust", Any(static_cast<sal_Int16>(css::style::ParagraphAdjust_CENTER)));
        }
      }
  });
}

int Office_Selection_Insert_Picture(TOffice_Object* ASelection, const char* APath, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    css::awt::Size Size;
    // Load_Graphic also fills Size, which becomes the picture's width and height below.
    Reference<css::graphic::XGraphic> Graphic = Load_Graphic(Selection.Process, APath, Size);
    Reference<css::text::XTextContent> Picture(
        Factory_Of(Selection)->createInstance("com.sun.star.text.TextGraphicObject"), UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet> Properties_Of_Picture(Picture, UNO_QUERY_THROW);
    Properties_Of_Picture->setPropertyValue("Graphic", Any(Graphic));
    // Anchored as a character, so the picture sits in the text line and moves with the text around
    // it.
    Properties_Of_Picture->setPropertyValue("AnchorType", Any(css::text::TextContentAnchorType_AS_CHARACTER));
    Properties_Of_Picture->setPropertyValue("Width", Any(Size.Width));
    Properties_Of_Picture->setPropertyValue("Height", Any(Size.Height));
    // Clearing happens only after loading and setting up the picture, so a failure there keeps the
    // selected text.
    Clear_Selection(Selection);
    Selection.Cursor->getText()->insertTextContent(Here(Selection.Cursor), Picture, false);
  });
}

int Office_Selection_Insert_File(TOffice_Object* ASelection, const char* APath, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    // The path is checked before clearing, so an empty path leaves the selection untouched.
    if (!APath || !*APath) throw TFailure(OFFICE_ARGUMENT, "The document path is empty.");
    Clear_Selection(Selection);
    Reference<css::document::XDocumentInsertable>(Selection.Cursor, UNO_QUERY_THROW)
        ->insertDocumentFromURL(Path_To_URL(APath), Sequence<css::beans::PropertyValue>());
    // The next write goes after the inserted content, not over it.
    Selection.Cursor->collapseToEnd();
  });
}

}  // extern "C"
