// A platform source of a family folder calling up into the foundation: the link check refuses it.
int Foundation_Function();
int Platform_Reaches_Up() { return Foundation_Function(); }
