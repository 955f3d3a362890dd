/*
 * Adds the engine's own component types to the one global type registry in a single call. The
 * registry is shared by the whole program, so code that looks these types up there has to run
 * after this function.
 */
#include "platform/engine_types.h"

#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/activation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/store_button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_raycaster.h"

namespace farm {

void registerEngineTypes() {
  auto& types = TypeRegistry::global();
  types.addComponent<Activation>();
  types.addComponent<Text>();
  types.addComponent<UIElement>();
  types.addComponent<CanvasScaler>();
  types.addComponent<Image>();
  types.addComponent<Button>();
  types.addComponent<StoreButton>();
  types.addComponent<UIRaycaster>();
  // EventSystem has no include named after it: its declaration arrives through one of the headers
  // above, so take care when trimming them.
  types.addComponent<EventSystem>();
  types.addComponent<Camera>();
  types.addComponent<Collider>();
  types.addComponent<Body>();
  types.addComponent<Renderer>();
  types.addComponent<AudioSource>();
  types.addComponent<ParticleSystem>();
}

}  // namespace farm
