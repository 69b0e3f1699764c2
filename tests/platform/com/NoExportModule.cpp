// Loads fine, but offers no class object.
extern "C" int velumTestNothing() { return 42; }
