#pragma once
#include <string>

#include "platform/component.h"

namespace farm {

// Plays sounds from its object: its own `clip` with "AudioSource.Play", or any clip once with
// PlayOneShot, each over the sounds already playing.
class AudioSource : public Component {
 public:
  static constexpr std::string_view typeName = "AudioSource";
  static void operations(Operations<AudioSource>& o) { o("Play", &AudioSource::Play); }
  void visit(FieldVisitor& v) override;

  void Play() { PlayOneShot(clip); }
  void PlayOneShot(const std::string& sound);

  std::string clip;  // a WAV file under the game's sounds
  float volume = 1;  // 0 to 1
};

}  // namespace farm
