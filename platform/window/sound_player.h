#pragma once
// Plays the game's sounds through SDL's audio device: each sound the engine was asked to play
// starts at the next frame, mixed over those still playing. Clips are WAV files from the
// engine's sounds folder, converted once to the device's format. Without an audio device the
// game plays on in silence, and the log says so once.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace farm {

class Engine;

class SoundPlayer {
 public:
  explicit SoundPlayer(Engine& engine);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void update();  // after each frame of the engine

 private:
  struct Voice {
    const std::vector<float>* samples;
    std::size_t at;
    float volume;
  };
  static void mix(void* player, Uint8* stream, int length);
  const std::vector<float>* clip(const std::string& name);  // null, logged once, when unusable

  Engine& engine_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  std::map<std::string, std::vector<float>> clips_;  // interleaved, in the device's format
  std::vector<Voice> voices_;                        // the device's thread mixes these
};

}  // namespace farm
