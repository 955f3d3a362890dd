/*
 * Plays the sounds the engine has started by mixing them in SDL's audio callback. `update` takes
 * the started sounds, gets each one's samples from `clip`, which loads and converts a file on
 * first use, and adds a voice; `mix` runs on the device's thread, adds the voices up and drops
 * finished ones. Both touch `voices_`, so `update` locks the device, as SDL does around the
 * callback. Voices point into `clips_`, so loaded samples must stay in place unchanged while they
 * play.
 */
#include "platform/window/sound_player.h"

#include <algorithm>
#include <cstring>

#include "platform/engine.h"

namespace farm {
namespace {

// The sound at `bytes` (a WAV file) in the device's format, or empty with the reason.
std::vector<float> convert(const std::string& bytes, const SDL_AudioSpec& device,
                           std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The 1 has SDL close the reader; the bytes themselves stay the caller's.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &wav, &data,
                      &length)) {
    error = SDL_GetError();
    return {};
  }
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, device.format, device.channels,
                    device.freq);
  // SDL converts in place, so the buffer must hold the largest stage: 1000 bytes of 16-bit samples
  // need 2000 as floats.
  std::vector<Uint8> buffer(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return {};
  }
  const std::size_t converted = cvt.needed ? std::size_t(cvt.len_cvt) : length;
  std::vector<float> samples(converted / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return samples;
}

}  // namespace

SoundPlayer::SoundPlayer(Engine& engine) : engine_(engine) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine_.log.warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SoundPlayer::mix;
  want.userdata = this;
  // The 0 allows no changes to the wanted format, so SDL converts for the hardware if need be and
  // `mix` can rely on floats. 1024 frames at 44100 Hz are about 23 ms a callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &format_, 0);
  if (!device_) {
    engine_.log.warning(std::string("no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens a device paused; this starts the callbacks.
  SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
  // Without a device the constructor has already left the audio subsystem closed.
  if (!device_) return;
  // Closing ends the callbacks before the voices and clips they read are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::update() {
  const std::vector<PlayedSound> started = engine_.audio.takeStarted();
  if (!device_) return;
  for (const PlayedSound& sound : started) {
    const std::vector<float>* samples = clip(sound.clip);
    if (!samples) continue;
    // Held only while adding the voice; loading a clip happens before it, so reading a file
    // doesn't hold up the callback.
    SDL_LockAudioDevice(device_);
    voices_.push_back({samples, 0, sound.volume});
    SDL_UnlockAudioDevice(device_);
  }
}

// On the device's thread, with the device locked: the clips are not changed while they play.
void SoundPlayer::mix(void* player, Uint8* stream, int length) {
  auto& self = *static_cast<SoundPlayer*>(player);
  float* out = reinterpret_cast<float*>(stream);
  const std::size_t count = std::size_t(length) / sizeof(float);
  // SDL doesn't promise a silent buffer, and the voices are added to what is there.
  std::fill(out, out + count, 0.0f);
  for (Voice& voice : self.voices_) {
    // A voice with 300 samples left in a buffer of 2048 adds 300, and the rest stays as it was.
    const std::size_t n = std::min(count, voice.samples->size() - voice.at);
    for (std::size_t i = 0; i < n; ++i) out[i] += (*voice.samples)[voice.at + i] * voice.volume;
    voice.at += n;
  }
  std::erase_if(self.voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
  // Clamped after all voices are in: two at 0.8 add up to 1.6 and come out as 1.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

const std::vector<float>* SoundPlayer::clip(const std::string& name) {
  if (const auto known = clips_.find(name); known != clips_.end())
    return known->second.empty() ? nullptr : &known->second;
  // The entry is made before loading, so a failed sound stays as an empty one: it is logged once,
  // and later calls return null without reading the file again.
  std::vector<float>& samples = clips_[name];
  const std::string path = Files::join(engine_.audio.folder, name);
  std::string error = "it is missing";
  if (engine_.files.exists(path))
    if (const std::optional<std::string> bytes = engine_.files.readText(path))
      samples = convert(*bytes, format_, error);
  if (samples.empty()) engine_.log.error("the sound " + path + " cannot be played: " + error);
  return samples.empty() ? nullptr : &samples;
}

}  // namespace farm
