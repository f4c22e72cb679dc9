// A list of texts, each with an optional attached object: hosts receive and pass these.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lumden/object.h"

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Texts compare without regard to case unless CaseSensitive is set. When
// Sorted, the list keeps its items in order, Add inserts at the sorted place
// and Find searches by halves; Duplicates then says what Add does with a text
// that is already there (an accepted duplicate goes before the equal items).
// Each Add moves the items after it: build a large sorted list with
// AddStrings or Set_Text, which sort once. Items may be read as name=value pairs.
class LUMDEN_API TStringList : public TObject {
 public:
  using TCompare = std::function<int(const TStringList&, int, int)>;

  explicit TStringList(bool AOwns_Objects = false);
  ~TStringList() override;
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;

  int Count() const { return static_cast<int>(vItems.size()); }
  bool Empty() const { return vItems.empty(); }
  // EListError outside the list.
  const std::string& Strings(int AIndex) const;
  const std::string& operator[](int AIndex) const { return Strings(AIndex); }
  void Set_String(int AIndex, std::string AText);
  TObject* Objects(int AIndex) const;
  void Set_Object(int AIndex, TObject* AObject);

  // The index of the new item; with Sorted and an existing text, dupIgnore
  // gives the existing index and dupError raises EListError.
  int Add(std::string AText);
  int AddObject(std::string AText, TObject* AObject);
  void Insert(int AIndex, std::string AText, TObject* AObject = nullptr);  // EListError when Sorted
  void Delete(int AIndex);
  void Clear();
  void Exchange(int AIndex1, int AIndex2);
  void Move(int ACur_Index, int ANew_Index);
  // Adds every item as Add would one by one (same order, same duplicates,
  // same error after the items before the refused one), sorting once instead of
  // inserting each: a sorted list of n items is built in n log n.
  void AddStrings(const TStringList& AOther);
  void AddStrings(const std::vector<std::string>& ATexts);
  void Assign(const TStringList& AOther);

  int IndexOf(std::string_view AText) const;
  int IndexOfObject(const TObject* AObject) const;
  // Searches a sorted list by halves: true when found; AIndex is then the item's
  // index, else where the text would be inserted.
  bool Find(std::string_view AText, int& AIndex) const;

  // name=value items (NameValueSeparator '=').
  std::string Names(int AIndex) const;
  std::string ValueFromIndex(int AIndex) const;
  int IndexOfName(std::string_view AName) const;
  std::string Values(std::string_view AName) const;
  // Sets the value of the first item of that name; an empty value removes it.
  void Set_Value(std::string_view AName, std::string_view AValue);

  // Items joined by line breaks, each line followed by one. Setting it splits on
  // CR LF, LF or CR.
  std::string Text() const;
  void Set_Text(std::string_view AText);
  // Items joined by ADelimiter (no quoting).
  std::string Delimited_Text(std::string_view ADelimiter) const;

  bool Sorted() const { return bSorted; }
  void Set_Sorted(bool ASorted);
  TDuplicates Duplicates() const { return iDuplicates; }
  void Set_Duplicates(TDuplicates ADuplicates) { iDuplicates = ADuplicates; }
  bool CaseSensitive() const { return bCase_Sensitive; }
  void Set_CaseSensitive(bool ACase_Sensitive);
  bool OwnsObjects() const { return bOwns_Objects; }
  void Set_OwnsObjects(bool AOwns) { bOwns_Objects = AOwns; }

  void Sort();
  void CustomSort(const TCompare& ACompare);
  // The comparison the list uses for its texts (<0, 0, >0).
  int Compare_Strings(std::string_view A, std::string_view B) const;

 private:
  struct TItem {
    std::string sText;
    TObject* pObject = nullptr;
  };
  void Check_Index(int AIndex, int ALimit) const;
  void Add_Items(std::vector<TItem> ANew_Items);
  // The index of the first item that adding one by one would find already
  // there (in the list or earlier in AItems), or AItems.size().
  size_t First_Duplicate(const std::vector<TItem>& AItems) const;
  void Free_Object(TObject* AObject);

  std::vector<TItem> vItems;
  bool bSorted = false;
  TDuplicates iDuplicates = dupIgnore;
  bool bCase_Sensitive = false;
  bool bOwns_Objects;
};
