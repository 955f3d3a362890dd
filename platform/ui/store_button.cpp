/*
 * Passes a button's product to the engine's store, which reports the outcome.
 */
#include "platform/ui/store_button.h"

#include "platform/engine.h"

namespace farm {

void StoreButton::Purchase() { engine().store.purchase(productId); }

}  // namespace farm
