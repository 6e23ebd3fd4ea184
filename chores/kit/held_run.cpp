// Hold-to-run work of the chore scenes.
#include "chores/kit/held_run.h"

namespace kit {

// Launches the path once behind the caller's flag, which is set before start runs, so a nested
// call would only resume the pieces.
void holdRun(std::initializer_list<eng::Node*> pieces, int& started, const std::function<void()>& start) {
  if (started != 0) {
    for (eng::Node* piece : pieces) piece->resume();
    return;
  }
  started = 1;
  if (start) start();
}

void pauseRun(std::initializer_list<eng::Node*> pieces) {
  for (eng::Node* piece : pieces) piece->pause();
}

}  // namespace kit
