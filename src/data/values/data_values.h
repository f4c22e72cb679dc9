// The value classes (declared in the public tree) and what the data layer
// shares between their kinds: the XML element, the table writes and the row
// readers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "foundation/xml/xml_writer.h"
#include "lumden/data_values.h"
#include "platform/database/ado_query.h"

// A value's Add_XML_Node, one for every kind: in the business view the "Att"
// element of the value's attribute (TD_Data's), which ABusiness(element)
// completes with the value; in the other verbosities the element that the
// kind's Write_XML writes, through a writer on the document, so that a
// document and a streamed save get the same bytes.
template <class TKind, class TBusiness>
TXML_Node Value_XML_Node(TKind& AValue, const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                         TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                         const std::string& AName, const TBusiness& ABusiness) {
  if (AVerbosity == xmlvBusiness_View) {
    TXML_Node Element =
        AValue.TD_Data::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
    ABusiness(Element);
    return Element;
  }
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  AValue.TKind::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

// The business view of the kinds shown as their formatted text: that text
// appended to the attribute's element, "|" between the values it holds.
struct TBusiness_Text {
  TD_Data& Value;
  void operator()(const TXML_Node& AElement) const;
};

// Applies AValue's pending action to its table in one nested transaction:
// dbaAdd inserts the row (object, attribute and AColumns, each bound by ABind
// as ":p" + column) and takes the new key; dbaModif updates AColumns of the
// row whose key, object and attribute are the value's (EDev when no such row:
// a value cannot change another object's row); dbaDel deletes that row. The
// key and action after the write reach the value at the outermost commit.
void Write_Value_Row(TD_Data& AValue, const char* ATable, std::initializer_list<const char*> AColumns,
                     const std::function<void(TADOQuery&)>& ABind);

// The value writes' statements, kept prepared on the main connection: values
// of one kind written one after the other (a Write_Data of many values)
// prepare each statement once.
TADOQuery& Value_Statement(const std::string& ASQL);

// Marks a value for deletion, also a new one, which is never stored itself
// and deletes the stored value when there is one: a new value set plainly to
// dbaDel would only be forgotten.
void Mark_For_Deletion(TD_Data& AValue);

// A NULL number or date is NaN, never 0.
double Row_Float(const TADOQuery& AQuery, int AIndex);
// The mean of a decimal value's row (minimum, maximum and mean from column
// 3 on): a NULL mean is the middle of the minimum and the maximum, a NULL
// maximum the minimum.
double Row_Decimal_Mean(const TADOQuery& AQuery);
// A NULL flag is false; any other value than 0 is true.
bool Row_Bool(const TADOQuery& AQuery, int AIndex);
