// An empty program that one layer's library is linked into whole (see CMakeLists.txt): the link
// fails when any unit of the layer calls into a layer above it.
int main() { return 0; }
