// The unit that compiles the standard headers the game's units share (CMakeLists.txt).
