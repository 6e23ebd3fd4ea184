// The loop sounds a chore scene starts (machines, creatures, work sounds), kept so that leaving the scene stops
// every one of them and a loop started again stops the one it replaces. The music is never registered, so it
// plays on.
// Relies on the engine's audio engine. A scene keeps one Loop_Sounds member, starts its loops with
// `Loops.start(Loop_Sound_Id, "rats.mp3")` (the id member stays the scene's own), registers one-shot ids it may
// have to cut with track(), and calls Loops.stopAll() from onExit.
#pragma once

#include <string>
#include <vector>

namespace kit {

class Loop_Sounds {
 public:
  // Stops what `id` holds, starts `file` looping into it and registers it. Returns the new id.
  int start(int& id, const std::string& file, float volume = 1.0f);
  // Registers an id member without starting anything (a one-shot or a paused loop of the scene's own).
  void track(int& id);
  // Stops the sound `id` holds and sets it to the invalid id.
  static void stop(int& id);
  // Stops every registered id; the members stay registered for the next start.
  void stopAll();

 private:
  std::vector<int*> ids_;
};

}  // namespace kit
