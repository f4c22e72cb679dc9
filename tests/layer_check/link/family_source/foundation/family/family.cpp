// A source of a family folder: the layer's top calls it, so the layer links only when it is compiled.
int Platform_Base();
int Foundation_Family() { return Platform_Base() + 1; }
