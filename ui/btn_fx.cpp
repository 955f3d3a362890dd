/*
 * A click with no sound source set logs a warning naming the object instead.
 */
#include "ui/btn_fx.h"

#include "platform/engine.h"

namespace farm {

void btnFX::ClickSound() {
  if (myFx)
    myFx->PlayOneShot(clickFx);
  else
    engine().log.warning("btnFX on \"" + gameObject().name() + "\": no sound source to play on");
}

}  // namespace farm
