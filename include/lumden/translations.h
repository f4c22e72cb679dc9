// Translations of the name or the description of one structure item into one
// language: a base class and one subclass per kind of translated item, each
// writing into its own table.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"

class TADOQuery;

enum TField_Translated : uint8_t { ftName = 0, ftDescription = 1 };

struct TTranslation_Kind;

// Type code -32.
class LUMDEN_API TT_Translation : public TTree_Object {
 public:
  // ftName, an empty text, identifiers 0.
  TT_Translation();
  TT_Translation(const TT_Translation& ATranslation);
  // The current row (key, iField_Translated, sTranslation trimmed, item, language).
  explicit TT_Translation(const TADOQuery& AQuery);
  ~TT_Translation() override;

  // Only the subclasses know their table: EAbstractError here.
  virtual void Write();
  virtual std::string Get_Translation();
  virtual void Set_Translation(const std::string& ATranslation);
  virtual void Set_Field_Translated(TField_Translated AField);
  virtual void Set_ID_Translated_Object(int32_t AID);
  virtual void Set_ID_Language(int32_t AID_Language);

  TField_Translated iField_Translated;
  std::string sTranslation;
  int32_t ID_Translated_Object;
  int32_t ID_Language;

 protected:
  // Applies the pending action to the kind's table in one nested transaction.
  void Write_To(const TTranslation_Kind& AKind);
};

// One subclass per kind; each sets its type code and writes into its own table.

// Type code -33, T_Translation_Object_Type, items of type code -1.
class LUMDEN_API TT_Translation_Object_Type : public TT_Translation {
 public:
  TT_Translation_Object_Type();
  TT_Translation_Object_Type(const TT_Translation_Object_Type& ATranslation);
  explicit TT_Translation_Object_Type(const TADOQuery& AQuery);
  ~TT_Translation_Object_Type() override;
  TID_Object* Copy() override;
  void Write() override;
};

// Type code -34, T_Translation_Attribute, items of type code -4.
class LUMDEN_API TT_Translation_Attribute : public TT_Translation {
 public:
  TT_Translation_Attribute();
  TT_Translation_Attribute(const TT_Translation_Attribute& ATranslation);
  explicit TT_Translation_Attribute(const TADOQuery& AQuery);
  ~TT_Translation_Attribute() override;
  TID_Object* Copy() override;
  void Write() override;
};

// Type code -35, T_Translation_Nomenclature, items of type code -29.
class LUMDEN_API TT_Translation_Nomenclature : public TT_Translation {
 public:
  TT_Translation_Nomenclature();
  TT_Translation_Nomenclature(const TT_Translation_Nomenclature& ATranslation);
  explicit TT_Translation_Nomenclature(const TADOQuery& AQuery);
  ~TT_Translation_Nomenclature() override;
  TID_Object* Copy() override;
  void Write() override;
};

// Type code -36, T_Translation_Choice_Guide, items of type code -19.
class LUMDEN_API TT_Translation_Choice_Guide : public TT_Translation {
 public:
  TT_Translation_Choice_Guide();
  TT_Translation_Choice_Guide(const TT_Translation_Choice_Guide& ATranslation);
  explicit TT_Translation_Choice_Guide(const TADOQuery& AQuery);
  ~TT_Translation_Choice_Guide() override;
  TID_Object* Copy() override;
  void Write() override;
};

// Type code -37, T_Translation_Question, items of type code -20.
class LUMDEN_API TT_Translation_Question : public TT_Translation {
 public:
  TT_Translation_Question();
  TT_Translation_Question(const TT_Translation_Question& ATranslation);
  explicit TT_Translation_Question(const TADOQuery& AQuery);
  ~TT_Translation_Question() override;
  TID_Object* Copy() override;
  void Write() override;
};

// Type code -38, T_Translation_Answer, items of type code -21.
class LUMDEN_API TT_Translation_Answer : public TT_Translation {
 public:
  TT_Translation_Answer();
  TT_Translation_Answer(const TT_Translation_Answer& ATranslation);
  explicit TT_Translation_Answer(const TADOQuery& AQuery);
  ~TT_Translation_Answer() override;
  TID_Object* Copy() override;
  void Write() override;
};

// Exported.

// A new empty translation of the kind (a translation type code or the
// translated item's type code); nullptr for another code. The caller owns it.
LUMDEN_EXPORT TT_Translation* Create_T_Translation(int32_t ATD);
// Orders the list by ID_Translated_Object, ascending.
LUMDEN_EXPORT void Sort_OL_Translation(TObjectList* AList);
// In a list sorted by item, the translation of the item's field; borrowed
// from the list; nullptr when there is none or the list is nil.
LUMDEN_EXPORT TT_Translation* Get_Translation(TObjectList* AList, int32_t AID_Translated_Object,
                                              TField_Translated AField);
