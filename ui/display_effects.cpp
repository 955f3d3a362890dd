#include "ui/display_effects.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/particle_system.h"

namespace farm {

void Rotate3DText::frameStep() {
  const Camera* camera = engine().mainCamera();
  if (camera && _text) _text->transform().setRotation(camera->transform().rotation());
}

void AnimationColor::start() {
  if (auto* particles = gameObject().getComponent<ParticleSystem>())
    particles->startColor = Color(0, 1, 0, 1);
  else
    engine().log.warning("AnimationColor: \"" + gameObject().name() + "\" has no ParticleSystem");
}

// About its own axes, as the scene file's Euler angles turn: about z, then x, then y.
void DragAnimation::frameStep() {
  const float dt = float(engine().clock.frameTime());
  transform().setLocalRotation(transform().localRotation() * fromEulerDegrees(vector * dt));
}

}  // namespace farm
