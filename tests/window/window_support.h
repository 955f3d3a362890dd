#pragma once
// What the window tests share: the picture's pixels and the player's keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/image_codec.h"
#include "platform/math.h"

namespace farm::testing {

// The colour at a screen point, counted from the bottom left as the engine counts.
inline std::array<int, 3> pixel(const Image8& image, Vector2 screen) {
  const auto x = std::size_t(screen.x), y = std::size_t(float(image.height) - screen.y);
  const std::size_t at = (y * std::size_t(image.width) + x) * std::size_t(image.channels);
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

inline void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The key goes down and up, for the next frame to see.
inline void pushKey(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    push(event);
  }
}

}  // namespace farm::testing
