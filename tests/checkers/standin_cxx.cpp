// A stand-in that needs the C++ runtime, for the links check's self-test.
#include <iostream>

int main() { std::cout << "stand-in output\nfor the checkers\n"; }
