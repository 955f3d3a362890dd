/*
 * Casts a ray through the pointer every frame, lets the hit object's tag choose a texture and
 * offset, and draws that choice in drawUI(). The system's pointer is hidden in earlyStart() and
 * given back by the destructor, so hiding it lasts as long as this component.
 */
#include "ui/game_cursor.h"

#include "platform/camera.h"
#include "platform/engine.h"

namespace farm {

void GameCursor::visit(FieldVisitor& v) {
  v("cursorNormal", cursorNormal);
  v("cursorEnemy", cursorEnemy);
  v("cursorInfo", cursorInfo);
  v("size", size);
  // The mode passes through the visitor as an int and is checked before it becomes an enum value
  // again.
  int projection = int(mode);
  v("mode", projection);
  if (projection != 0 && projection != 1)
    v.refuse("mode", "must be 0 (Project3D) or 1 (Project2D)");
  mode = ProjectMode(projection == 1);
  v("offset", offset);
  v("cursor", cursor);
}

void GameCursor::earlyStart() {
  cursor = cursorNormal;
  if (engine().textures.load(cursorNormal)) {
    hidden_ = &engine().display;
    hidden_->pointerVisible = false;
  } else {
    engine().log.warning("GameCursor: the cursor \"" + cursorNormal +
                         "\" did not load, so the system's pointer stays");
  }
  if (mode == ProjectMode::Project2D)
    if (Camera* camera = engine().mainCamera()) camera->orthographic = true;
}

GameCursor::~GameCursor() {
  // `hidden_` is set only after the texture loaded, so a cursor that hid nothing changes nothing
  // here.
  if (hidden_) hidden_->pointerVisible = true;
}

void GameCursor::frameStep() {
  const std::optional<RaycastHit> hit = engine().screenRaycast(engine().input.pointer());
  if (hit) {
    MainCursor(hit->colliderObject->tag());
  } else {
    cursor = cursorNormal;
    offset = Vector2(0.0f);
  }
}

void GameCursor::MainCursor(const std::string& tags) {
  if (tags == "Enemy" || tags == "Target") {
    cursor = cursorEnemy;
    // Centres the texture on the pointer; the division is between integers, so sizes 30 and 31
    // both give -15.
    offset = Vector2(-size / 2, -size / 2);
  } else if (tags == "Info") {
    cursor = cursorInfo;
    // Divided as a double: size 30 gives -15 across and -25 up, which puts the pointer low in the
    // texture.
    offset = Vector2(float(-size / 2), float(-size / 1.2));
  } else {
    cursor = cursorNormal;
    offset = Vector2(0.0f);
  }
}

void GameCursor::drawUI() {
  Gui& gui = engine().gui;
  const Vector2 pointer = engine().input.pointer();
  gui.depth = 999;
  // The pointer's y counts from the bottom and the interface's from the top: on a screen 600 high,
  // a pointer at 500 is drawn at 100.
  gui.drawTexture({pointer.x + offset.x, engine().screenSize.y - pointer.y + offset.y, float(size),
                   float(size)},
                  cursor);
  // Put back so that later drawing does not inherit the cursor's depth.
  gui.depth = 0;
}

}  // namespace farm
