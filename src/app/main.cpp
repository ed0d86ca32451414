#include "app/program.h"

// Arguments are ignored.
int main() { return roomheat::runProgram(); }
