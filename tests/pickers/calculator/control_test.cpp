#include "tests/pickers/calculator/calculator_fixture.h"
