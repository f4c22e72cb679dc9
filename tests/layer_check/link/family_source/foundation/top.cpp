// The layer's top: returns the family function's result plus one.
int Foundation_Family();
int Foundation_Top() { return Foundation_Family() + 1; }
