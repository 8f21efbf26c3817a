#pragma once

// The sign's state as JSON, for --state and the tests that read it: the clock, the memory
// configuration, the run sequence and every text file with its bytes and what the sign shows.

#include <nlohmann/json.hpp>

#include "sign/sign_memory.h"

namespace signsim {

nlohmann::json stateJson(const signcast::SignMemory& sign);

}  // namespace signsim
