// A record's position as the engine takes it.
#pragma once

#include "board.h"
#include "save_record.h"

namespace quelmora::testing {

engine::Board boardOf(const SaveRecord& record);

}  // namespace quelmora::testing
