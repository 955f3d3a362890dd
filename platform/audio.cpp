/*
 * Records sounds in playing order and hands each out once, by remembering how many of them were
 * already taken.
 */
#include "platform/audio.h"

#include <algorithm>

namespace farm {

void Audio::playOneShot(const std::string& clip, float volume) {
  if (muted) return;
  played_.push_back({clip, std::clamp(volume, 0.0f, 1.0f)});
}

std::vector<PlayedSound> Audio::takeStarted() {
  std::vector<PlayedSound> started(played_.begin() + std::ptrdiff_t(handedOver_), played_.end());
  handedOver_ = played_.size();
  return started;
}

}  // namespace farm
