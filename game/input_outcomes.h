// What getInput reports to the turn loop.
#ifndef INPUT_OUTCOMES_H
#define INPUT_OUTCOMES_H

namespace input_outcome {

constexpr int kPlace = 0;  // Enter on an empty cell: a stone goes there
constexpr int kSave = 1;   // s
constexpr int kQuit = 2;   // q

}  // namespace input_outcome

#endif  // INPUT_OUTCOMES_H
