// A program that links one library and does nothing: its link line is
// what that library brings to whatever links it.
int main() { return 0; }
