// PLACEHOLDER: the desktop game's main program, to be replaced by its owner.
int main() { return 0; }
