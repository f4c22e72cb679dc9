// Equivalence sets: named tables mapping objects or attributes of the
// knowledge base (the left side) to equivalent identifiers, integers or texts
// (the right side). Models receive them as inputs; the XML importation's
// object manager uses the string equivalence for its name and path indices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/type_codes.h"

class TADOQuery;

enum TEquivalence_Set_Type : uint8_t { estObject_ID, estObject_sID, estAttribute_ID, estAttribute_sID };

// Write on an equivalence of an abstract class (3335).
class LUMDEN_API EAbstract_Equivalence : public EDev {
 public:
  EAbstract_Equivalence();
  ~EAbstract_Equivalence() override;
};

// One equivalence: a left identifier of a set. Not to be written as such.
class LUMDEN_API TEq_Equivalence : public TID_Object {
 public:
  TEq_Equivalence();
  TEq_Equivalence(const TEq_Equivalence& AEquivalence);
  ~TEq_Equivalence() override;

  TID_Object* Copy() override;
  // Raises EAbstract_Equivalence; the row classes write their table.
  virtual void Write();
  virtual int32_t Get_ID_Left();
  virtual void Set_ID_Left(int32_t AID_Left);

  int32_t ID_Equivalence_Set = 0;
  int32_t ID_Left = 0;
};

class LUMDEN_API TEq_iEquivalence : public TEq_Equivalence {
 public:
  TEq_iEquivalence();
  TEq_iEquivalence(const TEq_iEquivalence& AEquivalence);
  ~TEq_iEquivalence() override;

  TID_Object* Copy() override;
  void Write() override;
  virtual int32_t Get_ID_Right();
  virtual void Set_ID_Right(int32_t AID_Right);

  int32_t ID_Right = 0;
};

// Also used unwritten, as an index entry (left = object, right = a name or a path).
class LUMDEN_API TEq_sEquivalence : public TEq_Equivalence {
 public:
  TEq_sEquivalence();
  TEq_sEquivalence(const TEq_sEquivalence& AEquivalence);
  ~TEq_sEquivalence() override;

  TID_Object* Copy() override;
  void Write() override;
  virtual std::string Get_ID_Right();
  virtual void Set_ID_Right(const std::string& AID_Right);

  std::string sID_Right;
};

// The rows of the four tables. The row constructors read the current row of a
// query with the columns key, set, left, right (a text right side trimmed).
// Write applies the pending action in one nested transaction.
class LUMDEN_API TEq_S_Object_ID : public TEq_iEquivalence {
 public:
  TEq_S_Object_ID();
  TEq_S_Object_ID(const TEq_S_Object_ID& AEquivalence);
  explicit TEq_S_Object_ID(const TADOQuery& AQuery);
  ~TEq_S_Object_ID() override;
  TID_Object* Copy() override;
  void Write() override;
};

class LUMDEN_API TEq_S_Object_sID : public TEq_sEquivalence {
 public:
  TEq_S_Object_sID();
  TEq_S_Object_sID(const TEq_S_Object_sID& AEquivalence);
  explicit TEq_S_Object_sID(const TADOQuery& AQuery);
  ~TEq_S_Object_sID() override;
  TID_Object* Copy() override;
  void Write() override;
};

// The attribute classes keep the type code 0.
class LUMDEN_API TEq_S_Attribute_ID : public TEq_iEquivalence {
 public:
  TEq_S_Attribute_ID();
  TEq_S_Attribute_ID(const TEq_S_Attribute_ID& AEquivalence);
  explicit TEq_S_Attribute_ID(const TADOQuery& AQuery);
  ~TEq_S_Attribute_ID() override;
  TID_Object* Copy() override;
  void Write() override;
};

class LUMDEN_API TEq_S_Attribute_sID : public TEq_sEquivalence {
 public:
  TEq_S_Attribute_sID();
  TEq_S_Attribute_sID(const TEq_S_Attribute_sID& AEquivalence);
  explicit TEq_S_Attribute_sID(const TADOQuery& AQuery);
  ~TEq_S_Attribute_sID() override;
  TID_Object* Copy() override;
  void Write() override;
};

// A set (type code -39) with its equivalences of the set's kind.
class LUMDEN_API TEq_Equivalence_Set : public TNamed_Object {
 public:
  TEq_Equivalence_Set();
  TEq_Equivalence_Set(const TEq_Equivalence_Set& ASet);
  // The current row of a query with the columns key, sName, iOrder, iEquivalence_Set_Type.
  explicit TEq_Equivalence_Set(const TADOQuery& AQuery);
  ~TEq_Equivalence_Set() override;

  TID_Object* Copy() override;
  // Borrowed; ordered by left identifier when loaded.
  virtual TObjectList* Get_OL_Equivalence();
  // In one nested transaction: the set's row (a deletion first takes the set
  // off the applied inputs and outputs), then, unless deleting, every
  // equivalence from the last to the first; those deleted leave the list.
  virtual void Write();

  std::unique_ptr<TObjectList> OL_Equivalence;  // owning list of TEq_Equivalence
  TEquivalence_Set_Type iEquivalence_Set_Type = estObject_ID;
};

// AID not positive: every set. A new owning list sorted by identifier, each
// set with its equivalences; the caller owns it.
LUMDEN_EXPORT TObjectList* Create_OL_Equivalence_Set(int32_t AID);
// The stored set, or a new empty one when AID is not positive or not stored; the caller owns it.
LUMDEN_EXPORT TEq_Equivalence_Set* Create_Equivalence_Set(int32_t AID);
// The cached set (the cache owns it), loaded into the cache when absent and
// ALoad is set; nullptr for a set that is not stored. Cached sets are never
// refreshed before the library unloads.
LUMDEN_EXPORT TEq_Equivalence_Set* Get_Equivalence_Set(int32_t AID, bool ALoad);
// A new non-owning list of the equivalences with that left identifier, from a
// list ordered by left identifier; the caller frees the list only.
LUMDEN_EXPORT TObjectList* Create_OL_Sub_Equivalence(TObjectList* AOL_Equivalence, int32_t AID_Left);
// New empty objects; the caller owns them.
LUMDEN_EXPORT TEq_S_Object_ID* Create_Eq_S_Object_ID();
LUMDEN_EXPORT TEq_S_Object_sID* Create_Eq_S_Object_sID();
// Borrowed results, nullptr when none (or the list is nil). ASorted: the list
// is ordered on the key (sort codes 14, 13 and 12), so a binary search is used.
LUMDEN_EXPORT TEq_Equivalence* Get_Equivalence_From_Left(TObjectList* AOL_Equivalence, int32_t AID_Left,
                                                         bool ASorted);
LUMDEN_EXPORT TEq_iEquivalence* Get_iEquivalence_From_Right(TObjectList* AOL_Equivalence, int32_t AID_Right,
                                                            bool ASorted);
// The text is compared without case.
LUMDEN_EXPORT TEq_sEquivalence* Get_sEquivalence_From_Right(TObjectList* AOL_Equivalence,
                                                            const std::string& AID_Right, bool ASorted);
