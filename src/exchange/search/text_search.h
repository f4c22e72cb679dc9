// The text search inside the library: the public declaration, the working
// state of one call, the keyword rules, the identifier sets, the statements
// of each kind and the scan of archived documents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lumden/text_search.h"
#include "lumden/type_codes.h"
#include "platform/text/date_time.h"

// --- identifier sets: sorted arrays of object identifiers without repeats

using TID_Set = std::vector<int32_t>;

// Sorts the identifiers and drops repeats.
void Make_ID_Set(TID_Set& AIDs);
// Adds to the set what the other holds and the set lacks.
void Union_IDs(TID_Set& ASet, const TID_Set& AOther);
// Keeps in the set what the other holds too.
void Intersect_IDs(TID_Set& ASet, const TID_Set& AOther);
// Takes out of the set what the other holds.
void Subtract_IDs(TID_Set& ASet, const TID_Set& AOther);

// --- keywords

using TKeywords = std::vector<std::string>;

// The form keywords and document contents are compared in: the search
// columns' form (ASCII letters upper-cased, accents folded), then ASCII
// letters upper-cased again, so "été", "ÉTÉ" and "ETE" are all "ETE".
std::string Keyword_Form(std::string_view AText);
// The bounds of the keywords of one string, which every kind's statements
// hold (SQLite's pattern length and expression depth are the narrowest): the
// bytes of a keyword as given (its keyword form is never longer), and the
// keywords of one string (the names' statement holds the three strings).
constexpr size_t iMax_Keyword_Bytes = 500;
constexpr size_t iMax_Keywords = 100;
// The keywords of a string: its words separated by any white space, empty
// ones dropped, each in the keyword form. Apostrophes stay: the columns keep
// them. ESearch_No_Keywords (1281) for a word beyond iMax_Keyword_Bytes,
// more than iMax_Keywords words, or a NUL anywhere.
TKeywords Normalize_Keywords(std::string_view AText);
// The bound LIKE pattern that finds the keyword anywhere in a column. On
// every kind but the embedded one the wildcards ("%", "_", and "[" where it
// opens a set) and the escape character "!" stand for themselves; on the
// embedded kind "%" and "_" keep their wildcard meaning.
std::string Like_Pattern(const std::string& AKeyword, int32_t ADB_Type);
// " ESCAPE '!'" on the kinds whose patterns are escaped, else "".
std::string Like_Escape_Clause(int32_t ADB_Type);
// The keyword read as a number (either decimal mark); false when it is none.
bool Keyword_Number(const std::string& AKeyword, double& AValue);
// The keyword read as a date in the configured short date format; false when
// it is none or holds an "x" (dimensions such as "10x20" are not dates).
bool Keyword_Date(const std::string& AKeyword, TDateTime& AValue);
// The keywords that read as numbers, and as dates.
TKeywords Filter_Numeric_Keywords(const TKeywords& AKeywords);
TKeywords Filter_Date_Keywords(const TKeywords& AKeywords);

// --- one call

enum class TKeyword_Mode {
  kmAll,   // every keyword present
  kmAny,   // one keyword present at least
  kmNone,  // no keyword present
};

// The working state of one search, made per call, so that nothing is left
// over between calls.
struct TText_Search {
  TKeywords All, Any, None;
  int32_t ID_OT_Filter = -1;  // 0 or less: no filter
  int32_t iDB_Type = 0;       // the main connection's kind
  TID_Set IDs;

  bool Filtered() const { return ID_OT_Filter > 0; }
};

// The value kinds searched, one statement each: short texts and e-mails (3),
// numbers (5), tables (6), dates (8), long texts (9), URLs (111), document
// names (100).
constexpr int32_t Searched_Kinds[] = {iTD_String, iTD_Decimal, iTD_Table, iTD_Date, iTD_Text, iTD_URL, iTD_File};

// The objects whose names hold the keywords of each list (a list may be
// absent); one statement, none when no list has a keyword.
TID_Set Search_In_Object_Names(const TText_Search& ASearch, const TKeywords* AAll, const TKeywords* AAny,
                               const TKeywords* ANone);
// The objects holding a value of the kind that holds every keyword (kmAll)
// or one of them (kmAny), numbers and dates compared for equality; one
// statement, none for an empty list.
TID_Set Search_In_Data(const TText_Search& ASearch, const TKeywords& AKeywords, int32_t AKind, TKeyword_Mode AMode);
// The objects linked to an object whose name holds the keywords: sources of
// forward links and destinations of backward links; one statement.
TID_Set Search_In_Linked_Objects(const TText_Search& ASearch, const TKeywords& AKeywords, TKeyword_Mode AMode);

// The readable objects of the search's set, in the result's order: by name
// within a type, only the filter's type, or else the standard types one
// after the other in the structure's order. A new owning list.
TObjectList* Read_Search_Result(const TText_Search& ASearch);

// --- archived documents

// Pieces of a document are scanned this many bytes at a time.
constexpr size_t iDocument_Piece_Size = 1 << 20;

// Which keywords the file's text holds, its text read by the platform's text
// rule (byte-order mark, else UTF-8, else Windows-1252) piece by piece of
// APiece_Size bytes and put in the keyword form. False when the file cannot
// be read.
bool Scan_Document(const std::string& APath, const TKeywords& AKeywords, size_t APiece_Size,
                   std::vector<bool>& AFound);
// Whether a scanned document matches: every keyword of all, one of any when
// any is not empty, none of none.
bool Document_Matches(const TText_Search& ASearch, const std::string& APath, size_t APiece_Size);
// The objects of the archived documents (images left out) that match.
TID_Set Search_In_Document_Contents(const TText_Search& ASearch, size_t APiece_Size = iDocument_Piece_Size);
