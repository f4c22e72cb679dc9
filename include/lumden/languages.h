// Languages and their six lists of translations, and the installation's
// language list read at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/translations.h"

class TADOQuery;

// Type code -31; its name is sName.
class LUMDEN_API TT_Language : public TTree_Object {
 public:
  // An empty code and six empty lists.
  TT_Language();
  // Copies every translation of the six lists.
  TT_Language(const TT_Language& ALanguage);
  // The current row (ID_T_Language, sName, sCode, both trimmed).
  explicit TT_Language(const TADOQuery& AQuery);
  ~TT_Language() override;

  // Its own action, else dbaModif when a translation has one pending.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  // Writes the T_Language row, then (unless deleted) each list from its last
  // translation to its first, in one nested transaction. Deleting a language
  // deletes its translations. Memory (keys, actions, the translations'
  // language, translations removed after their deletion) changes only when
  // the outermost transaction commits.
  virtual void Write();
  // The list of a translation kind or of a translated item's type code
  // (borrowed); nullptr for another code.
  virtual TObjectList* Get_OL_Translation(int32_t ATD);
  virtual std::string Get_Code();
  virtual void Set_Code(const std::string& ACode);

  std::string sCode;
  // Owning lists of the six translation kinds.
  std::unique_ptr<TObjectList> OL_Translation_Object_Type;
  std::unique_ptr<TObjectList> OL_Translation_Attributes;
  std::unique_ptr<TObjectList> OL_Translation_Nomenclature;
  std::unique_ptr<TObjectList> OL_Translation_Choice_Guide;
  std::unique_ptr<TObjectList> OL_Translation_Question;
  std::unique_ptr<TObjectList> OL_Translation_Answer;

 private:
  // The list of the kind at that index of the kind table.
  TObjectList* List_At(int AIndex) const;
};

// Exported. A new empty language; the caller owns it.
LUMDEN_EXPORT TT_Language* Create_T_Language();
