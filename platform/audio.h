#pragma once
// Sounds. Game code plays a clip (a WAV file under the game's sounds folder) once, over whatever
// already plays; the window mixes what it is handed, and every sound played is kept, so that a
// headless run and its tests hear the game too.
#include <string>
#include <vector>

namespace farm {

struct PlayedSound {
  std::string clip;
  float volume = 1;  // 0 to 1
};

class Audio {
 public:
  std::string folder;  // the sounds' folder
  bool muted = false;  // the player turned the sound off: nothing plays, nothing is kept

  void playOneShot(const std::string& clip, float volume);
  const std::vector<PlayedSound>& played() const { return played_; }  // this run's, in order
  std::vector<PlayedSound> takeStarted();  // the window's: the sounds to start mixing now

 private:
  std::vector<PlayedSound> played_;
  std::size_t handedOver_ = 0;
};

}  // namespace farm
