#pragma once
// The tests' name for the headless level runner, which the level validator shares.
#include "LevelPlay.h"

namespace testing_support {

using levelplay::LevelDriver;
using levelplay::LevelRunResult;
using levelplay::PlayLevel;

}  // namespace testing_support
