// Compiles: what a game file may use of the platform.
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/persistence/DataContral.h"

int main() { return engine::Input{}.GetPrimaryPress() ? 1 : 0; }
