// Deleting objects for good: the cascade over a subtree with its values,
// sources and associative objects, in one transaction; every object of a type.
#include "lifecycle_fixture.h"

namespace {
class Object_Deletion : public Lifecycle_On_Database {
 protected:
  // SetUp builds a tree under Top, a source object, and an associative object. It also links the
  // subtree with Other in both directions, so the cascade has every kind of dependency to remove.
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    iType_Source = Add_Type("Sources", 21);
    iType_Ass = Add_Type("Associations", 81);
    // 'vers' is associative and 'simple' is not. Last_ID reads back the id of each row just
    // inserted.
    Execute("INSERT INTO S_Link_Type (sName, bAssociativity) VALUES ('vers', 1)");
    iLink_Ass = Last_ID("S_Link_Type");
    Execute("INSERT INTO S_Link_Type (sName, bAssociativity) VALUES ('simple', 0)");
    iLink_Plain = Last_ID("S_Link_Type");

    // Keep
    //   Top (A)          <- deleted
    //     Child (B)
    //       Grandchild (A)
    //     Sibling (A)
    //   Other (A), root, the destination of a plain link from Top
    iTop = Add_Row("Top", "NULL", iType_A, 0);
    // Child is of type B, so the subtree mixes two types under Top.
    iChild = Add_Row("Child", Str(iTop), iType_B, 0);
    iGrandchild = Add_Row("Grandchild", Str(iChild), iType_A, 0);
    iSibling = Add_Row("Sibling", Str(iTop), iType_A, 0);
    iOther = Add_Row("Other", "NULL", iType_A, 1);
    // After sits behind Other at root order 2. Once Top is gone, its place shows whether the root
    // orders close up.
    iAfter = Add_Row("After", "NULL", iType_A, 2);
    // A source object for a value of the child, and an associative object
    // leading to the grandchild.
    iSource = Add_Row("Source", "NULL", iType_Source, 0);
    // Attribute 1 of Child takes its value from Source. Deleting Child's subtree takes Source with
    // it.
    Execute("INSERT INTO MD_Source (ID_S_Object, ID_S_Attribute, ID_S_Object_Source) VALUES (" + Str(iChild) +
            ", 1, " + Str(iSource) + ")");
    // Ass is associative and leads both into the subtree (Grandchild) and out of it (Other). The
    // cascade still deletes it.
    iAss = Add_Row("Ass", "NULL", iType_Ass, 0);
    Link(iLink_Ass, iAss, iGrandchild);
    Link(iLink_Ass, iAss, iOther);
    // Plain links run from Top to Other and from Other to Child, so links leaving and entering the
    // subtree both have to go.
    Link(iLink_Plain, iTop, iOther);
    Link(iLink_Plain, iOther, iChild);
    // A link type filtered by Child in both columns. The cascade empties these columns rather than
    // leaving them pointing at a deleted row.
    Execute("INSERT INTO S_Link_Type (sName, ID_S_Object_Filtering, ID_S_Object_Filtering_Inv) VALUES ('filtre', " +
            Str(iChild) + ", " + Str(iChild) + ")");
    // Three value rows each for Top, Child, Grandchild and Other. Sibling, After, Source and Ass
    // have none.
    for (int32_t iObject : {iTop, iChild, iGrandchild, iOther}) Add_Values(iObject);
  }
  static void Link(int32_t AType, int32_t ASource, int32_t ADestination) {
    Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (" + Str(AType) + ", " +
            Str(ASource) + ", " + Str(ADestination) + ")");
  }
  static void Add_Values(int32_t AID_Object) {
    for (const char* sTable : {"Donnee_Chaine", "Donnee_Booleen", "Donnee_Date"})
      Execute(std::string("INSERT INTO ") + sTable + " (ID_Entite, ID_Propriete_Entite) VALUES (" + Str(AID_Object) +
              ", 1)");
  }
  // Values_Of counts the same three tables Add_Values fills, so an untouched object with values
  // gives 3.
  static int Values_Of(int32_t AID_Object) {
    int iCount = 0;
    for (const char* sTable : {"Donnee_Chaine", "Donnee_Booleen", "Donnee_Date"})
      iCount += Count(sTable, "ID_Entite = " + Str(AID_Object));
    return iCount;
  }
  // Exists is true only when exactly one Entite row has the id.
  static bool Exists(int32_t AID) { return Count("Entite", "ID_Entite = " + Str(AID)) == 1; }

  int32_t iType_Source = 0, iType_Ass = 0, iLink_Ass = 0, iLink_Plain = 0;
  int32_t iTop = 0, iChild = 0, iGrandchild = 0, iSibling = 0, iOther = 0, iAfter = 0, iSource = 0, iAss = 0;
};

