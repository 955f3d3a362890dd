/*
 * Passes clips to the engine's audio at this source's volume; an empty clip name only logs a
 * warning.
 */
#include "platform/audio_source.h"

#include "platform/engine.h"

namespace farm {

void AudioSource::visit(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  // The negated test refuses NaN too.
  if (!(volume >= 0 && volume <= 1)) v.refuse("volume", "must be from 0 to 1");
}

void AudioSource::PlayOneShot(const std::string& sound) {
  if (sound.empty()) {
    engine().log.warning("AudioSource on \"" + gameObject().name() + "\": no clip to play");
    return;
  }
  engine().audio.playOneShot(sound, volume);
}

}  // namespace farm
