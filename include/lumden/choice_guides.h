// Choice guides: a guide of an object type holds a tree of questions, each
// question its answers; guide, question and answer each own a requirement
// list, so that criteria can be attached at every level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/requirement_lists.h"

class TADOQuery;

enum TQuestion_Type : uint8_t {
  qtGroup,
  qtUnique_Choice,
  qtMultiple_Choice,
  qtNumerical,
  qtNumerical_Range,
  qtText,
  qtCriterion,
  qtInformation
};
enum TInformation_Type : uint8_t { itNone, itAttribute, itIndependant };

// The common base of guides, questions and answers: the owned requirement list.
class LUMDEN_API TCG_Basic : public TTree_Object {
 public:
  TCG_Basic();
  TCG_Basic(const TCG_Basic& AObject);
  ~TCG_Basic() override;

  void Set_Action(TDB_Action AAction) override;
  TDB_Action Get_Action() override;
  // Borrowed; nullptr until given.
  virtual TMCS_Requirement_List* Get_RL();
  // Takes ownership; the list held before is freed.
  virtual void Set_RL(TMCS_Requirement_List* ARL);
  virtual void Set_ID_OT(int32_t AID_OT);
  // The list's object type (0 without a list).
  virtual int32_t Get_ID_OT();

  std::unique_ptr<TMCS_Requirement_List> RL;
};

class TCG_Question;

// A choice guide (type code -19).
class LUMDEN_API TCG_Choice_Guide : public TCG_Basic {
 public:
  TCG_Choice_Guide();
  TCG_Choice_Guide(const TCG_Choice_Guide& AObject);
  // The current row of the guides' query (columns ID, name, description,
  // theme, object type, extraction file).
  explicit TCG_Choice_Guide(const TADOQuery& AQuery);
  ~TCG_Choice_Guide() override;

  void Set_ID_OT(int32_t AID_OT) override;
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;

  virtual void Set_Description(const std::string& ADescription);
  virtual std::string Get_Description();
  virtual void Set_Theme(const std::string& ATheme);
  virtual std::string Get_Theme();
  virtual void Set_RPath_Extraction_File(const std::string& APath);
  virtual std::string Get_RPath_Extraction_File();
  // Borrowed, owning list of TCG_Question: every question of every level.
  virtual TObjectList* Get_OL_Question();
  // The guide, its list, its deleted questions (deepest first) and the
  // questions reachable from the top (parents first), in one nested transaction.
  // A new question's temporary key is 0 when it has no children, else any
  // number that no other question holds. Raises EDev, with nothing written, for two
  // questions with one key, or a question with something to write that no
  // path from the top reaches through questions that stay.
  virtual void Write();

  std::string sDescription;
  std::string sTheme;
  std::string sRPath_Extraction_File;
  std::unique_ptr<TObjectList> OL_Question;
  int32_t ID_OT = -1;
};

// A question of a guide (type code -20); ID_Parent is the parent question,
// 0 at the top of the tree.
class LUMDEN_API TCG_Question : public TCG_Basic {
 public:
  TCG_Question();
  TCG_Question(const TCG_Question& AObject);
  // The current row of the questions' query (its eleven columns).
  explicit TCG_Question(const TADOQuery& AQuery);
  ~TCG_Question() override;

  TDB_Action Get_Action() override;
  TID_Object* Copy() override;

  virtual TQuestion_Type Get_Question_Type();
  virtual void Set_Question_Type(TQuestion_Type AType);
  virtual std::string Get_Default_Value();
  virtual void Set_Default_Value(const std::string& AValue);
  virtual std::string Get_Extraction_Bookmark();
  virtual void Set_Extraction_Bookmark(const std::string& ABookmark);
  virtual int32_t Get_ID_Object_Information();
  virtual void Set_ID_Object_Information(int32_t AID);
  virtual int32_t Get_ID_Attribute_Information();
  virtual void Set_ID_Attribute_Information(int32_t AID);
  virtual int32_t Get_ID_CG();
  virtual void Set_ID_CG(int32_t AID);
  virtual TInformation_Type Get_Information_Type();
  // itNone and itIndependant also reset the attribute.
  virtual void Set_Information_Type(TInformation_Type AType);
  // Borrowed, owning list of TCG_Answer.
  virtual TObjectList* Get_OL_Answer();
  // The question, its list and its answers, in one nested transaction.
  virtual void write();

  TQuestion_Type iQuestion_Type = qtGroup;
  std::string sDefault_Value;
  TInformation_Type iInformation_Type = itNone;
  int32_t ID_Object_Information = 0;
  int32_t ID_Attribute_Information = 0;
  int32_t ID_CG = 0;
  std::string sExtraction_Bookmark;
  std::unique_ptr<TObjectList> OL_Answer;

  // write under the parent's and the guide's stored keys (the guide's Write
  // passes them before its commit puts them in place); the question's key.
  int32_t Write_Under(int32_t AID_Parent, int32_t AID_CG);
};

// An answer of a question (type code -21).
class LUMDEN_API TCG_Answer : public TCG_Basic {
 public:
  TCG_Answer();
  TCG_Answer(const TCG_Answer& AObject);
  // The current row of the answers' query (ID, order, name, question).
  explicit TCG_Answer(const TADOQuery& AQuery);
  ~TCG_Answer() override;

  TID_Object* Copy() override;

  virtual int32_t Get_ID_Question();
  virtual void Set_ID_Question(int32_t AID);
  virtual void write();

  int32_t ID_Question = 0;
};

// Every stored guide by identifier, with its questions, answers and lists;
// the caller owns the list.
LUMDEN_EXPORT TObjectList* Create_OL_Choice_Guide();
// A new guide, question or answer (pending insertion) with a new list of its
// kind; the caller owns it.
LUMDEN_EXPORT TCG_Choice_Guide* Create_CG_Choice_Guide();
LUMDEN_EXPORT TCG_Question* Create_CG_Question();
LUMDEN_EXPORT TCG_Answer* Create_CG_Answer();