TEST_P(Object_Deletion, The_Cascade_Takes_The_Subtree_Its_Sources_And_Associative_Objects) {
  // With both flags true the deletion cascades. The test below with both false removes only the
  // object.
  Delete_Object(iTop, iTD_Object, true, true);
  // Six objects go: the four of the subtree, the source of Child's value, and the associative
  // object.
  for (int32_t iGone : {iTop, iChild, iGrandchild, iSibling, iSource, iAss}) {
    SCOPED_TRACE(iGone);
    EXPECT_FALSE(Exists(iGone));
    EXPECT_EQ(Values_Of(iGone), 0);
    EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = " + Str(iGone)), 0);
  }
  EXPECT_TRUE(Exists(iOther));
  EXPECT_EQ(Values_Of(iOther), 3);
  // Every link had one end inside the deleted set, so no Lien row is left.
  EXPECT_EQ(Count("Lien"), 0);
  EXPECT_EQ(Count("S_Link_Type", "ID_S_Object_Filtering IS NOT NULL OR ID_S_Object_Filtering_Inv IS NOT NULL"), 0);
  // Each object's process instances end once; the roots close up behind Top.
  EXPECT_EQ(WF_Kills.size(), 6u);
  EXPECT_EQ(Names_Under(0, iType_A), (std::vector<std::string>{"Other", "After"}));
  EXPECT_EQ(Order_Faults(), "");
  EXPECT_EQ(Flag_Faults(), "");
}

TEST_P(Object_Deletion, A_Failure_Midway_Rolls_Everything_Back) {
  // The counts of objects, links, values, rights and filtered link types, joined into one string
  // to compare after the failure.
  const std::string sRows = Str(Count("Entite")) + "/" + Str(Count("Lien")) + "/" + Str(Count("Donnee_Chaine")) + "/" +
                            Str(Count("RM_Right_Object")) + "/" + Str(Count("S_Link_Type", "ID_S_Object_Filtering > 0"));
  // iFail_Kill_At makes one of the workflow kills during the cascade fail. The failure surfaces as
  // error 9999.
  iFail_Kill_At = 4;
  EXPECT_EQ(Error_Code_Of([&] { Delete_Object(iTop, iTD_Object, true, true); }), 9999);
  EXPECT_EQ(Str(Count("Entite")) + "/" + Str(Count("Lien")) + "/" + Str(Count("Donnee_Chaine")) + "/" +
                Str(Count("RM_Right_Object")) + "/" + Str(Count("S_Link_Type", "ID_S_Object_Filtering > 0")),
            sRows);
  EXPECT_EQ(Order_Faults(), "");
}

TEST_P(Object_Deletion, Without_Cascade_Only_The_Object_And_Its_Values_Go) {
  // Other alone goes. Ass survives though it links to Other, and Other's links in both directions
  // are removed.
  Delete_Object(iOther, iTD_Object, false, false);
  EXPECT_FALSE(Exists(iOther));
  EXPECT_EQ(Values_Of(iOther), 0);
  EXPECT_TRUE(Exists(iAss));
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = " + Str(iOther) + " OR ID_Entite_Destination = " + Str(iOther)), 0);
  // The remaining roots of type A close up behind the deleted Other: Top, then After.
  EXPECT_EQ(Names_Under(0, iType_A), (std::vector<std::string>{"Top", "After"}));
}

TEST_P(Object_Deletion, Every_Object_Of_A_Type_Goes_With_Its_Own_Cascade_Only) {
  // An object of another type whose identifier equals the deleted type's,
  // with an associative object of its own: neither is touched.
  Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName) VALUES (" + Str(iOther) + ", 'Homonyme')");
  // The new type's id equals Other's object id, and "Of the type" is placed under Other. This
  // checks that a type deletion matches objects by type and not by object id.
  const int32_t iType_Homonym = iOther;
  const int32_t iOf_Type = Add_Row("Of the type", Str(iOther), iType_Homonym, 0);
  const int32_t iChild_Of_Type = Add_Row("Its child", Str(iOf_Type), iType_B, 0);
  // With kind iTD_Object_Type, the first argument is a type id, and every object of that type is
  // deleted with its subtree.
  Delete_Object(iType_Homonym, iTD_Object_Type, true, true);
  EXPECT_FALSE(Exists(iOf_Type));
  EXPECT_FALSE(Exists(iChild_Of_Type));
  EXPECT_TRUE(Exists(iOther));
  EXPECT_TRUE(Exists(iAss));
  // Other keeps both incoming links, from Ass and from Top.
  EXPECT_EQ(Count("Lien", "ID_Entite_Destination = " + Str(iOther)), 2);
  // Other lost its only child here, so its has-children flag has to be cleared.
  EXPECT_EQ(Flag_Faults(), "");
}

TEST_P(Object_Deletion, A_Wrong_Code_Raises_3333) {
  // A kind matching no known kind raises 3333 before anything is deleted.
  EXPECT_EQ(Error_Code_Of([&] { Delete_Object(iTop, -4, true, true); }), 3333);
  EXPECT_TRUE(Exists(iTop));
}

TEST_P(Object_Deletion, The_Structure_Layer_Deletes_Objects_Through_The_Data_Layer) {
  // The structure layer's Delete_Objects callback has to be set. Calling it with Top removes
  // Grandchild and Source too, so it runs the full cascade.
  ASSERT_TRUE(Structure_Upward_Calls().Delete_Objects);
  Structure_Upward_Calls().Delete_Objects(iTD_Object, iTop);
  EXPECT_FALSE(Exists(iGrandchild));
  EXPECT_FALSE(Exists(iSource));
}

LUMDEN_ON_BOTH_BACKENDS(Object_Deletion);
}  // namespace
